#pragma once

// The outsiders' requests about one guild or one player, and leaving:
// - GuildNotEntryRequestSetConnect ("guild/not_entry/request_set.php",
//   "guild_id"): a join request. The answer's "recruitment_type" (its low
//   byte) goes to the search list's record of the last join request, its
//   "guild_request_data" replaces the pending-request list. The guild error
//   codes push the guild error notice in place of the shared error popup.
// - GuildNotEntryDeleteConnect ("guild/not_entry/request_delete.php",
//   "guild_id"): withdraws the pending request; "guild_request_data" as above.
// - GuildNotEntryInviteConsentConnect, GuildNotEntryInviteDeleteConnect
//   ("guild/not_entry/invite_consent.php", "invite_delete.php", "guild_id"):
//   accept or refuse an invitation; "guild_invite_data" replaces the
//   invitation list.
// - GuildNotEntrySearchGuildConnect
//   ("guild/not_entry/get_request_search_guild.php", "search_avatar_id"):
//   the guild of a player met in a room; "search_data" replaces the search
//   list (empty when the player belongs to none).
// - GuildWithdrawalConnect ("guild/entry/withdrawal.php"): leaves the guild;
//   the new state comes with the next guild download.
// Ids go in decimal. A missing or malformed list leaves its record empty.
//
// Threads: main thread only.

#include "core/AnswerFieldRegistry.h"
#include "core/ConnectBase.h"
#include "guild/data/GuildAnswerFields.h"

#include <array>
#include <cstdint>

// The requests that name one guild by "guild_id".
class GuildNotEntryIdConnect : public ConnectBase {
public:
    VariantMap makePostData() override;
    std::uint32_t getGuildId() const { return m_guildId; }
    void setGuildId(std::uint32_t id) { m_guildId = id; }

protected:
    GuildNotEntryIdConnect() = default;

private:
    std::uint32_t m_guildId { 0 };
};

class GuildNotEntryRequestSetConnect final : public GuildNotEntryIdConnect {
public:
    static constexpr const char* kPath = "guild/not_entry/request_set.php";
    static GuildNotEntryRequestSetConnect* create();
    bool init() override;
    void onConnectSuccess(VariantMap& answer) override;
    static constexpr std::array<AnswerFieldRegistry::Field, 2> kAnswerFields {
        AnswerFieldRegistry::Field(GuildAnswerFields::kRecruitmentType)
            .by(GuildAnswerFields::kSearchRecruitmentType)
            .orEmpty(),
        AnswerFieldRegistry::Field(GuildAnswerFields::kRequests).by(GuildAnswerFields::kOwnRequests).orEmpty()
    };
    void onConnectErr(std::int16_t code) override;

private:
    GuildNotEntryRequestSetConnect() = default;
    const char* getDumpKind() const override { return "GuildNotEntryRequestSetConnect"; }
};

class GuildNotEntryDeleteConnect final : public GuildNotEntryIdConnect {
public:
    static constexpr const char* kPath = "guild/not_entry/request_delete.php";
    static GuildNotEntryDeleteConnect* create();
    bool init() override;
    void onConnectSuccess(VariantMap& answer) override;
    static constexpr std::array<AnswerFieldRegistry::Field, 1> kAnswerFields {
        AnswerFieldRegistry::Field(GuildAnswerFields::kRequests).by(GuildAnswerFields::kOwnRequests).orEmpty()
    };

private:
    GuildNotEntryDeleteConnect() = default;
    const char* getDumpKind() const override { return "GuildNotEntryDeleteConnect"; }
};

class GuildNotEntryInviteConsentConnect final : public GuildNotEntryIdConnect {
public:
    static constexpr const char* kPath = "guild/not_entry/invite_consent.php";
    static GuildNotEntryInviteConsentConnect* create();
    bool init() override;
    void onConnectSuccess(VariantMap& answer) override;
    static constexpr std::array<AnswerFieldRegistry::Field, 1> kAnswerFields {
        AnswerFieldRegistry::Field(GuildAnswerFields::kInvites).by(GuildAnswerFields::kOwnInvites).orEmpty()
    };

private:
    GuildNotEntryInviteConsentConnect() = default;
    const char* getDumpKind() const override { return "GuildNotEntryInviteConsentConnect"; }
};

class GuildNotEntryInviteDeleteConnect final : public GuildNotEntryIdConnect {
public:
    static constexpr const char* kPath = "guild/not_entry/invite_delete.php";
    static GuildNotEntryInviteDeleteConnect* create();
    bool init() override;
    void onConnectSuccess(VariantMap& answer) override;
    static constexpr std::array<AnswerFieldRegistry::Field, 1> kAnswerFields {
        AnswerFieldRegistry::Field(GuildAnswerFields::kInvites).by(GuildAnswerFields::kOwnInvites).orEmpty()
    };

private:
    GuildNotEntryInviteDeleteConnect() = default;
    const char* getDumpKind() const override { return "GuildNotEntryInviteDeleteConnect"; }
};

class GuildNotEntrySearchGuildConnect final : public ConnectBase {
public:
    static constexpr const char* kPath = "guild/not_entry/get_request_search_guild.php";
    static GuildNotEntrySearchGuildConnect* create();
    bool init() override;
    VariantMap makePostData() override;
    void onConnectSuccess(VariantMap& answer) override;
    static constexpr std::array<AnswerFieldRegistry::Field, 1> kAnswerFields {
        AnswerFieldRegistry::Field(GuildAnswerFields::kSearch).by(GuildAnswerFields::kGuildSearch).orEmpty()
    };

    std::uint32_t getSearchAvatarId() const { return m_searchAvatarId; }
    void setSearchAvatarId(std::uint32_t id) { m_searchAvatarId = id; }

private:
    GuildNotEntrySearchGuildConnect() = default;
    const char* getDumpKind() const override { return "GuildNotEntrySearchGuildConnect"; }
    std::uint32_t m_searchAvatarId { 0 };
};

class GuildWithdrawalConnect final : public ConnectBase {
public:
    static constexpr const char* kPath = "guild/entry/withdrawal.php";
    static GuildWithdrawalConnect* create();
    bool init() override;
    void onConnectSuccess(VariantMap& answer) override;

private:
    GuildWithdrawalConnect() = default;
    const char* getDumpKind() const override { return "GuildWithdrawalConnect"; }
};
