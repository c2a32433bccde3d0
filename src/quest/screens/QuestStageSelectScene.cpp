/*
 * Shows one area of the main quest or of the area-conquest event as a map with its stage buttons,
 * and leads on to other areas, quest lists and rewards. init and specialEventInit fill m_steps
 * with their mode's functions; shared code asks for a step by runStep, which runs it later as an
 * action of the layer. Set-up chooses the area, adds map, header and footer, and leads to the
 * transition-end step, which draws the stages. Area changes and rewards come back to that drawing.
 * m_areaChangeFlg holds off further area changes meanwhile; m_newStageFlg makes the next drawing
 * present the newest stage.
 */
#include "quest/screens/QuestStageSelectScene.h"

#include "core/SharedEvents.h"
#include "quest/data/BaseQuestData.h"
#include "quest/data/QuestDataKinds.h"
#include "quest/data/QuestEntrySceneTable.h"
#include "quest/screens/QuestButtonAnims.h"
#include "quest/screens/QuestAllAreaCompleteAnimScene.h"
#include "quest/anims/QuestAnimNodes.h"
#include "quest/data/SpecialEventQuestData.h"
#include "quest/screens/QuestSelectScene.h"
#include "quest/screens/EventListScene.h"
#include "quest/screens/WorldSelectScene.h"
#include "reward/data/RewardOperation.h"
#include "tutorial/data/UserTutorialData.h"
#include "ui/BubbleNodeLayer.h"
#include "ui/BarPointedFinger.h"
#include "ui/BarPointedArrow.h"
#include "avatar/NpcMessageWindow.h"
#include "tutorial/tours/TutorialEachUpdate.h"
#include "tutorial/tours/TutorialEachTextDownload.h"
#include "quest/screens/QuestLessonWindow.h"
#include "tutorial/data/QuestTutorialData.h"

#include "core/SoundManager.h"
#include "data/Define.h"
#include "ui/ArrowAction.h"
#include "ui/Footer.h"
#include "ui/HeaderEx.h"
#include "ui/Layout.h"
#include "ui/ListenerManager.h"
#include "ui/MyScene.h"
#include "ui/MySceneManager.h"
#include "ui/AreaObjectSprite.h"
#include "ui/MyTransition.h"
#include "ui/NewIcon.h"
#include "ui/SceneTable.h"
#include "ui/SpecialEventHeaderEx.h"
#include "ui/AnimBase.h"
#include "ui/Thum.h"
#include "ui/TouchNode.h"
#include "ui/TouchSe.h"
#include "ui/TutorialBaseScene.h"

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"

#include <algorithm>
#include <limits>

namespace {

// Area positions are stored at twice the size of the map in points; mapPosition divides them by
// this.
constexpr float kContentScale = 2.0f;
constexpr int kTopZ = 16777215;

QuestStageSelectScene::Openers& openers()
{
    // A local static is built at the first call, so setOpeners may run from start-up code before
    // or after other statics are set up. Until it runs, the functions inside are empty, which is
    // why callers test them before calling.
    static QuestStageSelectScene::Openers installed;
    return installed;
}

engine::Director* director()
{
    return engine::Director::getInstance();
}

engine::Label* gameLabel(const std::string& text, float size, const engine::Color4B& colour)
{
    engine::Label* label = engine::Label::createWithTTF(text, QuestStageSelectScene::kFont, size);
    label->setTextColor(colour);
    return label;
}

struct BalloonLook {
    const char* image;
    engine::Color4B colour;
};

BalloonLook balloonOf(std::uint8_t difficulty)
{
    // Normal and any unknown difficulty fall through to the yellow balloon, whereas dotOf answers
    // null for an unknown one and drawDifficulty leaves that dot out.
    const Define define = DefineUtil::getDefine();
    if (difficulty == define.DEF_QUEST_DIFFICULTY_HARD)
        return { "Parts/Quest/SelectBalloonRed.png", engine::Color4B(112, 42, 0, 255) };
    if (difficulty == define.DEF_QUEST_DIFFICULTY_VERY_HARD)
        return { "Parts/Quest/SelectBalloonPurple.png", engine::Color4B(57, 0, 108, 255) };
    return { "Parts/Quest/SelectBalloonYellow.png", engine::Color4B(85, 8, 0, 255) };
}

const char* dotOf(std::uint8_t difficulty)
{
    const Define define = DefineUtil::getDefine();
    if (difficulty == define.DEF_QUEST_DIFFICULTY_NORMAL)
        return "Parts/General/WhiteFrameDotYellow.png";
    if (difficulty == define.DEF_QUEST_DIFFICULTY_HARD)
        return "Parts/General/WhiteFrameDotRed.png";
    if (difficulty == define.DEF_QUEST_DIFFICULTY_VERY_HARD)
        return "Parts/General/WhiteFrameDotPurple.png";
    return nullptr;
}

void push(engine::Scene* scene)
{
    if (scene)
        director()->pushScene(scene);
}

void fadeToLobby()
{
    MyTransition::fadeReplace([] { return SceneTable::create(SceneTable::Screen::Lobby); });
}

} // namespace

// ---- QuestStageSelectLayerColor ----

QuestStageSelectLayerColor* QuestStageSelectLayerColor::create(const engine::Color4B& color, float width, float height)
{
    auto* layer = new QuestStageSelectLayerColor();
    return engine::autoreleaseIfInitialised(layer, layer->initWithColor(color, width, height));
}

bool QuestStageSelectLayerColor::onTouchBegan(engine::Touch* touch, engine::Event* event)
{
    // The base decides whether the touch is taken. Both flick points start at the same spot, so a
    // touch that hasn't moved has no direction yet.
    if (!TapLayerColor::onTouchBegan(touch, event))
        return false;
    setFlickStartPoint(touch->getLocation());
    setFlickEndPoint(touch->getLocation());
    setShortTapFlg();
    return true;
}

void QuestStageSelectLayerColor::onTouchMoved(engine::Touch* touch, engine::Event* /*event*/)
{
    setFlickEndPoint(touch->getLocation());
    // The flag is set while the finger is still down: flickCheck reads it each frame and doesn't
    // wait for the release.
    setFlickFlg();
}

void QuestStageSelectLayerColor::onTouchEnded(engine::Touch* /*touch*/, engine::Event* /*event*/)
{
    // Ending the touch clears the flick, which stops flickCheck from moving on to further areas. A
    // touch still in its pressed state becomes a release; any other state is marked stale.
    initFlickFlg();
    if (getTapFlg() == kTapPressed)
        setReleaseTapFlg();
    else
        setTapFlg(kTapReleasedStale);
}

void QuestStageSelectLayerColor::onTouchCanceled(engine::Touch* /*touch*/, engine::Event* /*event*/)
{
    initFlickFlg();
    initTapFlg();
}

// ---- QuestStageSelectScene: construction ----

MyScene* QuestStageSelectScene::scene(
    std::uint32_t worldId, std::uint32_t areaId, bool animateMap, const RewardModel& reward, bool newStage)
{
    MyScene* scene = MyScene::createWithDefaultBgmQuest();
    // A layer that fails to set up leaves a scene without a map rather than null;
    // sceneTutorialEachBattle answers null instead.
    if (QuestStageSelectScene* layer = create(worldId, areaId, animateMap, reward, newStage))
        scene->addChild(layer);
    return scene;
}

MyScene* QuestStageSelectScene::scene(std::uint32_t worldId, std::uint32_t areaId, bool animateMap)
{
    return scene(worldId, areaId, animateMap, RewardModel(), false);
}

MyScene* QuestStageSelectScene::sceneNewStage(std::uint32_t worldId, std::uint32_t areaId)
{
    return scene(worldId, areaId, false, RewardModel(), true);
}

QuestStageSelectScene* QuestStageSelectScene::create(
    std::uint32_t worldId, std::uint32_t areaId, bool animateMap, const RewardModel& reward, bool newStage)
{
    auto* layer = new QuestStageSelectScene();
    return engine::autoreleaseIfInitialised(layer, layer->init(worldId, areaId, animateMap, reward, newStage));
}

void QuestStageSelectScene::setOpeners(Openers installed)
{
    openers() = std::move(installed);
}

void QuestStageSelectScene::install()
{
    SceneTable::setBuilder(SceneTable::Screen::QuestStageSelect, [] {
        // The builder reads the last viewed area when the screen is opened, not when it is
        // installed, so it follows what areaSaveNormal wrote last.
        const AreaModel area = QuestData::getLastAreaViewData();
        return static_cast<engine::Scene*>(scene(area.world_id, area.area_id, false));
    });
    SceneTable::setBuilder(SceneTable::Screen::QuestStageSelectCoopLesson,
        [] { return static_cast<engine::Scene*>(sceneTutorialEachBattle(1, 1)); });
    QuestEntrySceneTable::setBuilder(QuestEntrySceneTable::Screen::StageSelect,
        [](const QuestEntrySceneTable::Arguments& arguments) -> engine::Scene* {
            return scene(arguments.worldId, arguments.areaId, false);
        });
    // The area-conquest event's return point keeps the event id where the
    // main quest keeps the world.
    QuestEntrySceneTable::setBuilder(QuestEntrySceneTable::Screen::StageSelectSpecialEvent,
        [](const QuestEntrySceneTable::Arguments& arguments) -> engine::Scene* {
            return sceneSpecialEvent(arguments.worldId, arguments.areaId, false);
        });
}

