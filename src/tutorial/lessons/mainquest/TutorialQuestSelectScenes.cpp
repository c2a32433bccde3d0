/*
 * Plays the lesson's scripts over the ordinary quest list and stage map. Each scene builds its
 * overlay in initLesson, stores a start function there and runs it once the screen has come in.
 * The quest list walks a fixed vector of sections by index, while the stage map holds one section
 * number and sets the next itself. Fades and talks move a script on through their callbacks; a
 * touch section waits for a tap, which leads to another screen. A skipped talk leaves the script
 * early.
 */
#include "tutorial/lessons/mainquest/TutorialQuestSelectScenes.h"

#include "tutorial/TutorialController.h"
#include "tutorial/lessons/mainquest/TutorialBattleResultScenes.h"
#include "tutorial/lessons/mainquest/TutorialMainQuestParts.h"
#include "tutorial/lessons/mainquest/TutorialQuestRoomScenes.h"
#include "tutorial/screens/TutorialAdvDownloadScene.h"

#include "quest/data/QuestDataKinds.h"

#include "data/Define.h"
#include "ui/BarPointedArrow.h"
#include "ui/BarPointedFinger.h"
#include "ui/BubbleNodeLayer.h"
#include "ui/Footer.h"
#include "ui/MyScene.h"
#include "ui/MyTransition.h"
#include "ui/TouchNode.h"

#include "engine/Director.h"

#include <climits>
#include <utility>

namespace {

// Shared by the quest rows and the stage map's first area; the lobby button has its own angle and
// distance.
constexpr float kFingerAngle = 245;
constexpr float kFingerDistance = 10;

// With no controller, or no next scene from it, the current screen simply stays.
void replaceWithNextStep()
{
    if (!TutorialController::hasInstance())
        return;
    if (engine::Scene* next = TutorialController::getInstance()->createNextScene())
        engine::Director::getInstance()->replaceRootScene(next);
}

} // namespace

// The last entry is where the script comes to rest, so it is either a touch section or one that
// leaves the screen; QuestEnd plays nothing. An empty list makes initLesson fail.
std::vector<int> TutorialQuestSelectScene::sectionsOf(int sectionType)
{
    switch (sectionType) {
    case 1:
        return { FadeOut, FadeScenarioComment, ScenarioTouch };
    case 2:
        return { FadeOut, QuestComment, QuestTouch };
    case 3:
        return { QuestEnd };
    case 4:
        return { FadeOut, SkipToScenario };
    case 5:
        return { FadeOut, QuestTouch };
    default:
        return {};
    }
}

MyScene* TutorialQuestSelectScene::scene(int sectionType, const Rewards& rewards)
{
    MyScene* scene = MyScene::createWithDefaultBgmQuest();
    if (!scene)
        return nullptr;
    scene->setKeyEnabled(false);
    scene->setName("TutorialQuestSelectScene");
    if (TutorialQuestSelectScene* layer = create(sectionType, rewards))
        scene->addChild(layer);
    return scene;
}

TutorialQuestSelectScene* TutorialQuestSelectScene::create(int sectionType, const Rewards& rewards)
{
    auto* layer = new TutorialQuestSelectScene();
    return engine::autoreleaseIfInitialised(layer, layer->initLesson(sectionType, rewards));
}

// The section list is looked up first, so an unknown type fails before any screen is built. The
// overlay has to be built before the script can run, because playSection uses its layer without a
// null check.
bool TutorialQuestSelectScene::initLesson(int sectionType, const Rewards& rewards)
{
    m_sections = sectionsOf(sectionType);
    if (m_sections.empty() || !engine::Layer::init())
        return false;
    const Define define = DefineUtil::getDefine();
    if (!QuestSelectScene::init(
            define.DEF_QUEST_KIND_MAIN, 1, define.DEF_QUEST_DIFFICULTY_NORMAL, rewards, Situation { 1 }))
        return false;
    // Kept for rewardAnimSceneTransition, which hands them to the lesson's reward screen.
    m_lessonRewards = rewards;
    if (!m_overlay.build(this))
        return false;
    m_index = 0;
    // Only stored here. onEnterTransitionDidFinish runs it, so no section plays while the scene is
    // still coming in.
    m_start = TutorialQuestLessonOverlay::starter(this, [this] { playSection(); });
    return true;
}

