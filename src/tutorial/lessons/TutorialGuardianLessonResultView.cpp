/*
 * Lays the guide over the normal battle result: first a talk, then the results, then popups for a
 * step reward and a changed guardian level. The sections' end action calls progressUpdate(), which
 * hands control back to the inherited result flow, and viewPopup() calls it again once its popups
 * are pushed. The screen leaves for the match select through nextScene(), or for the hub when the
 * talk is skipped; m_left is shared by both so that only one fade starts. The reward popup's own
 * talk keeps a separate flag.
 */
#include "tutorial/lessons/TutorialGuardianLessonResultView.h"

#include "guardian/data/MyUserGuardianManager.h"
#include "guardian/data/ShareMyUserGuardianManager.h"
#include "guardian/data/UserGuardian.h"
#include "guardian_battle/data/GuardianBattleResultModel.h"
#include "guardian_battle/screens/GuardianBattleResultRankupPopup.h"
#include "guardian_battle/screens/GuardianBattleResultStepRewardPopup.h"
#include "tutorial/TutorialController.h"
#include "tutorial/data/TutorialTextModel.h"
#include "tutorial/lessons/TutorialGuardianLessonMatch.h"
#include "tutorial/lessons/TutorialGuardianLessonTop.h"

#include "core/AppsFlyer.h"
#include "core/FacebookSdk.h"
#include "core/SoundManager.h"
#include "ui/BarPointedFinger.h"
#include "ui/BubbleNodeLayer.h"
#include "ui/KeyBoardBase.h"
#include "ui/MyScene.h"
#include "ui/MyTransition.h"
#include "ui/PopupBase.h"
#include "ui/PopupBaseScene.h"
#include "ui/RenderSceneBase.h"

#include "engine/Director.h"
#include "engine/RefPtr.h"
#include "engine/RenderTexture.h"

#include <climits>
#include <memory>

namespace {

constexpr std::uint32_t kStepRewardPage = 13;

void leaveForTheHub()
{
    MyTransition::fadeReplace([] { return TutorialGuardianTopScene::scene(TutorialGuardianTopScene::WayBack); });
}

// The finger on a popup's button, which alone takes a touch.
void pointAtButton(PopupBase* popup, engine::Node* button, float angle, float distance)
{
    const NpcTourWindow::Overlay overlay = NpcTourWindow::createOverlay();
    // Without an overlay or a button the popup is left as it is, with no finger and no layer over
    // it that could hold its touches.
    if (!overlay.layer || !button)
        return;
    popup->addChild(overlay.layer, INT_MAX - 1);
    overlay.layer->setVisible(true);
    overlay.layer->floatNode(button, 0);
    TutorialGuardianLessonParts::point(overlay.finger, button, angle, distance, false);
}

} // namespace

MyScene* TutorialGuardianBattleResultView::scene(GuardianBattleResultModel* result)
{
    SoundManager::getInstance()->playBgm(kMusic, true);
    // Taken before the new scene exists, so it shows the screen the player is coming from; it is
    // drawn behind the view.
    engine::RenderTexture* snapshot = RenderSceneBase::getNowSceneRender();
    MyScene* scene = MyScene::createWithDefaultBgmResult();
    if (!scene)
        return nullptr;
    scene->setName("TutorialGuardianBattleResultView");
    if (snapshot)
        scene->addChild(snapshot, -1);
    if (TutorialGuardianBattleResultView* view = create(result))
        scene->addChild(view);
    return scene;
}

TutorialGuardianBattleResultView* TutorialGuardianBattleResultView::create(GuardianBattleResultModel* result)
{
    auto* view = new TutorialGuardianBattleResultView();
    return engine::autoreleaseIfInitialised(view, view->init(result));
}

bool TutorialGuardianBattleResultView::init(GuardianBattleResultModel* result)
{
    if (!GuardianBattleResultView::init(result))
        return false;
    KeyBoardBase* lock = KeyBoardBase::create(99);
    // The empty callback gives the back key nothing to do while this screen is up.
    lock->setCallBackAndroidBackKey([] {});
    addChild(lock);
    m_overlay = NpcTourWindow::createOverlay();
    if (!m_overlay.layer)
        return false;
    // The talk's freeze holds the screen while it runs; after it the taps go to the results.
    m_overlay.layer->setTouchEnabled(false);
    addChild(m_overlay.layer, INT_MAX - 1);
    // Reported last, after each step that can fail, so a view whose init() fails does not count as
    // a finished battle.
    FacebookSdk::logEvent(AppsFlyer::kTutorialFinishedGuardianBattle);
    AppsFlyer::trackEvent(AppsFlyer::kTutorialFinishedGuardianBattle);
    return true;
}

void TutorialGuardianBattleResultView::onFirstEnter()
{
    // The results wait for the talk: progressUpdate() runs as the end action, after FadeIn has
    // called next() for the last time.
    m_sections.start({ FadeOut, StartComment, FadeIn }, [this] { progressUpdate(); });
}