engine::Vec2 QuestStageSelectScene::mapPosition(const AreaModel& area, float header, bool centred)
{
    const engine::Size visible = director()->getVisibleSize();
    const engine::Vec2 origin = director()->getVisibleOrigin();
    // The map hangs by its top left corner, so raising it by world_position_y / 2 brings the
    // area's own corner under the header. Visible 400 x 568, header 60, position (200, 300) and
    // origin 0 give x = 40 - 100 = -60 when centred, -100 when not, and y = 568 - 60 + 150 = 658.
    const float centring = centred ? (visible.width - 320) * 0.5f : 0;
    return engine::Vec2(centring - area.world_position_x / kContentScale + origin.x,
        visible.height - header + area.world_position_y / kContentScale + origin.y);
}

float QuestStageSelectScene::headerHeight() const
{
    // 0 until placeHeaderAndFooter has run; a map position taken before that would be too high by
    // the header.
    return m_headerNode ? m_headerNode->getContentSize().height : 0;
}

float QuestStageSelectScene::footerHeight() const
{
    return m_footer ? m_footer->getContentSize().height : 0;
}

bool QuestStageSelectScene::init(
    std::uint32_t worldId, std::uint32_t areaId, bool animateMap, const RewardModel& reward, bool newStage)
{
    if (!engine::Layer::init())
        return false;
    m_transitionEndCallbacks.clear();
    m_newStageFlg = newStage;
    m_questKind = DefineUtil::getDefine().DEF_QUEST_KIND_MAIN;
    m_worldId = worldId;
    // The table has to be complete before the first runStep, as a step without an entry is skipped
    // in silence. kDrawStages alone looks at its sender, as a yes or no for the animation.
    m_steps = {
        { kSaveArea, [this](engine::Node*) { areaSaveNormal(); } },
        { kTransitionEnd, [this](engine::Node*) { callBackTransitionEndNormal(); } },
        { kAfterReward, [this](engine::Node*) { rewardAnimSceneTransitionAfterNormal(); } },
        { kDrawStages, [this](engine::Node* sender) { drawStageButton(sender != nullptr); } },
        { kFillDomination, [this](engine::Node*) { drawDominationFrameNormal(); } },
        { kSaveDifficulty, [this](engine::Node*) { difficultySaveNormal(); } },
        { kSaveReturnScene, [this](engine::Node*) { entrySceneSaveNormal(); } },
    };

    m_questData = QuestData::create();
    addChild(m_questData);
    m_latestAreaId = m_questData->getLatestAreaData(0).area_id;
    m_difficulty = QuestData::getLastSelectDifficulty();
    selectArea(m_questData->getAreaData(areaId), m_questData->getAreaListRefineWorld(worldId));
    addMap(m_questData->getWorldData(worldId).map_id);

    m_header = HeaderEx::create(kTitle, [this] { callbackReturnNormal(); });
    placeHeaderAndFooter(m_header);

    // Three ways lead to the first drawing: the zoom ends in the transition-end step, a reward is
    // shown first over stages drawn at once and without animation, and otherwise the step is asked
    // for directly. The header must be placed before this, as the map position needs its height.
    if (animateMap) {
        mapAnimation();
    } else {
        m_map->setPosition(mapPosition(getCurrentArea(), headerHeight(), true));
        if (reward.reward_num != 0) {
            m_reward = reward;
            drawStageButton(false);
            scheduleOnce([this](float) { rewardAnimSceneTransition(); }, 0.1f, "reward_Animation");
        } else {
            callBackTransitionEnd();
        }
    }
    // Asked for on all three ways, so the area is remembered even while the zoom or a reward is
    // still to come.
    runStep(kSaveArea);
    return true;
}

void QuestStageSelectScene::selectArea(const AreaModel& given, std::vector<AreaModel> areas)
{
    m_areas = std::move(areas);
    // Keeps the list from being empty, so m_currentArea is a valid index from here on. With areas
    // 4, 5, 6 a given 5 selects index 1, and a given 9 falls back to 0.
    if (m_areas.empty())
        m_areas.push_back(given);
    const auto found = std::find_if(
        m_areas.begin(), m_areas.end(), [&given](const AreaModel& area) { return area.area_id == given.area_id; });
    m_currentArea = found == m_areas.end() ? 0 : static_cast<std::size_t>(found - m_areas.begin());
}

void QuestStageSelectScene::addMap(std::uint32_t mapId)
{
    m_map = BaseQuestData::getWorldImg(mapId);
    // An empty node takes the place of a missing picture, so moving and scaling the map needs no
    // null test.
    if (!m_map)
        m_map = engine::Node::create();
    m_map->setName(kMapNode);
    m_map->setAnchorPoint(engine::Vec2::ANCHOR_TOP_LEFT);
    // This is the start of the zoom: mapAnimation moves on from here, while set-up without it sets
    // the position anew.
    m_map->setPositionY(director()->getVisibleSize().height);
    addChild(m_map, 0);
}

void QuestStageSelectScene::placeHeaderAndFooter(engine::Node* header)
{
    const engine::Size visible = director()->getVisibleSize();
    const engine::Vec2 origin = director()->getVisibleOrigin();
    // headerHeight and footerHeight measure these two nodes, and the reward blocker takes its
    // depth from the footer, so both have to be there before stages, buttons or rewards are built.
    m_headerNode = header;
    header->setPosition(origin.x + visible.width * 0.5f, origin.y + visible.height - header->getContentSize().height * 0.5f);
    addChild(header, HeaderEx::kLocalZ);
    m_footer = TutorialBaseScene::createTutorialBranchFooter();
    m_footer->setPosition(origin.x + visible.width * 0.5f, origin.y + m_footer->getContentSize().height * 0.5f);
    addChild(m_footer, HeaderEx::kLocalZ);
}

void QuestStageSelectScene::runStep(Step step, engine::Ref* sender)
{
    const auto found = m_steps.find(step);
    if (found == m_steps.end())
        return;
    // The function is copied into the action because it runs after this call has returned. Of the
    // sender only its presence is kept, no pointer: the step gets the layer itself or null.
    // runStep(kDrawStages, this) thus draws with animation.
    const std::function<void(engine::Node*)> call = found->second;
    const bool animate = sender != nullptr;
    runAction(engine::CallFuncN::create([call, animate](engine::Node* node) { call(animate ? node : nullptr); }));
}

void QuestStageSelectScene::onEnterTransitionDidFinish()
{
    engine::Layer::onEnterTransitionDidFinish();
    // The list is moved out before it runs, so a callback that adds another doesn't disturb the
    // loop, and none runs twice; an added one waits for the next finished transition. The clear
    // gives the moved-from list a definite state.
    const Callbacks callbacks = std::move(m_transitionEndCallbacks);
    m_transitionEndCallbacks.clear();
    for (const auto& callback : callbacks) {
        if (callback)
            callback();
    }
}

// ---- The map ----

void QuestStageSelectScene::mapAnimation()
{
    const engine::Size visible = director()->getVisibleSize();
    const engine::Size picture = m_map->getContentSize();
    const bool byHeight = picture.height < picture.width;
    const float visibleSide = byHeight ? visible.height : visible.width;
    const float pictureSide = byHeight ? picture.height : picture.width;
    // Starts small when the picture's shorter side still exceeds the screen at 0.6, else large. On
    // 320 x 568 a picture of 1200 x 1000 gives 600 > 568, so 0.6; one of 1000 x 800 gives 480, so
    // 5.0.
    m_map->setScale(0.6f * pictureSide > visibleSide ? 0.6f : 5.0f);
    const engine::Vec2 target = mapPosition(getCurrentArea(), headerHeight(), true);
    // Zoom and move run side by side for 0.3 seconds after a wait of 0.3. The stages come with the
    // step at the end, so none are drawn on the map while it moves.
    m_map->runAction(engine::Sequence::create(engine::DelayTime::create(0.3f),
        engine::Spawn::create(engine::ScaleTo::create(0.3f, 1.0f), engine::MoveTo::create(0.3f, target)),
        engine::CallFunc::create([this] { runStep(kTransitionEnd); })));
}

void QuestStageSelectScene::moveMapTo(const engine::Vec2& position, float seconds, const std::function<void()>& after)
{
    m_map->runAction(
        engine::Sequence::create(engine::MoveTo::create(seconds, position), engine::CallFunc::create(after)));
}

void QuestStageSelectScene::callBackTransitionEnd()
{
    runStep(kTransitionEnd);
}

