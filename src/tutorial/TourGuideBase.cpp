/*
 * Shared base for tours in which a guide talks over an overlay and points at parts of a screen. A
 * derived guide calls initOn once and then start, which reaches playSection directly or after a
 * download. Its sections open talks with openTalk, point with the lift and light helpers, and
 * finish through report. Each talk's end restores the overlay before the next step runs, so a step
 * starts with the pointers hidden.
 */
#include "tutorial/TourGuideBase.h"

#include "tutorial/tours/NpcTourWindow.h"
#include "tutorial/data/TutorialTextModel.h"
#include "tutorial/data/UserTutorialData.h"
#include "tutorial/tours/TutorialEachTextDownload.h"
#include "ui/BarPointedArrow.h"
#include "ui/BarPointedFinger.h"
#include "ui/BubbleNodeLayer.h"

#include <climits>
#include <utility>

// Returns false for a null screen before anything is stored or added.
bool TourGuideBase::initOn(engine::Node* screen, const char* name, std::uint64_t tour, std::function<void()> failed)
{
    if (!engine::Node::init() || !screen)
        return false;
    setName(name);
    m_screen = screen;
    m_tour = tour;
    m_failed = std::move(failed);
    const NpcTourWindow::Overlay overlay = NpcTourWindow::createOverlay();
    m_overlay = overlay.layer;
    m_arrow = overlay.arrow;
    m_finger = overlay.finger;
    screen->addChild(m_overlay, kOverlayZ);
    screen->addChild(this);
    return true;
}

void TourGuideBase::start()
{
    if (m_started)
        return;
    m_started = true;
    // The texts the device lacks are fetched first, so a talk never opens
    // on an empty text set.
    if (TutorialTextManager::getInstance()->isExistsEachText(m_tour)) {
        playSection();
        return;
    }
    TutorialEachTextDownload* texts = TutorialEachTextDownload::create();
    if (!texts)
        return;
    texts->setTutorialFlg(m_tour);
    texts->setEndRemoveFlg(true);
    texts->setOnSuccessCallback([this] { playSection(); });
    m_screen->addChild(texts, INT_MAX);
    texts->connect();
}

bool TourGuideBase::isTaken(std::uint64_t tour)
{
    return UserTutorialData::getEachFlgFromFile(static_cast<std::int64_t>(tour));
}

// Runs next when the talk ends. If no window opens, next has already run by the time null is
// returned, so a caller must not treat null as a reason to advance the tour itself.
NpcMessageWindow* TourGuideBase::openTalk(std::uint32_t textId, std::function<void()> skip, std::function<void()> next)
{
    m_talk = m_overlay ? NpcTourWindow::open(m_overlay, m_tour, textId, std::move(skip)) : nullptr;
    auto finish = [this, next = std::move(next)] {
        // The old talk is cleared and the overlay restored before next, since next may open
        // another talk or lift a node, which a later cleanup would undo.
        m_talk = nullptr;
        putBack();
        if (next)
            next();
    };
    if (!m_talk) {
        finish();
        return nullptr;
    }
    m_talk->setOnMsgEnd(std::move(finish));
    return m_talk;
}

void TourGuideBase::hidePointers()
{
    // The casts give both pointers one type, which the braced list needs.
    for (engine::Node* pointer : { static_cast<engine::Node*>(m_arrow), static_cast<engine::Node*>(m_finger) })
        if (pointer)
            pointer->setVisible(false);
}

void TourGuideBase::putBack()
{
    hidePointers();
    if (m_overlay) {
        m_overlay->removeTouchLayer();
        m_overlay->refresh();
    }
}

// Does nothing without a node or overlay. The arrow is placed before it is shown, so it does not
// appear at its former spot.
void TourGuideBase::liftWithArrow(engine::Node* node, float angle, float distance)
{
    if (!node || !m_overlay)
        return;
    m_overlay->floatNode(node, 0);
    if (m_arrow) {
        m_arrow->setPointMove(node, angle, distance, false, 0);
        m_arrow->setVisible(true);
    }
}

// Takes a const node because it only hands it to the overlay's clipping and does not float it.
void TourGuideBase::lightWithArrow(const engine::Node* node, float angle, float distance)
{
    if (!node || !m_overlay)
        return;
    m_overlay->setClippingBg(node);
    if (m_arrow) {
        m_arrow->setPointMove(node, angle, distance, false, 0);
        m_arrow->setVisible(true);
    }
}

void TourGuideBase::liftWithFinger(engine::Node* node, float angle, float distance)
{
    if (!node || !m_overlay)
        return;
    m_overlay->floatNode(node, 0);
    if (m_finger) {
        m_finger->setPointMove(node, angle, distance, false, 0);
        m_finger->setVisible(true);
    }
}

void TourGuideBase::report(std::function<void()> onReported)
{
    // The skip and the talk's end may both lead here; one report.
    if (m_reporting)
        return;
    // Stays set after a failure too, so one guide reports once at most. The overlay is not removed
    // here; that is left to onReported or the failure callback.
    m_reporting = true;
    m_talk = nullptr;
    NpcTourWindow::endAndReport(m_screen, m_overlay, m_tour, std::move(onReported), [this] {
        if (m_failed)
            m_failed();
    });
}

void TourGuideBase::removeOverlay()
{
    if (m_overlay)
        m_overlay->removeFromParent();
    // The arrow and finger came with the overlay, so all three are dropped together. After this
    // the pointing helpers do nothing, and openTalk goes straight to its next step.
    m_overlay = nullptr;
    m_arrow = nullptr;
    m_finger = nullptr;
}
