#pragma once

// The quests of one stage of one quest kind as a table of plates: a tap on
// a battle quest makes a room for it (mode 1) or joins one (other modes), a
// tap on a story quest starts its story, a quest whose entries are used up
// opens the entry-limit notice instead. Regular-event quests show the
// entries left ("あと" n "回", "あと0回" under a shadow mask, "あと∞回" without
// a limit). After the entering transition the rewards of a quest cleared
// just before are shown once; the back button leads to where the kind's
// list is entered.
//
// The screens it opens from other features (the room making and joining
// scenes, the story download, the entry-limit notice, the clear rewards,
// the room list) come through Openers, which those features install at
// start-up; until then a tap records its return point and opens nothing.
//
// Threads: main thread only.

#include "quest/data/QuestModels.h"

#include "reward/data/RewardModel.h"

#include "engine/Layer.h"
#include "engine/Scene.h"
#include "engine/ui/TableView.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

class HeaderEx;
class MyScene;

class QuestSelectScene : public engine::Layer,
                         public engine::ui::TableViewDataSource,
                         public engine::ui::TableViewDelegate {
public:
    using Rewards = std::map<std::uint8_t, RewardModel>;
    struct Situation {
        // 1 make a room, 2 list the open rooms after entering, else join.
        std::uint8_t mode { 1 };
    };
    struct Openers {
        std::function<engine::Scene*(std::uint8_t questKind, std::uint32_t questId, std::uint8_t difficulty)> makeRoom;
        std::function<engine::Scene*(std::uint8_t questKind)> joinRoom;
        std::function<engine::Scene*(std::uint8_t advKind, std::uint32_t advId, std::uint32_t questId, std::uint8_t questKind)>
            advDownload;
        std::function<engine::Scene*()> entryOver;
        std::function<engine::Scene*(QuestSelectScene* layer, const Rewards& rewards, std::uint8_t questKind)> clearReward;
        std::function<engine::Scene*(std::uint8_t questKind)> roomList;
    };

    static constexpr const char* kTitle = "クエスト選択";
    static constexpr const char* kItemName = "itemSprite";
    static constexpr float kCellHeight = 90;
    static constexpr float kCellMargin = 10;

    static MyScene* scene(std::uint8_t questKind, std::uint32_t stageId, std::uint8_t difficulty, const Rewards& rewards,
        const Situation& situation);
    static MyScene* scene(std::uint8_t questKind, std::uint32_t stageId, std::uint8_t difficulty, const Situation& situation);
    static MyScene* sceneReadReward(
        std::uint8_t questKind, std::uint32_t stageId, std::uint8_t difficulty, const Situation& situation);
    static QuestSelectScene* create();
    virtual bool init(std::uint8_t questKind, std::uint32_t stageId, std::uint8_t difficulty, const Rewards& rewards,
        const Situation& situation);
    using engine::Layer::init;

    static void setOpeners(Openers openers);
    // The quest list and its reward-replaying form as the quest entry
    // table's QuestSelect entries.
    static void install();

    // "あと" n "回", "あと0回" once the limit is reached, "あと∞回" without one.
    static std::string getEntryRemainText(const QuestModel& quest);
    static bool isEntryOver(const QuestModel& quest);

    engine::Size cellSizeForTable(engine::ui::TableView* table) override;
    engine::ui::TableViewCell* tableCellAtIndex(engine::ui::TableView* table, ssize_t idx) override;
    ssize_t numberOfCellsInTableView(engine::ui::TableView* table) override;
    void tableCellTouched(engine::ui::TableView* table, engine::ui::TableViewCell* cell) override;
    void scrollViewDidScroll(engine::ui::ScrollView*) override { }
    void scrollViewDidZoom(engine::ui::ScrollView*) override { }

    void update(float dt) override;
    void onEnterTransitionDidFinish() override;

    virtual void makeQuestView(engine::Node* menu, std::uint32_t questId);
    virtual void questSelectPush(engine::Ref* item);
    virtual void replaceAdvDownloadScene(std::uint8_t advKind, std::uint32_t advId, std::uint32_t questId, std::uint8_t questKind);
    virtual void rewardAnimSceneTransition();
    void questInfoViewChange();
    void searchReadyQuest();
    void callbackReturn();

    std::size_t getCellNum() const { return m_quests.size(); }
    std::uint8_t getRewardSequenceState() const { return m_rewardState; }
    bool getInfoView() const { return m_infoView; }
    engine::ui::TableView* getTableView() const { return m_tableView; }
    const std::vector<QuestModel>& getQuests() const { return m_quests; }

protected:
    QuestSelectScene() = default;
    const char* getDumpKind() const override { return "QuestSelectScene"; }

private:
    engine::Node* makePlate(const QuestModel& quest, const engine::Size& size) const;
    void decorate(engine::Node* image, const QuestModel& quest) const;

    std::uint8_t m_questKind { 0 };
    std::uint32_t m_stageId { 0 };
    std::uint8_t m_difficulty { 0 };
    std::uint8_t m_mode { 1 };
    Rewards m_rewards;
    std::uint8_t m_rewardState { 0 };
    bool m_tableMoving { false };
    bool m_cellTouched { false };
    bool m_infoView { false };
    std::vector<QuestModel> m_quests;
    engine::Size m_cellSize;
    HeaderEx* m_header { nullptr };
    engine::ui::TableView* m_tableView { nullptr };
};
