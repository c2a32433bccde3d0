/*
 * Ties each quest kind to its tables by name and remembers the main quests' last difficulty and
 * map area. The create functions differ only in the names they hand to BaseQuestData::init: the
 * main quests name a stage and an area table, the other kinds pass empty names for both. The last
 * choices go through QuestLastChoice, which files them under the id UserData gives at that moment,
 * so the current avatar must be set before a choice is read or written.
 */
#include "quest/data/QuestDataKinds.h"

#include "core/ServerResponse.h"
#include "data/Define.h"
#include "data/FileAsync.h"
#include "data/UserData.h"

#include "engine/RefPtr.h"

QuestData* QuestData::create()
{
    auto* data = new QuestData();
    return engine::autoreleaseIfInitialised(data,
        data->BaseQuestData::init("quest_data", "quest_stage_data", "quest_area_data"));
}

GuildQuestData* GuildQuestData::create()
{
    auto* data = new GuildQuestData();
    return engine::autoreleaseIfInitialised(data, data->BaseQuestData::init("guild_quest_data", "", ""));
}

GuildBattleQuestData* GuildBattleQuestData::create()
{
    auto* data = new GuildBattleQuestData();
    return engine::autoreleaseIfInitialised(data, data->BaseQuestData::init("guild_battle_quest_data", "", ""));
}

PartnerQuestData* PartnerQuestData::create()
{
    auto* data = new PartnerQuestData();
    return engine::autoreleaseIfInitialised(data, data->BaseQuestData::init("partner_quest_data", "", ""));
}

PartnerBattleQuestData* PartnerBattleQuestData::create()
{
    auto* data = new PartnerBattleQuestData();
    return engine::autoreleaseIfInitialised(data, data->BaseQuestData::init("partner_battle_quest_data", "", ""));
}

RegularEventQuestData* RegularEventQuestData::create()
{
    auto* data = new RegularEventQuestData();
    return engine::autoreleaseIfInitialised(data, data->BaseQuestData::init("regular_event_quest_data", "", ""));
}

std::uint8_t QuestData::getLastSelectDifficulty()
{
    // 0 stands for "nothing stored", so a difficulty of 0 cannot be remembered: it reads back as
    // normal.
    const std::uint32_t stored = QuestLastChoice::readNumber(kLastDifficultyFile, "difficulty");
    return stored != 0 ? static_cast<std::uint8_t>(stored) : DefineUtil::getDefine().DEF_QUEST_DIFFICULTY_NORMAL;
}

void QuestData::lastSelectDifficulty(std::uint8_t difficulty)
{
    QuestLastChoice::write(kLastDifficultyFile, VariantMap { { "difficulty", std::to_string(difficulty) } });
}

AreaModel QuestData::getLastAreaViewData()
{
    // One data set answers both questions below, which area is newest and which world an area
    // belongs to now, so the two answers come from the same tables.
    engine::RefPtr<QuestData> quests(create());
    const AreaModel newest = quests->getLatestAreaData(0);
    // Only the two ids are ever filled in; name, position and bonus keep their defaults whichever
    // area is chosen.
    AreaModel result;
    result.area_id = newest.area_id;
    result.world_id = newest.world_id;
    const std::uint32_t area = QuestLastChoice::readNumber(kLastAreaFile, "area_id");
    const std::uint32_t world = QuestLastChoice::readNumber(kLastAreaFile, "world_id");
    // A stored area that has since moved to another world is ignored.
    if (area != 0 && world != 0 && quests->getAreaData(area).world_id == world) {
        // With area 12 stored under world 3, the stored pair wins only while area 12's record
        // still says world 3; if it says 4, the newest area stays. A record with world id 0 never
        // matches, as world is not 0 here.
        result.area_id = area;
        result.world_id = world;
    }
    return result;
}

void QuestData::writeLastAreaView(std::uint32_t worldId, std::uint32_t areaId)
{
    // Both ids go into one entry because getLastAreaViewData accepts a stored area only together
    // with its world.
    QuestLastChoice::write(kLastAreaFile,
        VariantMap { { "world_id", std::to_string(worldId) }, { "area_id", std::to_string(areaId) } });
}

VariantMap QuestLastChoice::read(const std::string& file)
{
    // The outer map is keyed by avatar id, so what was stored for another avatar is not found
    // under this one.
    const VariantMap stored = FileAsync::getInstance()->readValueMap(file, true);
    return ServerResponse::getMap(stored, std::to_string(UserData::getInstance()->getAvatarId()));
}

void QuestLastChoice::write(const std::string& file, const VariantMap& entry)
{
    // The map handed over holds this entry alone, and the stored one is not read first, so a
    // caller passes every key that belongs together in a single call.
    FileAsync::getInstance()->writeValueMap(
        file, VariantMap { { std::to_string(UserData::getInstance()->getAvatarId()), entry } }, true);
}

std::uint32_t QuestLastChoice::readNumber(const std::string& file, const char* key)
{
    return static_cast<std::uint32_t>(ServerResponse::getIVal(read(file), key, 0));
}
