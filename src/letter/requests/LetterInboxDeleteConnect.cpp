#include "letter/requests/LetterInboxDeleteConnect.h"

#include <string>

LetterInboxDeleteConnect* LetterInboxDeleteConnect::create()
{
    auto* request = new LetterInboxDeleteConnect();
    return engine::autoreleaseIfInitialised(request, request->init());
}

bool LetterInboxDeleteConnect::init()
{
    if (!LetterInboxConnectBase::init())
        return false;
    m_url = kPath;
    return true;
}

std::string LetterInboxDeleteConnect::joinIds(const std::vector<std::uint32_t>& ids)
{
    std::string joined;
    for (const std::uint32_t id : ids) {
        if (!joined.empty())
            joined += ',';
        joined += std::to_string(id);
    }
    return joined;
}

VariantMap LetterInboxDeleteConnect::makePostData()
{
    VariantMap params = LetterInboxConnectBase::makePostData();
    params["delete_id_list"] = joinIds(m_deleteIdList);
    return params;
}
