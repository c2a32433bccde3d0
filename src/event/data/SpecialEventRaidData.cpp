/*
 * Turns a raid answer into reward lists and the player's standing, and saves the answer's side
 * lists through FileAsync. The quest table and the battle record are built from those saved files,
 * not from the answer, so they show what was stored when they were created and do not follow later
 * writes. A new answer therefore has to pass through SpecialEventRaidData::init before either of
 * them is created for it. The last function finds the raid record again through the event
 * registry.
 */
#include "event/data/SpecialEventRaidData.h"

#include "event/data/SpecialEventData.h"
#include "event/data/SpecialEventKindData.h"
#include "event/data/PickupManager.h"

#include "core/DateTime.h"
#include "core/ServerResponse.h"
#include "data/Define.h"
#include "data/FileAsync.h"
#include "reward/data/RewardOperation.h"

#include "engine/Director.h"
#include "engine/EventDispatcher.h"

#include <charconv>
#include <optional>

namespace {

// Null entries are dropped, so the result has no gaps, and an index into it need not match the
// entry's place in the answer.
SpecialEventRaidRewardList readRewards(const VariantMap& list)
{
    SpecialEventRaidRewardList rewards;
    for (const VariantMap* entry : placeListEntries(list)) {
        if (entry)
            rewards.emplace_back(SpecialEventRaidRewardBase::create(*entry));
    }
    return rewards;
}

// A key 1..count; none for anything else.
std::optional<std::size_t> placeFromOne(const std::string& key, std::size_t count)
{
    // The whole key has to be a number within the range. With a count of 3, "1" gives 0 and "3"
    // gives 2, while "0", "4", "2a" and the empty key give none. The range check comes before the
    // subtraction, so 0 can never wrap round to a huge index.
    std::size_t place = 0;
    const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), place);
    if (key.empty() || error != std::errc() || end != key.data() + key.size() || place < 1 || place > count)
        return std::nullopt;
    return place - 1;
}

} // namespace

SpecialEventRaidRewardBase* SpecialEventRaidRewardBase::create(const VariantMap& map)
{
    auto* reward = new SpecialEventRaidRewardBase();
    return engine::autoreleaseIfInitialised(reward, reward->init(map));
}

bool SpecialEventRaidRewardBase::init(const VariantMap& map)
{
    m_reward = RewardOperation::getRewardModel(ServerResponse::getMap(map, "reward_data"));
    return true;
}

UserSpecialEventRaidBase* UserSpecialEventRaidBase::create(const VariantMap& map)
{
    auto* user = new UserSpecialEventRaidBase();
    return engine::autoreleaseIfInitialised(user, user->init(map));
}

bool UserSpecialEventRaidBase::init(const VariantMap& map)
{
    m_point = ServerResponse::getIVal(map, "point", 0);
    m_totalPoint = ServerResponse::getIVal(map, "total_point", 0);
    m_norap = ServerResponse::getIVal(map, "norap", 0);
    m_subjugationLv = ServerResponse::getIVal(map, "subjugation_lv", 0);
    // The events take a pointer, and this one points at a local, so a listener must copy the
    // number and not keep the address.
    const std::int32_t total = m_totalPoint;
    // The total goes out under the event that the other kinds' point record uses, so a counter
    // listening for that one event also follows raids.
    UserSpecialEventPointBase::kUpdateEvent.post(&total);
    const std::int32_t norap = m_norap;
    kNorapUpdateEvent.post(&norap);
    return true;
}

SpecialEventRaidData* SpecialEventRaidData::create(const VariantMap& map)
{
    auto* event = new SpecialEventRaidData();
    return engine::autoreleaseIfInitialised(event, event->init(map));
}

bool SpecialEventRaidData::init(const VariantMap& map)
{
    // The shared part is read first, and a failure there returns before the player's events are
    // posted or any stored file is replaced.
    if (!SpecialEventBase::init(map))
        return false;
    m_crushingRewards = readRewards(ServerResponse::getMap(map, "crushing_reward_data"));
    m_normalRewards = readRewards(ServerResponse::getMap(map, "normal_reward_data"));
    updateUserSpecialEventRaidData(ServerResponse::getMap(map, "user_special_event_data"));
    // These writes replace the lists of the previous answer, and their results are not checked
    // here. The names must match those the reading classes use: the trade classes declare
    // "USERTD.plist" and "MSERTD.plist" again as their own constants, so a rename has to be made
    // in both places.
    FileAsync* store = FileAsync::getInstance();
    store->writeValueMap(kUserTradeFile, ServerResponse::getMap(map, "user_special_event_trade_data"), true);
    store->writeValueMap(kMasterTradeFile, ServerResponse::getMap(map, "master_special_event_trade_data"), true);
    store->writeValueMap(kHelpRequestFile, ServerResponse::getMap(map, "help_request_data"), true);
    store->writeValueMap(kBattleFile, ServerResponse::getMap(map, "user_special_event_battle_data"), true);
    store->writeValueMap(kSelectQuestFile, ServerResponse::getMap(map, "select_quest_id_data"), true);
    return m_user != nullptr;
}