void QuestStageSelectScene::callBackTransitionEndNormal()
{
    // This step also runs after a reward, when stages and buttons are already there; they are
    // cleared so that nothing stands twice.
    uiDelete();
    // Drawing waits a thirtieth of a second after the clearing. It then goes through runStep with
    // a sender, so the stages drop in.
    runAction(engine::Sequence::create(engine::DelayTime::create(1.0f / 30),
        engine::CallFunc::create([this] { runStep(kDrawStages, this); })));
    createArrowMenu();
    createEventButton();
    prepareCooperationTutorial();
    // A tutorial still in progress takes the player to the lobby, and the flick watch isn't
    // started for a map about to leave.
    if (UserTutorialData::getTutorialKind() != UserTutorialData::kKindNone) {
        fadeToLobby();
        return;
    }
    schedule([this](float dt) { flickCheck(dt); }, "flick_check");
}

void QuestStageSelectScene::uiDelete()
{
    // Covers the tags of both modes. The arrows and the flick layer aren't in the list: a finger
    // resting on the flick layer keeps its touch while the stages change, which lets flickCheck go
    // on to the next area.
    for (int tag : { kTagStageLayer, kTagDifficulty, kTagCooperation, kTagChapter, kTagDomination, kTagSpecialStages,
             kTagEventButton })
        removeChildByTag(tag, true);
}

// ---- Stages ----

bool QuestStageSelectScene::drawStageButton(bool animate)
{
    const engine::Size visible = director()->getVisibleSize();
    const engine::Vec2 origin = director()->getVisibleOrigin();
    removeChildByTag(kTagStageLayer, true);
    engine::Layer* layer = engine::Layer::create();
    layer->setContentSize(visible);
    layer->setTag(kTagStageLayer);
    addChild(layer, 2);

    const AreaModel& area = getCurrentArea();
    std::vector<StageModel> stages = m_questData->getStageListRefineArea(area.area_id);
    // The row table ends at six; an area of the main quest holds no more.
    if (stages.size() > std::size(kRowHeights))
        stages.resize(std::size(kRowHeights));
    const BalloonLook look = balloonOf(m_difficulty);
    // The newest stage is the last one of the latest area; 0 means that the shown area has none.
    const std::uint32_t newestId = area.area_id == m_latestAreaId && !stages.empty() ? stages.back().stage_id : 0;
    float newDelay = 0.5f;

    engine::Menu* menu = engine::Menu::create();
    // Stage positions are relative to this point, the middle of the screen 120 points up, with
    // even entries 70 to the left and odd ones 70 to the right.
    menu->setPosition(origin.x + visible.width * 0.5f, origin.y + 120);
    layer->addChild(menu);
    for (std::size_t i = 0; i < stages.size(); ++i) {
        const StageModel& stage = stages[i];
        engine::MenuItemSprite* item = Layout::createMenuItemSpriteScale(
            Layout::createSpriteOrEmpty(look.image),
            [this](engine::Ref* sender) { callBackTransitionQuest(sender); }, TouchSe::Select);
        const float x = i % 2 == 0 ? -70.0f : 70.0f;
        const float row = kRowHeights[i];
        // The start is 50 points above the row. The drop-in below moves by -30, -18 and -2, which
        // adds up to exactly this, so a change to one needs a change to the other.
        item->setPosition(x, row + 50);
        item->setTag(static_cast<int>(stage.stage_id));
        item->setName("stage_" + std::to_string(stage.stage_id));
        menu->addChild(item);
        const bool newest = stage.stage_id == newestId;
        if (!animate) {
            item->setPositionY(row);
        } else if (m_newStageFlg) {
            // When a new stage is presented, the known ones stand on their rows at once and just
            // the newest grows in.
            item->setPositionY(row);
            if (newest) {
                m_newStageFlg = false;
                m_areaChangeFlg = true;
                item->setScale(0.001f);
                item->runAction(engine::Sequence::create(engine::DelayTime::create(1.0f),
                    engine::ScaleTo::create(0.15f, 2.0f), engine::ScaleTo::create(0.2f, 1.0f),
                    engine::CallFunc::create([this] { callBackAreaChangeEnd(); })));
                // The growing takes 1.0 + 0.15 + 0.2 = 1.35 seconds and then releases the area
                // lock. The badge is skipped while the lock is held, so it has to come after that,
                // at 1.4.
                newDelay = 1.4f;
            }
        } else {
            // Stages start 0.05 seconds apart. The first lands after 0.1 + 0.14 + 0.2 = 0.44
            // seconds and releases the area lock, which is before the badge is due at 0.5; a sixth
            // lands at 0.69.
            const float delay = 0.05f * static_cast<float>(i);
            item->setOpacity(0);
            item->runAction(engine::Sequence::create(engine::DelayTime::create(delay), engine::Show::create(),
                engine::FadeIn::create(0.8f)));
            item->runAction(engine::Sequence::create(engine::DelayTime::create(delay),
                engine::MoveBy::create(0.1f, engine::Vec2(0, -30)), engine::MoveBy::create(0.14f, engine::Vec2(0, -18)),
                engine::MoveBy::create(0.2f, engine::Vec2(0, -2)),
                engine::CallFunc::create([this] { callBackAreaChangeEnd(); })));
        }
        const std::uint8_t clearState = m_questData->getStageDominationFlg(stage.stage_id, m_difficulty);
        // The menu item has separate pictures for normal and pressed, so both get the marks;
        // otherwise name and icons would vanish under the finger.
        for (engine::Node* image : { item->getNormalImage(), item->getSelectedImage() }) {
            if (image)
                decorateStage(image, stage, clearState, newest, look.colour, animate, newDelay);
        }
        if (m_questData->getRareBossFlg(stage.stage_id)) {
            engine::Sprite* boss = Layout::createSpriteOrEmpty("Parts/Quest/StageRareBoss.png");
            // The boss stands on the layer, not on the item, so it neither falls nor fades with
            // it. The 120 makes up for the menu's own height on the screen.
            boss->setPosition(visible.width * 0.5f + x, row + 120 - boss->getContentSize().height + 5);
            layer->addChild(boss);
        }
    }
    drawDifficulty();
    drawCooperationIcon();
    drawWorldChangeIcon();
    drawDominationFrame();
    createEventButton();
    return true;
}

void QuestStageSelectScene::decorateStage(engine::Node* image, const StageModel& stage, std::uint8_t clearState,
    bool newest, const engine::Color4B& colour, bool animate, float newDelay)
{
    image->setCascadeOpacityEnabled(true);
    addStageMarks(image, stage, clearState, colour, animate ? 255 : 0);
    // The badge marks a newest stage that is neither cleared nor complete. The wait runs as an
    // action of the layer, so callBackDifficultyChange can cancel it, and the RefPtr keeps the
    // picture valid if a redraw drops its stage in the meantime.
    if (clearState != 1 && clearState != 2 && newest) {
        engine::RefPtr<engine::Node> target(image);
        runAction(engine::Sequence::create(engine::DelayTime::create(newDelay), engine::CallFunc::create([this, target] {
            // A flick to another area before the delay ran out skips the badge.
            if (m_areaChangeFlg || !target->getParent())
                return;
            NewIcon* badge = NewIcon::create(1.1f, NewIcon::OpenAndLoop);
            if (!badge)
                return;
            const engine::Size size = target->getContentSize();
            // The badge ends flush with the balloon's right edge and is centred on its top edge:
            // 120 wide with a badge of 40 gives x = 100.
            badge->setPosition(size.width - badge->getContentSize().width * 0.5f, size.height);
            target->addChild(badge);
        })));
    }
}

void QuestStageSelectScene::addStageMarks(engine::Node* image, const StageModel& stage, std::uint8_t clearState,
    const engine::Color4B& colour, std::uint8_t opacity)
{
    const engine::Size balloon = image->getContentSize();
    engine::Label* name = gameLabel(stage.name, 11, colour);
    name->setPosition(balloon.width * 0.5f, 5 + balloon.height * 0.5f);
    name->setOpacity(opacity);
    image->addChild(name);
    // State 2 shows the complete icon and 1 the clear icon with a question mark after it; other
    // states show neither.
    if (clearState == 1 || clearState == 2) {
        engine::Sprite* icon = Layout::createSpriteOrEmpty(
            clearState == 2 ? "Parts/Quest/QuestCompleteIcon.png" : "Parts/Quest/QuestClearIcon.png");
        const engine::Size size = icon->getContentSize();
        icon->setPosition(balloon.width - size.width * 0.5f, balloon.height - size.height * 0.5f + 5);
        icon->setOpacity(opacity);
        image->addChild(icon);
        if (clearState == 1) {
            engine::Sprite* question = Layout::createSpriteOrEmpty("Parts/Quest/QuestQuestionIcon.png");
            // Makes room for the question mark inside the balloon. With a balloon 120 wide, an
            // icon of 30 and a mark of 10, the icon's centre goes from 105 to 95, and the mark
            // runs from 107.5 to 117.5, overlapping the icon by 2.5.
            icon->setPositionX(icon->getPositionX() - question->getContentSize().width);
            question->setAnchorPoint(engine::Vec2(0, 0.5f));
            question->setPosition(icon->getPositionX() + size.width * 0.5f - 2.5f, icon->getPositionY());
            question->setOpacity(opacity);
            image->addChild(question);
        }
    }
    engine::Label* number = gameLabel("No." + std::to_string(stage.stage_id), 11.9f, engine::Color4B(0, 242, 255, 255));
    number->enableOutline(engine::Color4B::BLACK, 1);
    number->setAnchorPoint(engine::Vec2(0, 0.5f));
    number->setPosition(-2, balloon.height - 7.5f);
    number->setOpacity(opacity);
    image->addChild(number);
}

