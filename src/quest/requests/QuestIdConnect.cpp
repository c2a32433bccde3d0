/*
 * The base class goes first in both steps: its init must succeed before the path is set, and its
 * parameters are extended, not replaced.
 */
#include "quest/requests/QuestIdConnect.h"

#include <string>

bool QuestIdConnect::initWithPath(const char* path)
{
    if (!ConnectBase::init())
        return false;
    m_url = path;
    return true;
}

VariantMap QuestIdConnect::makePostData()
{
    VariantMap params = ConnectBase::makePostData();
    params["quest_kind"] = std::to_string(m_questKind);
    params["quest_id"] = std::to_string(m_questId);
    return params;
}
