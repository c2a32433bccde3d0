// The small stores of BaseQuestData: the return screen, the entered quest,
// the reward animations of the next quest list, and the random boost.

#include "quest/data/BaseQuestData.h"
#include "quest/data/QuestEntrySceneTable.h"

#include "core/ServerResponse.h"
#include "data/Define.h"
#include "data/FileAsync.h"
#include "reward/data/RewardOperation.h"

#include "engine/Random.h"
#include "engine/UserDefault.h"

#include <algorithm>
#include <string>

namespace {

// Client values of "scene_type", kept in stored files: never renumber.
enum EntrySceneType : std::uint8_t {
    // The values start at 1, so the 0 that readByte gives for an absent "scene_type" matches no
    // case in getEntrySceneData, and that entry leads to no screen.
    kTypeQuest = 1,
    kTypeStage = 2,
    kTypeStageSpecialEvent = 3,
    kTypeGuildQuest = 4,
    kTypeGuildBattle = 5,
    kTypePartnerQuest = 6,
    kTypePartnerBattle = 7,
    kTypeSpecialEventBasic = 8,
};

// The quest list rebuilt for a return opens in the make-a-room situation.
constexpr std::uint8_t kSituationMakeRoom = 1;

// Shared last step of the typed writers. It takes the keys by value, so it can add the type to its
// own copy; a type that needs no ids passes none and stores "scene_type" alone.
bool writeEntryScene(std::uint8_t type, VariantMap keys = {})
{
    // Set after the caller's keys, so the type given here wins over a "scene_type" already in
    // them. std::to_string widens the byte to an integer, so type 3 is stored as the digit "3" and
    // not as a control character.
    keys["scene_type"] = std::to_string(type);
    return BaseQuestData::writeEntrySceneData(keys);
}

std::string decimal(std::uint32_t value)
{
    return std::to_string(value);
}

std::uint32_t readId(const VariantMap& map, const char* key)
{
    return static_cast<std::uint32_t>(ServerResponse::getIVal(map, key, 0));
}

// Keeps the low 8 bits only: a stored 257 would read as 1. Use it for values that were bytes when
// written, and readId for the ids.
std::uint8_t readByte(const VariantMap& map, const char* key)
{
    return static_cast<std::uint8_t>(ServerResponse::getIVal(map, key, 0));
}

} // namespace

bool BaseQuestData::writeEntrySceneData(const VariantMap& map)
{
    return FileAsync::getInstance()->writeValueMap(kEntrySceneFile, map, true);
}

VariantMap BaseQuestData::readEntrySceneData()
{
    return FileAsync::getInstance()->readValueMap(kEntrySceneFile, true);
}

bool BaseQuestData::dropEntrySceneData()
{
    return FileAsync::getInstance()->dropFile(kEntrySceneFile, true);
}

// The key names must match those getEntrySceneData reads for this type, because a key it does not
// find silently becomes 0 there. A quest of kind 2, stage 1005, difficulty 1 is stored as "2",
// "1005" and "1", beside the type "1".
bool BaseQuestData::writeEntrySceneDataTypeQuest(std::uint8_t questKind, std::uint32_t stageId, std::uint8_t difficulty)
{
    return writeEntryScene(kTypeQuest,
        { { "quest_kind", decimal(questKind) }, { "difficulty", decimal(difficulty) },
            { "stage_id", decimal(stageId) } });
}

bool BaseQuestData::writeEntrySceneDataTypeStage(std::uint32_t worldId, std::uint32_t areaId)
{
    return writeEntryScene(kTypeStage, { { "world_id", decimal(worldId) }, { "area_id", decimal(areaId) } });
}

// The event id has a key of its own in the store, but getEntrySceneData hands it on in the worldId
// argument.
bool BaseQuestData::writeEntrySceneDataTypeStageSpecialEvent(std::uint32_t eventId, std::uint32_t areaId)
{
    return writeEntryScene(
        kTypeStageSpecialEvent, { { "event_id", decimal(eventId) }, { "area_id", decimal(areaId) } });
}

bool BaseQuestData::writeEntrySceneDataTypeGuildQuest()
{
    return writeEntryScene(kTypeGuildQuest);
}

bool BaseQuestData::writeEntrySceneDataTypeGuildBattle()
{
    return writeEntryScene(kTypeGuildBattle);
}

bool BaseQuestData::writeEntrySceneDataTypePartnerQuest()
{
    return writeEntryScene(kTypePartnerQuest);
}

bool BaseQuestData::writeEntrySceneDataTypePartnerBattle()
{
    return writeEntryScene(kTypePartnerBattle);
}

bool BaseQuestData::writeEntrySceneDataTypeSpecialEventBasic()
{
    return writeEntryScene(kTypeSpecialEventBasic);
}

