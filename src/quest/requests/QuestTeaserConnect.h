#pragma once

// The teaser requests of an invitation. The friend teaser notifies the
// chosen friends of the invitation message and its parameters; the guild
// and partner teasers have the server post a notice of the gathering party
// into the guild or partner chat, and bring back the state with the next
// cool-down ("user_guild", "user_partner"; the partner's also "push_flg").
//
// Threads: main thread only.

#include "core/AnswerFieldRegistry.h"
#include "core/ConnectBase.h"
#include "guild/data/UserGuild.h"
#include "partner/data/PartnerAnswerFields.h"
#include "partner/data/UserPartner.h"
#include "quest/requests/QuestIdConnect.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class QuestTeaserFriendConnect final : public ConnectBase {
public:
    static constexpr const char* kPath = "battle/set_teaser_friend.php";

    ENGINE_CREATE_FUNC(QuestTeaserFriendConnect)

    bool init() override;
    // "friend_avatar_id_data" (the ids joined by ",", "" for none), "message"
    // and "img_post_data" (a map).
    VariantMap makePostData() override;
    void onConnectSuccess(VariantMap& answer) override;

    // Decimal ids joined by "," in the order given, without spaces.
    static std::string joinAvatarIds(const std::vector<std::uint32_t>& ids);

    void setfriendAvatarIdData(const std::vector<std::uint32_t>& ids) { m_friendAvatarIds = ids; }
    std::vector<std::uint32_t> getfriendAvatarIdData() const { return m_friendAvatarIds; }
    void setMessage(const std::string& message) { m_message = message; }
    std::string getMessage() const { return m_message; }
    void setImgPostData(const VariantMap& data) { m_imgPostData = data; }
    VariantMap getImgPostData() const { return m_imgPostData; }

private:
    QuestTeaserFriendConnect() = default;
    const char* getDumpKind() const override { return "QuestTeaserFriendConnect"; }

    std::vector<std::uint32_t> m_friendAvatarIds;
    std::string m_message;
    VariantMap m_imgPostData;
};

class QuestTeaserGuildConnect final : public QuestIdConnect {
public:
    static constexpr const char* kPath = "battle/set_teaser_guild.php";
    static constexpr std::array<AnswerFieldRegistry::Field, 1> kAnswerFields { UserGuild::kAnswerKey };

    ENGINE_CREATE_FUNC(QuestTeaserGuildConnect)

    bool init() override { return initWithPath(kPath); }
    // An answer without a "user_guild" map keeps the guild state.
    void onConnectSuccess(VariantMap& answer) override;

private:
    QuestTeaserGuildConnect() = default;
    const char* getDumpKind() const override { return "QuestTeaserGuildConnect"; }
};

class QuestTeaserPartnerConnect final : public QuestIdConnect {
public:
    static constexpr const char* kPath = "battle/set_teaser_partner.php";
    // The push flag is this answer's own: a missing one clears the last.
    static constexpr std::array<AnswerFieldRegistry::Field, 2> kAnswerFields { UserPartner::kAnswerKey,
        AnswerFieldRegistry::Field(PartnerAnswerFields::kPushFlg).orEmpty() };

    ENGINE_CREATE_FUNC(QuestTeaserPartnerConnect)

    bool init() override { return initWithPath(kPath); }
    // An answer without a "user_partner" map keeps the partner state; the
    // push flag is the low byte of "push_flg" (0 when missing).
    void onConnectSuccess(VariantMap& answer) override;

private:
    QuestTeaserPartnerConnect() = default;
    const char* getDumpKind() const override { return "QuestTeaserPartnerConnect"; }
};
