/*
 * Posts the new guild's name and, on success, only takes the wait layer away, writing no record.
 */
#include "guild/requests/GuildFormConnect.h"

#include "guild/screens/GuildErrorPopup.h"

#include "core/RapidJsonEx.h"

#include "engine/RefPtr.h"

GuildFormConnect* GuildFormConnect::create()
{
    auto* request = new GuildFormConnect();
    return engine::autoreleaseIfInitialised(request, request->init());
}

bool GuildFormConnect::init()
{
    if (!ConnectBase::init())
        return false;
    m_url = kPath;
    return true;
}

VariantMap GuildFormConnect::makePostData()
{
    VariantMap params = ConnectBase::makePostData();
    params["guild_name"] = RapidJsonEx::escapeJsonString(m_guildName);
    return params;
}

void GuildFormConnect::onConnectSuccess(VariantMap& /*answer*/)
{
    removeWaitLayer();
}

void GuildFormConnect::onConnectErr(std::int16_t code)
{
    // True from takeRequestError means the guild notice has taken the code, so the base handling
    // is skipped; with false the code goes on to ConnectBase.
    if (!GuildErrorPopup::takeRequestError(*this, code, GuildErrorPopup::Name))
        ConnectBase::onConnectErr(code);
}