void QuestStageSelectScene::callBackAreaChangeEnd()
{
    m_areaChangeFlg = false;
}

void QuestStageSelectScene::callBackTransitionQuest(engine::Ref* sender)
{
    auto* node = dynamic_cast<engine::Node*>(sender);
    if (!node)
        return;
    const auto stageId = static_cast<std::uint32_t>(node->getTag());
    // Difficulty and kind are copied before the scene stack changes, as the layer may be released
    // by it and its members must not be read after that.
    const std::uint8_t difficulty = m_difficulty;
    const std::uint8_t kind = m_questKind;
    // Scenes above the root go first, so that replaceScene swaps the root itself and no old map
    // stays beneath the quest list.
    director()->popToRootScene();
    director()->replaceScene(QuestSelectScene::scene(kind, stageId, difficulty, QuestSelectScene::Situation { 1 }));
}

// ---- Difficulty ----

void QuestStageSelectScene::drawDifficulty()
{
    const Define define = DefineUtil::getDefine();
    const engine::Size size(100, 30);
    engine::Scale9Sprite* button = nullptr;
    std::string text = "NORMAL";
    engine::Color4B outline(112, 42, 0, 255);
    if (m_difficulty == define.DEF_QUEST_DIFFICULTY_HARD) {
        button = Layout::makeRedBtn(size);
        text = "HARD";
    } else if (m_difficulty == define.DEF_QUEST_DIFFICULTY_VERY_HARD) {
        button = Layout::makePurpleBtn(size);
        text = "VERY HARD";
        outline = engine::Color4B(102, 28, 168, 255);
    } else {
        button = Layout::makeYellowBtn(size);
    }
    engine::Label* label = gameLabel(text, 12, engine::Color4B::WHITE);
    label->enableOutline(outline, 1);
    label->setPosition(size.width * 0.5f, size.height * 0.5f - 6);
    button->addChild(label);

    // The dots stand in a row from the button's left end along its top: three dots of 12 are
    // centred at 6, 18 and 30. Those not selected get a shade on top.
    float x = 0;
    for (int id = define.DEF_QUEST_DIFFICULTY_MIN; id <= define.DEF_QUEST_DIFFICULTY_MAX; ++id) {
        const char* image = dotOf(static_cast<std::uint8_t>(id));
        if (!image)
            continue;
        engine::Sprite* dot = Layout::createSpriteOrEmpty(image);
        const engine::Size dotSize = dot->getContentSize();
        dot->setPosition(x + dotSize.width * 0.5f, size.height + dotSize.height * 0.5f);
        button->addChild(dot);
        if (id != m_difficulty) {
            engine::Sprite* shade = Layout::createSpriteOrEmpty("Parts/General/WhiteFrameDotShade.png");
            shade->setPosition(dot->getPosition());
            button->addChild(shade);
        }
        x += dotSize.width;
    }
    engine::MenuItemSprite* item = Layout::createMenuItemSpriteRenderScale(
        button, [this](engine::Ref*) { callBackDifficultyChange(); }, true, 1.2f, TouchSe::Select);
    item->setPosition(5 + size.width * 0.5f, 5 + size.height * 0.5f + footerHeight());
    item->setName("quest_difficulty");
    engine::Menu* menu = engine::Menu::createWithItem(item);
    menu->setPosition(engine::Vec2::ZERO);
    menu->setTag(kTagDifficulty);
    addChild(menu, 2);
}

void QuestStageSelectScene::callBackDifficultyChange()
{
    const Define define = DefineUtil::getDefine();
    // Drops the steps and badges still waiting for the old difficulty. It has to come before the
    // runStep calls below, whose actions it would stop as well.
    stopAllActions();
    // Past the highest the choice wraps to the lowest: with a range of 1 to 3, 3 is followed by 1.
    m_difficulty = m_difficulty >= define.DEF_QUEST_DIFFICULTY_MAX ? define.DEF_QUEST_DIFFICULTY_MIN
                                                                   : static_cast<std::uint8_t>(m_difficulty + 1);
    uiDelete();
    runStep(kDrawStages, this);
    runStep(kSaveDifficulty);
    createEventButton();
}

// ---- Domination frame ----

void QuestStageSelectScene::drawDominationFrame()
{
    const engine::Size visible = director()->getVisibleSize();
    removeChildByTag(kTagDomination, true);
    engine::Scale9Sprite* frame = Layout::makeSquareFrame(engine::Size(130, 70));
    const engine::Size size = frame->getContentSize();
    frame->setTag(kTagDomination);
    frame->setPosition(5 + size.width * 0.5f, visible.height - headerHeight() - size.height * 0.5f - 5);
    addChild(frame, 2);
    engine::Scale9Sprite* strip = Layout::makeDarkBrownBase(engine::Size(size.width - 15, 20));
    strip->setTag(1);
    strip->setPosition(size.width * 0.5f, size.height - 10 - 7.5f);
    frame->addChild(strip);
    engine::Scale9Sprite* plate = Layout::makeDarkBrownBase(engine::Size(75, 35));
    plate->setPosition(8 + 37.5f, 6 + 17.5f);
    frame->addChild(plate);
    engine::Sprite* rewardIcon = Layout::createSpriteOrEmpty("Parts/Quest/RewardIcon.png");
    rewardIcon->setPosition(75 - rewardIcon->getContentSize().width * 0.5f - 3, 17.5f);
    plate->addChild(rewardIcon);
    engine::Sprite* treasure = Layout::createSpriteOrEmpty("Parts/Battle/TreasureIconHighRarity.png");
    treasure->setPosition(treasure->getContentSize().width * 0.5f, 17.5f);
    plate->addChild(treasure);
    // The frame is the same in both modes; whether the area is dominated is asked by the mode's
    // own step, because the event looks it up without a difficulty.
    runStep(kFillDomination);
}

void QuestStageSelectScene::drawDominationFrameNormal()
{
    fillDomination(m_questData->getAreaDominationFlg(getCurrentArea().area_id, m_difficulty) != 0);
}

void QuestStageSelectScene::fillDomination(bool dominated)
{
    // The step runs later than the drawing, and uiDelete may have removed the frame by then.
    engine::Node* frame = getChildByTag(kTagDomination);
    if (!frame)
        return;
    const AreaModel& area = getCurrentArea();
    const engine::Size size = frame->getContentSize();
    if (engine::Node* strip = frame->getChildByTag(1)) {
        engine::Label* name = gameLabel(area.name, 9, engine::Color4B::WHITE);
        name->setPosition(strip->getContentSize().width * 0.5f, strip->getContentSize().height * 0.5f - 4.5f);
        strip->addChild(name);
    }
    // Without a thumbnail for the bonus the frame gets just the area's name.
    engine::Node* thumb = RewardOperation::getRewardThum(area.domination_bonus, true, false);
    if (!thumb)
        return;
    const engine::Size thumbSize = thumb->getContentSize();
    // The thumbnail is shown at half size, hence the quarter width. One of 80 x 80 in a frame 130
    // wide is centred at (100, 29) and ends 10 points inside the right edge, on a base of 45 x 45
    // that leaves 2.5 around it.
    const engine::Vec2 at(size.width - thumbSize.width * 0.25f - 10, 5 + thumbSize.height * 0.3f);
    const engine::Size baseSize(5 + thumbSize.width * 0.5f, 5 + thumbSize.height * 0.5f);
    engine::Scale9Sprite* base = Layout::makeDarkBrownBase(baseSize);
    base->setPosition(at);
    frame->addChild(base);
    thumb->setScale(0.5f);
    thumb->setPosition(at);
    frame->addChild(thumb);
    if (dominated) {
        engine::Scale9Sprite* cover = Layout::makeBlackBase(baseSize);
        cover->setPosition(at);
        frame->addChild(cover);
        engine::Sprite* settled = Layout::createSpriteOrEmpty("Parts/Quest/FirstClearSettledIcon.png");
        settled->setScale(0.4f);
        settled->setPosition(at);
        frame->addChild(settled);
    }
}

// ---- Buttons ----