void TutorialQuestSelectScene::onEnterTransitionDidFinish()
{
    QuestSelectScene::onEnterTransitionDidFinish();
    // The function leaves the member before it is called, and the member is cleared by hand
    // because a moved-from std::function has no specified content. A later call of this hook then
    // finds nothing to start and the script does not begin again.
    std::function<void()> start = std::move(m_start);
    m_start = nullptr;
    if (start)
        start();
}

// Records each row under its quest id so the script can find it later. The map holds bare pointers
// and keeps no row alive; a second row with the same id replaces the first.
void TutorialQuestSelectScene::makeQuestView(engine::Node* menu, std::uint32_t questId) { m_questViews[questId] = menu; }

// Null when no row was recorded for the id. The lookup uses find, so asking for an unknown quest
// adds no entry.
engine::Node* TutorialQuestSelectScene::questView(std::uint32_t questId) const
{
    const auto found = m_questViews.find(questId);
    return found == m_questViews.end() ? nullptr : found->second;
}

// Runs the current section once. FadeOut and the two comment sections go on through
// nextPlaySectionLine, the touch sections wait for a row to be tapped, and QuestEnd falls to the
// default because its rewards come through rewardAnimSceneTransition.
void TutorialQuestSelectScene::playSection()
{
    switch (getCurrentSection()) {
    case FadeOut:
        m_overlay.layer->fadeOut([this] { nextPlaySectionLine(); });
        break;
    case FadeScenarioComment:
        // Skipping the talk goes straight to the story, past ScenarioTouch; hearing it out moves
        // on to that section instead.
        comment(3, kStoryQuestId, [this] {
            const Define define = DefineUtil::getDefine();
            replaceAdvDownloadScene(define.DEF_ADV_KIND_MAIN_QUEST, 1, kStoryQuestId, define.DEF_QUEST_KIND_MAIN);
        });
        break;
    case ScenarioTouch:
        touch(kStoryQuestId);
        break;
    case QuestComment:
        // The skip makes the battle room at once with the skip flag set, while a tap in QuestTouch
        // makes it with the flag clear.
        comment(4, kBattleQuestId, [this] { pushBattleRoom(true); });
        break;
    case QuestTouch:
        touch(kBattleQuestId);
        break;
    case SkipToScenario: {
        const Define define = DefineUtil::getDefine();
        replaceAdvDownloadScene(define.DEF_ADV_KIND_MAIN_QUEST, 1, kStoryQuestId, define.DEF_QUEST_KIND_MAIN);
        break;
    }
    default:
        break;
    }
}

// The index stops on the last section instead of running past it. With the three sections of type
// 2, index 2 gives 2 + 1 >= 3 and returns, so QuestTouch stays current, which onPushedSelectQuest
// depends on.
void TutorialQuestSelectScene::nextPlaySectionLine()
{
    if (m_index + 1 >= m_sections.size())
        return;
    ++m_index;
    playSection();
}

void TutorialQuestSelectScene::comment(std::uint32_t page, std::uint32_t questId, NpcMessageWindow::Callback skip)
{
    NpcMessageWindow* window = TutorialMainQuestParts::talk(
        m_overlay.layer, m_overlay.arrow, page, std::move(skip), [this] { nextPlaySectionLine(); });
    if (!window)
        return;
    // The row is looked up when message 2 comes, not when the talk opens. Only its named item is
    // lifted and pointed at here, whereas touch() lifts the whole row.
    window->setMsgFunc(2, [this, questId] {
        engine::Node* row = questView(questId);
        engine::Node* item = row ? row->getChildByName(kItemName) : nullptr;
        if (!item)
            return;
        m_overlay.layer->floatNode(item, 0);
        TutorialMainQuestParts::point(m_overlay.arrow, item, 180, 45);
    });
}

void TutorialQuestSelectScene::touch(std::uint32_t questId)
{
    engine::Node* row = questView(questId);
    if (!row)
        return;
    m_overlay.layer->floatNode(row, 0);
    TutorialMainQuestParts::point(m_overlay.finger, row->getChildByName(kItemName), kFingerAngle, kFingerDistance);
}

