#include "quest/requests/QuestGetDataConnect.h"

#include "core/ServerResponse.h"
#include "data/UserData.h"
#include "quest/data/BaseQuestData.h"

#include <string>

bool QuestGetDataConnect::init()
{
    if (!ConnectBase::init())
        return false;
    m_url = kPath;
    return true;
}

VariantMap QuestGetDataConnect::makePostData()
{
    VariantMap params = ConnectBase::makePostData();
    params["quest_kind"] = std::to_string(m_questKind);
    params["quest_id"] = std::to_string(m_questId);
    return params;
}

void QuestGetDataConnect::onConnectSuccess(VariantMap& answer)
{
    if (const VariantMap* quests = ServerResponse::findMap(answer, "user_quest_data"))
        BaseQuestData::writeQuestData(UserData::getInstance()->getAvatarId(), m_questKind, *quests);
    removeWaitLayer();
}