void QuestStageSelectScene::drawCooperationIcon()
{
    const engine::Size visible = director()->getVisibleSize();
    CooperationButtonAnim* button = CooperationButtonAnim::create();
    if (!button)
        return;
    const engine::Size size = button->getContentSize();
    button->setPosition(visible.width - size.width * 0.5f - 5, 5 + size.height * 0.5f + footerHeight());
    button->setTag(kTagCooperation);
    button->setName("quest_cooperation");
    button->playAnim();
    addChild(button, 2);
    if (!UserTutorialData::getEachFlgFromFile(DefineUtil::getDefine().DEF_TUTORIAL_EACH_COOP_BATTLE)) {
        engine::Sprite* caution = Layout::createSpriteOrEmpty("Parts/General/IconCaution.png");
        caution->setPosition(size.width * 0.8f, size.height * 0.8f);
        caution->setTag(kTagCaution);
        button->addChild(caution, 1);
    }
    // The listeners hold the plain button pointer, so they are made a child of the button and go
    // when it goes.
    ListenerManager* listeners = ListenerManager::create();
    button->addChild(listeners);
    listeners->setListener(SharedEvents::kQuestRoomInviteEvent.name(), [button](engine::EventCustom*) {
        if (button->getChildByTag(kTagInviteBalloon))
            return;
        QuestBalloonInviteAnim* balloon = QuestBalloonInviteAnim::create();
        if (!balloon)
            return;
        const engine::Size own = button->getContentSize();
        balloon->setPosition(balloon->getContentSize().width * 0.5f + own.width * 0.25f,
            balloon->getContentSize().height * 0.5f + own.height);
        balloon->setTag(kTagInviteBalloon);
        button->addChild(balloon, std::numeric_limits<int>::max());
    });
    listeners->setListener(SharedEvents::kQuestRoomInviteDeleteEvent.name(),
        [button](engine::EventCustom*) { button->removeChildByTag(kTagInviteBalloon, true); });
    TouchNode::addTouchNode(button,
        [this](engine::Ref*) {
            const Openers& open = openers();
            // A waiting invitation comes before the ordinary entry: its scene opens, the deletion
            // event then takes the balloon away, and no return point is saved.
            if (open.hasRoomInvite && open.hasRoomInvite()) {
                push(open.roomInviteScene ? open.roomInviteScene() : nullptr);
                runAction(engine::CallFunc::create([] { SharedEvents::postRoomInviteDeleted(); }));
                return;
            }
            // The step saves world or event, and area, as the return point in the form the mode
            // needs.
            runStep(kSaveReturnScene);
            if (open.questEntry)
                open.questEntry(this, m_questKind);
        },
        nullptr, nullptr, nullptr, nullptr, nullptr, TouchSe::Select);
}

void QuestStageSelectScene::drawWorldChangeIcon()
{
    if (m_questData->getWorldList("", "", "").size() < 2)
        return;
    const engine::Size visible = director()->getVisibleSize();
    engine::MenuItemSprite* item = Layout::createMenuItemSpriteScale(
        "Parts/Quest/ButtonChapter.png", [](engine::Ref*) { push(WorldSelectScene::scene(false)); }, true, 1.2f,
        TouchSe::Select);
    const engine::Size size = item->getContentSize();
    // One and a half widths in: beside a cooperation button of the same width, 60 on a 320 screen,
    // the centre is at 220 and 5 points remain between the two.
    item->setPosition(visible.width - size.width * 1.5f - 10, 5 + size.height * 0.5f + footerHeight());
    item->setName("quest_chapter");
    engine::Menu* menu = engine::Menu::createWithItem(item);
    menu->setPosition(engine::Vec2::ZERO);
    menu->setTag(kTagChapter);
    addChild(menu, 2);
}

void QuestStageSelectScene::createEventButton()
{
    const engine::Size visible = director()->getVisibleSize();
    const engine::Vec2 origin = director()->getVisibleOrigin();
    removeChildByTag(kTagEventButton, true);
    EventButtonAnim* button = EventButtonAnim::create();
    if (!button)
        return;
    const engine::Size size = button->getContentSize();
    button->setPosition(visible.width - size.width * 0.5f - 5 + origin.x,
        visible.height - headerHeight() - size.height * 0.5f - 12 + origin.y);
    button->playAnimDelay(1.5f);
    button->setTag(kTagEventButton);
    addChild(button, 0);
    TouchNode* touch = TouchNode::addTouchNode(button, [](engine::Ref*) { push(EventListScene::scene(true)); },
        nullptr, nullptr, nullptr, nullptr, nullptr, TouchSe::Select);
    // Keeps a tap on the button from also reaching the flick layer, which covers the whole map at
    // the same depth.
    if (touch)
        touch->setSwallowTouch(true);
}

// ---- Areas ----

void QuestStageSelectScene::createArrowMenu()
{
    const engine::Size visible = director()->getVisibleSize();
    const engine::Vec2 origin = director()->getVisibleOrigin();
    // With a single area no arrows are made, and m_arrowsFlg isn't set, which keeps flickCheck
    // idle as well.
    if (m_areas.size() >= 2) {
        for (const int tag : { static_cast<int>(kTagRightArrow), static_cast<int>(kTagLeftArrow) }) {
            removeChildByTag(tag, true);
            const bool right = tag == kTagRightArrow;
            // The tag serves as the direction too: areaChange steps back for 0 and below and
            // forward above 0.
            ArrowAction* arrow = ArrowAction::createRegularSize(right ? ArrowAction::Right : ArrowAction::Left,
                [this, tag](engine::Ref*) { areaChange(tag); }, "Parts/General/FlickIcon.png");
            if (!arrow)
                continue;
            // areaChange plays the flick sound itself for arrows and flicks alike; without this an
            // arrow would sound twice.
            if (arrow->getTouchNode())
                arrow->getTouchNode()->setTouchSe(TouchSe::None);
            const float width = arrow->getContentSize().width;
            arrow->setPosition(right ? visible.width - width * 0.5f - 5 + origin.x : 5 + width * 0.5f + origin.x,
                visible.height * 0.5f + origin.y);
            arrow->setTag(tag);
            addChild(arrow, 2);
        }
        m_arrowsFlg = true;
    }
    removeChildByTag(kTagFlickLayer, true);
    // A transparent layer the size of the screen catches the flicks. It lies at 0, under the
    // arrows at 2, and is replaced when the menu is built again.
    QuestStageSelectLayerColor* flick
        = QuestStageSelectLayerColor::create(engine::Color4B(0, 0, 0, 0), getContentSize().width, getContentSize().height);
    flick->setTag(kTagFlickLayer);
    addChild(flick, 0);
}

void QuestStageSelectScene::flickCheck(float /*dt*/)
{
    // A flick to the left leads to the right neighbour, as if the map were pulled along with the
    // finger. areaChange ignores the call while its lock is held, so checking each frame doesn't
    // skip areas.
    if (!m_arrowsFlg)
        return;
    auto* flick = dynamic_cast<QuestStageSelectLayerColor*>(getChildByTag(kTagFlickLayer));
    if (!flick)
        return;
    // The flags stay while the finger stays: the next area follows each time
    // the drop-in before it has ended.
    if (flick->getFlickFlg() == TapLayerColor::kFlickLeft)
        areaChange(kTagRightArrow);
    else if (flick->getFlickFlg() == TapLayerColor::kFlickRight)
        areaChange(kTagLeftArrow);
}

void QuestStageSelectScene::callBackAreaChange(engine::Ref* sender)
{
    if (auto* node = dynamic_cast<engine::Node*>(sender))
        areaChange(static_cast<std::int8_t>(node->getTag()));
}

void QuestStageSelectScene::areaChange(int direction)
{
    // While the lock is held a request is dropped, not queued. The second test keeps the modulo
    // below from dividing by zero.
    if (m_areaChangeFlg || m_areas.empty())
        return;
    TouchSePlayer::playSe(TouchSePlayer::getTouchSePath(TouchSe::Flick));
    const std::size_t count = m_areas.size();
    // The count is added before the 1 is taken off because the index is unsigned. With 3 areas,
    // back from 0 gives (0 + 3 - 1) % 3 = 2, and forward from 2 gives 0.
    m_currentArea = direction <= 0 ? (m_currentArea + count - 1) % count : (m_currentArea + 1) % count;
    m_map->stopAllActions();
    // The new stages are drawn once the map has arrived. The move of 0.5 seconds, the short wait
    // and the first landing add up to the time the lock lasts in the main quest, about a second.
    m_map->runAction(engine::Sequence::create(
        engine::MoveTo::create(0.5f, mapPosition(getCurrentArea(), headerHeight(), true)),
        engine::DelayTime::create(1.0f / 30), engine::CallFunc::create([this] { runStep(kDrawStages, this); })));
    m_areaChangeFlg = true;
    // Stages and buttons of the old area go at once, while m_currentArea already names the new
    // one, so the save below writes the new area.
    uiDelete();
    runStep(kSaveArea);
}

// ---- Rewards ----

