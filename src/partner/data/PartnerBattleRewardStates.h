#pragma once

// The pair's partner battle rewards as the server last told them: which
// are earned and which of those received (UserPartnerBattleRewardData,
// "PBUPBRDa.plist"), and what the last receipt handed out
// (UserPartnerBattleRewardResultData, "PBUPBRRDa.plist"). Both are read
// fresh from their store at each create. An earned reward's record has the
// guild battle's shape and is its record.
//
// Threads: main thread only.

#include "guild/data/GuildBattleRewardStates.h"
#include "reward/data/RewardModel.h"

#include "core/Variant.h"

#include "engine/Node.h"

#include <cstdint>
#include <map>
#include <vector>

using UserPartnerBattleRewardDataBase = UserGuildBattleRewardDataBase;

class UserPartnerBattleRewardData final : public engine::Node {
public:
    static constexpr const char* kFile = "PBUPBRDa.plist";
    enum State : std::uint8_t { Receivable = 0, NotAchieved = 1, Received = 2 };

    static UserPartnerBattleRewardData* create();
    static bool writeData(const VariantMap& map);
    static VariantMap readData();

    bool init() override;
    virtual std::vector<UserPartnerBattleRewardDataBase*> getUserRewardData() const { return m_records; }

    // The first record of that kind and id decides; none is NotAchieved.
    std::uint8_t getRewardState(std::uint8_t kind, std::uint32_t id) const;
    // One entry per distinct id, as PartnerBattleData::setPriority takes them.
    std::map<std::uint32_t, std::uint8_t> getRewardState(std::uint8_t kind, const std::vector<std::uint8_t>& ids) const;
    // Some record of the kind is earned and not received.
    bool isReceivable(std::uint8_t kind) const;

private:
    UserPartnerBattleRewardData() = default;
    std::vector<UserPartnerBattleRewardDataBase*> m_records;
};

class UserPartnerBattleRewardResultData final : public engine::Node {
public:
    static constexpr const char* kFile = "PBUPBRRDa.plist";

    static UserPartnerBattleRewardResultData* create();
    static bool writeData(const VariantMap& map);
    static VariantMap readData();

    bool init() override;
    virtual std::vector<RewardModel> getRewardData() const { return m_rewards; }

private:
    UserPartnerBattleRewardResultData() = default;
    std::vector<RewardModel> m_rewards;
};
