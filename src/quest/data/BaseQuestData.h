#pragma once

// The quests of one quest kind in the avatar's database: a quest table, a
// stage table and an area table (a kind may lack the last two) and the one
// world table that every kind shares. Downloads replace the tables; lists
// are read back as records through a per-object cache of selects, which a
// write through any data set of the same table invalidates.
//
// A table is replaced in one transaction (its delete with every insert), so
// a download that fails to store leaves the table as it was and the writer
// answers 0. Values are bound to the statements, never spliced into them.
//
// Threads: main thread only.

#include "quest/data/QuestModels.h"

#include "core/Variant.h"
#include "data/Database.h"
#include "reward/data/RewardModel.h"

#include "engine/Node.h"
#include "engine/Sprite.h"
#include "engine/Scene.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class BaseQuestData : public engine::Node {
public:
    static constexpr const char* kWorldTable = "quest_world_data";

    static BaseQuestData* create(const std::string& questTable, const std::string& stageTable,
        const std::string& areaTable);
    // The same over a value map of quests that `readQuestData` reads.
    static BaseQuestData* create(const std::string& questTable, const std::string& stageTable,
        const std::string& areaTable, const std::string& valueMapName);

    const std::string& getStageTableName() const { return m_stageTable; }

    // ---- Writing: 1 when stored, 0 when the database refused it ----
    // One download: its "stage_data", "area_data" and "world_data" sections
    // replace those tables (a kind without such a table skips it),
    // "world_num" is ignored, every other entry is a quest, and the quests
    // always replace the whole quest table. The avatar id selects nothing.
    int writeQuestData(std::uint32_t avatarId, const VariantMap& answer);
    // The data set of a quest kind, autoreleased; null for a kind without quests.
    static BaseQuestData* createDataSet(std::uint8_t questKind);
    // The download of that kind into its data set; other kinds store nothing (0).
    static int writeQuestData(std::uint32_t avatarId, std::uint8_t questKind, const VariantMap& answer);
    int writeQuestData(const VariantMap& quests);
    int writeStageData(const VariantMap& stages);
    int writeAreaData(const VariantMap& areas);
    int writeWorldData(const VariantMap& worlds);

    // ---- Reading (where, order and limit are clauses without their keyword) ----
    std::vector<QuestModel> getQuestList(const std::string& where, const std::string& order,
        const std::string& limit, bool light);
    std::vector<StageModel> getStageList(const std::string& where, const std::string& order, const std::string& limit);
    std::vector<AreaModel> getAreaList(const std::string& where, const std::string& order, const std::string& limit);
    std::vector<WorldModel> getWorldList(const std::string& where, const std::string& order, const std::string& limit);

    // One record from a value map: a quest map of an answer, or a row.
    static QuestModel unfreezeQuestData(const VariantMap& map, bool light);
    static StageModel unfreezeStageData(const VariantMap& map);
    static AreaModel unfreezeAreaData(const VariantMap& map);
    static WorldModel unfreezeWorldData(const VariantMap& map);

    // The entry of the quest id in the data set's value map; empty without one.
    VariantMap readQuestData(std::uint32_t questId);

    // ---- Lookups ----
    QuestModel getQuestData(std::uint32_t questId);
    QuestModel getQuestDataAdvIdSearch(std::uint32_t advId);
    StageModel getStageData(std::uint32_t stageId);
    AreaModel getAreaData(std::uint32_t areaId);
    WorldModel getWorldData(std::uint32_t worldId);

    std::vector<QuestModel> getQuestListRefineStage(std::uint32_t stageId, bool light);
    std::vector<QuestModel> getQuestListRefineArea(std::uint32_t areaId);
    std::vector<QuestModel> getQuestListRefineWorld(std::uint32_t worldId);
    // Quests without a period and those whose period holds now.
    std::vector<QuestModel> getQuestListRefineStageTime(std::uint32_t stageId);
    // The difficulty's quests and the stage's story quests, in list order.
    std::vector<QuestModel> getQuestListRefineStageDifficulty(std::uint32_t stageId, std::uint8_t difficulty, bool light);
    // Listed quests in their period, of the difficulty unless it is 0.
    std::vector<QuestModel> getQuestViewLimitData(std::uint8_t difficulty, bool descending);
    // The distinct difficulties present, ascending.
    std::vector<std::uint8_t> getDifficultyList();
    std::vector<StageModel> getStageListRefineArea(std::uint32_t areaId);
    std::vector<AreaModel> getAreaListRefineWorld(std::uint32_t worldId);

    // 0: a quest without a period never cleared; 1: all cleared, one of
    // flag 0 not completed; 2: otherwise (also the empty list).
    static std::uint8_t getQuestCompFlg(const std::vector<QuestModel>& quests);
    std::uint8_t getStageDominationFlg(std::uint32_t stageId);
    std::uint8_t getStageDominationFlg(std::uint32_t stageId, std::uint8_t difficulty);
    std::uint8_t getWorldCompFlg(std::uint32_t worldId);
    std::uint8_t getAreaDominationFlg(std::uint32_t areaId, std::uint8_t difficulty);
    std::uint8_t getAreaDominationFlg(std::uint32_t areaId);
    std::uint8_t getWorldDominationFlg(std::uint32_t worldId);
    std::uint8_t getRareBossFlg(std::uint32_t stageId);
    std::uint8_t getQuestListRefineStageTimeFlg(std::uint32_t stageId);
    // The stage after it by "sort_id"; 0 for the last one or an unknown id.
    std::uint32_t getNextStageCheck(std::uint32_t stageId);
    bool getWorldDataCheck(std::uint32_t worldId);
    // The party size of the kind (a main quest's own when given).
    static std::uint8_t getPartyNum(std::uint8_t questKind, const QuestModel* quest);
    // The newest area of the world (0: of the newest world); empty when none.
    AreaModel getLatestAreaData(std::uint32_t worldId);
    // The newest area of the table; empty when the table has none.
    AreaModel getLatestAreaDataAll();
    // The world map of the map image: its four downloaded tiles as a two by
    // two picture (1 and 2 on top). A missing tile leaves its place empty.
    static engine::Node* getWorldImg(std::uint32_t mapId);
    // The frame of a sprite sheet of the download host (added to the cache
    // first); nothing when the sheet or the frame is missing.
    static engine::Sprite* getServerFrameSprite(const std::string& sheet, const std::string& frame);
    // The world banner from its downloaded sheet or file; nothing without either.
    static engine::Sprite* getWorldBannerImg(std::uint32_t bannerId);

    // Difficulty to "every quest of it cleared", for normal, hard and the
    // difficulties that occur.
    std::map<std::uint8_t, std::uint8_t> getIsAreaCleared(std::uint32_t areaId);
    std::map<std::uint8_t, std::uint8_t> getIsWorldCleared(std::uint32_t worldId);

    // ---- The return screen, the entered quest and the reward animations ----
    static constexpr const char* kEntrySceneFile = "QESDa.plist";
    static constexpr const char* kEntryQuestFile = "BEQDa.plist";
    static constexpr const char* kRewardAnimationFile = "QRADa.plist";

    // Each writer replaces the return screen whole with its "scene_type"
    // (a client value 1 to 8) and its ids.
    static bool writeEntrySceneData(const VariantMap& map);
    static VariantMap readEntrySceneData();
    static bool dropEntrySceneData();
    static bool writeEntrySceneDataTypeQuest(std::uint8_t questKind, std::uint32_t stageId, std::uint8_t difficulty);
    static bool writeEntrySceneDataTypeStage(std::uint32_t worldId, std::uint32_t areaId);
    static bool writeEntrySceneDataTypeStageSpecialEvent(std::uint32_t eventId, std::uint32_t areaId);
    static bool writeEntrySceneDataTypeGuildQuest();
    static bool writeEntrySceneDataTypeGuildBattle();
    static bool writeEntrySceneDataTypePartnerQuest();
    static bool writeEntrySceneDataTypePartnerBattle();
    static bool writeEntrySceneDataTypeSpecialEventBasic();
    // The stored return screen built through QuestEntrySceneTable, the quest
    // list playing the stored rewards when asked to and there are some; null
    // without a return screen, for an unknown type or an empty table entry.
    // Reading leaves the store as it is.
    static engine::Scene* getEntrySceneData(bool playRewards);

    static bool writeEntryQuestData(const VariantMap& map);
    static VariantMap readEntryQuestData();

    // The answer's "reward_animation" map as it came.
    static bool saveQuestRewardAnimationData(const VariantMap& map);
    // Reward kind (the key's leading digits, low 8 bits) to reward; a later
    // key of the same kind replaces an earlier one.
    static std::map<std::uint8_t, RewardModel> readQuestRewardAnimationData();
    static bool dropQuestRewardAnimationData();

    // ---- Random boost ----
    static constexpr const char* kRandomBoostKey = "lRoBt";

    // Experience, drop and gold, then the coin of the quest's kind.
    static std::vector<std::uint8_t> getRandomBoostFlg(const QuestModel& quest);
    // The remembered draw while it is one of the quest's candidates, else a
    // new draw, remembered.
    static std::uint8_t lotteryRandomBoost(const QuestModel& quest);
    static void delLotRandomBoost();

protected:
    BaseQuestData() = default;
    virtual bool init(const std::string& questTable, const std::string& stageTable, const std::string& areaTable);
    const char* getDumpKind() const override { return "BaseQuestData"; }
    using engine::Node::init;

private:
    struct Cache {
        std::uint64_t generation = 0;
        std::map<std::string, Database::Rows> selects;
    };

    Database::Rows select(Cache& cache, const std::string& table, const std::string& where, const std::string& order,
        const std::string& limit);
    int replaceTable(const std::string& table, Cache& cache, std::vector<Database::BoundStatement> statements);
    static std::map<std::uint8_t, std::uint8_t> clearedByDifficulty(const std::vector<QuestModel>& quests);

    std::string m_questTable;
    std::string m_stageTable;
    std::string m_areaTable;
    std::string m_valueMapName;
    Cache m_questCache;
    Cache m_stageCache;
    Cache m_areaCache;
    Cache m_worldCache;
};
