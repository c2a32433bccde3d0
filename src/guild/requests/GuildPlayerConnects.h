#pragma once

// The master's requests about players:
// - GuildIdSearchConnect ("guild/entry/get_invite_id_search.php",
//   "search_avatar_id": the id text JSON-escaped as every typed text is) and
//   GuildStanceSearchConnect ("guild/entry/get_invite_stance_search.php",
//   three stance ids in decimal): players to invite; the search's
//   parameters go into GuildEntryInviteSearchData, the answer's
//   "search_data" replaces its list (kept in the answer's order, or the
//   latest login first). The guild error codes push the guild error notice.
// - GuildInviteSetConnect ("guild/entry/invite_set.php"): invites players
//   (own ids and avatar ids in decimal joined by ","); "guild_invite_data"
//   replaces the sent invitations, "error_index_data" (one-based rows of
//   the search list) the search's failed rows.
// - GuildInviteDeleteConnect ("guild/entry/invite_delete.php"): withdraws an
//   invitation; "guild_invite_data" as above.
// - GuildConsentConnect ("guild/entry/request_consent.php") and
//   GuildDeleteConnect ("guild/entry/request_delete.php"): accept or refuse
//   a join request; "guild_request_data" replaces the join requests, and an
//   acceptance's "guild_data" the own guild, its "cpu_guild_select_data"
//   the guild companions.
// The invitations and join requests are kept latest registered first.
//
// Threads: main thread only.

#include "guild/requests/GuildManageConnects.h"

#include "core/AnswerFieldRegistry.h"
#include "core/ConnectBase.h"
#include "guild/data/GuildAnswerFields.h"
#include "quest/data/QuestAnswerFields.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class GuildInviteSearchConnect : public ConnectBase {
public:
    void onConnectErr(std::int16_t code) override;

protected:
    GuildInviteSearchConnect() = default;
};

class GuildIdSearchConnect final : public GuildInviteSearchConnect {
public:
    static constexpr const char* kPath = "guild/entry/get_invite_id_search.php";
    static GuildIdSearchConnect* create();
    bool init() override;
    VariantMap makePostData() override;
    void onConnectSuccess(VariantMap& answer) override;
    static constexpr std::array<AnswerFieldRegistry::Field, 1> kAnswerFields {
        AnswerFieldRegistry::Field(GuildAnswerFields::kSearch).by(GuildAnswerFields::kPlayerIdSearch).orEmpty()
    };
    const std::string& getAvatarIdString() const { return m_idText; }
    void setAvatarIdString(const std::string& text) { m_idText = text; }

private:
    GuildIdSearchConnect() = default;
    const char* getDumpKind() const override { return "GuildIdSearchConnect"; }
    std::string m_idText;
};

class GuildStanceSearchConnect final : public GuildInviteSearchConnect {
public:
    static constexpr const char* kPath = "guild/entry/get_invite_stance_search.php";
    static GuildStanceSearchConnect* create();
    bool init() override;
    VariantMap makePostData() override;
    void onConnectSuccess(VariantMap& answer) override;
    static constexpr std::array<AnswerFieldRegistry::Field, 1> kAnswerFields {
        AnswerFieldRegistry::Field(GuildAnswerFields::kSearch).by(GuildAnswerFields::kPlayerStanceSearch).orEmpty()
    };
    std::uint8_t getBattleStanceId() const { return m_battle; }
    void setBattleStanceId(std::uint8_t id) { m_battle = id; }
    std::uint8_t getChatStanceId() const { return m_chat; }
    void setChatStanceId(std::uint8_t id) { m_chat = id; }
    std::uint8_t getEquipmentStanceId() const { return m_equipment; }
    void setEquipmentStanceId(std::uint8_t id) { m_equipment = id; }

private:
    GuildStanceSearchConnect() = default;
    const char* getDumpKind() const override { return "GuildStanceSearchConnect"; }
    std::uint8_t m_battle { 0 };
    std::uint8_t m_chat { 0 };
    std::uint8_t m_equipment { 0 };
};