void QuestStageSelectScene::rewardAnimSceneTransition()
{
    const engine::Size visible = director()->getVisibleSize();
    // An invisible layer above the footer swallows touches, so that the buttons can't be tapped
    // between now and the end of the reward. Its empty callback and missing sound make a tap go
    // unnoticed.
    m_rewardBlocker = engine::LayerColor::create(engine::Color4B(0, 0, 0, 0), visible.width, visible.height);
    addChild(m_rewardBlocker, m_footer->getLocalZOrder() + 1);
    if (TouchNode* touch = TouchNode::addTouchNode(
            m_rewardBlocker, [](engine::Ref*) { }, nullptr, nullptr, nullptr, nullptr, nullptr, TouchSe::None))
        touch->setSwallowTouch(true);
    if (openers().rewardScene)
        push(openers().rewardScene(4, m_reward));
    // The schedules pause while the reward scene is on top, so this runs
    // once it has closed.
    scheduleOnce([this](float) { rewardAnimSceneTransitionAfter(); }, 0.1f, "reward_animation_after");
}

void QuestStageSelectScene::rewardAnimSceneTransitionAfter()
{
    if (m_rewardBlocker) {
        m_rewardBlocker->removeFromParent();
        m_rewardBlocker = nullptr;
    }
    runStep(kAfterReward);
}

void QuestStageSelectScene::rewardAnimSceneTransitionAfterNormal()
{
    const AreaModel latest = m_questData->getLatestAreaData(0);
    const std::map<std::uint8_t, std::uint8_t> cleared = m_questData->getIsAreaCleared(getCurrentArea().area_id);
    const auto count = std::count_if(cleared.begin(), cleared.end(), [](const auto& entry) { return entry.second != 0; });
    // With two or more entries cleared the map goes back to its ordinary drawing and doesn't move
    // on to another area.
    if (count >= 2) {
        callBackTransitionEnd();
        return;
    }
    // The latest area lies in another world, so this map can't travel there; it fades to black and
    // the world selection takes over.
    if (latest.world_id != m_worldId) {
        const engine::Size visible = director()->getVisibleSize();
        engine::LayerColor* black = engine::LayerColor::create(engine::Color4B(0, 0, 0, 255), visible.width, visible.height);
        black->setOpacity(0);
        black->setGlobalZOrder(kTopZ);
        addChild(black, kTopZ);
        black->runAction(engine::Sequence::create(engine::FadeIn::create(0.3f), engine::RemoveSelf::create(),
            engine::CallFunc::create([] { push(WorldSelectScene::scene(true)); })));
        return;
    }
    // The latest area is still the one shown, so there is nowhere to go: the ending is shown if
    // one is installed, and the stages are drawn after it.
    if (latest.area_id == getCurrentArea().area_id) {
        if (openers().mainQuestEndScene)
            push(openers().mainQuestEndScene());
        scheduleOnce([this](float) { callBackTransitionEnd(); }, 0.1f, "transition_end");
        return;
    }
    removeChildByTag(kTagStageLayer, true);
    // The search runs forward from the shown area and leaves the index as it is when the latest
    // isn't found.
    for (std::size_t i = m_currentArea; i < m_areas.size(); ++i) {
        if (m_areas[i].area_id == latest.area_id) {
            m_currentArea = i;
            break;
        }
    }
    uiDelete();
    moveMapTo(mapPosition(getCurrentArea(), headerHeight(), true), 0.5f, [this] { callBackTransitionEnd(); });
    // The lock covers the map's move, and m_newStageFlg makes the drawing at its end present the
    // newest stage by itself. The save comes last, when the index names the new area.
    m_areaChangeFlg = true;
    m_newStageFlg = true;
    runStep(kSaveArea);
}

// ---- Saves and returns ----

void QuestStageSelectScene::leaveForTutorialIfWaiting()
{
    if (UserTutorialData::getTutorialKind() != UserTutorialData::kKindNone)
        fadeToLobby();
}

void QuestStageSelectScene::areaSaveNormal()
{
    // This is what the stage map's SceneTable builder and the end of a skipped lesson read to open
    // the same area again.
    QuestData::writeLastAreaView(m_worldId, getCurrentArea().area_id);
    leaveForTutorialIfWaiting();
}

void QuestStageSelectScene::difficultySaveNormal()
{
    QuestData::lastSelectDifficulty(m_difficulty);
}

void QuestStageSelectScene::entrySceneSaveNormal()
{
    BaseQuestData::writeEntrySceneDataTypeStage(m_worldId, getCurrentArea().area_id);
}

void QuestStageSelectScene::callbackReturnNormal()
{
    fadeToLobby();
}

// ---- Special-event mode ----

MyScene* QuestStageSelectScene::sceneSpecialEvent(
    std::uint32_t /*eventId*/, std::uint32_t areaId, bool animateMap, const RewardModel& reward, bool newStage)
{
    MyScene* scene = MyScene::createWithDefaultBgmQuest();
    MySceneManager::getInstance()->setPlayDefaultBgmFlg(true);
    // The layer works with the event that is open now, whatever id the caller has. If none is
    // open, or one of another kind, the scene stays without a map.
    if (QuestStageSelectScene* layer = createSpecialEvent(areaId, animateMap, reward, newStage))
        scene->addChild(layer);
    return scene;
}

MyScene* QuestStageSelectScene::sceneSpecialEvent(std::uint32_t eventId, std::uint32_t areaId, bool animateMap)
{
    return sceneSpecialEvent(eventId, areaId, animateMap, RewardModel(), false);
}

MyScene* QuestStageSelectScene::sceneSpecialEventNewStage(std::uint32_t eventId, std::uint32_t areaId)
{
    return sceneSpecialEvent(eventId, areaId, false, RewardModel(), true);
}

QuestStageSelectScene* QuestStageSelectScene::createSpecialEvent(
    std::uint32_t areaId, bool animateMap, const RewardModel& reward, bool newStage)
{
    auto* layer = new QuestStageSelectScene();
    return engine::autoreleaseIfInitialised(layer, layer->specialEventInit(areaId, animateMap, reward, newStage));
}

bool QuestStageSelectScene::specialEventInit(
    std::uint32_t areaId, bool animateMap, const RewardModel& reward, bool newStage)
{
    const Define define = DefineUtil::getDefine();
    const std::optional<SpecialEventQuestData::OpenEvent> event = SpecialEventQuestData::getOpenEvent();
    if (!engine::Layer::init() || !event || event->questKind != define.DEF_QUEST_KIND_SPECIAL_EVENT_AREA_AGGRESSION)
        return false;
    m_transitionEndCallbacks.clear();
    m_newStageFlg = newStage;
    m_questKind = define.DEF_QUEST_KIND_SPECIAL_EVENT_AREA_AGGRESSION;
    m_eventId = event->eventId;
    // These are the same steps as in the main quest with the event's functions. The event's map
    // offers no difficulty to choose, so 0 is saved.
    m_steps = {
        { kSaveArea, [this](engine::Node*) { areaSaveSpecialEvent(); } },
        { kTransitionEnd, [this](engine::Node*) { callBackTransitionEndSpecial(); } },
        { kAfterReward, [this](engine::Node*) { rewardAnimSceneTransitionAfterSpecial(); } },
        { kDrawStages, [this](engine::Node* sender) { drawStageButtonSpecial(sender != nullptr); } },
        { kFillDomination, [this](engine::Node*) { drawDominationFrameSpecial(); } },
        { kSaveDifficulty, [](engine::Node*) { SpecialEventQuestData::lastSelectDifficulty(0); } },
        { kSaveReturnScene, [this](engine::Node*) { entrySceneSaveSpecial(); } },
    };
    m_eventQuestData = SpecialEventQuestData::getQuestKindToQuestData(event->questKind);
    if (!m_eventQuestData)
        return false;
    addChild(m_eventQuestData);
    // The areas aren't narrowed by a world here; they form one list in sort_id order, through
    // which arrows and flicks go.
    selectArea(m_eventQuestData->getAreaData(areaId), m_eventQuestData->getAreaList("", "sort_id", ""));
    const QuestSelectScene::SpecialEventSource& source = QuestSelectScene::getSpecialEventSource();
    addMap(source.mapPictureId ? source.mapPictureId() : 0);

    SpecialEventHeaderEx* header = SpecialEventHeaderEx::create(
        kTitle, [this] { callbackEventTop(); }, [this] { callbackReturnSpecial(); }, true);
    if (!header)
        return false;
    if (SpecialEventHeaderTitle* title = header->getHeaderTitle())
        title->addEventPt();
    placeHeaderAndFooter(header);

    if (animateMap) {
        mapAnimation();
    } else {
        // Without the centring of an area change: on a screen wider than
        // 320 the map stands further left until the first change.
        m_map->setPosition(mapPosition(getCurrentArea(), headerHeight(), false));
        // The reward comes before any stage is drawn here; the stages follow with the
        // transition-end step after it.
        if (reward.reward_num != 0) {
            m_reward = reward;
            scheduleOnce([this](float) { rewardAnimSceneTransition(); }, 0.1f, "reward_Animation");
        } else {
            callBackTransitionEnd();
        }
    }
    runStep(kSaveArea);
    return true;
}