// Puts the tap off to the scheduler with no delay. While one is pending under the key, further
// taps are dropped, so two taps in one frame count as one. The RefPtr keeps the tapped item alive
// until the callback has used it.
void TutorialQuestSelectScene::questSelectPush(engine::Ref* item)
{
    if (isScheduled(kEventKey))
        return;
    engine::RefPtr<engine::Ref> kept(item);
    scheduleOnce([this, kept](float) { onPushedSelectQuest(kept.get()); }, 0, kEventKey);
}

void TutorialQuestSelectScene::onPushedSelectQuest(engine::Ref* item)
{
    // Which row was tapped does not matter in this section: the battle quest is made in every
    // case.
    if (getCurrentSection() == QuestTouch) {
        pushBattleRoom(false);
        return;
    }
    m_overlay.layer->endFloatNodeAll();
    // The base version is named outright; a plain call would land in the override above and
    // schedule the tap again.
    QuestSelectScene::questSelectPush(item);
}

void TutorialQuestSelectScene::pushBattleRoom(bool skip)
{
    // The talk's skip and a row tap both come here, and the flag lets only the first through. It
    // is set before the room is made.
    if (m_roomPushed)
        return;
    m_roomPushed = true;
    const Define define = DefineUtil::getDefine();
    if (MyScene* room = TutorialQuestMatchingMakeRoomScene::scene(
            define.DEF_QUEST_KIND_MAIN, kBattleQuestId, define.DEF_QUEST_DIFFICULTY_NORMAL, false, skip))
        engine::Director::getInstance()->pushScene(room);
}

void TutorialQuestSelectScene::replaceAdvDownloadScene(
    std::uint8_t advKind, std::uint32_t advId, std::uint32_t questId, std::uint8_t questKind)
{
    if (m_overlay.finger)
        m_overlay.finger->setVisible(false);
    // The lambda copies the four values and does not capture this scene, so it can build the next
    // one without relying on this one.
    MyTransition::fadeReplace([=]() -> engine::Scene* {
        return TutorialAdvDownloadScene::scene(advKind, advId, questId, questKind);
    });
}

void TutorialQuestSelectScene::rewardAnimSceneTransition()
{
    if (MyScene* reward
        = TutorialQuestClearRewardScene::scene(this, m_lessonRewards, DefineUtil::getDefine().DEF_QUEST_KIND_MAIN))
        engine::Director::getInstance()->pushScene(reward);
}

MyScene* TutorialQuestStageSelectScene::scene(int section, const RewardModel& reward, bool newStage)
{
    MyScene* scene = MyScene::createWithDefaultBgmQuest();
    if (!scene)
        return nullptr;
    scene->setKeyEnabled(false);
    scene->setName("TutorialQuestStageSelectScene");
    if (TutorialQuestStageSelectScene* layer = create(section, reward, newStage))
        scene->addChild(layer);
    return scene;
}

MyScene* TutorialQuestStageSelectScene::scene(int section, bool newStage) { return scene(section, RewardModel(), newStage); }

TutorialQuestStageSelectScene* TutorialQuestStageSelectScene::create(int section, const RewardModel& reward, bool newStage)
{
    auto* layer = new TutorialQuestStageSelectScene();
    return engine::autoreleaseIfInitialised(layer, layer->initLesson(section, reward, newStage));
}

// Opens area 1 of world 1, except for QuestEnd, which opens the last area QuestData reports. Only
// QuestEndAfterReward passes true as the last argument of the base init.
bool TutorialQuestStageSelectScene::initLesson(int section, const RewardModel& reward, bool newStage)
{
    std::uint32_t worldId = 1;
    std::uint32_t areaId = 1;
    if (section == QuestEnd) {
        const AreaModel last = QuestData::getLastAreaViewData();
        worldId = last.world_id;
        areaId = last.area_id;
    }
    if (!QuestStageSelectScene::init(worldId, areaId, newStage, reward, section == QuestEndAfterReward))
        return false;
    if (!m_overlay.build(this))
        return false;
    m_section = section;
    m_start = TutorialQuestLessonOverlay::starter(this, [this] { playSection(); });
    return true;
}

