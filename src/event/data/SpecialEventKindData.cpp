/*
 * Builds the special event record that belongs to a key of the answer, with the player's points,
 * chips and received rewards. The three kinds built here run the base init first, then read the
 * threshold rewards, the user record and the received rewards, and let updateNextReward combine
 * them; without a user record their init fails. Reading a point record also has effects outside
 * it: it posts the total and, for the multi-difficulty kind, stores the chip count.
 */
#include "event/data/SpecialEventKindData.h"

#include "event/data/SpecialEventRaidData.h"
#include "event/data/UserSpecialEventChip.h"
#include "event/data/PickupManager.h"
#include "reward/data/RewardOperation.h"

#include "core/ServerResponse.h"

#include "engine/Director.h"
#include "engine/EventDispatcher.h"

#include <algorithm>
#include <charconv>

namespace {

// A decimal key of 0..255; none for anything else.
std::optional<std::uint8_t> byteKey(const std::string& key)
{
    unsigned value = 0;
    const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), value);
    // Tested before the cast, so "256" is refused and does not wrap to 0; "255" passes, and "-1",
    // "7x" and "" give none.
    if (key.empty() || error != std::errc() || end != key.data() + key.size() || value > 255)
        return std::nullopt;
    return static_cast<std::uint8_t>(value);
}

} // namespace

UserSpecialEventPointBase* UserSpecialEventPointBase::create(const VariantMap& map)
{
    auto* user = new UserSpecialEventPointBase();
    return engine::autoreleaseIfInitialised(user, user->init(map));
}

bool UserSpecialEventPointBase::init(const VariantMap& map)
{
    m_totalPoint = ServerResponse::getIVal(map, "total_point", 0);
    // The event carries the address of a local, so a listener has to copy the value during the
    // call. It is posted while the record is still being made, before create has returned it.
    std::int32_t carried = m_totalPoint;
    kUpdateEvent.post(&carried);
    return true;
}

UserSpecialEventDifficultyMultiBase* UserSpecialEventDifficultyMultiBase::create(
    const VariantMap& map, std::int32_t specialEventId)
{
    auto* user = new UserSpecialEventDifficultyMultiBase();
    // Set before init, which files the chips under this id.
    user->m_specialEventId = specialEventId;
    return engine::autoreleaseIfInitialised(user, user->init(map));
}

bool UserSpecialEventDifficultyMultiBase::init(const VariantMap& map)
{
    // A negative count from the server is no count of chips: it reads 0.
    const std::int32_t chip = std::max(ServerResponse::getIVal(map, "chip", 0), 0);
    // A negative id would turn into a large number in the unsigned cast, and 0 is what a missing
    // id reads as. The chips are stored before the base init posts the total, so they are in place
    // when the update goes out.
    if (m_specialEventId > 0)
        UserSpecialEventChip::getInstance()->setChip(
            static_cast<std::uint32_t>(m_specialEventId), static_cast<std::uint32_t>(chip));
    return UserSpecialEventPointBase::init(map);
}

SpecialEventExtraData* SpecialEventExtraData::create(const VariantMap& map)
{
    auto* event = new SpecialEventExtraData();
    return engine::autoreleaseIfInitialised(event, event->init(map));
}

bool SpecialEventExtraData::init(const VariantMap& map)
{
    // Has to come first: updateNextReward marks the rewards from the received list that the base
    // init reads.
    if (!SpecialEventBase::init(map))
        return false;
    readRewardData(map, [](const VariantMap& entry) { return SpecialEventRewardBase::create(entry); });
    m_user = UserSpecialEventExtraBase::create(ServerResponse::getMap(map, "user_special_event_data"));
    m_userExtraRewards = readUserRewardData(map);
    updateNextReward(m_userExtraRewards, m_user ? m_user->getTotalPoint() : 0);
    return m_user != nullptr;
}

SpecialEventAreaAggressionData* SpecialEventAreaAggressionData::create(const VariantMap& map)
{
    auto* event = new SpecialEventAreaAggressionData();
    return engine::autoreleaseIfInitialised(event, event->init(map));
}

