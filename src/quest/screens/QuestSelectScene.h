#pragma once

// The quests of one stage of one quest kind as a table of plates under the
// kind's header, background and title area (a stage plate, an event banner
// or name, the raid boss panel): a tap on
// a battle quest makes a room for it (mode 1) or joins one (other modes), a
// tap on a story quest starts its story, a quest whose entries are used up
// opens the entry-limit notice instead. Regular-event quests show the
// entries left ("あと" n "回", "あと0回" under a shadow mask, "あと∞回" without
// a limit). After the entering transition the rewards of a quest cleared
// just before (or the letter backgrounds a story unlocked) are shown once,
// then a pending lesson or the next stage's map follows; the back button
// leads to where the kind's list is entered.
//
// The screens it opens from other features (the room making and joining
// scenes, the story download, the entry-limit notice, the clear rewards,
// the room list, the special-event screens, the raid boss panel and its
// popups) come through Openers, and what it reads of the running special
// event through a SpecialEventSource; those features install them at
// start-up. Until then a tap records its return point and opens nothing,
// and an event list shows the plain background and no panel.
//
// Threads: main thread only.

#include "quest/data/BaseQuestData.h"
#include "quest/data/QuestModels.h"
#include "quest/requests/QuestMatchingRoomList.h"

#include "reward/data/RewardModel.h"

#include "ui/TutorialBaseScene.h"

#include "engine/Layer.h"
#include "engine/RefPtr.h"
#include "engine/Scene.h"
#include "engine/ui/TableView.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

class MyScene;

