/*
 * Posts a master's name and id and passes the returned map to a callback. The two-argument init
 * runs the plain one first, because that one resets the name and id.
 */
#include "data/MasterGetConnect.h"

#include "core/ServerResponse.h"

MasterGetConnect* MasterGetConnect::create(const std::string& masterName, std::uint32_t priId)
{
    auto* node = new MasterGetConnect();
    return engine::autoreleaseIfInitialised(node, node->init(masterName, priId));
}

bool MasterGetConnect::init()
{
    if (!ConnectBase::init())
        return false;
    m_url = kPath;
    m_masterName.clear();
    m_priId = 0;
    m_dbInsert = false;
    return true;
}

bool MasterGetConnect::init(const std::string& masterName, std::uint32_t priId)
{
    if (!init())
        return false;
    m_masterName = masterName;
    m_priId = priId;
    return true;
}

VariantMap MasterGetConnect::makePostData()
{
    VariantMap params = ConnectBase::makePostData();
    params["master_name"] = Variant(m_masterName);
    // Sent as decimal text, so 0 goes out as "0" and is not left out.
    params["pri_id"] = Variant(std::to_string(m_priId));
    return params;
}

void MasterGetConnect::onConnectSuccess(VariantMap& answer)
{
    if (!m_onSuccess)
        return;
    // A copy keeps the running function alive even if it replaces m_onSuccess.
    const SuccessCallback callback = m_onSuccess;
    callback(ServerResponse::getMap(answer, "master"));
}
