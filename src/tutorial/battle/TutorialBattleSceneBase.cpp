/*
 * Runs a battle under a list of lesson sections and gives the lessons their means to talk, point
 * and wait. Each frame, update() lets either the battle or just the tutorial character advance,
 * then counts down the delay that ends in nextTutoSection(). That call moves the cursor and runs
 * the section's function, which can open a page with talk() or show a gesture with
 * instructFlick(). Talk and gestures share one overlay, so both begin with addBubbleLayer() to
 * wipe what the step before left. init() has to succeed first, because the overlay methods use its
 * nodes without a null check.
 */
#include "tutorial/battle/TutorialBattleSceneBase.h"

#include "tutorial/battle/BattleTutorialCharacter.h"
#include "tutorial/battle/BattleTutorialPreload.h"
#include "tutorial/data/TutorialTextModel.h"

#include "avatar/NpcMessageWindow.h"
#include "battle/engine/BattleAvatar.h"
#include "battle/engine/BattleCharacter.h"
#include "battle/engine/BattleEnemyGuardian.h"
#include "battle/engine/BattleQuest.h"
#include "battle/engine/BattleRoom.h"
#include "battle/engine/BattleRootEmitter.h"
#include "battle/engine/BattleSetting.h"
#include "battle/view/BattleCommandLayer.h"
#include "battle/view/BattleEnemyLayer.h"
#include "battle/view/BattleEnemyLayerManager.h"
#include "battle/view/BattleObjectEnergy.h"
#include "battle/view/BattleObjectMenu.h"
#include "battle/view/BattleStagingGuardianSummon.h"
#include "battle/view/BattleSubjectLayer.h"
#include "battle/flow/BattleChat.h"

#include "core/SoundManager.h"
#include "ui/BarPointedArrow.h"
#include "ui/BarPointedFinger.h"
#include "ui/BubbleNodeLayer.h"
#include "ui/MyScene.h"
#include "ui/TouchNode.h"

#include "engine/Camera.h"
#include "engine/Director.h"

#include <string>

namespace {

constexpr float kPointerAngle = 135;
constexpr float kPointerDistance = 5;
// Goes to both setPointMove() and moveAction(), so one value tunes the finger in the guide and in
// the flick lessons.
constexpr float kPointerMove = 0.2f;

} // namespace

TutorialBattleSceneBase::TutorialBattleSceneBase() = default;

TutorialBattleSceneBase::~TutorialBattleSceneBase() = default;

bool TutorialBattleSceneBase::init(BattleRoom* room, BattleTutorialPreload* preload)
{
    // The order matters: the null test guards the getTutorialChara() call, and the battle's own
    // init runs only once the preload is known to hold a character.
    if (preload == nullptr || preload->getTutorialChara() == nullptr
        || !BattleScene::init(false, room, preload, nullptr))
        return false;
    m_skipMode = 0;
    m_paused = false;
    m_transitionDone = false;
    m_tutorialChara = preload->getTutorialChara();
    m_tutorialCharaLayer = preload->getTutorialCharaLayer();
    m_listeners.clear();
    m_delay = 0;

    // The lessons decide when the player may pause, speed up, chat or summon.
    if (auto* menu = dynamic_cast<BattleObjectMenu*>(getMenuView())) {
        // Hidden and locked as two separate steps; a lesson that hands the menu back has to undo
        // both.
        menu->setVisible(false);
        menu->setLocked(true);
    }
    if (BattleChat* chat = getChat())
        chat->setDisable();
    if (auto* energy = dynamic_cast<BattleObjectEnergy*>(getEnergyView()))
        energy->setForceTouchEnable(true);

    m_overlay = BubbleNodeLayer::create();
    m_finger = BarPointedFinger::create(kPointerAngle, kPointerDistance);
    m_arrow = BarPointedArrow::create(kPointerAngle, kPointerDistance);
    m_secondArrow = BarPointedArrow::create(kPointerAngle, kPointerDistance);
    if (!m_overlay || !m_finger || !m_arrow || !m_secondArrow)
        return false;
    // The pointers become children of the overlay, so hiding it hides them too, whatever their own
    // flags say.
    m_overlay->setVisible(false);
    addChild(m_overlay, kOverlayZ);
    for (engine::Node* pointer : { static_cast<engine::Node*>(m_finger), static_cast<engine::Node*>(m_arrow),
             static_cast<engine::Node*>(m_secondArrow) }) {
        pointer->setVisible(false);
        m_overlay->addChild(pointer);
    }

    m_guideArea = engine::Layer::create();
    if (!m_guideArea)
        return false;
    m_guideArea->setVisible(false);
    addChild(m_guideArea, kGuideAreaZ);
    // The callbacks go through this to virtual methods, so a subclass changes what a tap, long
    // press or flick does by overriding, without touching the node.
    m_guideTouch = TouchNode::addTouchNode(
        m_guideArea, [this](engine::Ref* sender) { callbackTargetSingleTouch(sender); },
        [this](engine::Ref* sender) { callbackTargetLongTouch(sender); }, nullptr, nullptr, nullptr, nullptr,
        TouchSe::Select);
    if (!m_guideTouch)
        return false;
    m_guideTouch->flickCallback
        = [this](engine::Ref* sender, std::int16_t direction) { callbackTargetFlick(sender, direction); };
    // Replaces the Select sound given at creation.
    m_guideTouch->setTouchSe(TouchSe::None);
    m_guideTouch->setScaleFlg(false, 0, 1.2f);
    // Stays off until instructFlickGuide() or instructFlick() turns it on; closeFlickGuide() turns
    // it off again.
    m_guideTouch->setEnabled(false);
    return true;
}