class QuestSelectScene : public engine::Layer, public TutorialBaseScene,
                         public engine::ui::TableViewDataSource,
                         public engine::ui::TableViewDelegate {
public:
    using Rewards = std::map<std::uint8_t, RewardModel>;
    struct Situation {
        // 1 make a room, 2 list the open rooms after entering, else join.
        std::uint8_t mode { 1 };
    };
    // The raid boss panel's choice: a join-battle state and a cost.
    using RaidChoice = std::function<void(std::uint8_t state, std::uint8_t cost)>;
    struct Openers {
        std::function<engine::Scene*(std::uint8_t questKind, std::uint32_t questId, std::uint8_t difficulty)> makeRoom;
        std::function<engine::Scene*(std::uint8_t questKind)> joinRoom;
        std::function<engine::Scene*(
            std::uint8_t advKind, std::uint32_t advId, std::uint32_t questId, std::uint8_t questKind)>
            advDownload;
        std::function<engine::Scene*()> entryOver;
        std::function<engine::Scene*(QuestSelectScene* layer, const Rewards& rewards, std::uint8_t questKind)>
            clearReward;
        // The open rooms of the kind, listed into the screen's list.
        std::function<engine::Scene*(std::uint8_t questKind, std::vector<ReadyRoomData>* openRooms)> roomList;
        // The special-event top, the multi-difficulty choice, and the
        // area-conquest event's map showing its new stage.
        std::function<engine::Scene*()> eventTop;
        std::function<engine::Scene*()> difficultySelect;
        std::function<engine::Scene*(std::uint32_t eventId, std::uint32_t areaId)> specialEventNewStage;
        // The raid boss panel built into the frame, and what its choices open.
        std::function<engine::Node*(engine::Node* frame, const RaidChoice& choice)> raidPanel;
        std::function<engine::Scene*(const std::string& roomName)> raidResult;
        std::function<engine::Scene*(const std::string& roomName)> raidHelpFailure;
        std::function<engine::Scene*()> raidWait;
        std::function<engine::Scene*()> raidJoinOver;
        std::function<engine::Scene*()> raidChallenge;
        std::function<engine::Scene*()> raidNoNorap;
    };
    // What the list reads of the running special event; an empty reader
    // answers null, empty or 0.
    struct SpecialEventSource {
        std::function<engine::Node*()> background;
        std::function<std::string()> name;
        std::function<std::uint32_t()> mapPictureId;
        // The room of the player's own raid help request, whether the player
        // may join another raid battle, and the Norap the player holds.
        std::function<std::string()> raidHelpRoomName;
        std::function<bool()> raidJoinable;
        std::function<std::uint32_t()> raidNorap;
    };

    static constexpr const char* kTitle = "クエスト選択";
    static constexpr const char* kItemName = "itemSprite";
    static constexpr const char* kEventMarkName = "eventMark";
    static constexpr const char* kClearMarkName = "clearMark";
    static constexpr float kCellMargin = 10;
    static constexpr int kHeaderZ = 3;
    static constexpr int kFooterTag = 5;

    static MyScene* scene(std::uint8_t questKind, std::uint32_t stageId, std::uint8_t difficulty,
        const Rewards& rewards, const Situation& situation);
    static MyScene* scene(
        std::uint8_t questKind, std::uint32_t stageId, std::uint8_t difficulty, const Situation& situation);
    static MyScene* sceneReadReward(
        std::uint8_t questKind, std::uint32_t stageId, std::uint8_t difficulty, const Situation& situation);
    static QuestSelectScene* create();
    virtual bool init(std::uint8_t questKind, std::uint32_t stageId, std::uint8_t difficulty, const Rewards& rewards,
        const Situation& situation);
    using engine::Layer::init;

    static void setOpeners(Openers openers);
    static void setSpecialEventSource(SpecialEventSource source);
    static const SpecialEventSource& getSpecialEventSource();
    // The quest list and its reward-replaying form as the quest entry
    // table's QuestSelect entries.
    static void install();

    // What one of a quest's four drop places shows: the reward got, a
    // question treasure for a reward not yet got, or an empty mount.
    enum class DropPicture : std::uint8_t { Reward = 0, Question = 1, Mount = 2 };
    static DropPicture getDropPicture(const QuestModel& quest, std::size_t position);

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
    virtual void replaceAdvDownloadScene(
        std::uint8_t advKind, std::uint32_t advId, std::uint32_t questId, std::uint8_t questKind);
    virtual void rewardAnimSceneTransition();
    void questInfoViewChange();
    // The info switch button, 10 points inside the right edge of the design width.
    void addInfoViewChangeButton(engine::Node* node);
    void searchReadyQuest();
    void callbackReturn();
    void callbackEventTop();
    // What the raid boss panel's choice opens; the panel is rebuilt once the
    // opened popup has closed.
    void callbackRaidChoice(std::uint8_t state, std::uint8_t cost);
    // The reward's thumbnail at 0.7, or null.
    static engine::Node* getQuestRewardThum(const RewardModel& reward);

    std::size_t getCellNum() const { return m_quests.size(); }
    std::uint8_t getRewardSequenceState() const { return m_rewardState; }
    bool getInfoView() const { return m_infoView; }
    engine::ui::TableView* getTableView() const { return m_tableView; }
    engine::Node* getHeader() const { return m_header; }
    engine::Node* getTitleFrame() const { return m_titleFrame; }
    const AreaModel& getArea() const { return m_area; }
    const std::vector<QuestModel>& getQuests() const { return m_quests; }

protected:
    QuestSelectScene() = default;
    const char* getDumpKind() const override { return "QuestSelectScene"; }

private:
    engine::Node* makePlate(const QuestModel& quest, const engine::Size& size) const;
    void decorate(engine::Node* image, const QuestModel& quest) const;
    void addRewardsView(engine::Node* image, const QuestModel& quest) const;
    void addInfoView(engine::Node* image, const QuestModel& quest) const;
    void addHeader(std::uint8_t situation);
    void addBackground();
    void addTitleArea(float headerHeight);
    void addRaidPanel();
    void scheduleStageMove();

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
    AreaModel m_area;
    std::vector<ReadyRoomData> m_openRooms;
    engine::RefPtr<BaseQuestData> m_eventQuestData;
    engine::Node* m_header { nullptr };
    engine::Node* m_titleFrame { nullptr };
    float m_titleMargin { 0 };
    engine::ui::TableView* m_tableView { nullptr };
};