void SpecialEventRaidData::updateUserSpecialEventRaidData(const VariantMap& map)
{
    // The update events are posted inside create, before m_user is replaced. A listener that runs
    // at once should use the number it is given, since getUserRaidData still returns the earlier
    // record.
    m_user = UserSpecialEventRaidBase::create(map);
}

SpecialEventRaidSelectQuestIdDataBase* SpecialEventRaidSelectQuestIdDataBase::create(const VariantMap& map)
{
    auto* entry = new SpecialEventRaidSelectQuestIdDataBase();
    return engine::autoreleaseIfInitialised(entry, entry->init(map));
}

bool SpecialEventRaidSelectQuestIdDataBase::init(const VariantMap& map)
{
    m_min = ServerResponse::getIVal(map, "subjugation_lv_min", 0);
    m_max = ServerResponse::getIVal(map, "subjugation_lv_max", 0);
    m_questId = ServerResponse::getIVal(map, "quest_id", 0);
    return true;
}

SpecialEventRaidSelectQuestIdData* SpecialEventRaidSelectQuestIdData::create()
{
    auto* table = new SpecialEventRaidSelectQuestIdData();
    return engine::autoreleaseIfInitialised(table, table->init());
}

bool SpecialEventRaidSelectQuestIdData::init()
{
    const VariantMap stored = FileAsync::getInstance()->readValueMap(SpecialEventRaidData::kSelectQuestFile, true);
    // The pointers lead into the stored map, which therefore has to outlive both loops. One slot
    // per stored entry is enough for keys 1..n; with three entries, a key "5" is out of range and
    // its entry is left out.
    std::vector<const VariantMap*> placed(stored.size(), nullptr);
    for (const auto& [key, value] : stored) {
        const std::optional<std::size_t> place = placeFromOne(key, stored.size());
        if (place && value.isMap())
            placed[*place] = &value.getMap();
    }
    for (const VariantMap* entry : placed) {
        if (entry)
            m_entries.emplace_back(SpecialEventRaidSelectQuestIdDataBase::create(*entry));
    }
    return true;
}

std::int32_t SpecialEventRaidSelectQuestIdData::getQuestId(std::int32_t subjugationLv) const
{
    // Both ends of a range count. With ranges 1-10 and 10-20, level 10 takes the quest of the
    // first, so the order set by the file's keys decides overlaps.
    for (const auto& entry : m_entries) {
        if (entry->getSubjugationLvMin() <= subjugationLv && subjugationLv <= entry->getSubjugationLvMax())
            return entry->getQuestId();
    }
    return 0;
}

UserSpecialEventRaidBattleDataBase* UserSpecialEventRaidBattleDataBase::create(const VariantMap& map)
{
    auto* battle = new UserSpecialEventRaidBattleDataBase();
    return engine::autoreleaseIfInitialised(battle, battle->init(map));
}

bool UserSpecialEventRaidBattleDataBase::init(const VariantMap& map)
{
    m_joinNum = static_cast<std::uint8_t>(ServerResponse::getIVal(map, "join_num", 0));
    m_bossHp = ServerResponse::getIVal(map, "boss_hp", 0);
    const std::string date = ServerResponse::getString(map, "update_date", "");
    // A missing date stays 0 instead of going to the parser; a given one is read as Japan time.
    m_updateDate = date.empty() ? 0 : DateTime::toUnixTime(date, DateTime::TimeDiff::Japan);
    return true;
}

UserSpecialEventRaidBattleData* UserSpecialEventRaidBattleData::create()
{
    auto* battle = new UserSpecialEventRaidBattleData();
    return engine::autoreleaseIfInitialised(battle, battle->init());
}

bool UserSpecialEventRaidBattleData::init()
{
    const VariantMap stored = FileAsync::getInstance()->readValueMap(SpecialEventRaidData::kBattleFile, true);
    const VariantMap user = ServerResponse::getMap(stored, "user_data");
    if (!user.empty())
        m_battle = UserSpecialEventRaidBattleDataBase::create(user);
    // The limits do not depend on the player's part: with "raid_data" but no "user_data", both are
    // set while getUserBattleData returns null. The join limit comes from the game's defines, yet
    // it too stays 0 without "raid_data".
    const VariantMap raid = ServerResponse::getMap(stored, "raid_data");
    if (!raid.empty()) {
        m_bossHpMax = ServerResponse::getIVal(raid, "hp_max", 0);
        m_joinNumMax = DefineUtil::getDefine().DEF_QUEST_SPECIAL_EVENT_RAID_JOIN_NUM_MAX;
    }
    return true;
}

SpecialEventRaidData* getNowSpecialEventRaidData()
{
    // The cast gives null both for a null record and for one of another kind, so callers have a
    // single case to check.
    return dynamic_cast<SpecialEventRaidData*>(SpecialEventData::getInstance()->getNowEventKindData());
}
