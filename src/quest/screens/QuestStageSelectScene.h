#pragma once

// The map on which the player picks a stage: one area of a world as a part
// of the world's map picture, the area's stages as balloons, the difficulty,
// the area's name and clear reward, and the cooperation, event and chapter
// buttons. Flicks and the side arrows move to the neighbouring area; a
// stage opens its quest list.
//
// The mode (the main quest, or the running area-conquest special event on
// its own map picture with area objects for stages) is chosen once, when
// the table of seven mode steps is filled; every step runs as an action of
// the screen, so on the next step of the action manager rather than inside
// its caller.
//
// The screens it opens that other features build (the quest entry screen,
// the invited room's join, the area reward, the end-of-main-quest notice)
// come through Openers, installed at start-up; until then the button or
// step opens nothing and the map goes on.
//
// Threads: main thread only.

#include "quest/data/QuestModels.h"

#include "reward/data/RewardModel.h"
#include "ui/TapLayerColor.h"
#include "ui/TutorialBaseScene.h"

#include "engine/Layer.h"
#include "engine/RefPtr.h"
#include "engine/Scene.h"

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

class BarPointedArrow;
class BarPointedFinger;
class BaseQuestData;
class BubbleNodeLayer;
class NpcMessageWindow;
class UserTutorialData;
class Footer;
class HeaderEx;
class SpecialEventHeaderEx;
class MyScene;
class QuestData;

// Reads the flick flags of a move on its own rectangle.
class QuestStageSelectLayerColor final : public TapLayerColor {
public:
    static QuestStageSelectLayerColor* create(const engine::Color4B& color, float width, float height);
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onTouchCanceled(engine::Touch* touch, engine::Event* event) override;

private:
    QuestStageSelectLayerColor() = default;
    const char* getDumpKind() const override { return "QuestStageSelectLayerColor"; }
};

class QuestStageSelectScene : public engine::Layer, public TutorialBaseScene {
public:
    enum Tag : int {
        kTagStageLayer = 1,
        kTagFlickLayer = 10,
        kTagDifficulty = 20,
        kTagCooperation = 30,
        kTagChapter = 40,
        kTagDomination = 50,
        kTagSpecialStages = 60,
        kTagInviteBalloon = 70,
        kTagCaution = 80,
        kTagEventButton = 90,
        kTagRightArrow = 1000000,
        kTagLeftArrow = -100000,
    };
    enum Step : std::uint8_t {
        kSaveArea = 1,
        kTransitionEnd = 2,
        kAfterReward = 3,
        kDrawStages = 4,
        kFillDomination = 5,
        kSaveDifficulty = 6,
        kSaveReturnScene = 7,
    };
    struct Openers {
        std::function<void(engine::Node* screen, std::uint8_t questKind)> questEntry;
        std::function<bool()> hasRoomInvite;
        std::function<engine::Scene*()> roomInviteScene;
        std::function<engine::Scene*(std::uint8_t type, const RewardModel& reward)> rewardScene;
        std::function<engine::Scene*()> mainQuestEndScene;
        // The special events' top screen.
        std::function<engine::Scene*()> eventTop;
    };
    using Callbacks = std::vector<std::function<void()>>;

    static constexpr const char* kTitle = "クエスト選択";
    static constexpr const char* kFont = "FOT-RodinPro-B.otf";
    static constexpr const char* kMapNode = "stage_map";
    static constexpr const char* kTutorialRebuildKey = "tutorial_rebuild";
    static constexpr float kRowHeights[6] { 40, 86.5f, 133, 179.5f, 226, 272.5f };
    static constexpr float kSpecialRowHeights[4] { 116.5f, 163, 269.5f, 316 };
    static constexpr const char* kSpecialBalloon = "Parts/Quest/SelectBalloonYellow.png";

    static MyScene* scene(std::uint32_t worldId, std::uint32_t areaId, bool animateMap, const RewardModel& reward,
        bool newStage);
    static MyScene* scene(std::uint32_t worldId, std::uint32_t areaId, bool animateMap);
    static MyScene* sceneNewStage(std::uint32_t worldId, std::uint32_t areaId);
    // The map after the cooperative lesson's battle: its closing talk, the
    // lesson reported done, then a fresh map of the newest area.
    static MyScene* sceneTutorialEachBattle(std::uint32_t worldId, std::uint32_t areaId);
    static QuestStageSelectScene* create(std::uint32_t worldId, std::uint32_t areaId, bool animateMap,
        const RewardModel& reward, bool newStage);
    // The running area-conquest event's map; the event id is not read (the
    // running event is the one shown).
    static MyScene* sceneSpecialEvent(std::uint32_t eventId, std::uint32_t areaId, bool animateMap,
        const RewardModel& reward, bool newStage);
    static MyScene* sceneSpecialEvent(std::uint32_t eventId, std::uint32_t areaId, bool animateMap);
    static MyScene* sceneSpecialEventNewStage(std::uint32_t eventId, std::uint32_t areaId);
    // Nothing while no area-conquest event runs.
    static QuestStageSelectScene* createSpecialEvent(
        std::uint32_t areaId, bool animateMap, const RewardModel& reward, bool newStage);

    static void setOpeners(Openers openers);
    // The map of the last viewed area as SceneTable's QuestStageSelect and
    // the quest entry table's StageSelect.
    static void install();

    // Where the map picture stands to show the area: centred in the
    // visible width, or at its left edge.
    static engine::Vec2 mapPosition(const AreaModel& area, float headerHeight, bool centred);