// Rebuilds the screen from the last entry written. Null means that nothing is stored or that the
// type is unknown, so the caller needs a screen of its own to fall back on. The entry is only
// read, not dropped: a second call finds it again.
engine::Scene* BaseQuestData::getEntrySceneData(bool playRewards)
{
    using Screen = QuestEntrySceneTable::Screen;
    const VariantMap stored = readEntrySceneData();
    if (stored.empty())
        return nullptr;

    QuestEntrySceneTable::Arguments arguments;
    switch (readByte(stored, "scene_type")) {
    case kTypeQuest: {
        arguments.questKind = readByte(stored, "quest_kind");
        arguments.stageId = readId(stored, "stage_id");
        arguments.difficulty = readByte(stored, "difficulty");
        arguments.situation = kSituationMakeRoom;
        // The reward file is read only when the caller wants the animations. With no stored
        // rewards the plain list opens, even if playRewards is true.
        const bool rewards = playRewards && !readQuestRewardAnimationData().empty();
        return QuestEntrySceneTable::create(rewards ? Screen::QuestSelectReadReward : Screen::QuestSelect, arguments);
    }
    case kTypeStage:
        arguments.worldId = readId(stored, "world_id");
        arguments.areaId = readId(stored, "area_id");
        return QuestEntrySceneTable::create(Screen::StageSelect, arguments);
    case kTypeStageSpecialEvent:
        arguments.worldId = readId(stored, "event_id");
        arguments.areaId = readId(stored, "area_id");
        return QuestEntrySceneTable::create(Screen::StageSelectSpecialEvent, arguments);
    case kTypeGuildQuest:
        return QuestEntrySceneTable::create(Screen::GuildQuest, arguments);
    case kTypeGuildBattle:
        return QuestEntrySceneTable::create(Screen::GuildBattleQuest, arguments);
    case kTypePartnerQuest:
        return QuestEntrySceneTable::create(Screen::PartnerQuest, arguments);
    case kTypePartnerBattle:
        return QuestEntrySceneTable::create(Screen::PartnerBattleQuest, arguments);
    case kTypeSpecialEventBasic:
        return QuestEntrySceneTable::create(Screen::SpecialEventQuest, arguments);
    default:
        return nullptr;
    }
}

bool BaseQuestData::writeEntryQuestData(const VariantMap& map)
{
    return FileAsync::getInstance()->writeValueMap(kEntryQuestFile, map, true);
}

VariantMap BaseQuestData::readEntryQuestData()
{
    return FileAsync::getInstance()->readValueMap(kEntryQuestFile, true);
}

// The keys must be numbers in text form and each value a reward map, since
// readQuestRewardAnimationData parses them that way.
bool BaseQuestData::saveQuestRewardAnimationData(const VariantMap& map)
{
    return FileAsync::getInstance()->writeValueMap(kRewardAnimationFile, map, true);
}

std::map<std::uint8_t, RewardModel> BaseQuestData::readQuestRewardAnimationData()
{
    std::map<std::uint8_t, RewardModel> rewards;
    for (const auto& [key, value] : FileAsync::getInstance()->readValueMap(kRewardAnimationFile, true)) {
        // A key that is no number counts as 0, and the result is cut to 8 bits. Entries that end
        // up with the same number share one slot, where the one visited last stays.
        const auto kind = static_cast<std::uint8_t>(ServerResponse::getIVal(Variant(key), 0));
        rewards[kind] = RewardOperation::getRewardModel(ServerResponse::getMap(value));
    }
    return rewards;
}

// getEntrySceneData picks the reward screen for as long as this store has entries and does not
// empty it itself, so drop the data once the animations are done.
bool BaseQuestData::dropQuestRewardAnimationData()
{
    return FileAsync::getInstance()->dropFile(kRewardAnimationFile, true);
}

// The effects a quest can draw: three common to all quests and one coin that depends on the quest
// kind. Kinds that are neither guild nor partner get the friend coin. The list has four entries in
// any case, which lotteryRandomBoost relies on when it divides by the size.
std::vector<std::uint8_t> BaseQuestData::getRandomBoostFlg(const QuestModel& quest)
{
    const Define define = DefineUtil::getDefine();
    std::uint8_t coin = define.DEF_RANDOM_BOOST_EFFECT_FRIEND_COIN;
    if (quest.quest_kind == define.DEF_QUEST_KIND_GUILD || quest.quest_kind == define.DEF_QUEST_KIND_GUILD_BATTLE)
        coin = define.DEF_RANDOM_BOOST_EFFECT_GUILD_COIN;
    else if (quest.quest_kind == define.DEF_QUEST_KIND_PARTNER
        || quest.quest_kind == define.DEF_QUEST_KIND_PARTNER_BATTLE)
        coin = define.DEF_RANDOM_BOOST_EFFECT_PARTNER_COIN;
    return { define.DEF_RANDOM_BOOST_EFFECT_EXP, define.DEF_RANDOM_BOOST_EFFECT_DROP,
        define.DEF_RANDOM_BOOST_EFFECT_GOLD, coin };
}

// Draws once and then repeats the result until delLotRandomBoost, so asking again does not change
// the boost.
std::uint8_t BaseQuestData::lotteryRandomBoost(const QuestModel& quest)
{
    const std::vector<std::uint8_t> candidates = getRandomBoostFlg(quest);
    engine::UserDefault* defaults = engine::UserDefault::getInstance();
    const auto remembered = static_cast<std::uint8_t>(defaults->getIntegerForKey(kRandomBoostKey, 0));
    // A remembered effect holds only if this quest can have it: a guild coin kept from a guild
    // quest is drawn anew for a partner quest, while a remembered gold effect stays. 0 is the
    // default for an absent key, so it is ruled out first; a define constant that is still 0 would
    // otherwise match it.
    if (remembered != 0 && std::find(candidates.begin(), candidates.end(), remembered) != candidates.end())
        return remembered;

    // The remainder is an index from 0 to 3: a random 10 gives 10 % 4 = 2, the gold effect.
    const auto index = static_cast<std::size_t>(engine::Random::shared().next31()) % candidates.size();
    const std::uint8_t drawn = candidates[index];
    defaults->setIntegerForKey(kRandomBoostKey, drawn);
    defaults->flush();
    return drawn;
}

void BaseQuestData::delLotRandomBoost()
{
    engine::UserDefault::getInstance()->deleteValueForKey(kRandomBoostKey);
}