void TutorialGuardianBattleResultView::playSection(int section)
{
    switch (section) {
    case FadeOut:
        m_overlay.layer->setVisible(true);
        m_overlay.layer->fadeOut([this] { m_sections.next(); });
        break;
    case StartComment:
        TutorialGuardianLessonParts::talk(
            m_overlay, kCommentPage,
            [this] {
                // nextScene() sets the same flag, so a skip after the screen has begun to leave
                // does nothing, and a second skip does not start a second fade.
                if (m_left)
                    return;
                m_left = true;
                leaveForTheHub();
            },
            [this] { m_sections.next(); });
        break;
    case FadeIn:
        m_overlay.layer->fadeIn([this] {
            // Hidden before next(), because next() ends the list here and runs progressUpdate()
            // straight away; the results then start with the overlay already out of the way.
            m_overlay.layer->setVisible(false);
            m_sections.next();
        });
        break;
    default:
        break;
    }
}

// Pushes up to two popup scenes and then lets the result flow go on, whether or not there was
// anything to show. If both are due, the reward is pushed first and the level popup lies above it
// on the scene stack.
void TutorialGuardianBattleResultView::viewPopup()
{
    engine::Director* director = engine::Director::getInstance();
    const RewardModel reward = getResult()->getStepReward();
    // A reward_id of 0 stands for no step reward.
    if (reward.reward_id != 0) {
        if (MyScene* popup = stepRewardPopup(reward))
            director->pushScene(popup);
    }
    MyUserGuardianManager* guardians = ShareMyUserGuardianManagerSingleton::getInstance()->getManager();
    UserGuardian* main = guardians ? guardians->getMainData() : nullptr;
    UserGuardian* before = getResult()->guardianBefore(main);
    // Needs both the guardian as it is now and as it was before the battle. Levels 4 and 5 open
    // the popup, 4 and 4 do not; with either guardian missing there is nothing to compare and the
    // popup is left out.
    if (main && before && main->getLv() != before->getLv()) {
        if (MyScene* popup = rankupPopup(before, main, [this] { nextScene(); }))
            director->pushScene(popup);
    }
    progressUpdate();
}

// Also given to the level popup as its close action, so it may be asked for more than once. The
// flag lets the first call start the fade, and a skipped talk has set it already.
void TutorialGuardianBattleResultView::nextScene()
{
    if (m_left)
        return;
    m_left = true;
    MyTransition::fadeReplace([] { return TutorialGuardianBattleMatchSelect::scene(TutorialGuardianBattleMatchSelect::WayBack); });
}

MyScene* TutorialGuardianBattleResultView::rankupPopup(
    const UserGuardian* before, const UserGuardian* after, std::function<void()> close)
{
    PopupBase* popup = GuardianBattleResultRankupPopup::popup(before, after, std::move(close));
    if (!popup)
        return nullptr;
    pointAtButton(popup, popup->getYesButton(), 45, 20);
    return PopupBaseScene::scene(popup, nullptr);
}

// Builds the reward popup in one of two forms. With the guide's page and an overlay, the layer
// fades, the guide speaks and the finger then moves to the close button; without them the finger
// points there from the start. A null return means that no popup could be made, and viewPopup()
// then pushes nothing.
MyScene* TutorialGuardianBattleResultView::stepRewardPopup(const RewardModel& reward)
{
    PopupBase* popup = GuardianBattleResultStepRewardPopup::popup(reward);
    if (!popup)
        return nullptr;
    engine::Node* close = popup->getCloseButton();
    const std::uint64_t step = TutorialController::getStepId(TutorialStepTable::Step::MainQuestScenario);
    TutorialTextManager* texts = TutorialTextManager::getInstance();
    // Held: the store may let its texts go (a new answer, the run's end)
    // before the fade-out opens the window.
    const engine::RefPtr<TutorialTextModel> page(
        texts->isExistsBeginText(step) ? texts->getBeginText(step)->getTextData(kStepRewardPage) : nullptr);
    const NpcTourWindow::Overlay overlay = NpcTourWindow::createOverlay();
    if (!page || !overlay.layer) {
        // Without the guide's word the finger alone leads to "閉じる".
        pointAtButton(popup, close, 125, 5);
        return PopupBaseScene::scene(popup, nullptr);
    }
    popup->addChild(overlay.layer, INT_MAX - 1);
    overlay.layer->setVisible(true);
    BubbleNodeLayer* layer = overlay.layer;
    BarPointedFinger* finger = overlay.finger;
    // The beginning tutorial has ended: its skip leads to the hub's way back,
    // never to a new run of the beginning tutorial's steps.
    auto left = std::make_shared<bool>(false);
    // The page is captured by its counted reference and so lives until the window is opened, while
    // the layer, finger and button are plain pointers to nodes that the popup has to keep alive.
    layer->fadeOut([layer, finger, close, page, left] {
        // Used both as the talk's end and in place of a talk that could not open. The order
        // matters: lifted nodes are put back first and the close button is lifted after that, or
        // it would be put back with them.
        const auto retTouch = [layer, finger, close] {
            layer->removeTouchLayer();
            layer->endFloatNodeAll();
            if (!close)
                return;
            layer->floatNode(close, 0);
            TutorialGuardianLessonParts::point(finger, close, 125, 5, false);
        };
        NpcMessageWindow* window = NpcTourWindow::openText(layer, page.get(), [left] {
            if (*left)
                return;
            *left = true;
            leaveForTheHub();
        });
        // Without a window no message end would ever come, so the step to the close button is
        // taken directly and the popup can still be closed.
        if (!window) {
            retTouch();
            return;
        }
        window->setOnMsgEnd(retTouch);
    });
    return PopupBaseScene::scene(popup, nullptr);
}