bool SpecialEventAreaAggressionData::init(const VariantMap& map)
{
    if (!SpecialEventBase::init(map))
        return false;
    readRewardData(map, [](const VariantMap& entry) { return SpecialEventRewardBase::create(entry); });
    m_user = UserSpecialEventAreaAggressionBase::create(ServerResponse::getMap(map, "user_special_event_data"));
    const UserSpecialEventRewardList received = readUserRewardData(map);
    // Set before updateNextReward, whose flags come from the base's list and not from its
    // argument.
    setUserSpecialEventRewardData(received);
    updateNextReward(received, m_user ? m_user->getTotalPoint() : 0);
    setRewardData(ServerResponse::getMap(map, "domination_reward_data"));
    return m_user != nullptr;
}

void SpecialEventAreaAggressionData::setRewardData(const VariantMap& map)
{
    m_dominationRewards = AreaDominationRewardData::readList(map);
}

SpecialEventDifficultyMultiData* SpecialEventDifficultyMultiData::create(const VariantMap& map)
{
    auto* event = new SpecialEventDifficultyMultiData();
    return engine::autoreleaseIfInitialised(event, event->init(map));
}

bool SpecialEventDifficultyMultiData::init(const VariantMap& map)
{
    if (!SpecialEventBase::init(map))
        return false;
    readRewardData(map, [](const VariantMap& entry) { return SpecialEventDifficultyMultiRewardBase::create(entry); });
    // Needs the id that the base init has read, as the chips are filed under it.
    m_user = UserSpecialEventDifficultyMultiBase::create(
        ServerResponse::getMap(map, "user_special_event_data"), getSpecialEventId());
    m_userMultiRewards = readUserRewardData(map);
    updateNextReward(m_userMultiRewards, m_user ? m_user->getTotalPoint() : 0);

    // Keys that are no number of 0..255, and entries that are no map, are
    // no place of the lineup.
    m_eventGachaRewards.clear();
    for (const auto& [groupKey, group] : ServerResponse::getMap(map, "event_gacha_data")) {
        const std::optional<std::uint8_t> groupNo = byteKey(groupKey);
        if (!groupNo || !group.isMap())
            continue;
        for (const auto& [positionKey, reward] : group.getMap()) {
            const std::optional<std::uint8_t> position = byteKey(positionKey);
            // A reward under "1" and then "0" lands at [1][0]. The group's map comes into being
            // with its first usable position, so a group without one leaves no entry.
            if (position && reward.isMap())
                m_eventGachaRewards[*groupNo][*position] = RewardOperation::getRewardModel(reward.getMap());
        }
    }
    return m_user != nullptr;
}

// An unknown key answers null, as does an entry that its kind refuses; SpecialEventData::setList
// skips both.
SpecialEventBase* createSpecialEventKindData(const std::string& key, const VariantMap& entry)
{
    if (key == "extra_data")
        return SpecialEventExtraData::create(entry);
    if (key == "area_aggression_data")
        return SpecialEventAreaAggressionData::create(entry);
    if (key == "difficulty_multi_data")
        return SpecialEventDifficultyMultiData::create(entry);
    if (key == "raid_data")
        return SpecialEventRaidData::create(entry);
    return nullptr;
}

std::optional<std::int32_t> getSpecialEventTotalPoint(const SpecialEventBase* event)
{
    // A null event fails every cast and ends at none, which differs from 0, the total of a player
    // without points. The three kinds above refuse to initialise without their user record, so it
    // is used here without a check.
    if (const auto* extra = dynamic_cast<const SpecialEventExtraData*>(event))
        return extra->getUserExtraData()->getTotalPoint();
    if (const auto* area = dynamic_cast<const SpecialEventAreaAggressionData*>(event))
        return area->getUserAreaAggressionData()->getTotalPoint();
    if (const auto* multi = dynamic_cast<const SpecialEventDifficultyMultiData*>(event))
        return multi->getUserDeffcultyMultiData()->getTotalPoint();
    if (const auto* raid = dynamic_cast<const SpecialEventRaidData*>(event))
        return raid->getUserRaidData()->getTotalPoint();
    return std::nullopt;
}
