#pragma once

// Three of the four kinds of special event, each the shared record plus the
// player's own state (the total event points; the chips of multi-difficulty),
// the kind's threshold rewards and the next one to earn, and the kind's
// extras: the area rewards of area conquest, the event gacha lineup of
// multi-difficulty. The registry makes them from the kind entries of
// "special_event_data"; the raid kind's record is in SpecialEventRaidData.h.
//
// Threads: main thread only.

#include "core/TypedEvent.h"
#include "event/data/SpecialEventBase.h"
#include "event/data/SpecialEventRewardBase.h"

#include "engine/RefPtr.h"

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

// The player's total event points; reading them posts
// "updateModelSpecialEventData" with the total, for the headers' counters.
class UserSpecialEventPointBase : public engine::Ref {
public:
    static constexpr TypedEvent<std::int32_t> kUpdateEvent { "updateModelSpecialEventData" };

    static UserSpecialEventPointBase* create(const VariantMap& map);

    virtual bool init(const VariantMap& map);
    std::int32_t getTotalPoint() const { return m_totalPoint; }

protected:
    UserSpecialEventPointBase() = default;

private:
    std::int32_t m_totalPoint { 0 };
};

using UserSpecialEventExtraBase = UserSpecialEventPointBase;
using UserSpecialEventAreaAggressionBase = UserSpecialEventPointBase;

// The multi-difficulty player also holds the event's chips, which go to the
// chip store under the event id.
class UserSpecialEventDifficultyMultiBase final : public UserSpecialEventPointBase {
public:
    static UserSpecialEventDifficultyMultiBase* create(const VariantMap& map, std::int32_t specialEventId);

    bool init(const VariantMap& map) override;

private:
    UserSpecialEventDifficultyMultiBase() = default;

    std::int32_t m_specialEventId { 0 };
};

class SpecialEventExtraData final : public SpecialEventBase {
public:
    static SpecialEventExtraData* create(const VariantMap& map);

    bool init(const VariantMap& map) override;
    UserSpecialEventExtraBase* getUserExtraData() const { return m_user.get(); }
    UserSpecialEventRewardList getUserExtraRewardData() const { return m_userExtraRewards; }
    void setUserExtraRewardData(UserSpecialEventRewardList rewards) { m_userExtraRewards = std::move(rewards); }

private:
    SpecialEventExtraData() = default;

    engine::RefPtr<UserSpecialEventExtraBase> m_user;
    UserSpecialEventRewardList m_userExtraRewards;
};

class SpecialEventAreaAggressionData final : public SpecialEventBase {
public:
    static SpecialEventAreaAggressionData* create(const VariantMap& map);

    bool init(const VariantMap& map) override;
    UserSpecialEventAreaAggressionBase* getUserAreaAggressionData() const { return m_user.get(); }
    // Replaces the area rewards by the entries of "domination_reward_data".
    void setRewardData(const VariantMap& map);
    std::vector<AreaDominationRewardData> getAreaDominationRewardAllData() const { return m_dominationRewards; }

private:
    SpecialEventAreaAggressionData() = default;

    engine::RefPtr<UserSpecialEventAreaAggressionBase> m_user;
    std::vector<AreaDominationRewardData> m_dominationRewards;
};

class SpecialEventDifficultyMultiData final : public SpecialEventBase {
public:
    // Group, then position in the group, as "event_gacha_data" numbers them.
    using EventGachaRewards = std::map<std::uint8_t, std::map<std::uint8_t, RewardModel>>;

    static SpecialEventDifficultyMultiData* create(const VariantMap& map);

    bool init(const VariantMap& map) override;
    UserSpecialEventDifficultyMultiBase* getUserDeffcultyMultiData() const { return m_user.get(); }
    UserSpecialEventRewardList getUserDeffcultyMultiRewardData() const { return m_userMultiRewards; }
    void setUserDeffcultyMultiRewardData(UserSpecialEventRewardList rewards) { m_userMultiRewards = std::move(rewards); }
    const EventGachaRewards& getEventGachaRewardData() const { return m_eventGachaRewards; }

private:
    SpecialEventDifficultyMultiData() = default;

    engine::RefPtr<UserSpecialEventDifficultyMultiBase> m_user;
    UserSpecialEventRewardList m_userMultiRewards;
    EventGachaRewards m_eventGachaRewards;
};

// The record of one kind entry of "special_event_data" by its key; null for
// a key of no kind or an entry that does not read.
SpecialEventBase* createSpecialEventKindData(const std::string& key, const VariantMap& entry);
// The player's total event points of a kind record; none for a record
// without them.
std::optional<std::int32_t> getSpecialEventTotalPoint(const SpecialEventBase* event);