void QuestStageSelectScene::callBackTransitionEndSpecial()
{
    // The event has no chapter or difficulty button and no lesson here: what remains is the
    // drawing, the arrows and the flick watch.
    runStep(kDrawStages, this);
    createArrowMenu();
    schedule([this](float dt) { flickCheck(dt); }, "flick_check");
}

bool QuestStageSelectScene::drawStageButtonSpecial(bool animate)
{
    const engine::Size visible = director()->getVisibleSize();
    // The stages are kept in a member because their pictures arrive later and name them by index.
    // The list and the pictures are renewed together.
    m_specialStages = m_eventQuestData->getStageListRefineArea(getCurrentArea().area_id);
    // The row table ends at four; an event area holds no more.
    if (m_specialStages.size() > std::size(kSpecialRowHeights))
        m_specialStages.resize(std::size(kSpecialRowHeights));
    // The lock is released as soon as the pictures are asked for, not after an animation;
    // presenting a new stage sets it again in onStagePictureLoaded.
    m_areaChangeFlg = false;
    m_latestAreaId = m_eventQuestData->getLatestAreaDataAll().area_id;
    m_specialPictures.clear();
    removeChildByTag(kTagSpecialStages, true);
    engine::Layer* layer = engine::Layer::create();
    layer->setContentSize(visible);
    layer->setTag(kTagSpecialStages);
    addChild(layer, 0);
    for (std::size_t i = 0; i < m_specialStages.size(); ++i) {
        const StageModel& stage = m_specialStages[i];
        // The callback builds balloon, marks and touch area around the picture; until then the
        // picture stands alone on the layer.
        AreaObjectSprite* picture = AreaObjectSprite::create(
            static_cast<int>(stage.object_id), [this, i, animate] { onStagePictureLoaded(i, animate); }, true);
        if (!picture)
            continue;
        picture->setTag(static_cast<int>(stage.stage_id));
        picture->setPosition(visible.width * 0.5f + (i % 2 == 0 ? -70.0f : 70.0f), kSpecialRowHeights[i] + 50);
        layer->addChild(picture);
        m_specialPictures.emplace_back(picture);
    }
    drawDominationFrame();
    drawCooperationIcon();
    createEventButton();
    return true;
}

void QuestStageSelectScene::onStagePictureLoaded(std::size_t index, bool animate)
{
    // A picture may arrive after uiDelete has removed the layer or the lists have been renewed, so
    // it is matched with what is on the screen now. A picture whose parent is no longer the layer
    // is left alone, which also stops a second call from wrapping it twice.
    engine::Node* layer = getChildByTag(kTagSpecialStages);
    if (!layer || index >= m_specialStages.size() || index >= m_specialPictures.size())
        return;
    const engine::RefPtr<engine::Node> picture = m_specialPictures[index];
    if (picture->getParent() != layer)
        return;
    const StageModel& stage = m_specialStages[index];
    engine::Sprite* balloon = Layout::createSpriteOrEmpty(kSpecialBalloon);
    const engine::Size balloonSize = balloon->getContentSize();
    const engine::Size pictureSize = picture->getContentSize();
    const engine::Vec2 at = picture->getPosition();
    // The picture is held by the RefPtr while it moves between parents.
    picture->removeFromParent();
    engine::LayerColor* holder = engine::LayerColor::create(
        engine::Color4B(0, 0, 255, 0), balloonSize.width, pictureSize.height + balloonSize.height);
    // A colour layer is placed by its lower left corner unless told otherwise; the holder has to
    // take the picture's old centre.
    holder->setIgnoreAnchorPointForPosition(false);
    holder->setAnchorPoint({ 0.5f, 0.5f });
    holder->setPosition(at);
    holder->setTag(static_cast<int>(stage.stage_id));
    layer->addChild(holder);
    const engine::Size holderSize = holder->getContentSize();
    // The picture fills the lower part and the balloon sits on it: heights of 100 and 40 give a
    // holder of 140 with centres at 50 and 120. The holder takes the touch, so both can be tapped,
    // and its tag carries the stage id.
    picture->setPosition(holderSize.width * 0.5f, pictureSize.height * 0.5f);
    holder->addChild(picture.get());
    balloon->setPosition(holderSize.width * 0.5f, pictureSize.height + balloonSize.height * 0.5f);
    holder->addChild(balloon);

    addStageMarks(balloon, stage, m_eventQuestData->getStageDominationFlg(stage.stage_id),
        engine::Color4B(85, 8, 0, 255), 255);
    if (m_eventQuestData->getQuestListRefineStageTimeFlg(stage.stage_id) != 0)
        if (AnimBase* mark = AnimBase::create("EventIcon/EventIcon.sam", 1, 0, nullptr)) {
            mark->setPosition(holderSize.width * 0.5f, 0);
            holder->addChild(mark, 1);
            mark->playMotion("eventicon", true, nullptr);
        }
    if (m_eventQuestData->getRareBossFlg(stage.stage_id) != 0) {
        engine::Sprite* boss = Layout::createSpriteOrEmpty("Parts/Quest/StageRareBoss.png");
        boss->setScale(0.8f);
        boss->setPosition(holderSize.width * 0.5f + pictureSize.width * 0.5f, pictureSize.height);
        holder->addChild(boss, 1);
    }
    TouchNode::addTouchNode(holder, [this](engine::Ref* sender) { callBackTransitionQuestSpecial(sender); }, nullptr,
        nullptr, nullptr, nullptr, nullptr, TouchSe::Select);

    const bool newest = getCurrentArea().area_id == m_latestAreaId && index + 1 == m_specialStages.size();
    const engine::RefPtr<engine::Node> badgeTarget(balloon);
    const auto badge = [this, badgeTarget, newest] {
        // A flick to another area before the delay ran out skips the badge.
        if (!newest || m_areaChangeFlg || !badgeTarget->getParent())
            return;
        if (NewIcon* icon = NewIcon::create(1.1f, NewIcon::OpenAndLoop)) {
            const engine::Size size = badgeTarget->getContentSize();
            icon->setPosition(size.width - icon->getContentSize().width * 0.5f, size.height);
            badgeTarget->addChild(icon);
        }
    };
    if (!animate) {
        runAction(engine::Sequence::create(engine::DelayTime::create(0.5f), engine::CallFunc::create(badge)));
        return;
    }
    float balloonDelay = 0.35f;
    if (m_newStageFlg) {
        // While a new stage is presented, the others are shown as they are.
        if (!newest)
            return;
        m_newStageFlg = false;
        // The growing takes 0.5 + 0.15 + 0.2 = 0.85 seconds and then releases the lock. The
        // balloon starts to drop at the same moment and the badge comes 0.25 later, so it isn't
        // held back by the lock.
        m_areaChangeFlg = true;
        picture->setScale(0.001f);
        picture->runAction(engine::Sequence::create(engine::DelayTime::create(0.5f), engine::ScaleTo::create(0.15f, 2),
            engine::ScaleTo::create(0.2f, 1), engine::CallFunc::create([this] { callBackAreaChangeEnd(); })));
        balloonDelay = 0.85f;
    } else {
        // The ordinary pop takes 0.15 + 0.2 = 0.35 seconds, which is the balloonDelay set above:
        // the balloon comes down once the picture has settled.
        picture->setScale(0.1f);
        picture->runAction(engine::Sequence::create(engine::ScaleTo::create(0.15f, 1.5f), engine::ScaleTo::create(0.2f, 1)));
    }
    // Raised by the 30 points that the move below takes back, so the balloon ends where it was
    // built.
    balloon->setPositionY(balloon->getPositionY() + 30);
    balloon->setCascadeOpacityEnabled(true);
    fadeAnimation(balloon, balloonDelay, 1, 0);
    balloon->runAction(engine::Sequence::create(engine::DelayTime::create(balloonDelay),
        engine::MoveBy::create(0.25f, engine::Vec2(0, -30)), engine::CallFunc::create(badge)));
}

void QuestStageSelectScene::fadeAnimation(engine::Node* node, float delay, float duration, std::uint8_t opacity)
{
    if (opacity >= 255)
        return;
    node->setOpacity(opacity);
    node->runAction(engine::Sequence::create(
        engine::DelayTime::create(delay), engine::Show::create(), engine::FadeIn::create(duration)));
}

void QuestStageSelectScene::drawDominationFrameSpecial()
{
    fillDomination(m_eventQuestData->getAreaDominationFlg(getCurrentArea().area_id) != 0);
}

void QuestStageSelectScene::rewardAnimSceneTransitionAfterSpecial()
{
    const AreaModel latest = m_eventQuestData->getLatestAreaDataAll();
    if (latest.area_id == getCurrentArea().area_id) {
        push(QuestAllAreaCompleteAnimScene::scene(m_questKind));
        // Runs once the congratulation and its notice have closed.
        scheduleOnce([this](float) { callBackTransitionEnd(); }, 0.1f, "transition_end");
        return;
    }
    for (std::size_t i = m_currentArea; i < m_areas.size(); ++i) {
        if (m_areas[i].area_id == latest.area_id) {
            m_currentArea = i;
            break;
        }
    }
    moveMapTo(mapPosition(getCurrentArea(), headerHeight(), false), 0.5f, [this] { callBackTransitionEnd(); });
    m_areaChangeFlg = true;
    m_newStageFlg = true;
    runStep(kSaveArea);
}

