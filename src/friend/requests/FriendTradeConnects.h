#pragma once

// The friend exchange's requests under "friend/":
// - FriendTradeDownloadConnect ("download_trade.php"): the period's settings
//   and the player's progress (an absent section gives an empty record);
// - FriendTradeConnect ("investment.php"): "investment" in decimal, and
//   "investment_before" and "investment_max_before", the progress's
//   investment and goal when the request is first sent, by which the server
//   tells an investment resent after a lost answer from a second one. It
//   writes the progress when the answer has it, the result (none when the
//   answer carries none, so that no earlier reward shows as this one's) and
//   the own avatar's data when present (its friend coins). A period ended on
//   the server's side reports through onPeriodEnd instead of the error path;
// - FriendTradeTutorialConnect ("tutorial_conf.php"): "flg_id", the
//   tutorial key (0: the tutorial skipped); it writes the tutorial progress,
//   the exchange progress and the avatar when the answer has them, and the
//   tutorial's rewards.
//
// Threads: main thread only.

#include "core/AnswerFieldRegistry.h"
#include "core/ConnectBase.h"
#include "core/Variant.h"
#include "friend/data/FriendAnswerFields.h"
#include "friend/data/FriendTradeData.h"
#include "tutorial/data/UserTutorialData.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>

class FriendTradeDownloadConnect final : public ConnectBase {
public:
    static constexpr const char* kPath = "friend/download_trade.php";
    static constexpr std::array<AnswerFieldRegistry::Field, 2> kAnswerFields {
        AnswerFieldRegistry::Field(FriendTradeSetting::kAnswerKey).orEmpty(),
        AnswerFieldRegistry::Field(UserFriendTrade::kAnswerKey).orEmpty()
    };
    static FriendTradeDownloadConnect* create();
    bool init() override;
    void onConnectSuccess(VariantMap& answer) override;

private:
    FriendTradeDownloadConnect() = default;
    const char* getDumpKind() const override { return "FriendTradeDownloadConnect"; }
};

class FriendTradeConnect final : public ConnectBase {
public:
    static constexpr const char* kPath = "friend/investment.php";
    static constexpr std::array<AnswerFieldRegistry::Field, 3> kAnswerFields { UserFriendTrade::kAnswerKey,
        AnswerFieldRegistry::Field(FriendTradeResult::kAnswerKey).orEmpty(), AnswerFieldRegistry::kAvatarData };
    static FriendTradeConnect* create();
    bool init() override;
    VariantMap makePostData() override;
    void onConnectSuccess(VariantMap& answer) override;
    void onConnectErr(std::int16_t code) override;

    void setInvestment(std::uint32_t amount) { m_investment = amount; }
    std::uint32_t getInvestment() const { return m_investment; }
    void setOnPeriodEnd(std::function<void()> callback) { m_onPeriodEnd = std::move(callback); }

private:
    FriendTradeConnect() = default;
    const char* getDumpKind() const override { return "FriendTradeConnect"; }
    std::uint32_t m_investment { 0 };
    // The progress's investment and goal, taken at the first send.
    std::optional<std::pair<std::uint32_t, std::uint32_t>> m_before;
    std::function<void()> m_onPeriodEnd;
};

class FriendTradeTutorialConnect final : public ConnectBase {
public:
    static constexpr const char* kPath = "friend/tutorial_conf.php";
    static constexpr std::array<AnswerFieldRegistry::Field, 4> kAnswerFields { UserTutorialData::kAnswerKey,
        UserFriendTrade::kAnswerKey, AnswerFieldRegistry::kAvatarData,
        AnswerFieldRegistry::Field(FriendAnswerFields::kTutorialRewards)
            .by(FriendAnswerFields::kTutorialRewardsWriter)
            .orEmpty() };
    static FriendTradeTutorialConnect* create();
    bool init() override;
    VariantMap makePostData() override;
    void onConnectSuccess(VariantMap& answer) override;

    void setFlgId(std::uint64_t flag) { m_flgId = flag; }
    std::uint64_t getFlgId() const { return m_flgId; }

private:
    FriendTradeTutorialConnect() = default;
    const char* getDumpKind() const override { return "FriendTradeTutorialConnect"; }
    std::uint64_t m_flgId { 0 };
};