class GuildInviteSetConnect final : public ConnectBase {
public:
    static constexpr const char* kPath = "guild/entry/invite_set.php";
    static GuildInviteSetConnect* create();
    bool init() override;
    VariantMap makePostData() override;
    // The failed rows are those of "error_index_data" that name a row of the
    // search list (1 to its size); any other value names no player and is
    // left out, so no row is marked that was not asked for.
    void onConnectSuccess(VariantMap& answer) override;
    static constexpr std::array<AnswerFieldRegistry::Field, 2> kAnswerFields {
        AnswerFieldRegistry::Field(GuildAnswerFields::kInvites).by(GuildAnswerFields::kMasterInvites).orEmpty(),
        AnswerFieldRegistry::Field(GuildAnswerFields::kInviteErrors).orEmpty()
    };
    const std::vector<std::uint32_t>& getInviteOwnIdData() const { return m_ownIds; }
    void setInviteOwnIdData(const std::vector<std::uint32_t>& ids) { m_ownIds = ids; }
    const std::vector<std::uint32_t>& getInviteAvatarIdData() const { return m_avatarIds; }
    void setInviteAvatarIdData(const std::vector<std::uint32_t>& ids) { m_avatarIds = ids; }

private:
    GuildInviteSetConnect() = default;
    const char* getDumpKind() const override { return "GuildInviteSetConnect"; }
    std::vector<std::uint32_t> m_ownIds;
    std::vector<std::uint32_t> m_avatarIds;
};

class GuildInviteDeleteConnect final : public GuildMemberPickConnect {
public:
    static constexpr const char* kPath = "guild/entry/invite_delete.php";
    static GuildInviteDeleteConnect* create();
    bool init() override;
    void onConnectSuccess(VariantMap& answer) override;
    static constexpr std::array<AnswerFieldRegistry::Field, 1> kAnswerFields {
        AnswerFieldRegistry::Field(GuildAnswerFields::kInvites).by(GuildAnswerFields::kMasterInvites).orEmpty()
    };
    std::uint32_t getDeleteOwnId() const { return m_ownId; }
    void setDeleteOwnId(std::uint32_t id) { m_ownId = id; }
    std::uint32_t getDeleteAvatarId() const { return m_avatarId; }
    void setDeleteAvatarId(std::uint32_t id) { m_avatarId = id; }

private:
    GuildInviteDeleteConnect();
    const char* getDumpKind() const override { return "GuildInviteDeleteConnect"; }
};

class GuildConsentConnect final : public GuildMemberPickConnect {
public:
    static constexpr const char* kPath = "guild/entry/request_consent.php";
    static GuildConsentConnect* create();
    bool init() override;
    void onConnectSuccess(VariantMap& answer) override;
    // Without a guild map the own guild stays as it was rather than empty.
    static constexpr std::array<AnswerFieldRegistry::Field, 3> kAnswerFields {
        AnswerFieldRegistry::Field(GuildAnswerFields::kGuild),
        AnswerFieldRegistry::Field(GuildAnswerFields::kRequests).by(GuildAnswerFields::kMasterRequests).orEmpty(),
        AnswerFieldRegistry::Field(QuestAnswerFields::kCpuGuildSelect)
    };
    std::uint32_t getConsentOwnId() const { return m_ownId; }
    void setConsentOwnId(std::uint32_t id) { m_ownId = id; }
    std::uint32_t getConsentAvatarId() const { return m_avatarId; }
    void setConsentAvatarId(std::uint32_t id) { m_avatarId = id; }

private:
    GuildConsentConnect();
    const char* getDumpKind() const override { return "GuildConsentConnect"; }
};

class GuildDeleteConnect final : public GuildMemberPickConnect {
public:
    static constexpr const char* kPath = "guild/entry/request_delete.php";
    static GuildDeleteConnect* create();
    bool init() override;
    void onConnectSuccess(VariantMap& answer) override;
    static constexpr std::array<AnswerFieldRegistry::Field, 1> kAnswerFields {
        AnswerFieldRegistry::Field(GuildAnswerFields::kRequests).by(GuildAnswerFields::kMasterRequests).orEmpty()
    };
    std::uint32_t getDeleteOwnId() const { return m_ownId; }
    void setDeleteOwnId(std::uint32_t id) { m_ownId = id; }
    std::uint32_t getDeleteAvatarId() const { return m_avatarId; }
    void setDeleteAvatarId(std::uint32_t id) { m_avatarId = id; }

private:
    GuildDeleteConnect();
    const char* getDumpKind() const override { return "GuildDeleteConnect"; }
};