void QuestStageSelectScene::areaSaveSpecialEvent()
{
    SpecialEventQuestData::writeLastAreaView(m_eventId, getCurrentArea().area_id);
    leaveForTutorialIfWaiting();
}

void QuestStageSelectScene::entrySceneSaveSpecial()
{
    BaseQuestData::writeEntrySceneDataTypeStageSpecialEvent(m_eventId, getCurrentArea().area_id);
}

void QuestStageSelectScene::callBackTransitionQuestSpecial(engine::Ref* sender)
{
    auto* node = dynamic_cast<engine::Node*>(sender);
    if (!node)
        return;
    const auto stageId = static_cast<std::uint32_t>(node->getTag());
    // The kind is copied for the same reason as in callBackTransitionQuest; the difficulty is 0,
    // as saved by this mode's step.
    const std::uint8_t kind = m_questKind;
    director()->popToRootScene();
    director()->replaceScene(QuestSelectScene::scene(kind, stageId, 0, QuestSelectScene::Situation { 1 }));
}

void QuestStageSelectScene::callbackReturnSpecial()
{
    // The installed function itself is handed over as the builder of the next scene. Until it is
    // installed, the back button and the event-top button do nothing.
    if (openers().eventTop)
        MyTransition::fadeReplace(openers().eventTop);
}

void QuestStageSelectScene::callbackEventTop() { callbackReturnSpecial(); }

// ---- The cooperative lesson ----

MyScene* QuestStageSelectScene::sceneTutorialEachBattle(std::uint32_t worldId, std::uint32_t areaId)
{
    auto* layer = new QuestStageSelectScene();
    if (!engine::autoreleaseIfInitialised(layer, layer->tutorialEachBattleInit(worldId, areaId)))
        return nullptr;
    MyScene* scene = MyScene::createWithDefaultBgmQuest();
    scene->addChild(layer);
    return scene;
}

bool QuestStageSelectScene::tutorialEachBattleInit(std::uint32_t worldId, std::uint32_t areaId)
{
    // The ordinary main-quest map is set up first. init empties m_transitionEndCallbacks, so the
    // talk must be added after it or it would be lost; it starts when the entering transition has
    // finished.
    if (!init(worldId, areaId, false, RewardModel(), false))
        return false;
    // Set before the set-up's transition-end step runs as an action, so no
    // talk is prepared.
    m_tutorialBattleMode = true;
    m_transitionEndCallbacks.push_back([this] { tutorialBattleTalk(); });
    return true;
}

void QuestStageSelectScene::prepareCooperationTutorial()
{
    // This runs at each transition end of the main map, so what an earlier run left is dropped
    // first.
    m_tutorialSteps.clear();
    if (m_tutorialData) {
        m_tutorialData->removeFromParent();
        m_tutorialData = nullptr;
    }
    const Define define = DefineUtil::getDefine();
    const std::int64_t lesson = define.DEF_TUTORIAL_EACH_COOP_BATTLE;
    UserTutorialData* progress = UserTutorialData::createWithFile();
    // The lesson is offered on the main quest map alone, while it isn't recorded as done, and not
    // on the map opened for the lesson's own battle talk.
    if (m_questKind == define.DEF_QUEST_KIND_MAIN && progress && !progress->getEachFlg(lesson) && !m_tutorialBattleMode) {
        const engine::RefPtr<QuestTutorialData> tutorial(QuestTutorialData::create());
        const QuestModel quest = m_questData->getQuestData(static_cast<std::uint32_t>(tutorial->getQuestId()));
        if (quest.quest_id != 0 && quest.new_flg != 0) {
            m_tutorialData = progress;
            addChild(m_tutorialData);
            const QuestLessonWindow::Overlay overlay = QuestLessonWindow::createOverlay();
            m_bubble = overlay.layer;
            m_finger = overlay.finger;
            m_arrow = overlay.arrow;
            addChild(m_bubble, std::numeric_limits<int>::max());
            m_tutorialSteps.push_back([this] { cooperationTalk(); });
        }
    }
    m_stepCursor = 0;
    if (m_tutorialSteps.empty())
        return;
    TutorialEachTextDownload* texts = TutorialEachTextDownload::create();
    texts->setTutorialFlg(static_cast<std::uint64_t>(lesson));
    texts->setEndRemoveFlg(true);
    // The talk starts when its texts have arrived. The cursor moves on before the step is called,
    // so a further success would run the next step and none runs twice.
    texts->setOnSuccessCallback([this] {
        if (m_stepCursor < m_tutorialSteps.size())
            m_tutorialSteps[m_stepCursor++]();
    });
    addChild(texts, std::numeric_limits<int>::max());
    texts->connect();
}

void QuestStageSelectScene::cooperationTalk()
{
    const std::int64_t lesson = DefineUtil::getDefine().DEF_TUTORIAL_EACH_COOP_BATTLE;
    // Skipping the talk ends the lesson here: reported done, a fresh map.
    const auto skipped = [this, lesson] {
        // Bubble and progress data are cleared along with their nodes, so that a later
        // prepareCooperationTutorial doesn't touch data already removed.
        m_bubble->removeFromParent();
        m_bubble = nullptr;
        if (m_tutorialData) {
            m_tutorialData->removeFromParent();
            m_tutorialData = nullptr;
        }
        TutorialEachUpdate* report = TutorialEachUpdate::create();
        report->setUpdateEachId(static_cast<std::uint64_t>(lesson));
        report->setEndRemoveFlg(true);
        const auto freshMap = [] {
            MyTransition::fadeReplace([] {
                const AreaModel area = QuestData::getLastAreaViewData();
                return static_cast<engine::Scene*>(scene(area.world_id, area.area_id, true));
            });
        };
        report->setOnSuccessCallback(freshMap);
        // The error popup has popped itself by then, and the map is the last
        // scene: popping it would end the game. A fresh map offers the lesson
        // again, faded in once the popup has gone (the map's schedules wait
        // for it to run again).
        const engine::RefPtr<QuestStageSelectScene> self(this);
        report->setOnErr([self, freshMap] { self->scheduleOnce([freshMap](float) { freshMap(); }, 0, "report_error"); });
        addChild(report);
        report->connect();
    };
    const auto pointAtButton = [this] {
        m_bubble->removeTouchLayer();
        m_bubble->refresh();
        if (m_arrow)
            m_arrow->setVisible(false);
        // The button is looked up now and not held from before the talk, as a redraw replaces it
        // with a new one under the same tag.
        if (engine::Node* button = getChildByTag(kTagCooperation)) {
            m_bubble->floatNode(button, 0);
            if (m_finger) {
                m_finger->setVisible(true);
                m_finger->setPointMove(button, 225, 10, false, 0.2f);
            }
        }
    };
    NpcMessageWindow* window = QuestLessonWindow::open(m_bubble, 100, skipped);
    // Without a window there is no message whose end could be waited for, so the button is pointed
    // at right away.
    if (!window) {
        pointAtButton();
        return;
    }
    window->setOnMsgEnd(pointAtButton);
}

void QuestStageSelectScene::tutorialBattleTalk()
{
    const std::int64_t lesson = DefineUtil::getDefine().DEF_TUTORIAL_EACH_COOP_BATTLE;
    BubbleNodeLayer* layer = BubbleNodeLayer::create();
    addChild(layer, std::numeric_limits<int>::max());
    const auto finish = [this, layer, lesson] {
        layer->removeTouchLayer();
        TutorialEachUpdate* report = TutorialEachUpdate::create();
        report->setUpdateEachId(static_cast<std::uint64_t>(lesson));
        report->setEndRemoveFlg(true);
        // A failed report rebuilds the map all the same: the lesson's map
        // must not keep the player. The map runs it once it runs again: when
        // the player declines the retry, the error popup is still the running
        // scene, and an iris begun on it would leave with it.
        const auto rebuild = [this] {
            scheduleOnce(
                [](float) {
                    MyTransition::openAndCloseReplace(
                        [] {
                            // The next map opens at the latest area, which is looked up in a fresh
                            // data set held just for this call; the last viewed area isn't used.
                            const engine::RefPtr<QuestData> data(QuestData::create());
                            const AreaModel latest = data->getLatestAreaData(0);
                            return static_cast<engine::Scene*>(scene(latest.world_id, latest.area_id, false));
                        },
                        true);
                },
                0, kTutorialRebuildKey);
        };
        report->setOnSuccessCallback(rebuild);
        report->setOnErr(rebuild);
        addChild(report);
        report->connect();
    };
    NpcMessageWindow* window = QuestLessonWindow::open(layer, 14, nullptr);
    if (!window) {
        finish();
        return;
    }
    window->setOnMsgEnd(finish);
}
