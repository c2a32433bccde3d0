/*
 * Plays a three-step tour over a screen and reports its end to the server. start runs the first
 * step, and each talk that closes schedules the next through runStep, with m_step counting them.
 * Closing the picture or skipping a talk leads to report, whose success callback removes the key
 * lock and whatever is left of the overlay. The Setup nodes are plain pointers and must stay alive
 * while the tour uses them.
 */
#include "guardian/screens/GuardianCareTour.h"

#include "tutorial/tours/NpcTourWindow.h"
#include "tutorial/data/TutorialTextModel.h"
#include "tutorial/tours/TutorialEachTextDownload.h"
#include "tutorial/tours/TutorialEachUpdate.h"
#include "ui/BarPointedArrow.h"
#include "ui/BarPointedBase.h"
#include "ui/BubbleNodeLayer.h"
#include "ui/KeyBoardBase.h"
#include "ui/Layout.h"
#include "ui/MyScene.h"
#include "ui/PopupBase.h"
#include "ui/PopupBaseScene.h"

#include "engine/Director.h"
#include "engine/Sprite.h"

#include <climits>
#include <utility>

GuardianCareTour* GuardianCareTour::create(engine::Node* screen, const Setup& setup)
{
    auto* tour = new GuardianCareTour();
    return engine::autoreleaseIfInitialised(tour, tour->init(screen, setup));
}

bool GuardianCareTour::init(engine::Node* screen, const Setup& setup)
{
    // Tested before anything is added, so a failed init leaves the screen untouched.
    if (!engine::Node::init() || !screen)
        return false;
    setName("GuardianCareTour");
    m_screen = screen;
    m_setup = setup;
    // The empty handler swallows the back key. The lock is later found by its name and removed
    // only when a report succeeds, so it also holds while a report is under way.
    KeyBoardBase* lock = KeyBoardBase::create(99);
    lock->setCallBackAndroidBackKey([] {});
    lock->setName(kLockName);
    screen->addChild(lock);
    const NpcTourWindow::Overlay overlay = NpcTourWindow::createOverlay();
    m_overlay = overlay.layer;
    m_arrow = overlay.arrow;
    screen->addChild(m_overlay, kOverlayZ);
    // kCoveredZ (3842) lies below the overlay's 4083, which puts header and footer under the dim.
    // Their own orders are saved first for restoreCovered.
    if (m_setup.header) {
        m_headerZ = m_setup.header->getLocalZOrder();
        m_setup.header->setLocalZOrder(kCoveredZ);
    }
    if (m_setup.footer) {
        m_footerZ = m_setup.footer->getLocalZOrder();
        m_setup.footer->setLocalZOrder(kCoveredZ);
    }
    m_steps = { [this] { listStep(); }, [this] { liftStep(); }, [this] { pictureStep(); } };
    screen->addChild(this);
    return true;
}

void GuardianCareTour::start()
{
    if (m_started)
        return;
    m_started = true;
    const auto tour = static_cast<std::uint64_t>(m_setup.tour);
    // Texts on the device are used as they are; missing ones are fetched
    // first, so the first talk never opens on an empty text set.
    if (TutorialTextManager::getInstance()->isExistsEachText(tour)) {
        runStep();
        return;
    }
    TutorialEachTextDownload* texts = TutorialEachTextDownload::create();
    texts->setTutorialFlg(tour);
    texts->setEndRemoveFlg(true);
    texts->setOnSuccessCallback([this] { runStep(); });
    m_screen->addChild(texts, INT_MAX);
    texts->connect();
}

// m_step goes up before the step runs, so getStep gives 1 during the first talk and the index is
// one less. The m_reporting test stops a step that was already scheduled when a report began.
void GuardianCareTour::runStep()
{
    if (m_reporting || m_step >= m_steps.size())
        return;
    ++m_step;
    m_steps[m_step - 1]();
}

