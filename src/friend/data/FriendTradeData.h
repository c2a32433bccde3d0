#pragma once

// The friend exchange's records, each filled from an answer:
// - UserFriendTradeBase / UserFriendTrade: the player's progress in the
//   current stage ("user_friend_trade_data": setting key, investment, the
//   stage's goal, the reward the goal grants);
// - FriendTradeSettingBase / FriendTradeSetting: the running period
//   ("setting_data": dates, the featured reward sets, each stage's goal and
//   candidate rewards, the reward list's caution);
// - FriendTradeResult: the last investment's outcome ("result_data");
// - UserTutorialFriendReward: what the exchange tutorial granted, stored as
//   "TFTDa.plist".
// Stage, position and set numbers are kept whole: keys that share their low
// byte stay apart. Lists are taken in the order of their decimal keys; other
// keys are left out.
//
// Threads: main thread only.

#include "guild/data/GuildSingleton.h"

#include "core/Variant.h"
#include "reward/data/RewardModel.h"

#include "engine/Node.h"
#include "engine/RefPtr.h"

#include <cstdint>
#include <map>
#include <vector>

namespace engine {
class Random;
}

class UserFriendTradeBase final : public engine::Node {
public:
    static UserFriendTradeBase* create(const VariantMap& map);
    virtual bool init(const VariantMap& map);
    virtual std::uint8_t getSettingKey() const { return m_settingKey; }
    virtual std::uint32_t getInvestment() const { return m_investment; }
    virtual std::uint32_t getInvestmentMax() const { return m_investmentMax; }
    virtual RewardModel getRewardModel() const { return m_reward; }
    // What the goal still misses; 0 once reached.
    std::uint32_t getRemaining() const { return m_investmentMax > m_investment ? m_investmentMax - m_investment : 0; }

private:
    UserFriendTradeBase() = default;
    using engine::Node::init;
    std::uint8_t m_settingKey { 0 };
    std::uint32_t m_investment { 0 };
    std::uint32_t m_investmentMax { 0 };
    RewardModel m_reward;
};

class UserFriendTrade final : public GuildSingleton<UserFriendTrade> {
public:
    static constexpr const char* kAnswerKey = "user_friend_trade_data";
    void setList(const VariantMap& map);
    // Null before the first setList.
    UserFriendTradeBase* getList() const { return m_list.get(); }

private:
    friend class GuildSingleton<UserFriendTrade>;
    UserFriendTrade() = default;
    engine::RefPtr<UserFriendTradeBase> m_list;
};

class FriendTradeSettingBase final : public engine::Node {
public:
    using Rewards = std::map<std::uint32_t, RewardModel>; // position -> reward

    static FriendTradeSettingBase* create(const VariantMap& map);
    virtual bool init(const VariantMap& map);
    // Unix seconds (a text in Japan time; 0 for none).
    virtual std::int32_t getStartDate() const { return m_start; }
    virtual std::int32_t getEndDate() const { return m_end; }
    virtual std::string getRewardCautionTitle() const { return m_cautionTitle; }
    virtual std::string getRewardCautionMsg() const { return m_cautionMsg; }
    std::map<std::uint32_t, std::uint32_t> getInvestmentData() const { return m_goals; }
    std::map<std::uint32_t, Rewards> getRewardData() const { return m_rewards; }
    // One featured set drawn uniformly by the generator (the shared one by
    // default); a single set is taken without a draw; none without sets.
    Rewards getRandomThumIdData(engine::Random* random = nullptr) const;

private:
    FriendTradeSettingBase() = default;
    using engine::Node::init;
    std::int32_t m_start { 0 };
    std::int32_t m_end { 0 };
    std::map<std::uint32_t, Rewards> m_thumbs;
    std::map<std::uint32_t, std::uint32_t> m_goals;
    std::map<std::uint32_t, Rewards> m_rewards;
    std::string m_cautionTitle;
    std::string m_cautionMsg;
};

class FriendTradeSetting final : public GuildSingleton<FriendTradeSetting> {
public:
    static constexpr const char* kAnswerKey = "setting_data";
    void setList(const VariantMap& map);
    FriendTradeSettingBase* getList() const { return m_list.get(); }

private:
    friend class GuildSingleton<FriendTradeSetting>;
    FriendTradeSetting() = default;
    engine::RefPtr<FriendTradeSettingBase> m_list;
};

class FriendTradeResult final : public GuildSingleton<FriendTradeResult> {
public:
    static constexpr const char* kAnswerKey = "result_data";
    // Both fields from the map.
    void setList(const VariantMap& map);
    // No reward and no reset: an answer that carries no result granted none.
    void clear();
    virtual RewardModel getRewardData() const { return m_reward; }
    virtual bool getResetFlg() const { return m_reset; }

private:
    friend class GuildSingleton<FriendTradeResult>;
    FriendTradeResult() = default;
    RewardModel m_reward;
    bool m_reset { false };
};

class UserTutorialFriendReward final : public engine::Node {
public:
    static constexpr const char* kFile = "TFTDa.plist";
    // Reads the stored rewards in the order of their keys.
    static UserTutorialFriendReward* create();
    bool init() override;
    // The tutorial exchange's rewards, replacing what is stored; true when
    // stored.
    static bool writeTutorialRewardData(const VariantMap& rewards);
    virtual std::vector<RewardModel> getRewardData() const { return m_rewards; }
    void frontDelete();

private:
    UserTutorialFriendReward() = default;
    std::vector<RewardModel> m_rewards;
};
