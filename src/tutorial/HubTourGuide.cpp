/*
 * Runs the tour as a small state machine: m_section holds the stage, playSection dispatches on it,
 * and the stages before the last set the next value before calling playSection again. A full run
 * goes through 0, 1, 2 and 3, while skipping the talk jumps from 0 to 3. The caller uses addTo and
 * then start, which plays the first section once the text download succeeds. The overlay, arrow
 * and talk pointers are shared between the stages and go back to null when their part is over, so
 * the code tests them before use.
 */
#include "tutorial/HubTourGuide.h"

#include "avatar/NpcMessageWindow.h"
#include "tutorial/tours/NpcTourWindow.h"
#include "tutorial/data/UserTutorialData.h"
#include "tutorial/tours/TutorialEachTextDownload.h"

#include "ui/BarPointedArrow.h"
#include "ui/BubbleNodeLayer.h"
#include "ui/MyScene.h"
#include "ui/PopupBase.h"

#include "engine/Director.h"
#include "engine/RefPtr.h"
#include "engine/Sprite.h"

#include <climits>
#include <utility>

namespace {

constexpr float kPointAngle = 0;
constexpr float kPointDistance = 30;
constexpr float kPointTime = 0.2f;

} // namespace

bool HubTourPicturePopup::initPicture(const std::string& title, const char* picture)
{
    // The base starts without a frame; the real one follows through setFrame once it exists.
    if (!PopupBaseScene::init(nullptr))
        return false;
    PopupBase* frame
        = PopupBase::createTitlePopupOpenBig(title, "閉じる", [this](engine::Ref* button) { callbackClose(button); });
    if (!frame)
        return false;
    setFrame(frame, visibleCentre());
    // A picture that cannot be loaded is left out, and the popup still opens with its title and
    // close button.
    if (engine::Sprite* shown = engine::Sprite::create(picture)) {
        shown->setPosition(frame->getContentSize().width / 2, frame->getContentSize().height / 2 + 10);
        frame->addChild(shown);
    }
    return true;
}

bool HubTourGuide::isDone(std::uint64_t tour)
{
    return UserTutorialData::getEachFlgFromFile(static_cast<std::int64_t>(tour));
}

HubTourGuide* HubTourGuide::addTo(engine::Node* screen, Steps steps)
{
    if (!screen || isDone(steps.tour))
        return nullptr;
    auto* guide = new HubTourGuide();
    return engine::autoreleaseIfInitialised(guide, guide->init(screen, std::move(steps)));
}

bool HubTourGuide::init(engine::Node* screen, Steps steps)
{
    if (!engine::Node::init())
        return false;
    setName("HubTourGuide");
    m_screen = screen;
    m_steps = std::move(steps);
    const NpcTourWindow::Overlay overlay = NpcTourWindow::createOverlay();
    m_overlay = overlay.layer;
    m_arrow = overlay.arrow;
    if (m_overlay)
        screen->addChild(m_overlay, kOverlayZ);
    screen->addChild(this);
    return true;
}

void HubTourGuide::start()
{
    if (m_started)
        return;
    // Set before the download begins, so a second call while the texts are still on their way does
    // nothing.
    m_started = true;
    TutorialEachTextDownload* texts = TutorialEachTextDownload::create();
    if (!texts)
        return;
    texts->setTutorialFlg(m_steps.tour);
    texts->setEndRemoveFlg(true);
    texts->setOnSuccessCallback([this] { playSection(); });
    m_screen->addChild(texts, INT_MAX);
    texts->connect();
}

void HubTourGuide::playSection()
{
    switch (m_section) {
    case SectionDetail: sectionDetail(); break;
    case SectionWait: sectionWait(); break;
    case SectionPopup: sectionPopup(); break;
    case SectionEnd: sectionEnd(); break;
    default: break;
    }
}

void HubTourGuide::pointAt(engine::Node* node)
{
    if (!node || !m_overlay)
        return;
    // Puts the previous entry back first, so that just one entry is lifted at a time.
    m_overlay->endFloatNodeAll();
    m_overlay->floatNode(node, 0);
    if (m_arrow) {
        m_arrow->setVisible(true);
        m_arrow->setPointMove(node, kPointAngle, kPointDistance, false, kPointTime);
    }
}

void HubTourGuide::sectionDetail()
{
    // The skip goes straight to the end section, past the wait and the popup.
    m_talk = NpcTourWindow::open(m_overlay, m_steps.tour, 1, [this] {
        m_section = SectionEnd;
        playSection();
    });
    const auto finish = [this] {
        m_talk = nullptr;
        if (m_arrow)
            m_arrow->setVisible(false);
        if (m_overlay) {
            m_overlay->removeTouchLayer();
            m_overlay->endFloatNodeAll();
        }
        m_section = SectionWait;
        playSection();
    };
    // Without a talk window its end would never be called, so finish runs here and the tour still
    // reaches the popup and the report.
    if (!m_talk) {
        finish();
        return;
    }
    for (const Point& point : m_steps.points) {
        // Looked up at the message: the entries are the screen's of the time.
        m_talk->setMsgFunc(point.message, [this, find = point.node] { pointAt(find ? find() : nullptr); });
    }
    m_talk->setOnMsgEnd(finish);
}

void HubTourGuide::sectionWait()
{
    // Scheduled even with no delay, because this section can be entered from inside the talk's end
    // callback, and the overlay should go after that callback has returned.
    scheduleOnce(
        [this](float) {
            removeOverlay();
            m_section = SectionPopup;
            playSection();
        },
        0, "tutorial_popup");
}

void HubTourGuide::sectionPopup()
{
    // With no popup maker, or a null popup, nothing is pushed and the scheduled end follows
    // directly.
    if (MyScene* popup = m_steps.popup ? m_steps.popup() : nullptr)
        engine::Director::getInstance()->pushScene(popup);
    // Paused under the popup: the end waits for its close.
    scheduleOnce(
        [this](float) {
            m_section = SectionEnd;
            playSection();
        },
        0, "tutorial_end");
}

void HubTourGuide::sectionEnd()
{
    // The skip and the popup's close both lead here; one report.
    if (m_reporting)
        return;
    // Never cleared again, so after a failed report this guide does not send another.
    m_reporting = true;
    m_section = SectionEnd;
    m_talk = nullptr;
    NpcTourWindow::endAndReport(
        m_screen, m_overlay, m_steps.tour,
        [this] {
            // After a full run the overlay is already gone and this does nothing; after a skip it
            // is still up and is removed here.
            removeOverlay();
            if (m_steps.reported)
                m_steps.reported();
        },
        m_steps.failed);
}

void HubTourGuide::removeOverlay()
{
    if (!m_overlay)
        return;
    m_overlay->removeFromParent();
    m_overlay = nullptr;
    m_arrow = nullptr;
}