// Leaves m_talk null when no page opens, which is why the steps test it before adding message
// functions.
void GuardianCareTour::talk(std::uint32_t textId)
{
    m_talk = NpcTourWindow::openPage(m_overlay, static_cast<std::uint64_t>(m_setup.tour), textId, [this] { skip(); },
        [this] {
            m_talk = nullptr;
            m_overlay->refresh();
            if (m_arrow)
                m_arrow->setVisible(false);
            // The next step waits for the scheduler, so a new page is not opened from inside the
            // closing page's own callback.
            scheduleOnce([this](float) { runStep(); }, 0, kNextKey);
        });
}

void GuardianCareTour::pointAt(engine::Node* node, float angle, float distance)
{
    if (!m_arrow || !node)
        return;
    m_arrow->setPointMove(node, angle, distance, false, BarPointedBase::kNodeMoveTime);
}

void GuardianCareTour::listStep()
{
    talk(1);
    if (!m_talk)
        return;
    // The area is read when the message comes up, not here, so setListArea may still supply it
    // after start. For an area 270 high the arrow's distance is 20 + 135 = 155.
    m_talk->setMsgFunc(m_setup.listMessage, [this] {
        engine::Node* area = m_setup.listArea;
        if (!area)
            return;
        m_overlay->setClippingBg(area);
        pointAt(area, 0, 20 + area->getContentSize().height / 2);
    });
}

void GuardianCareTour::liftStep()
{
    talk(2);
    if (!m_talk)
        return;
    m_talk->setMsgFunc(1, [this] {
        engine::Node* lifted = m_setup.lifted;
        if (!lifted)
            return;
        m_overlay->floatNode(lifted, 0);
        pointAt(lifted, m_setup.liftedAngle, lifted->getContentSize().height / 2);
    });
}

// Only writes back the saved orders, so running it both from the picture step and from a skip does
// no harm.
void GuardianCareTour::restoreCovered()
{
    if (m_setup.header)
        m_setup.header->setLocalZOrder(m_headerZ);
    if (m_setup.footer)
        m_setup.footer->setLocalZOrder(m_footerZ);
}

void GuardianCareTour::pictureStep()
{
    restoreCovered();
    engine::Sprite* picture = Layout::createSpriteOrEmpty(m_setup.picture);
    // The popup sits in a scene of its own, which is popped only once the report has succeeded.
    // After a refusal it is still there to be closed again.
    PopupBase* popup = PopupBase::createWithNode(picture, "確認", "", nullptr, "", nullptr, "閉じる", [this](engine::Ref*) {
        report([] { engine::Director::getInstance()->popScene(); });
    });
    if (!popup)
        return;
    if (MyScene* scene = PopupBaseScene::scene(popup, nullptr))
        engine::Director::getInstance()->pushScene(scene);
}

// The overlay goes at once, without waiting for the server. Clearing the pointers keeps report's
// success callback from removing it a second time.
void GuardianCareTour::skip()
{
    m_talk = nullptr;
    if (m_overlay) {
        m_overlay->removeFromParent();
        m_overlay = nullptr;
        m_arrow = nullptr;
    }
    restoreCovered();
    report(nullptr);
}

void GuardianCareTour::report(std::function<void()> onReported)
{
    // The skip button and the picture's close button both end here; one
    // report, and the lock holds until the server has taken it.
    if (m_reporting)
        return;
    m_reporting = true;
    TutorialEachUpdate* update = TutorialEachUpdate::create();
    if (!update)
        return;
    update->setUpdateEachId(static_cast<std::uint64_t>(m_setup.tour));
    update->setEndRemoveFlg(true);
    // The tour is a child of the screen, which outlives the report it holds.
    update->setOnSuccessCallback([this, onReported = std::move(onReported)] {
        // m_reporting stays true after a success, so no second report can start. With three steps
        // m_step becomes 4, past the range runStep accepts. onReported comes last because it may
        // change the running scene.
        m_reported = true;
        m_step = m_steps.size() + 1;
        m_screen->removeChildByName(kLockName);
        if (m_overlay) {
            m_overlay->removeFromParent();
            m_overlay = nullptr;
            m_arrow = nullptr;
        }
        if (onReported)
            onReported();
    });
    // A refused report may be sent again from the picture.
    update->setOnErr([this] { m_reporting = false; });
    m_screen->addChild(update, INT_MAX);
    update->connect();
}
