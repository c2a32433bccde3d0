/*
 * Fetches the guild supports in one request object and buys one through a mix-in that reports to
 * its screen by two virtual calls. The purchase keeps its id and name in members, because the
 * answer's handler needs them for the event.
 */
#include "guild/requests/GuildSupportConnects.h"

#include "data/UserData.h"
#include "guild/requests/GuildConnectMaking.h"

#include "core/ServerRequest.h"
#include "data/TapjoyLib.h"
#include "login/data/LoginRequest.h"

GuildSupportDownloadConnect* GuildSupportDownloadConnect::create()
{
    return guildMadeConnect(new GuildSupportDownloadConnect());
}

bool GuildSupportDownloadConnect::init() { return ConnectBase::init() && guildPointAt(m_url, kPath); }

void GuildSupportDownloadConnect::onConnectSuccess(VariantMap& answer)
{
    AnswerFieldRegistry::write(kAnswerFields, answer, {});
    removeWaitLayer();
}

void GuildSupportConnect::startSupport(std::uint32_t supportId, const std::string& supportName)
{
    m_supportId = supportId;
    m_supportName = supportName;
    VariantMap params = ServerRequest::getRequestFlg(0);
    params["guild_support_id"] = std::to_string(supportId);
    // Binds the shared m_self, which the destructor sets to null, rather than a bare pointer to an
    // object that may be gone by then.
    if (!LoginRequest::post(kSupportPath, params, LoginRequest::bind(m_self, &GuildSupportConnect::callbackSupport)))
        onErrorUpdate(LoginRequest::kCodeNotSent);
}

void GuildSupportConnect::callbackSupport(Connect* client)
{
    VariantMap answer;
    if (!LoginRequest::readSuccess(client, answer, [this](std::int16_t code) { onErrorUpdate(code); }))
        return;
    // Stored before onFinishedUpdate, so the screen redraws from the new records.
    AnswerFieldRegistry::write(kAnswerFields, answer, { UserData::getInstance()->getAvatarId() });
    TapjoyLib::guildSupportCustomEvent(static_cast<std::int32_t>(m_supportId), m_supportName);
    onFinishedUpdate();
}
