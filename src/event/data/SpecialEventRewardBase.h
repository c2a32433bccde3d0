#pragma once

// The rewards of a special event: one threshold reward of the event points,
// the next one still to earn, and the reward of one conquered area. The kind
// records read them from their answers and own them.
//
// Threads: main thread only.

#include "reward/data/RewardModel.h"

#include "core/Variant.h"

#include "engine/Ref.h"
#include "engine/RefPtr.h"

#include <cstdint>
#include <string>
#include <vector>

// One reward paid when the event points reach its point.
class SpecialEventRewardBase : public engine::Ref {
public:
    static SpecialEventRewardBase* create(const VariantMap& map);

    virtual bool init(const VariantMap& map);
    std::int32_t getRewardId() const { return m_rewardId; }
    RewardModel getRewardModel() const { return m_reward; }
    std::int32_t getPoint() const { return m_point; }
    bool getPriority() const { return m_priority; }
    void setPriority(bool priority) { m_priority = priority; }
    bool getGetFlg() const { return m_getFlg; }
    void setGetFlg(bool getFlg) { m_getFlg = getFlg; }
    // "<point>PT以上を獲得".
    std::string getConditions() const;

protected:
    SpecialEventRewardBase() = default;

private:
    std::int32_t m_rewardId { 0 };
    RewardModel m_reward;
    std::int32_t m_point { 0 };
    bool m_priority { false };
    bool m_getFlg { false };
};

// The multi-difficulty kind's reward: the same record under its own type.
class SpecialEventDifficultyMultiRewardBase final : public SpecialEventRewardBase {
public:
    static SpecialEventDifficultyMultiRewardBase* create(const VariantMap& map);

private:
    SpecialEventDifficultyMultiRewardBase() = default;
};

using SpecialEventRewardList = std::vector<engine::RefPtr<SpecialEventRewardBase>>;

// The first reward of a point-ordered list that is not received yet, and
// the points still missing for it (never below 0).
class SpecialEventNextRewardBase final : public engine::Ref {
public:
    static SpecialEventNextRewardBase* create(
        const SpecialEventRewardList& rewards, const std::vector<std::int32_t>& receivedIds, std::int32_t totalPoint);

    std::int32_t getNextRewardPoint() const { return m_nextRewardPoint; }
    RewardModel getNextRewardModel() const { return m_nextReward; }
    // True when every reward has been received.
    bool getEndFlg() const { return m_endFlg; }

private:
    SpecialEventNextRewardBase() = default;
    bool init(const SpecialEventRewardList& rewards, const std::vector<std::int32_t>& receivedIds, std::int32_t totalPoint);

    std::int32_t m_nextRewardPoint { 0 };
    RewardModel m_nextReward;
    bool m_endFlg { true };
};

// The reward of conquering one area of an area-conquest event.
struct AreaDominationRewardData {
    std::uint8_t area_id { 0 };
    std::string name;
    std::uint8_t sort_id { 0 };
    RewardModel reward;

    // The entries of "domination_reward_data", highest sort id first; an
    // entry that is no map is left out.
    static std::vector<AreaDominationRewardData> readList(const VariantMap& map);
};
