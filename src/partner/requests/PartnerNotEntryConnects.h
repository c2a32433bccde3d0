#pragma once

// The requests of a player without a partner:
// - PartnerNotEntryUserSearchConnect ("partner/not_entry/get_request_user_search.php"):
//   "search_avatar_id" as typed, "search_user_name" JSON-escaped (the server
//   undoes that one level), "search_usual_login_time" in decimal;
// - PartnerNotEntryStanceSearchConnect ("partner/not_entry/get_request_stance_search.php"):
//   "search_battle_stance_id", "search_chat_stance_id" in decimal;
//   both replace the search results with the answer's "search_data";
// - PartnerNotEntryRequestAndInviteSetConnect ("partner/not_entry/request_and_invite_set.php"),
//   PartnerNotEntryInviteConsentConnect ("partner/not_entry/consent.php"),
//   PartnerNotEntryInviteDeleteConnect ("partner/not_entry/invite_delete.php"),
//   PartnerNotEntryRequestDeleteConnect ("partner/not_entry/request_delete.php"):
//   "opponent_own_id", "opponent_avatar_id" of the other player in decimal;
//   each replaces the invitations (and their count) with the answer's
//   "partner_invite_data", then the sent requests with "partner_request_data";
//   the consent also refills the shared own-guardian list from a present
//   kUserGuardian.
// Every parameter is sent, empty or 0 as it stands. A missing or malformed
// list empties its record. The partner codes push the partner notice (the
// consent with the player kind, the others but the refusal with the name
// kind) in place of the shared error popup.
//
// Threads: main thread only.

#include "core/AnswerFieldRegistry.h"
#include "core/ConnectBase.h"
#include "partner/data/PartnerAnswerFields.h"

#include <array>
#include <cstdint>
#include <string>

class PartnerNotEntryUserSearchConnect final : public ConnectBase {
public:
    static constexpr const char* kPath = "partner/not_entry/get_request_user_search.php";
    // No player found is an empty list.
    static constexpr std::array<AnswerFieldRegistry::Field, 1> kAnswerFields {
        AnswerFieldRegistry::Field(PartnerAnswerFields::kSearch).by(PartnerAnswerFields::kSearchWriter).orEmpty()
    };
    static PartnerNotEntryUserSearchConnect* create();
    bool init() override;
    VariantMap makePostData() override;
    void onConnectSuccess(VariantMap& answer) override;
    void onConnectErr(std::int16_t code) override;

    const std::string& getAvatarIdString() const { return m_avatarId; }
    void setAvatarIdString(const std::string& text) { m_avatarId = text; }
    const std::string& getUserNameString() const { return m_userName; }
    void setUserNameString(const std::string& text) { m_userName = text; }
    std::uint8_t getUsualLoginTime() const { return m_usualLoginTime; }
    void setUsualLoginTime(std::uint8_t hours) { m_usualLoginTime = hours; }

private:
    PartnerNotEntryUserSearchConnect() = default;
    const char* getDumpKind() const override { return "PartnerNotEntryUserSearchConnect"; }
    std::string m_avatarId;
    std::string m_userName;
    std::uint8_t m_usualLoginTime { 0 };
};

class PartnerNotEntryStanceSearchConnect final : public ConnectBase {
public:
    static constexpr const char* kPath = "partner/not_entry/get_request_stance_search.php";
    static constexpr std::array<AnswerFieldRegistry::Field, 1> kAnswerFields
        = PartnerNotEntryUserSearchConnect::kAnswerFields;
    static PartnerNotEntryStanceSearchConnect* create();
    bool init() override;
    VariantMap makePostData() override;
    void onConnectSuccess(VariantMap& answer) override;
    void onConnectErr(std::int16_t code) override;

    std::uint8_t getBattleStanceId() const { return m_battleStanceId; }
    void setBattleStanceId(std::uint8_t id) { m_battleStanceId = id; }
    std::uint8_t getChatStanceId() const { return m_chatStanceId; }
    void setChatStanceId(std::uint8_t id) { m_chatStanceId = id; }

private:
    PartnerNotEntryStanceSearchConnect() = default;
    const char* getDumpKind() const override { return "PartnerNotEntryStanceSearchConnect"; }
    std::uint8_t m_battleStanceId { 0 };
    std::uint8_t m_chatStanceId { 0 };
};

// The requests about one other player; their answers refill both lists.
class PartnerNotEntryOpponentConnect : public ConnectBase {
public:
    static constexpr std::array<AnswerFieldRegistry::Field, 2> kAnswerFields {
        AnswerFieldRegistry::Field(PartnerAnswerFields::kInvites).orEmpty(),
        AnswerFieldRegistry::Field(PartnerAnswerFields::kRequests).by(PartnerAnswerFields::kRequestsWhole).orEmpty()
    };
    VariantMap makePostData() override;
    void onConnectSuccess(VariantMap& answer) override;

    std::uint32_t getOpponentOwnID() const { return m_opponentOwnId; }
    void setOpponentOwnID(std::uint32_t id) { m_opponentOwnId = id; }
    std::uint32_t getOpponentAvatarId() const { return m_opponentAvatarId; }
    void setOpponentAvatarId(std::uint32_t id) { m_opponentAvatarId = id; }

protected:
    PartnerNotEntryOpponentConnect() = default;
    bool initPath(const char* path);

private:
    std::uint32_t m_opponentOwnId { 0 };
    std::uint32_t m_opponentAvatarId { 0 };
};

class PartnerNotEntryRequestAndInviteSetConnect final : public PartnerNotEntryOpponentConnect {
public:
    static constexpr const char* kPath = "partner/not_entry/request_and_invite_set.php";
    static PartnerNotEntryRequestAndInviteSetConnect* create();
    bool init() override { return initPath(kPath); }
    void onConnectErr(std::int16_t code) override;

private:
    PartnerNotEntryRequestAndInviteSetConnect() = default;
    const char* getDumpKind() const override { return "PartnerNotEntryRequestAndInviteSetConnect"; }
};

class PartnerNotEntryInviteConsentConnect final : public PartnerNotEntryOpponentConnect {
public:
    static constexpr const char* kPath = "partner/not_entry/consent.php";
    static PartnerNotEntryInviteConsentConnect* create();
    bool init() override { return initPath(kPath); }
    void onConnectSuccess(VariantMap& answer) override;
    void onConnectErr(std::int16_t code) override;

private:
    PartnerNotEntryInviteConsentConnect() = default;
    const char* getDumpKind() const override { return "PartnerNotEntryInviteConsentConnect"; }
};

class PartnerNotEntryInviteDeleteConnect final : public PartnerNotEntryOpponentConnect {
public:
    static constexpr const char* kPath = "partner/not_entry/invite_delete.php";
    static PartnerNotEntryInviteDeleteConnect* create();
    bool init() override { return initPath(kPath); }

private:
    PartnerNotEntryInviteDeleteConnect() = default;
    const char* getDumpKind() const override { return "PartnerNotEntryInviteDeleteConnect"; }
};

class PartnerNotEntryRequestDeleteConnect final : public PartnerNotEntryOpponentConnect {
public:
    static constexpr const char* kPath = "partner/not_entry/request_delete.php";
    static PartnerNotEntryRequestDeleteConnect* create();
    bool init() override { return initPath(kPath); }
    void onConnectErr(std::int16_t code) override;

private:
    PartnerNotEntryRequestDeleteConnect() = default;
    const char* getDumpKind() const override { return "PartnerNotEntryRequestDeleteConnect"; }
};
