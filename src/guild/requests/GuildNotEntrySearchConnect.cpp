/*
 * Sends a guild search by name and stances and stores the guilds found in the shared search list.
 * The setters must run before makePostData(), which reads the fields as they then are.
 */
#include "guild/requests/GuildNotEntrySearchConnect.h"

#include "guild/screens/GuildErrorPopup.h"

#include "core/RapidJsonEx.h"

#include "engine/RefPtr.h"

#include <string>

GuildNotEntrySearchConnect* GuildNotEntrySearchConnect::create()
{
    auto* request = new GuildNotEntrySearchConnect();
    return engine::autoreleaseIfInitialised(request, request->init());
}

bool GuildNotEntrySearchConnect::init()
{
    if (!ConnectBase::init())
        return false;
    m_url = kPath;
    return true;
}

VariantMap GuildNotEntrySearchConnect::makePostData()
{
    VariantMap params = ConnectBase::makePostData();
    // The name is free text, so a quote or backslash in it must not break the body.
    params["guild_name"] = RapidJsonEx::escapeJsonString(m_guildName);
    // std::to_string takes the 8-bit id as a number: 3 is sent as "3", not as the character with
    // code 3.
    params["battle_stance_id"] = std::to_string(m_battleStance);
    params["chat_stance_id"] = std::to_string(m_chatStance);
    params["equipment_stance_id"] = std::to_string(m_equipmentStance);
    params["recruitment_stance_id"] = std::to_string(m_recruitmentStance);
    return params;
}

void GuildNotEntrySearchConnect::onConnectSuccess(VariantMap& answer)
{
    AnswerFieldRegistry::write(kAnswerFields, answer, {});
    removeWaitLayer();
}

void GuildNotEntrySearchConnect::onConnectErr(std::int16_t code)
{
    // The base handler gets only the codes that the guild notice did not take.
    if (!GuildErrorPopup::takeRequestError(*this, code, GuildErrorPopup::Name))
        ConnectBase::onConnectErr(code);
}