    void mapAnimation();
    void areaChange(int direction);
    void callBackAreaChange(engine::Ref* sender);
    virtual void callBackAreaChangeEnd();
    void callBackDifficultyChange();
    void callBackTransitionEnd();
    virtual void callBackTransitionQuest(engine::Ref* sender);
    void createArrowMenu();
    void createEventButton();
    void drawCooperationIcon();
    void drawDifficulty();
    void drawDominationFrame();
    void drawWorldChangeIcon();
    void rewardAnimSceneTransition();
    void rewardAnimSceneTransitionAfter();
    void uiDelete();
    void callbackReturnNormal();
    void callBackTransitionQuestSpecial(engine::Ref* sender);
    void callbackReturnSpecial();
    void callbackEventTop();
    // Fades the node in from the opacity after the delay; nothing at 255.
    static void fadeAnimation(engine::Node* node, float delay, float duration, std::uint8_t opacity);
    // The stage picture of the index has its picture: it gets its balloon.
    void onStagePictureLoaded(std::size_t index, bool animate);
    const std::vector<StageModel>& getSpecialStages() const { return m_specialStages; }
    std::uint8_t getQuestKind() const { return m_questKind; }
    // The cooperative lesson's talk waits in the queue (until its texts are there).
    bool hasTutorialSteps() const { return !m_tutorialSteps.empty(); }
    bool getTutorialBattleMode() const { return m_tutorialBattleMode; }
    BubbleNodeLayer* getTutorialOverlay() const { return m_bubble; }
    void cooperationTalk();
    const Callbacks& getCallbackTransitionEnd() const { return m_transitionEndCallbacks; }
    void setCallbackTransitionEnd(const Callbacks& callbacks) { m_transitionEndCallbacks = callbacks; }

    void onEnterTransitionDidFinish() override;

    // Runs a mode step as an action of the screen.
    void runStep(Step step, engine::Ref* sender = nullptr);

    std::uint8_t getDifficulty() const { return m_difficulty; }
    bool getAreaChangeFlg() const { return m_areaChangeFlg; }
    bool getNewStageFlg() const { return m_newStageFlg; }
    bool getArrowsFlg() const { return m_arrowsFlg; }
    const AreaModel& getCurrentArea() const { return m_areas[m_currentArea]; }
    engine::Node* getMap() const { return m_map; }
    Footer* getFooter() const { return m_footer; }
    HeaderEx* getHeader() const { return m_header; }

protected:
    QuestStageSelectScene() = default;
    using engine::Layer::init;
    bool init(std::uint32_t worldId, std::uint32_t areaId, bool animateMap, const RewardModel& reward, bool newStage);
    bool specialEventInit(std::uint32_t areaId, bool animateMap, const RewardModel& reward, bool newStage);
    bool tutorialEachBattleInit(std::uint32_t worldId, std::uint32_t areaId);
    const char* getDumpKind() const override { return "QuestStageSelectScene"; }

private:
    bool drawStageButton(bool animate);
    void drawDominationFrameNormal();
    void callBackTransitionEndNormal();
    void rewardAnimSceneTransitionAfterNormal();
    void areaSaveNormal();
    void difficultySaveNormal();
    void entrySceneSaveNormal();
    void callBackTransitionEndSpecial();
    bool drawStageButtonSpecial(bool animate);
    void drawDominationFrameSpecial();
    void rewardAnimSceneTransitionAfterSpecial();
    void areaSaveSpecialEvent();
    void entrySceneSaveSpecial();
    void fillDomination(bool dominated);
    void prepareCooperationTutorial();
    void tutorialBattleTalk();
    void placeHeaderAndFooter(engine::Node* header);
    void selectArea(const AreaModel& given, std::vector<AreaModel> areas);
    void addMap(std::uint32_t mapId);
    void addStageMarks(engine::Node* image, const StageModel& stage, std::uint8_t clearState,
        const engine::Color4B& colour, std::uint8_t opacity);
    void flickCheck(float dt);
    void leaveForTutorialIfWaiting();
    void decorateStage(engine::Node* image, const StageModel& stage, std::uint8_t clearState, bool newest,
        const engine::Color4B& colour, bool animate, float newDelay);
    void moveMapTo(const engine::Vec2& position, float seconds, const std::function<void()>& after);
    float headerHeight() const;
    float footerHeight() const;

    HeaderEx* m_header { nullptr };
    // The header of either mode.
    engine::Node* m_headerNode { nullptr };
    BaseQuestData* m_eventQuestData { nullptr }; // a child, special-event mode only
    std::uint32_t m_eventId { 0 };
    std::vector<StageModel> m_specialStages;
    std::vector<engine::RefPtr<engine::Node>> m_specialPictures;
    Footer* m_footer { nullptr };
    std::map<std::uint8_t, std::function<void(engine::Node*)>> m_steps;
    engine::Node* m_map { nullptr };
    bool m_areaChangeFlg { false };
    bool m_arrowsFlg { false };
    bool m_newStageFlg { false };
    std::uint8_t m_difficulty { 0 };
    std::uint8_t m_questKind { 0 };
    RewardModel m_reward;
    std::uint32_t m_worldId { 0 };
    std::uint32_t m_latestAreaId { 0 };
    QuestData* m_questData { nullptr }; // a child
    std::vector<AreaModel> m_areas;
    std::size_t m_currentArea { 0 };
    Callbacks m_transitionEndCallbacks;
    engine::Node* m_rewardBlocker { nullptr };
    // The cooperative lesson.
    UserTutorialData* m_tutorialData { nullptr }; // a child while the talk runs
    std::vector<std::function<void()>> m_tutorialSteps;
    std::size_t m_stepCursor { 0 };
    BubbleNodeLayer* m_bubble { nullptr };
    BarPointedArrow* m_arrow { nullptr };
    BarPointedFinger* m_finger { nullptr };
    bool m_tutorialBattleMode { false };
};
