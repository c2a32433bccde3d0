// The lookups of BaseQuestData: single records, filtered lists, clear and
// domination states, the party size and the newest area.

#include "quest/data/BaseQuestData.h"

#include "core/DateTime.h"
#include "data/Define.h"

#include <set>
#include <string>

namespace {

// Answers questions about quests, stages, areas and worlds by reading lists with small where
// clauses such as "stage_id = 12", then filtering or reducing them in memory. Single-record
// lookups take the first row of such a list. The flag methods stack on the list methods: the stage
// flags and the world's completion flag reduce a quest list through getQuestCompFlg, while a
// world's domination walks its areas, their stages and then the quests. This code keeps no state
// of its own, but where a period is checked the answer also changes with the clock.
std::string equals(const char* column, std::uint32_t id)
{
    return std::string(column) + " = " + std::to_string(id);
}

// An empty list gives a default-constructed record rather than an error, so callers must expect
// one for an unknown id.
template <typename Model>
Model firstOr(const std::vector<Model>& list)
{
    return list.empty() ? Model() : list.front();
}

// One date above zero is enough to make a period: 0 and 500 is one, 0 and 0 is not.
bool withoutPeriod(const QuestModel& quest)
{
    return quest.start_date <= 0 && quest.end_date <= 0;
}

} // namespace

QuestModel BaseQuestData::getQuestData(std::uint32_t questId)
{
    return firstOr(getQuestList(equals("quest_id", questId), "", "", false));
}

// No order is passed, so if several quests share the id, the first row the database returns is
// taken.
QuestModel BaseQuestData::getQuestDataAdvIdSearch(std::uint32_t advId)
{
    return firstOr(getQuestList(equals("adv_id", advId), "", "", false));
}

StageModel BaseQuestData::getStageData(std::uint32_t stageId)
{
    return firstOr(getStageList(equals("stage_id", stageId), "", ""));
}

AreaModel BaseQuestData::getAreaData(std::uint32_t areaId)
{
    return firstOr(getAreaList(equals("area_id", areaId), "", ""));
}

WorldModel BaseQuestData::getWorldData(std::uint32_t worldId)
{
    return firstOr(getWorldList(equals("world_id", worldId), "", ""));
}

std::vector<QuestModel> BaseQuestData::getQuestListRefineStage(std::uint32_t stageId, bool light)
{
    return getQuestList(equals("stage_id", stageId), "sort_id desc", "", light);
}

std::vector<QuestModel> BaseQuestData::getQuestListRefineArea(std::uint32_t areaId)
{
    return getQuestList(equals("area_id", areaId), "sort_id desc", "", false);
}

std::vector<QuestModel> BaseQuestData::getQuestListRefineWorld(std::uint32_t worldId)
{
    return getQuestList(equals("world_id", worldId), "sort_id desc", "", true);
}

std::vector<QuestModel> BaseQuestData::getQuestListRefineStageTime(std::uint32_t stageId)
{
    std::vector<QuestModel> kept;
    for (QuestModel& quest : getQuestList(equals("stage_id", stageId), "sort_id desc", "", false)) {
        // A quest with both dates at 0 is kept without asking the clock; any other must pass
        // checkDate.
        if ((quest.start_date == 0 && quest.end_date == 0) || DateTime::checkDate(quest.start_date, quest.end_date))
            kept.push_back(std::move(quest));
    }
    return kept;
}

std::vector<QuestModel> BaseQuestData::getQuestListRefineStageDifficulty(std::uint32_t stageId,
    std::uint8_t difficulty, bool light)
{
    const std::uint8_t adventure = DefineUtil::getDefine().DEF_QUEST_FLG_ADVENTURE;
    std::vector<QuestModel> kept;
    for (QuestModel& quest : getQuestListRefineStage(stageId, light)) {
        // Adventure quests pass whatever their own difficulty, so they appear in the list of each
        // difficulty of the stage. The order of the stage list, highest sort_id first, is kept.
        if (quest.difficulty == difficulty || quest.quest_flg == adventure)
            kept.push_back(std::move(quest));
    }
    return kept;
}

std::vector<QuestModel> BaseQuestData::getQuestViewLimitData(std::uint8_t difficulty, bool descending)
{
    std::vector<QuestModel> kept;
    for (QuestModel& quest : getQuestList("", descending ? "sort_id desc" : "sort_id", "", false)) {
        if (quest.view_flg == 0 || !DateTime::checkDate(quest.start_date, quest.end_date))
            continue;
        // Difficulty 0 switches this filter off rather than selecting quests of difficulty 0.
        if (difficulty != 0 && quest.difficulty != difficulty)
            continue;
        kept.push_back(std::move(quest));
    }
    return kept;
}