void TutorialBattleSceneBase::setSections(SectionList sections)
{
    m_sections = std::move(sections);
    // The cursor rests on the first entry without running its function. nextTutoSection() steps
    // before it runs, so the first function it calls is that of the second entry.
    m_cursor = 0;
}

void TutorialBattleSceneBase::dropSections(std::size_t count)
{
    // At least one entry survives, so the cursor at 0 stays valid: with 4 entries and a count of
    // 9, 3 are erased. An empty list erases nothing.
    if (count >= m_sections.size())
        count = m_sections.empty() ? 0 : m_sections.size() - 1;
    m_sections.erase(m_sections.begin(), m_sections.begin() + static_cast<std::ptrdiff_t>(count));
    m_cursor = 0;
}

void TutorialBattleSceneBase::setTextSet(TutorialText* text)
{
    m_textSet = text;
}

void TutorialBattleSceneBase::update(float dt)
{
    // A pause also freezes the section delay, since the countdown below is skipped.
    if (m_paused)
        return;
    // The entry the script starts on, never run, is the battle's opening
    // whatever its section: a resumed script starts on the entry before its
    // lesson (for the guard change, the flick guide), which the battle's
    // first battle section leaves.
    if (hasTutoSection() && (m_cursor == 0 || TutorialBattleScript::battleRuns(m_sections[m_cursor].first)))
        updateControl(dt);
    else if (m_tutorialChara)
        m_tutorialChara->updateAlways(dt);
    // Runs in both branches, so the view is stepped even while a lesson holds the battle.
    updateView(dt);
    if (isTutoSection(TutoSection::GuardianSummon) && m_tutorialCharaLayer) {
        // The summoned guardians keep moving to their targets while the
        // battle waits (a pair summons two).
        for (const auto& [id, layer] : m_tutorialCharaLayer->getEnemyLayers()->getAllLayer())
            if (auto* view = dynamic_cast<BattleEnemyLayer*>(layer.get());
                view && dynamic_cast<BattleEnemyGuardian*>(view->getEnemy()))
                view->update(dt);
    }
    // Zero means that no move is pending, so a delay of 0 never advances the script. With
    // kImmediate (0.2) and frames of 0.016 the move comes on the 13th countdown step.
    if (m_delay > 0) {
        m_delay -= dt;
        if (m_delay <= 0) {
            // Cleared before the call, because the section function may set a new delay, which a
            // later reset would wipe out.
            m_delay = 0;
            nextTutoSection();
        }
    }
}

