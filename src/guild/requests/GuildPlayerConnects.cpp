/*
 * Carries out the master's requests about players: searching for them, inviting them, and
 * answering their join requests. Each request is filled by its setters, turned into a body by
 * makePostData(), and on success written through its kAnswerFields into the shared records before
 * the wait layer goes. The two searches also store their parameters in GuildEntryInviteSearchData
 * while the body is being built.
 */
#include "guild/requests/GuildPlayerConnects.h"

#include "guild/data/GuildRequestData.h"
#include "guild/requests/GuildConnectMaking.h"
#include "guild/screens/GuildErrorPopup.h"

#include "core/RapidJsonEx.h"

namespace {

// Keeps order and duplicates: {12, 7, 12} gives "12,7,12", one id gives no comma, and an empty
// list gives "".
std::string joined(const std::vector<std::uint32_t>& ids)
{
    std::string text;
    for (std::uint32_t id : ids) {
        // Each id adds at least one digit, even 0, so the text is empty only before the first id.
        if (!text.empty())
            text += ',';
        text += std::to_string(id);
    }
    return text;
}

} // namespace

// Shared by both player searches, so a guild error code is handled the same way whichever of them
// was sent.
void GuildInviteSearchConnect::onConnectErr(std::int16_t code)
{
    if (!GuildErrorPopup::takeRequestError(*this, code, GuildErrorPopup::Search))
        ConnectBase::onConnectErr(code);
}

GuildIdSearchConnect* GuildIdSearchConnect::create()
{
    return guildMadeConnect(new GuildIdSearchConnect());
}

bool GuildIdSearchConnect::init()
{
    return ConnectBase::init() && guildPointAt(m_url, kPath);
}

VariantMap GuildIdSearchConnect::makePostData()
{
    VariantMap params = ConnectBase::makePostData();
    // Escaped like every other typed text: a quote must not end the body's text.
    params["search_avatar_id"] = RapidJsonEx::escapeJsonString(m_idText);
    // The search data changes when the body is made, not when the answer comes, so a request that
    // then fails has still replaced the earlier parameters.
    GuildEntryInviteSearchData* search = GuildEntryInviteSearchData::getInstance();
    search->setSearchType(GuildEntryInviteSearchData::AvatarId);
    // The typed text is stored unescaped; only the copy in the body is escaped.
    search->setSearchAvatarIdString(m_idText);
    return params;
}

void GuildIdSearchConnect::onConnectSuccess(VariantMap& answer)
{
    AnswerFieldRegistry::write(kAnswerFields, answer, {});
    removeWaitLayer();
}

GuildStanceSearchConnect* GuildStanceSearchConnect::create()
{
    return guildMadeConnect(new GuildStanceSearchConnect());
}

bool GuildStanceSearchConnect::init()
{
    return ConnectBase::init() && guildPointAt(m_url, kPath);
}

VariantMap GuildStanceSearchConnect::makePostData()
{
    VariantMap params = ConnectBase::makePostData();
    params["battle_stance_id"] = std::to_string(m_battle);
    params["chat_stance_id"] = std::to_string(m_chat);
    params["equipment_stance_id"] = std::to_string(m_equipment);
    GuildEntryInviteSearchData* search = GuildEntryInviteSearchData::getInstance();
    // The type tells which parameters belong to the latest search, since the id text of an earlier
    // search is not cleared here.
    search->setSearchType(GuildEntryInviteSearchData::Stance);
    search->setBattleStanceId(m_battle);
    search->setChatStanceId(m_chat);
    search->setEquipmentStanceId(m_equipment);
    return params;
}

void GuildStanceSearchConnect::onConnectSuccess(VariantMap& answer)
{
    AnswerFieldRegistry::write(kAnswerFields, answer, {});
    removeWaitLayer();
}

GuildInviteSetConnect* GuildInviteSetConnect::create()
{
    return guildMadeConnect(new GuildInviteSetConnect());
}

bool GuildInviteSetConnect::init()
{
    return ConnectBase::init() && guildPointAt(m_url, kPath);
}

VariantMap GuildInviteSetConnect::makePostData()
{
    VariantMap params = ConnectBase::makePostData();
    // Both texts keep the order of their vectors, so the ids at one position pair up only if the
    // caller filled both lists in the same order.
    params["invite_own_id_data"] = joined(m_ownIds);
    params["invite_avatar_id_data"] = joined(m_avatarIds);
    return params;
}

void GuildInviteSetConnect::onConnectSuccess(VariantMap& answer)
{
    AnswerFieldRegistry::write(kAnswerFields, answer, {});
    removeWaitLayer();
}

// The base class keeps these pointers without copying the text, so the names must outlive the
// request, as string literals do. GuildDeleteConnect sends the same two names; the path tells the
// requests apart.
GuildInviteDeleteConnect::GuildInviteDeleteConnect()
    : GuildMemberPickConnect("delete_own_id", "delete_avatar_id")
{
}

GuildInviteDeleteConnect* GuildInviteDeleteConnect::create()
{
    return guildMadeConnect(new GuildInviteDeleteConnect());
}

bool GuildInviteDeleteConnect::init()
{
    return ConnectBase::init() && guildPointAt(m_url, kPath);
}

void GuildInviteDeleteConnect::onConnectSuccess(VariantMap& answer)
{
    AnswerFieldRegistry::write(kAnswerFields, answer, {});
    removeWaitLayer();
}

GuildConsentConnect::GuildConsentConnect()
    : GuildMemberPickConnect("consent_own_id", "consent_avatar_id")
{
}

GuildConsentConnect* GuildConsentConnect::create()
{
    return guildMadeConnect(new GuildConsentConnect());
}

bool GuildConsentConnect::init()
{
    return ConnectBase::init() && guildPointAt(m_url, kPath);
}

void GuildConsentConnect::onConnectSuccess(VariantMap& answer)
{
    // The fields differ when the answer lacks them: the join requests become empty, while the own
    // guild and its companions keep their values.
    AnswerFieldRegistry::write(kAnswerFields, answer, {});
    removeWaitLayer();
}

GuildDeleteConnect::GuildDeleteConnect()
    : GuildMemberPickConnect("delete_own_id", "delete_avatar_id")
{
}

GuildDeleteConnect* GuildDeleteConnect::create()
{
    return guildMadeConnect(new GuildDeleteConnect());
}

bool GuildDeleteConnect::init()
{
    return ConnectBase::init() && guildPointAt(m_url, kPath);
}

void GuildDeleteConnect::onConnectSuccess(VariantMap& answer)
{
    // A refusal adds no member, so only the join requests are written, unlike in
    // GuildConsentConnect.
    AnswerFieldRegistry::write(kAnswerFields, answer, {});
    removeWaitLayer();
}
