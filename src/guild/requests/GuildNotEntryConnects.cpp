/*
 * Builds the bodies and takes the answers of an outsider's requests about one guild or player, and
 * of leaving a guild. The caller gets an object from create() and sets its id before
 * makePostData() runs, as the body is built from the id held at that moment. Except for leaving, a
 * successful answer goes through the class's own kAnswerFields into the shared guild records
 * before the wait layer is removed.
 */
#include "guild/requests/GuildNotEntryConnects.h"

#include "guild/screens/GuildErrorPopup.h"

#include "guild/requests/GuildConnectMaking.h"

#include <string>

// The four requests derived from this class share this body, so they differ only in path and
// answer fields. An id that was not set goes out as "0".
VariantMap GuildNotEntryIdConnect::makePostData()
{
    VariantMap params = ConnectBase::makePostData();
    params["guild_id"] = std::to_string(m_guildId);
    return params;
}

GuildNotEntryRequestSetConnect* GuildNotEntryRequestSetConnect::create()
{
    return guildMadeConnect(new GuildNotEntryRequestSetConnect());
}

// The path is set only once the base has initialised, and a failure of either step makes init()
// fail. kPath here is this class's own constant, which is why each class has its own init().
bool GuildNotEntryRequestSetConnect::init()
{
    return ConnectBase::init() && guildPointAt(m_url, kPath);
}

void GuildNotEntryRequestSetConnect::onConnectSuccess(VariantMap& answer)
{
    AnswerFieldRegistry::write(kAnswerFields, answer, {});
    removeWaitLayer();
}

void GuildNotEntryRequestSetConnect::onConnectErr(std::int16_t code)
{
    // A true result means the code has been dealt with, so the base handler must not run as well.
    if (!GuildErrorPopup::takeRequestError(*this, code, GuildErrorPopup::Search))
        ConnectBase::onConnectErr(code);
}

GuildNotEntryDeleteConnect* GuildNotEntryDeleteConnect::create()
{
    return guildMadeConnect(new GuildNotEntryDeleteConnect());
}

bool GuildNotEntryDeleteConnect::init()
{
    return ConnectBase::init() && guildPointAt(m_url, kPath);
}

void GuildNotEntryDeleteConnect::onConnectSuccess(VariantMap& answer)
{
    // The list is taken whole from the answer; no entry is looked up and removed by m_guildId.
    AnswerFieldRegistry::write(kAnswerFields, answer, {});
    removeWaitLayer();
}

GuildNotEntryInviteConsentConnect* GuildNotEntryInviteConsentConnect::create()
{
    return guildMadeConnect(new GuildNotEntryInviteConsentConnect());
}

bool GuildNotEntryInviteConsentConnect::init()
{
    return ConnectBase::init() && guildPointAt(m_url, kPath);
}

void GuildNotEntryInviteConsentConnect::onConnectSuccess(VariantMap& answer)
{
    // Accepting updates only the invitation list; the own guild record is not written here.
    AnswerFieldRegistry::write(kAnswerFields, answer, {});
    removeWaitLayer();
}

GuildNotEntryInviteDeleteConnect* GuildNotEntryInviteDeleteConnect::create()
{
    return guildMadeConnect(new GuildNotEntryInviteDeleteConnect());
}

bool GuildNotEntryInviteDeleteConnect::init()
{
    return ConnectBase::init() && guildPointAt(m_url, kPath);
}

void GuildNotEntryInviteDeleteConnect::onConnectSuccess(VariantMap& answer)
{
    AnswerFieldRegistry::write(kAnswerFields, answer, {});
    removeWaitLayer();
}

GuildNotEntrySearchGuildConnect* GuildNotEntrySearchGuildConnect::create()
{
    return guildMadeConnect(new GuildNotEntrySearchGuildConnect());
}

bool GuildNotEntrySearchGuildConnect::init()
{
    return ConnectBase::init() && guildPointAt(m_url, kPath);
}

VariantMap GuildNotEntrySearchGuildConnect::makePostData()
{
    VariantMap params = ConnectBase::makePostData();
    params["search_avatar_id"] = std::to_string(m_searchAvatarId);
    return params;
}

void GuildNotEntrySearchGuildConnect::onConnectSuccess(VariantMap& answer)
{
    AnswerFieldRegistry::write(kAnswerFields, answer, {});
    removeWaitLayer();
}

GuildWithdrawalConnect* GuildWithdrawalConnect::create()
{
    return guildMadeConnect(new GuildWithdrawalConnect());
}

bool GuildWithdrawalConnect::init()
{
    return ConnectBase::init() && guildPointAt(m_url, kPath);
}

void GuildWithdrawalConnect::onConnectSuccess(VariantMap& /*answer*/)
{
    // No record is written, so the guild records still hold the state from before leaving.
    removeWaitLayer();
}