std::vector<std::uint8_t> BaseQuestData::getDifficultyList()
{
    // The set drops duplicates and sorts: quests of difficulty 3, 1, 3, 2 give 1, 2, 3.
    std::set<std::uint8_t> difficulties;
    for (const QuestModel& quest : getQuestList("", "", "", false))
        difficulties.insert(quest.difficulty);
    return { difficulties.begin(), difficulties.end() };
}

std::vector<StageModel> BaseQuestData::getStageListRefineArea(std::uint32_t areaId)
{
    return getStageList(equals("area_id", areaId), "sort_id", "");
}

std::vector<AreaModel> BaseQuestData::getAreaListRefineWorld(std::uint32_t worldId)
{
    return getAreaList(equals("world_id", worldId), "sort_id", "");
}

// The state starts at 2 and can only fall. Two cleared quests without a period, one of them with
// quest_flg 0 and complete_flg 0, give 1; a third with clear_cnt 0 gives 0. Quests with a period
// never affect the result, so a list of only those gives 2.
std::uint8_t BaseQuestData::getQuestCompFlg(const std::vector<QuestModel>& quests)
{
    std::uint8_t state = 2;
    for (const QuestModel& quest : quests) {
        if (quest.start_date > 0 || quest.end_date > 0)
            continue;
        // Returning at once lets an uncleared quest win over a state of 1 set by an earlier one.
        if (quest.clear_cnt == 0)
            return 0;
        if (quest.quest_flg == 0 && quest.complete_flg == 0)
            state = 1;
    }
    return state;
}

std::uint8_t BaseQuestData::getStageDominationFlg(std::uint32_t stageId)
{
    return getQuestCompFlg(getQuestListRefineStage(stageId, true));
}

// The stage's adventure quests are part of this list too, so an uncleared one without a period
// gives 0 for every difficulty.
std::uint8_t BaseQuestData::getStageDominationFlg(std::uint32_t stageId, std::uint8_t difficulty)
{
    return getQuestCompFlg(getQuestListRefineStageDifficulty(stageId, difficulty, true));
}

std::uint8_t BaseQuestData::getWorldCompFlg(std::uint32_t worldId)
{
    return getQuestCompFlg(getQuestListRefineWorld(worldId));
}

// Unlike getQuestCompFlg, this counts quests with a period as well. Without stages or matching
// quests the result is 1, so an area that lacks a difficulty does not hold back
// getWorldDominationFlg.
std::uint8_t BaseQuestData::getAreaDominationFlg(std::uint32_t areaId, std::uint8_t difficulty)
{
    for (const StageModel& stage : getStageListRefineArea(areaId)) {
        for (const QuestModel& quest : getQuestListRefineStageDifficulty(stage.stage_id, difficulty, true)) {
            if (quest.clear_cnt == 0)
                return 0;
        }
    }
    return 1;
}

std::uint8_t BaseQuestData::getAreaDominationFlg(std::uint32_t areaId)
{
    const std::vector<StageModel> stages = getStageListRefineArea(areaId);
    // Without this check an area that has no stages would fall through both loops and count as
    // dominated.
    if (stages.empty())
        return 0;
    for (const StageModel& stage : stages) {
        for (const QuestModel& quest : getQuestListRefineStage(stage.stage_id, true)) {
            if (withoutPeriod(quest) && quest.clear_cnt == 0)
                return 0;
        }
    }
    return 1;
}

// Each area must pass at every difficulty from the minimum to the maximum, both included; with
// bounds 1 and 3, two areas take up to six checks, and the first failure ends the walk. A world
// without areas gives 1.
std::uint8_t BaseQuestData::getWorldDominationFlg(std::uint32_t worldId)
{
    const Define define = DefineUtil::getDefine();
    for (const AreaModel& area : getAreaListRefineWorld(worldId)) {
        // An int counter, so that a maximum of 255 cannot wrap the loop.
        for (int difficulty = define.DEF_QUEST_DIFFICULTY_MIN; difficulty <= define.DEF_QUEST_DIFFICULTY_MAX;
             ++difficulty) {
            if (getAreaDominationFlg(area.area_id, static_cast<std::uint8_t>(difficulty)) == 0)
                return 0;
        }
    }
    return 1;
}

std::uint8_t BaseQuestData::getRareBossFlg(std::uint32_t stageId)
{
    // The list holds only quests without a period or within it, so a rare enemy in a quest outside
    // its period does not count.
    for (const QuestModel& quest : getQuestListRefineStageTime(stageId)) {
        if (quest.rare_enemy != 0)
            return 1;
    }
    return 0;
}

