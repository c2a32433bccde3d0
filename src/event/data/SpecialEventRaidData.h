#pragma once

// The boss raid kind of special event: the shared record plus the raid's two
// reward lists and the player's raid standing (spendable and total event
// points, Norap, subjugation level). Building it also stores the raid's
// side lists of the answer (trades, help requests, the own battle, the
// quest-by-level table) for the records that read them back.
//
// Threads: main thread only.

#include "core/TypedEvent.h"
#include "event/data/SpecialEventBase.h"

#include "reward/data/RewardModel.h"

#include "engine/RefPtr.h"

#include <cstdint>
#include <vector>

class SpecialEventRaidRewardBase final : public engine::Ref {
public:
    static SpecialEventRaidRewardBase* create(const VariantMap& map);

    RewardModel getRewardModel() const { return m_reward; }

private:
    SpecialEventRaidRewardBase() = default;
    bool init(const VariantMap& map);

    RewardModel m_reward;
};

using SpecialEventRaidRewardList = std::vector<engine::RefPtr<SpecialEventRaidRewardBase>>;

// Reading it posts "updateModelSpecialEventData" with the total points, then
// "updateModelSpecialEventNorapData" with the Norap, for the headers.
class UserSpecialEventRaidBase final : public engine::Ref {
public:
    static constexpr TypedEvent<std::int32_t> kNorapUpdateEvent { "updateModelSpecialEventNorapData" };

    static UserSpecialEventRaidBase* create(const VariantMap& map);

    std::int32_t getPoint() const { return m_point; }
    std::int32_t getTotalPoint() const { return m_totalPoint; }
    std::int32_t getNorap() const { return m_norap; }
    std::int32_t getSubjugationLv() const { return m_subjugationLv; }

private:
    UserSpecialEventRaidBase() = default;
    bool init(const VariantMap& map);

    std::int32_t m_point { 0 };
    std::int32_t m_totalPoint { 0 };
    std::int32_t m_norap { 0 };
    std::int32_t m_subjugationLv { 0 };
};

class SpecialEventRaidData final : public SpecialEventBase {
public:
    // The stored names of the side lists and the answer keys they come from.
    static constexpr const char* kUserTradeFile = "USERTD.plist";
    static constexpr const char* kMasterTradeFile = "MSERTD.plist";
    static constexpr const char* kHelpRequestFile = "USERHRD.plist";
    static constexpr const char* kBattleFile = "USERBD.plist";
    static constexpr const char* kSelectQuestFile = "SERQID.plist";

    static SpecialEventRaidData* create(const VariantMap& map);

    bool init(const VariantMap& map) override;
    SpecialEventRaidRewardList getCrushingRewardData() const { return m_crushingRewards; }
    SpecialEventRaidRewardList getNormalRewardData() const { return m_normalRewards; }
    UserSpecialEventRaidBase* getUserRaidData() const { return m_user.get(); }
    // Replaces the player's raid standing (after a trade).
    void updateUserSpecialEventRaidData(const VariantMap& map);

private:
    SpecialEventRaidData() = default;

    SpecialEventRaidRewardList m_crushingRewards;
    SpecialEventRaidRewardList m_normalRewards;
    engine::RefPtr<UserSpecialEventRaidBase> m_user;
};

class SpecialEventRaidSelectQuestIdDataBase final : public engine::Ref {
public:
    static SpecialEventRaidSelectQuestIdDataBase* create(const VariantMap& map);

    std::int32_t getSubjugationLvMin() const { return m_min; }
    std::int32_t getSubjugationLvMax() const { return m_max; }
    std::int32_t getQuestId() const { return m_questId; }

private:
    SpecialEventRaidSelectQuestIdDataBase() = default;
    bool init(const VariantMap& map);

    std::int32_t m_min { 0 };
    std::int32_t m_max { 0 };
    std::int32_t m_questId { 0 };
};

// The raid quest by subjugation level, read from "SERQID.plist" (keys 1..n
// place the entries; any other key places none).
class SpecialEventRaidSelectQuestIdData final : public engine::Ref {
public:
    static SpecialEventRaidSelectQuestIdData* create();

    // The first entry covering the level; 0 when none does.
    std::int32_t getQuestId(std::int32_t subjugationLv) const;
    std::size_t getSize() const { return m_entries.size(); }

private:
    SpecialEventRaidSelectQuestIdData() = default;
    bool init();

    std::vector<engine::RefPtr<SpecialEventRaidSelectQuestIdDataBase>> m_entries;
};

class UserSpecialEventRaidBattleDataBase final : public engine::Ref {
public:
    static UserSpecialEventRaidBattleDataBase* create(const VariantMap& map);

    std::uint8_t getJoinNum() const { return m_joinNum; }
    std::int32_t getBossHp() const { return m_bossHp; }
    std::int32_t getUpdateDate() const { return m_updateDate; }

private:
    UserSpecialEventRaidBattleDataBase() = default;
    bool init(const VariantMap& map);

    std::uint8_t m_joinNum { 0 };
    std::int32_t m_bossHp { 0 };
    std::int32_t m_updateDate { 0 };
};

// The player's own raid battle, read from "USERBD.plist"; no battle record
// while its "user_data" is empty.
class UserSpecialEventRaidBattleData final : public engine::Ref {
public:
    static UserSpecialEventRaidBattleData* create();

    UserSpecialEventRaidBattleDataBase* getUserBattleData() const { return m_battle.get(); }
    std::int32_t getBossHpMax() const { return m_bossHpMax; }
    std::uint8_t getJoinNumMax() const { return m_joinNumMax; }

private:
    UserSpecialEventRaidBattleData() = default;
    bool init();

    engine::RefPtr<UserSpecialEventRaidBattleDataBase> m_battle;
    std::int32_t m_bossHpMax { 0 };
    std::uint8_t m_joinNumMax { 0 };
};

// The running raid event of the registry; null while the current event is
// of another kind or there is none.
SpecialEventRaidData* getNowSpecialEventRaidData();
