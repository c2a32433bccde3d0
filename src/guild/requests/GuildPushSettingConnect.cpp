/*
 * Sends the two numbers held by the object on top of the base post data, then writes the answer
 * through kAnswerFields before the wait layer goes. The setters must run before the post data is
 * made, or zeros go out.
 */
#include "guild/requests/GuildPushSettingConnect.h"

#include "guild/requests/GuildConnectMaking.h"

#include <string>

UserGuildPushSettingConnect* UserGuildPushSettingConnect::create()
{
    return guildMadeConnect(new UserGuildPushSettingConnect());
}

bool UserGuildPushSettingConnect::init()
{
    return ConnectBase::init() && guildPointAt(m_url, kPath);
}

VariantMap UserGuildPushSettingConnect::makePostData()
{
    VariantMap params = ConnectBase::makePostData();
    params["guild_push_state"] = std::to_string(m_pushState);
    params["guild_chat_recieve_cycle"] = std::to_string(m_cycle);
    return params;
}

void UserGuildPushSettingConnect::onConnectSuccess(VariantMap& answer)
{
    AnswerFieldRegistry::write(kAnswerFields, answer, {});
    removeWaitLayer();
}