std::uint8_t BaseQuestData::getQuestListRefineStageTimeFlg(std::uint32_t stageId)
{
    for (const QuestModel& quest : getQuestList(equals("stage_id", stageId), "sort_id desc", "", false)) {
        // Equal dates are ruled out first, so a quest with 0 and 0 does not raise the flag
        // although getQuestListRefineStageTime lists it.
        if (quest.start_date != quest.end_date && DateTime::checkDate(quest.start_date, quest.end_date))
            return 1;
    }
    return 0;
}

// The search runs over the whole stage table, so the next stage may belong to another area. With
// stages ordered 11, 12, 20, stage 12 gives 20 and stage 20 gives 0.
std::uint32_t BaseQuestData::getNextStageCheck(std::uint32_t stageId)
{
    const std::vector<StageModel> stages = getStageList("", "sort_id", "");
    for (std::size_t i = 0; i < stages.size(); ++i) {
        if (stages[i].stage_id == stageId)
            return i + 1 < stages.size() ? stages[i + 1].stage_id : 0;
    }
    return 0;
}

bool BaseQuestData::getWorldDataCheck(std::uint32_t worldId)
{
    return !getWorldList(equals("world_id", worldId), "", "").empty();
}

std::uint8_t BaseQuestData::getPartyNum(std::uint8_t questKind, const QuestModel* quest)
{
    const Define define = DefineUtil::getDefine();
    if (questKind == define.DEF_QUEST_KIND_GUILD || questKind == define.DEF_QUEST_KIND_GUILD_BATTLE)
        return define.DEF_QUEST_PARTY_NUM_GUILD;
    if (questKind == define.DEF_QUEST_KIND_PARTNER || questKind == define.DEF_QUEST_KIND_PARTNER_BATTLE)
        return define.DEF_QUEST_PARTY_NUM_PARTNER;
    // For these kinds the quest's own battle_user_num decides, and the constant serves only when
    // the quest is null. The guild and partner kinds above ignore the quest, and a kind named
    // nowhere here gets 0.
    if (questKind == define.DEF_QUEST_KIND_MAIN || questKind == define.DEF_QUEST_KIND_REGULAR_EVENT
        || questKind == define.DEF_QUEST_KIND_SPECIAL_EVENT_DIFFICULTY_MULTI
        || questKind == define.DEF_QUEST_KIND_SPECIAL_EVENT_EXTRA
        || questKind == define.DEF_QUEST_KIND_SPECIAL_EVENT_AREA_AGGRESSION
        || questKind == define.DEF_QUEST_KIND_SPECIAL_EVENT_RAID)
        return quest ? quest->battle_user_num : define.DEF_QUEST_PARTY_NUM_MAIN;
    return 0;
}

AreaModel BaseQuestData::getLatestAreaData(std::uint32_t worldId)
{
    if (worldId == 0) {
        std::uint16_t best = 0;
        for (const WorldModel& world : getWorldList("", "", "")) {
            // The comparison is strict, so the first listed world wins a tie, and a world with
            // sort_id 0 is never picked. If none is picked, worldId stays 0 and the area query
            // looks for world_id 0.
            if (world.sort_id > best) {
                best = world.sort_id;
                worldId = world.world_id;
            }
        }
    }
    return firstOr(getAreaList(equals("world_id", worldId), "sort_id desc", ""));
}

AreaModel BaseQuestData::getLatestAreaDataAll()
{
    return firstOr(getAreaList("", "sort_id desc", ""));
}

std::map<std::uint8_t, std::uint8_t> BaseQuestData::clearedByDifficulty(const std::vector<QuestModel>& quests)
{
    const Define define = DefineUtil::getDefine();
    // Normal and hard start as cleared, so both are in the result even when the list has no quest
    // of them, and then read 1.
    std::map<std::uint8_t, std::uint8_t> cleared { { define.DEF_QUEST_DIFFICULTY_NORMAL, 1 },
        { define.DEF_QUEST_DIFFICULTY_HARD, 1 } };
    for (const QuestModel& quest : quests) {
        std::uint8_t& entry = cleared.try_emplace(quest.difficulty, 0).first->second;
        // An entry at 0 is not raised again, so one uncleared normal quest settles normal whatever
        // follows it.
        if (entry == 1)
            entry = quest.clear_cnt != 0 ? 1 : 0;
    }
    return cleared;
}

std::map<std::uint8_t, std::uint8_t> BaseQuestData::getIsAreaCleared(std::uint32_t areaId)
{
    return clearedByDifficulty(getQuestListRefineArea(areaId));
}

std::map<std::uint8_t, std::uint8_t> BaseQuestData::getIsWorldCleared(std::uint32_t worldId)
{
    return clearedByDifficulty(getQuestListRefineWorld(worldId));
}