void TutorialBattleSceneBase::updateTransitionEnd()
{
    if (m_transitionDone)
        return;
    // Set before the base call, so a repeated or nested call returns at the guard and the base
    // handler runs once per init().
    m_transitionDone = true;
    BattleScene::updateTransitionEnd();
}

void TutorialBattleSceneBase::nextTutoSection()
{
    if (m_cursor < m_sections.size())
        ++m_cursor;
    // Past the last entry the cursor equals the size and hasTutoSection() turns false. With 3
    // entries, a call at cursor 2 moves it to 3 and goes to nextScene(); a further call goes there
    // again. An empty list gets there at once.
    if (m_cursor >= m_sections.size()) {
        nextScene();
        return;
    }
    // The hook runs with the cursor already on the new entry, so isTutoSection() answers for the
    // section about to start.
    onTutoSectionStart(m_sections[m_cursor].first);
    // A copy: the function may replace the list.
    const SectionFunc run = m_sections[m_cursor].second;
    if (run)
        run();
}

NpcMessageWindow* TutorialBattleSceneBase::setTutorialMessageWindow(TutorialTextModel* text)
{
    // Removes an earlier talk window first, so that the lookup by kTalkName finds the new one.
    addBubbleLayer();
    NpcMessageWindow::Callback skip;
    // Only skip mode 2 gives the window a skip callback; in other modes it receives an empty
    // function.
    if (m_skipMode == 2)
        skip = [this] { callbackTutorialSkip(); };
    NpcMessageWindow* window = NpcMessageWindow::create(text, m_overlay, true, skip);
    if (window == nullptr)
        return nullptr;
    window->setName(kTalkName);
    m_overlay->addChild(window);
    // The blocker has to exist before getTouchLayer() is asked for it; the tap that turns the page
    // is attached to that node.
    m_overlay->addTouchLayer();
    if (engine::Node* blocker = m_overlay->getTouchLayer()) {
        // The tap looks the window up by name each time instead of keeping its pointer, so a tap
        // after the window has gone does nothing.
        BubbleNodeLayer* overlay = m_overlay;
        if (TouchNode* touch = TouchNode::addTouchNode(
                blocker,
                [overlay](engine::Ref*) {
                    if (auto* talk = dynamic_cast<NpcMessageWindow*>(overlay->getChildByName(kTalkName)))
                        talk->nextMsg();
                },
                nullptr, nullptr, nullptr, nullptr, nullptr, TouchSe::Select))
            touch->setScaleFlg(false, 0, 1.2f);
    }
    return window;
}

void TutorialBattleSceneBase::clearBubbleLayer()
{
    m_overlay->removeTouchLayer();
    m_overlay->refresh();
    // A window whose delete flag is already set is left alone and not removed here a second time.
    if (auto* talk = dynamic_cast<NpcMessageWindow*>(m_overlay->getChildByName(kTalkName));
        talk && !talk->getDeleteFlg())
        talk->removeFromParent();
}

void TutorialBattleSceneBase::addBubbleLayer()
{
    // Clears first and then shows an empty overlay with all three pointers hidden. Callers must
    // therefore make their pointer visible after this call, not before.
    clearBubbleLayer();
    m_overlay->setVisible(true);
    m_overlay->setTouchEnabled(true);
    m_arrow->setVisible(false);
    m_secondArrow->setVisible(false);
    m_finger->setVisible(false);
}

void TutorialBattleSceneBase::removeBubbleLayer()
{
    clearBubbleLayer();
    m_overlay->setVisible(false);
    m_overlay->setTouchEnabled(false);
}

void TutorialBattleSceneBase::cleanUpBubbleLayer()
{
    // Unlike removeBubbleLayer(), this leaves the talk window and the overlay's touch setting as
    // they are.
    m_overlay->removeTouchLayer();
    m_overlay->endFloatNodeAll();
    m_overlay->setVisible(false);
}