// The script waits for the end of the area change, not for the scene's entry. The start function
// is used up on the first call, so a later area change does not restart it.
void TutorialQuestStageSelectScene::callBackAreaChangeEnd()
{
    QuestStageSelectScene::callBackAreaChangeEnd();
    std::function<void()> start = std::move(m_start);
    m_start = nullptr;
    if (start)
        start();
}

// Goes down three levels, each by tag 1: map, stages, area. A missing level gives null instead of
// a crash.
engine::Node* TutorialQuestStageSelectScene::firstArea() const
{
    engine::Node* map = getChildByTag(1);
    engine::Node* stages = map ? map->getChildByTag(1) : nullptr;
    return stages ? stages->getChildByTag(1) : nullptr;
}

// Each callback sets m_section before calling this again, so the number always names the section
// being played. TagComment has no case and plays nothing.
void TutorialQuestStageSelectScene::playSection()
{
    BubbleNodeLayer* overlay = m_overlay.layer;
    switch (m_section) {
    case FadeOut:
        overlay->fadeOut([this] {
            m_section = AreaComment;
            playSection();
        });
        break;
    case AreaComment: {
        NpcMessageWindow* window = TutorialMainQuestParts::talk(
            overlay, m_overlay.arrow, 2,
            [] {
                // Type 4 of the quest list dims and goes on to the story, so skipping here skips
                // the list's talk as well.
                MyTransition::fadeReplace([]() -> engine::Scene* {
                    return TutorialQuestSelectScene::scene(4, QuestSelectScene::Rewards());
                });
            },
            [this] {
                m_section = AreaTap;
                playSection();
            });
        if (window)
            window->setMsgFunc(1, [this] {
                if (engine::Node* area = firstArea()) {
                    m_overlay.layer->floatNode(area, 0);
                    // The distance follows the picture's size: an area 120 high gives 60.
                    TutorialMainQuestParts::point(m_overlay.arrow, area, 0, area->getContentSize().height / 2);
                }
            });
        break;
    }
    case AreaTap:
        // The whole map is lifted here, not just the first area, so callBackTransitionQuest has to
        // turn away the other stages.
        if (engine::Node* map = getChildByTag(1))
            overlay->floatNode(map, 0);
        TutorialMainQuestParts::point(m_overlay.finger, firstArea(), kFingerAngle, kFingerDistance);
        break;
    // Both endings share one talk and differ only in how initLesson set up the map. A skip goes to
    // the next step without the lobby button.
    case QuestEndAfterReward:
    case QuestEnd:
        TutorialMainQuestParts::talk(
            overlay, nullptr, 8, [] { replaceWithNextStep(); },
            [this] {
                m_overlay.layer->refresh();
                m_section = LobbyTap;
                playSection();
            });
        break;
    case LobbyTap: {
        Footer* footer = getFooter();
        engine::Node* lobby = footer ? footer->getButtonNode(kLobbyButtonTag) : nullptr;
        if (!lobby)
            break;
        overlay->floatNode(lobby, 0);
        TutorialMainQuestParts::point(m_overlay.finger, lobby, 45, 20);
        if (TouchNode* touch = footer->getButtonTouchNode(kLobbyButtonTag))
            touch->setSingleTouchCallback([this](engine::Ref*) { toNextStep(); });
        break;
    }
    default:
        break;
    }
}

void TutorialQuestStageSelectScene::toNextStep()
{
    // This flag is shared with callBackTransitionQuest: whichever way out comes first shuts the
    // other, and repeated taps do nothing.
    if (m_left)
        return;
    m_left = true;
    m_overlay.layer->endFloatNodeAll();
    replaceWithNextStep();
}

void TutorialQuestStageSelectScene::callBackTransitionQuest(engine::Ref* sender)
{
    auto* stage = dynamic_cast<engine::Node*>(sender);
    // A sender that is null or no node fails the cast and is ignored, as is a stage with a tag
    // other than 1, such as 2.
    if (!stage || stage->getTag() != 1 || m_left)
        return;
    m_left = true;
    if (MyScene* list = TutorialQuestSelectScene::scene(1, QuestSelectScene::Rewards()))
        engine::Director::getInstance()->replaceRootScene(list);
}
