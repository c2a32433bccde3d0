#pragma once

// The player's guild battle rewards as the server last told them: which are
// earned and which of those received (UserGuildBattleRewardData,
// "GBUGBRDa.plist"), and what the last receipt handed out
// (UserGuildBattleRewardResultData, "GBUGBRRDa.plist"). Both are read fresh
// from their store at each create.
//
// Threads: main thread only.

#include "reward/data/RewardModel.h"

#include "core/Variant.h"

#include "engine/Node.h"

#include <cstdint>
#include <map>
#include <vector>

class UserGuildBattleRewardDataBase final : public engine::Node {
public:
    static UserGuildBattleRewardDataBase* create(const VariantMap& map);

    virtual bool init(const VariantMap& map);
    virtual std::uint8_t getRewardKind() const { return m_rewardKind; }
    virtual std::uint32_t getId() const { return m_id; }
    // 0: earned, not received yet; anything else: received.
    virtual std::uint8_t getFlg() const { return m_flg; }

private:
    UserGuildBattleRewardDataBase() = default;
    using engine::Node::init;
    std::uint8_t m_rewardKind { 0 };
    std::uint32_t m_id { 0 };
    std::uint8_t m_flg { 0 };
};

class UserGuildBattleRewardData final : public engine::Node {
public:
    static constexpr const char* kFile = "GBUGBRDa.plist";
    enum State : std::uint8_t { Receivable = 0, NotAchieved = 1, Received = 2 };

    static UserGuildBattleRewardData* create();
    static bool writeData(const VariantMap& map);
    static VariantMap readData();

    bool init() override;
    virtual std::vector<UserGuildBattleRewardDataBase*> getUserRewardData() const { return m_records; }

    // The first record of that kind and id decides; none is NotAchieved.
    std::uint8_t getRewardState(std::uint8_t kind, std::uint32_t id) const;
    // One entry per distinct id, as GuildBattleData::setPriority takes them.
    std::map<std::uint32_t, std::uint8_t> getRewardState(std::uint8_t kind, const std::vector<std::uint8_t>& ids) const;
    // Some record of the kind is earned and not received.
    bool isReceivable(std::uint8_t kind) const;

private:
    UserGuildBattleRewardData() = default;
    std::vector<UserGuildBattleRewardDataBase*> m_records;
};

class UserGuildBattleRewardResultData final : public engine::Node {
public:
    static constexpr const char* kFile = "GBUGBRRDa.plist";

    static UserGuildBattleRewardResultData* create();
    static bool writeData(const VariantMap& map);
    static VariantMap readData();

    bool init() override;
    virtual std::vector<RewardModel> getRewardData() const { return m_rewards; }

private:
    UserGuildBattleRewardResultData() = default;
    std::vector<RewardModel> m_rewards;
};