void TutorialBattleSceneBase::instructFlickGuide()
{
    addBubbleLayer();
    m_guideArea->setVisible(true);
    m_guideTouch->setVisible(true);
    m_guideTouch->setEnabled(true);
    // Lifted before it is placed: the position below is converted for whichever parent the area
    // has after this call.
    m_overlay->floatNode(m_guideArea, 0);
    // The square stands at the middle of the visible screen, where its hole
    // is cut, so the press lands where the player is shown to press.
    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 seen = director->getVisibleOrigin();
    // The lower left corner of the square. On a 640 by 960 screen with origin (0, 0) it is (287.5,
    // 447.5), and adding half of 65 for the cut-out gives back the centre (320, 480).
    const engine::Vec2 origin(
        seen.x + visible.width / 2 - kGuideSquare / 2, seen.y + visible.height / 2 - kGuideSquare / 2);
    m_guideArea->setContentSize(engine::Size(kGuideSquare, kGuideSquare));
    m_guideArea->setPosition(m_guideArea->getParent() ? m_guideArea->getParent()->convertToNodeSpace(origin) : origin);
    // Must follow setContentSize(), whose result it copies to the touch node.
    fitGuideTouch();
    // The cut-out takes its centre in the origin field.
    const engine::Vec2 corner = m_overlay->convertToNodeSpace(origin);
    m_overlay->setClippingBg(
        engine::Rect(corner.x + kGuideSquare / 2, corner.y + kGuideSquare / 2, kGuideSquare, kGuideSquare));
    m_finger->setVisible(true);
    m_finger->setPointMove(origin, 225, 10, true, kPointerMove);
    // Lifts the own avatar's ChangeSealed state first, so that the command view refreshed next is
    // updated with the state already gone.
    if (BattleAvatar* own = getBattleChara() ? getBattleChara()->getMyAvatar() : nullptr)
        own->delOverlapState(SubjectOverlapState::ChangeSealed);
    if (auto* command = dynamic_cast<BattleCommandLayer*>(getCommandView()))
        command->updateView();
}

void TutorialBattleSceneBase::instructFlick(std::uint8_t direction, const engine::Vec2& point)
{
    addBubbleLayer();
    m_guideArea->setVisible(true);
    m_guideTouch->setVisible(true);
    m_guideTouch->setEnabled(true);
    m_overlay->floatNode(m_guideArea, 0);
    // Here the area takes the whole visible size, so the touch is not limited to the cut-out that
    // shows the gesture.
    m_guideArea->setContentSize(engine::Director::getInstance()->getVisibleSize());
    m_guideArea->setPosition(0, 0);
    fitGuideTouch();
    // One computed path supplies the cut-out, the finger's start and angle, and the end of its
    // move, which keeps the three in step.
    const TutorialBattleScript::FlickPath path = TutorialBattleScript::flickPath(direction, point, getCharaArea());
    m_overlay->setClippingBg(path.hole);
    m_finger->setVisible(true);
    m_finger->setPointMove(path.start, path.angle, 10, true, kPointerMove);
    m_finger->moveAction(path.end, kPointerMove);
}

void TutorialBattleSceneBase::fitGuideTouch()
{
    // The touch covers the guide area as it is now sized.
    m_guideTouch->setTargetNode(m_guideArea);
    // The size is handed over once, so every later resize of the guide area needs another call.
    m_guideTouch->setContentSize(m_guideArea->getContentSize());
}

void TutorialBattleSceneBase::setMyAvatarEnergyMax()
{
    // Both the battle characters and the own avatar may be absent; the call then does nothing.
    BattleAvatar* own = getBattleChara() ? getBattleChara()->getMyAvatar() : nullptr;
    if (own == nullptr)
        return;
    own->changeEnergy(BattleSetting::getInstance()->getData().energyMax);
}

MyListener* TutorialBattleSceneBase::addListener(const std::string& key, std::uint16_t filter, std::uint32_t id)
{
    MyListener* listener = MyListener::create(BattleRootEmitter::getInstance()->getEmitter(filter, id));
    if (listener == nullptr)
        return nullptr;
    // An existing listener under the same key is replaced and its reference released. When
    // creation fails the map is left untouched.
    m_listeners[key] = listener;
    return listener;
}

