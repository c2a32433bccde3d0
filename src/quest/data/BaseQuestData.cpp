/*
 * Stores the quest, stage, area and world sections of a server answer in database tables and reads
 * them back as models. Writing turns each section into inserts whose values stand in column order,
 * and replaceTable swaps the whole table for them. Reading goes through select, which keeps raw
 * rows per SQL text, and the unfreeze functions convert those rows. The two halves meet in a
 * generation counter per table, shared by the data sets: a write raises it, and a cache with
 * another number is emptied at its next select.
 */
#include "quest/data/BaseQuestData.h"

#include "quest/data/QuestDataKinds.h"
#include "quest/data/SpecialEventQuestData.h"

#include "core/DateTime.h"
#include "core/RapidJsonEx.h"
#include "core/ServerResponse.h"
#include "core/Str.h"
#include "data/Define.h"
#include "data/FileAsync.h"
#include "data/QueryCache.h"
#include "reward/data/RewardOperation.h"

#include <charconv>

namespace {

// Writes through any data set bump their table's generation, so every other
// data set's cache of that table is dropped on its next read.
std::map<std::string, std::uint64_t>& generations()
{
    // Lives as long as the process and is shared by the data sets. A table not seen before starts
    // at 0 through operator[], and a counter is only ever raised.
    static std::map<std::string, std::uint64_t> byTable;
    return byTable;
}

std::int32_t readInt(const VariantMap& map, const char* key)
{
    // A missing key reads as 0; a field with another default, such as view_flg, has to test for
    // the key itself.
    return ServerResponse::getIVal(map, key, 0);
}

std::string readText(const VariantMap& map, const char* key)
{
    return ServerResponse::getString(map, key, std::string());
}

std::int32_t readDate(const VariantMap& map, const char* key)
{
    // Dates lie in the tables as text and become Unix time here, read as Japanese time whatever
    // the device's zone.
    return DateTime::toUnixTime(readText(map, key), DateTime::TimeDiff::Japan);
}

// A reward stored as JSON text; empty when the text is not a JSON map.
RewardModel readReward(const VariantMap& map, const std::string& key)
{
    const std::string text = ServerResponse::getString(map, key, std::string());
    Variant parsed;
    // The order of the tests matters: the map is taken from parsed only after the text has been
    // parsed and found to be one. An array or a bare string is valid JSON but still gives an empty
    // reward.
    if (text.empty() || !RapidJsonEx::parseJson(text, parsed) || !parsed.isMap())
        return RewardModel();
    return RewardOperation::getRewardModel(parsed.getMap());
}

std::uint32_t leadingNumber(const std::string& text)
{
    std::uint32_t value = 0;
    // Reading stops at the first character that is no digit, and blanks are not skipped: "12x"
    // gives 12, while "x12", " 12" and an empty piece leave 0. A number too large for 32 bits
    // leaves 0 as well.
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// One statement: "insert or replace into T values (?, json(?), ...)".
class RowStatement {
public:
    // The insert names no columns, so the order of these calls must be the table's column order,
    // and their number its column count; otherwise the statement fails or fills the wrong columns.
    void integer(std::int32_t value) { add("?", Variant(value)); }
    void text(const std::string& value) { add("?", Variant(value)); }
    void real(float value) { add("?", Variant(value)); }
    // A JSON column: the answer's text through json(), or '' when it is
    // missing or not JSON (json() would refuse it and with it the download).
    void json(const VariantMap& map, const std::string& key, bool alwaysJson)
    {
        const std::string value = ServerResponse::getString(map, key, std::string());
        Variant parsed;
        // Text that parses is bound inside json(). A missing value becomes an empty JSON string if
        // alwaysJson is set. The rest is stored as plain empty text, and that includes text that
        // does not parse, even with alwaysJson.
        if (!value.empty() && RapidJsonEx::parseJson(value, parsed))
            add("json(?)", Variant(value));
        else if (alwaysJson && value.empty())
            add("json(?)", Variant(std::string("\"\"")));
        else
            add("?", Variant(std::string()));
    }
    Database::BoundStatement into(const std::string& table) const
    {
        // The table name is joined into the text because SQL cannot bind a name; the row's values
        // stay bound, so quotes in a quest's name do no harm. With "or replace", a second row with
        // the same primary key takes the place of the first instead of failing.
        return { "insert or replace into " + table + " values (" + m_placeholders + ")", m_values };
    }

private:
    void add(const char* placeholder, Variant value)
    {
        if (!m_placeholders.empty())
            m_placeholders += ", ";
        // Placeholder and value are added together, which keeps the nth question mark on the nth
        // value. An integer followed by a JSON value gives "?, json(?)" and two values.
        m_placeholders += placeholder;
        m_values.push_back(std::move(value));
    }

    std::string m_placeholders;
    VariantVector m_values;
};

// One insert per entry of a section, in the section's order; an entry that
// is not a map is a row of defaults.
template <typename Fill>
std::vector<Database::BoundStatement> rowsOf(const VariantMap& section, const std::string& table, Fill fill)
{
    std::vector<Database::BoundStatement> rows;
    // Only the entry's value is used. The section's key reaches no column, so the id must also be
    // inside the entry.
    for (const auto& entry : section) {
        RowStatement row;
        fill(row, ServerResponse::getMap(entry.second));
        rows.push_back(row.into(table));
    }
    return rows;
}

// The number of columns of the table; 0 when it does not exist.
std::size_t columnCount(const std::string& table)
{
    Database* database = Database::getInstance();
    return database ? database->selectQuery("pragma table_info(" + table + ")").size() : 0;
}

} // namespace

BaseQuestData* BaseQuestData::create(const std::string& questTable, const std::string& stageTable,
    const std::string& areaTable)
{
    // Without a value map name, readQuestData gives an empty map.
    return create(questTable, stageTable, areaTable, std::string());
}

BaseQuestData* BaseQuestData::create(const std::string& questTable, const std::string& stageTable,
    const std::string& areaTable, const std::string& valueMapName)
{
    auto* data = new BaseQuestData();
    data->m_valueMapName = valueMapName;
    return engine::autoreleaseIfInitialised(data, data->init(questTable, stageTable, areaTable));
}

bool BaseQuestData::init(const std::string& questTable, const std::string& stageTable, const std::string& areaTable)
{
    if (!engine::Node::init())
        return false;
    // A table name may be empty: select then gives no rows, and replaceTable returns 0 without
    // touching the database.
    m_questTable = questTable;
    m_stageTable = stageTable;
    m_areaTable = areaTable;
    return true;
}

// ---- Writing ----

int BaseQuestData::writeQuestData(std::uint32_t, const VariantMap& answer)
{
    // 1 stands for all parts stored. One part that returns 0 holds the result at 0, but the parts
    // after it are still written.
    int stored = 1;
    VariantMap quests;
    for (const auto& [key, value] : answer) {
        if (key == "stage_data") {
            // A data set without a stage table skips the section. Passing it on would reach
            // replaceTable with an empty name and turn the result to 0.
            if (!m_stageTable.empty())
                stored &= writeStageData(ServerResponse::getMap(value));
        } else if (key == "area_data") {
            if (!m_areaTable.empty())
                stored &= writeAreaData(ServerResponse::getMap(value));
        } else if (key == "world_data") {
            // No test for a name here: the world table is a constant and not chosen by create.
            stored &= writeWorldData(ServerResponse::getMap(value));
        } else if (key != "world_num") {
            // Every key not named above counts as a quest, so a further section in the answer
            // would end up as a quest row unless it gets a branch of its own.
            quests[key] = value;
        }
    }
    // Runs even if the answer holds no quest; the delete then runs alone and leaves the table
    // empty.
    stored &= writeQuestData(quests);
    return stored;
}

namespace {

// The kinds whose quests have tables of their own class.
BaseQuestData* createKindDataSet(std::uint8_t questKind)
{
    // The result is null for a kind without such a class, which sends both callers on to the
    // special events.
    const Define define = DefineUtil::getDefine();
    if (questKind == define.DEF_QUEST_KIND_MAIN)
        return QuestData::create();
    if (questKind == define.DEF_QUEST_KIND_GUILD)
        return GuildQuestData::create();
    if (questKind == define.DEF_QUEST_KIND_GUILD_BATTLE)
        return GuildBattleQuestData::create();
    if (questKind == define.DEF_QUEST_KIND_PARTNER)
        return PartnerQuestData::create();
    if (questKind == define.DEF_QUEST_KIND_PARTNER_BATTLE)
        return PartnerBattleQuestData::create();
    if (questKind == define.DEF_QUEST_KIND_REGULAR_EVENT)
        return RegularEventQuestData::create();
    return nullptr;
}

} // namespace

BaseQuestData* BaseQuestData::createDataSet(std::uint8_t questKind)
{
    // The caller must be ready for null, the result for a kind that belongs to neither group.
    if (BaseQuestData* data = createKindDataSet(questKind))
        return data;
    if (SpecialEventQuestData::isSpecialEventKind(questKind))
        return SpecialEventQuestData::getQuestKindToQuestData(questKind);
    return nullptr;
}

int BaseQuestData::writeQuestData(std::uint32_t avatarId, std::uint8_t questKind, const VariantMap& answer)
{
    // The data set is made just for this write. Data sets that other screens hold learn of it
    // through the table's generation, not through this object.
    if (BaseQuestData* data = createKindDataSet(questKind))
        return data->writeQuestData(avatarId, answer);
    if (SpecialEventQuestData::isSpecialEventKind(questKind))
        return SpecialEventQuestData::writeQuestData(questKind, answer);
    // An unknown kind writes nothing and gives 0, the same value as a failed write.
    return 0;
}

int BaseQuestData::replaceTable(const std::string& table, Cache& cache, std::vector<Database::BoundStatement> statements)
{
    if (table.empty())
        return 0;
    // The delete must stand first, or it would remove the new rows. It also drops the rows that
    // the new answer no longer contains.
    statements.insert(statements.begin(), Database::BoundStatement { "delete from " + table, {} });
    Database* database = Database::getInstance();
    const bool stored = database && database->execQueries(statements);
    // Raised whether or not the statements succeeded, so that after a failure too the next read
    // asks the database and not an old cache.
    ++generations()[table];
    // Frees this data set's old rows at once; its generation number is brought up to date by the
    // next select.
    cache.selects.clear();
    return stored ? 1 : 0;
}

int BaseQuestData::writeQuestData(const VariantMap& quests)
{
    // The calls below give 38 values in the column order of the quest table. A column added to the
    // table needs its call at the same position.
    auto rows = rowsOf(quests, m_questTable, [](RowStatement& row, const VariantMap& quest) {
        row.integer(readInt(quest, "quest_id"));
        row.integer(readInt(quest, "difficulty"));
        row.text(readText(quest, "name"));
        for (const char* key : { "drop_get_1", "drop_get_2", "drop_get_3", "drop_get_4", "clear_cnt", "entry_num",
                 "entry_limit", "new_flg", "complete_flg", "sort_id", "stage_id", "area_id", "world_id", "quest_flg",
                 "adv_id", "quest_kind", "quest_lv" })
            row.integer(readInt(quest, key));
        // Kept as the server's text; unfreezeQuestData turns four of them into numbers.
        for (const char* key : { "start_date", "end_date", "make_date", "last_update", "entry_date" })
            row.text(readText(quest, key));
        // A quest the server sent without "view_flg" is listed, as the reader
        // takes it; the stored column always exists, so its default is written.
        row.integer(quest.count("view_flg") != 0 ? readInt(quest, "view_flg") : 1);
        for (const char* key : { "battle_user_num", "rare_enemy", "no_cooperation_flg" })
            row.integer(readInt(quest, key));
        row.text(readText(quest, "npc_id"));
        row.text(readText(quest, "field_name"));
        // With alwaysJson false, a missing reward is stored as plain empty text, not as a JSON
        // string.
        for (const char* key : { "first_clear_bonus_json", "complete_bonus_json", "drop_reward_json_1",
                 "drop_reward_json_2", "drop_reward_json_3", "drop_reward_json_4" })
            row.json(quest, key, false);
        row.integer(readInt(quest, "need_norap"));
    });
    return replaceTable(m_questTable, m_questCache, std::move(rows));
}

int BaseQuestData::writeStageData(const VariantMap& stages)
{
    // A stage table that the server gave the two map positions as well gets them.
    const bool withPositions = !stages.empty() && columnCount(m_stageTable) >= 9;
    auto rows = rowsOf(stages, m_stageTable, [withPositions](RowStatement& row, const VariantMap& stage) {
        row.integer(readInt(stage, "stage_id"));
        row.text(readText(stage, "name"));
        for (const char* key : { "sort_id", "first_quest_id", "next_stage_id", "area_id", "object_id" })
            row.integer(readInt(stage, key));
        // Seven values come before this point, so the two positions make nine, the count tested
        // above. A table of seven columns would refuse the longer row.
        if (withPositions) {
            row.real(ServerResponse::getFVal(stage, "area_position_x", 0));
            row.real(ServerResponse::getFVal(stage, "area_position_y", 0));
        }
    });
    return replaceTable(m_stageTable, m_stageCache, std::move(rows));
}

int BaseQuestData::writeAreaData(const VariantMap& areas)
{
    auto rows = rowsOf(areas, m_areaTable, [](RowStatement& row, const VariantMap& area) {
        row.integer(readInt(area, "area_id"));
        row.text(readText(area, "name"));
        for (const char* key : { "sort_id", "first_stage_id", "next_area_id", "world_id" })
            row.integer(readInt(area, key));
        row.real(ServerResponse::getFVal(area, "world_position_x", 0));
        row.real(ServerResponse::getFVal(area, "world_position_y", 0));
        // The true makes a missing bonus an empty JSON string. That is no map, so readReward turns
        // it into an empty reward.
        row.json(area, "domination_bonus", true);
    });
    return replaceTable(m_areaTable, m_areaCache, std::move(rows));
}

int BaseQuestData::writeWorldData(const VariantMap& worlds)
{
    // The data sets share this one table, so a world section written through one of them replaces
    // the worlds the others read.
    auto rows = rowsOf(worlds, kWorldTable, [](RowStatement& row, const VariantMap& world) {
        row.integer(readInt(world, "world_id"));
        row.text(readText(world, "name"));
        for (const char* key : { "sort_id", "first_area_id", "next_world_id", "world_max", "map_id", "banner_id" })
            row.integer(readInt(world, key));
    });
    return replaceTable(kWorldTable, m_worldCache, std::move(rows));
}

// ---- Reading ----

Database::Rows BaseQuestData::select(Cache& cache, const std::string& table, const std::string& where,
    const std::string& order, const std::string& limit)
{
    if (table.empty())
        return {};
    // For example, this cache was filled at generation 2 and another data set then writes the
    // table, making it 3. The next select here sees 2 against 3, empties the cache and notes 3
    // before it looks up anything.
    const std::uint64_t generation = generations()[table];
    if (cache.generation != generation) {
        cache.selects.clear();
        cache.generation = generation;
    }
    // The whole SQL text is the key, so the same table with another filter, order or limit is an
    // entry of its own.
    const std::string sql = QueryCache::selectText(table, where, order, limit);
    const auto found = cache.selects.find(sql);
    if (found != cache.selects.end())
        return found->second;
    Database* database = Database::getInstance();
    if (!database)
        return {};
    // A failed select is not cached: the table may arrive later.
    std::optional<Database::Rows> rows = database->trySelectQuery(sql);
    if (!rows)
        return {};
    // A select that succeeds with no rows is cached like any other and stays until the table is
    // written again. The caller gets a copy, so changing it leaves the cache as it was.
    cache.selects.emplace(sql, *rows);
    return *rows;
}

namespace {

template <typename Convert>
auto convertRows(const Database::Rows& rows, Convert convert)
{
    // decltype only works out the type and never runs front(), so an empty result is fine and
    // gives an empty list.
    std::vector<decltype(convert(rows.front()))> records;
    records.reserve(rows.size());
    for (const VariantMap& row : rows)
        records.push_back(convert(row));
    return records;
}

} // namespace

std::vector<QuestModel> BaseQuestData::getQuestList(const std::string& where, const std::string& order,
    const std::string& limit, bool light)
{
    // The cache holds raw rows, not models, so a light and a full list with the same filter share
    // one query and differ only in the conversion.
    return convertRows(select(m_questCache, m_questTable, where, order, limit),
        [light](const VariantMap& row) { return unfreezeQuestData(row, light); });
}

std::vector<StageModel> BaseQuestData::getStageList(const std::string& where, const std::string& order,
    const std::string& limit)
{
    return convertRows(select(m_stageCache, m_stageTable, where, order, limit), unfreezeStageData);
}

std::vector<AreaModel> BaseQuestData::getAreaList(const std::string& where, const std::string& order,
    const std::string& limit)
{
    return convertRows(select(m_areaCache, m_areaTable, where, order, limit), unfreezeAreaData);
}

std::vector<WorldModel> BaseQuestData::getWorldList(const std::string& where, const std::string& order,
    const std::string& limit)
{
    return convertRows(select(m_worldCache, kWorldTable, where, order, limit), unfreezeWorldData);
}

QuestModel BaseQuestData::unfreezeQuestData(const VariantMap& map, bool light)
{
    QuestModel quest;
    quest.quest_id = static_cast<std::uint32_t>(readInt(map, "quest_id"));
    // Always four entries: index 0 is slot 1, in step with drop_reward in a full record.
    for (const char* key : { "drop_get_1", "drop_get_2", "drop_get_3", "drop_get_4" })
        quest.drop_get.push_back(static_cast<std::uint8_t>(readInt(map, key)));
    quest.clear_cnt = static_cast<std::uint32_t>(readInt(map, "clear_cnt"));
    quest.entry_num = static_cast<std::uint32_t>(readInt(map, "entry_num"));
    quest.entry_limit = static_cast<std::uint32_t>(readInt(map, "entry_limit"));
    quest.new_flg = static_cast<std::uint8_t>(readInt(map, "new_flg"));
    quest.complete_flg = static_cast<std::uint8_t>(readInt(map, "complete_flg"));
    quest.sort_id = static_cast<std::uint16_t>(readInt(map, "sort_id"));
    quest.stage_id = static_cast<std::uint32_t>(readInt(map, "stage_id"));
    quest.area_id = static_cast<std::uint32_t>(readInt(map, "area_id"));
    quest.world_id = static_cast<std::uint32_t>(readInt(map, "world_id"));
    quest.quest_flg = static_cast<std::uint8_t>(readInt(map, "quest_flg"));
    quest.adv_id = static_cast<std::uint32_t>(readInt(map, "adv_id"));
    quest.quest_kind = static_cast<std::uint8_t>(readInt(map, "quest_kind"));
    quest.name = readText(map, "name");
    quest.quest_lv = static_cast<std::uint16_t>(readInt(map, "quest_lv"));
    quest.difficulty = static_cast<std::uint8_t>(readInt(map, "difficulty"));
    quest.start_date = readDate(map, "start_date");
    quest.end_date = readDate(map, "end_date");
    quest.make_date = readDate(map, "make_date");
    quest.last_update = readDate(map, "last_update");
    // A missing column counts as listed, the same default of 1 that the writer stores.
    quest.view_flg = map.count("view_flg") ? static_cast<std::uint8_t>(readInt(map, "view_flg")) : 1;
    // A light record ends here: the fields below keep the model's defaults, and the six reward
    // texts are not parsed, which saves work on long lists.
    if (light)
        return quest;
    quest.battle_user_num = static_cast<std::uint8_t>(readInt(map, "battle_user_num"));
    quest.rare_enemy = static_cast<std::uint8_t>(readInt(map, "rare_enemy"));
    quest.no_cooperation_flg = static_cast<std::uint8_t>(readInt(map, "no_cooperation_flg"));
    quest.field_name = readText(map, "field_name");
    const std::string npcs = readText(map, "npc_id");
    // Both an empty text and "0" leave the list empty. Otherwise "3:15" gives the ids 3 and 15, in
    // that order.
    if (!npcs.empty() && npcs != "0") {
        for (const std::string& piece : Str::split(npcs, ":"))
            quest.npc_id.push_back(leadingNumber(piece));
    }
    quest.first_clear_bonus = readReward(map, "first_clear_bonus");
    quest.complete_bonus = readReward(map, "complete_bonus");
    // Each slot gets an entry even when its reward is empty, so the index keeps naming the slot.
    for (int slot = 1; slot <= 4; ++slot)
        quest.drop_reward.push_back(readReward(map, "drop_reward_" + std::to_string(slot)));
    quest.need_norap = static_cast<std::uint32_t>(readInt(map, "need_norap"));
    return quest;
}

StageModel BaseQuestData::unfreezeStageData(const VariantMap& map)
{
    // first_quest_id and next_stage_id are stored by the writer but not carried over here.
    StageModel stage;
    stage.stage_id = static_cast<std::uint32_t>(readInt(map, "stage_id"));
    stage.area_id = static_cast<std::uint32_t>(readInt(map, "area_id"));
    stage.name = readText(map, "name");
    stage.sort_id = static_cast<std::uint16_t>(readInt(map, "sort_id"));
    stage.object_id = static_cast<std::uint32_t>(readInt(map, "object_id"));
    // Tables without the two position columns give 0 for both.
    stage.area_position_x = ServerResponse::getFVal(map, "area_position_x", 0);
    stage.area_position_y = ServerResponse::getFVal(map, "area_position_y", 0);
    return stage;
}

AreaModel BaseQuestData::unfreezeAreaData(const VariantMap& map)
{
    // Here too the links first_stage_id and next_area_id stay in the table and are not read.
    AreaModel area;
    area.area_id = static_cast<std::uint32_t>(readInt(map, "area_id"));
    area.world_id = static_cast<std::uint32_t>(readInt(map, "world_id"));
    area.name = readText(map, "name");
    area.sort_id = static_cast<std::uint16_t>(readInt(map, "sort_id"));
    area.world_position_x = ServerResponse::getFVal(map, "world_position_x", 0);
    area.world_position_y = ServerResponse::getFVal(map, "world_position_y", 0);
    area.domination_bonus = readReward(map, "domination_bonus");
    return area;
}

WorldModel BaseQuestData::unfreezeWorldData(const VariantMap& map)
{
    WorldModel world;
    world.world_id = static_cast<std::uint32_t>(readInt(map, "world_id"));
    world.name = readText(map, "name");
    world.banner_id = static_cast<std::uint32_t>(readInt(map, "banner_id"));
    world.map_id = static_cast<std::uint32_t>(readInt(map, "map_id"));
    world.sort_id = static_cast<std::uint16_t>(readInt(map, "sort_id"));
    // Unlike the stage and area readers, this one does carry over the link to the next record;
    // first_area_id is left out.
    world.next_world_id = static_cast<std::uint32_t>(readInt(map, "next_world_id"));
    world.world_max = static_cast<std::uint32_t>(readInt(map, "world_max"));
    return world;
}

VariantMap BaseQuestData::readQuestData(std::uint32_t questId)
{
    if (m_valueMapName.empty())
        return {};
    const VariantMap stored = FileAsync::getInstance()->readValueMap(m_valueMapName, true);
    // The file's map is keyed by the quest id as decimal text, so quest 120 is looked up under
    // "120".
    return ServerResponse::getMap(stored, std::to_string(questId));
}