void TutorialBattleSceneBase::removeListenerLater(const std::string& key, int number)
{
    // The key is captured by value because the caller's string may be gone by the next frame.
    // Removal goes by key, so a listener added again under it before then is erased too. The
    // number keeps schedule names apart, as in "event_delete_3" and "event_delete_4".
    scheduleOnce([this, key](float) { removeListener(key); }, 0, "event_delete_" + std::to_string(number));
}

MyScene* TutorialBattleSceneBase::sceneOf(
    TutorialBattleSceneBase* layer, BattleRoom* room, BattleTutorialPreload* preload, const char* name)
{
    // The layer must not be null, since init() is called on it directly. From here on it is
    // autoreleased, and only addChild() below ties it to the scene.
    if (!engine::autoreleaseIfInitialised(layer, layer->init(room, preload)))
        return nullptr;
    MyScene* scene = MyScene::createWithDefaultBgmNone();
    if (scene == nullptr)
        return nullptr;
    scene->enableTapAnim(false);
    scene->setName(name);
    scene->setKeyEnabled(false);
    scene->addChild(layer);
    return scene;
}

void TutorialBattleSceneBase::talk(
    std::uint32_t textId, std::vector<std::pair<std::uint16_t, SectionFunc>> marks, SectionFunc end)
{
    // A missing text set, page or window all lead to the same fallback, in which the marks'
    // functions do not run and only the end function does.
    TutorialTextModel* text = m_textSet ? m_textSet->getTextData(textId) : nullptr;
    NpcMessageWindow* window = text ? setTutorialMessageWindow(text) : nullptr;
    if (window == nullptr) {
        // Nothing to say: the lesson goes on as if the talk had ended, on
        // the next frame.
        scheduleOnce(
            [end](float) {
                if (end)
                    end();
            },
            0, "talkEnd" + std::to_string(textId));
        return;
    }
    for (auto& [number, run] : marks)
        window->setMsgFunc(number, run);
    window->setOnMsgEnd(std::move(end));
}

void TutorialBattleSceneBase::callbackTargetSingleTouch(engine::Ref*)
{
    if (isTutoSection(TutoSection::FlickGuide))
        showFlickGuideHelp();
}

BattleAvatar* TutorialBattleSceneBase::ownAvatar() const
{
    return getBattleChara() ? getBattleChara()->getMyAvatar() : nullptr;
}

void TutorialBattleSceneBase::showFlickGuideHelp()
{
    // The end function puts the gesture back through the virtual instructFlickGuide(), so a
    // subclass's own version is used. A tap there can open the help again.
    talk(99, {}, [this] {
        m_overlay->removeTouchLayer();
        instructFlickGuide();
    });
}

BattleCommandLayer* TutorialBattleSceneBase::openCommandGuide()
{
    // The guide area and its touch are not switched off here; that is left to closeFlickGuide().
    // The result is null when there is no command view.
    m_finger->setVisible(false);
    m_overlay->removeTouchLayer();
    m_overlay->refresh();
    m_overlay->setVisible(false);
    auto* command = dynamic_cast<BattleCommandLayer*>(getCommandView());
    if (command != nullptr) {
        engine::Director* director = engine::Director::getInstance();
        const engine::Size visible = director->getVisibleSize();
        const engine::Vec2 origin = director->getVisibleOrigin();
        command->playOpenGuide(engine::Vec2(origin.x + visible.width / 2, origin.y + visible.height / 2));
    }
    return command;
}

void TutorialBattleSceneBase::closeFlickGuide()
{
    if (auto* command = dynamic_cast<BattleCommandLayer*>(getCommandView())) {
        // The lock is released before the closing animation is asked for.
        command->setViewLock(false);
        command->playCloseGuide();
    }
    m_finger->setVisible(false);
    // Stops the finger's running actions, including the move begun by instructFlick(). playAnim()
    // has to come after it, or its animation would be stopped as well.
    m_finger->stopAllActions();
    m_finger->playAnim();
    m_guideTouch->setEnabled(false);
    m_guideArea->setVisible(false);
    m_overlay->removeTouchLayer();
    m_overlay->refresh();
    m_overlay->setVisible(false);
}
