/*
 * Shows the pages of a guided tour: a message window on an overlay whose touch layer freezes the
 * screen below. A page is opened by tour id or from given texts; both ways end in openText, which
 * adds the freeze and then the window. A tap on the freeze advances the message, and at its end
 * openPage lifts the freeze and calls the next step. endAndReport clears the overlay and reports
 * the tour as done.
 */
#include "tutorial/tours/NpcTourWindow.h"

#include "tutorial/data/TutorialTextModel.h"
#include "tutorial/tours/TutorialEachUpdate.h"
#include "ui/BarPointedArrow.h"
#include "ui/BarPointedFinger.h"
#include "ui/BubbleNodeLayer.h"
#include "ui/KeyBoardBase.h"
#include "ui/Layout.h"
#include "ui/TouchNode.h"

#include <climits>
#include <utility>

NpcTourWindow::Overlay NpcTourWindow::createOverlay()
{
    Overlay overlay { BubbleNodeLayer::create(), BarPointedFinger::create(135, 5), BarPointedArrow::create(135, 5) };
    // The finger and the arrow start hidden, as does the overlay, until a step shows them. One
    // that could not be created is skipped here and stays null in the result.
    for (engine::Node* pointer : { static_cast<engine::Node*>(overlay.finger), static_cast<engine::Node*>(overlay.arrow) }) {
        if (!pointer)
            continue;
        pointer->setVisible(false);
        overlay.layer->addChild(pointer);
    }
    overlay.layer->setVisible(false);
    return overlay;
}

NpcMessageWindow* NpcTourWindow::open(
    BubbleNodeLayer* overlay, std::uint64_t tour, std::uint32_t textId, NpcMessageWindow::Callback skip)
{
    return open(overlay, TutorialTextManager::getInstance()->getEachText(tour), textId, std::move(skip));
}

NpcMessageWindow* NpcTourWindow::open(
    BubbleNodeLayer* overlay, TutorialText* texts, std::uint32_t textId, NpcMessageWindow::Callback skip)
{
    // Missing texts become a null page; openText leaves it to NpcMessageWindow::create to deal
    // with that.
    return openText(overlay, texts ? texts->getTextData(textId) : nullptr, std::move(skip));
}

NpcMessageWindow* NpcTourWindow::openText(BubbleNodeLayer* overlay, TutorialTextModel* page, NpcMessageWindow::Callback skip)
{
    if (!overlay)
        return nullptr;
    overlay->setVisible(true);
    NpcMessageWindow* window = NpcMessageWindow::create(page, overlay, true, std::move(skip));
    if (!window)
        return nullptr;
    // The touch layer has to exist before getTouchLayer() is asked for it below.
    overlay->addTouchLayer();
    overlay->addChild(window);
    // Above the freeze, which would otherwise take the taps meant for the
    // window's fast and skip buttons; a tap elsewhere on the window still
    // falls through to the freeze and advances it.
    Layout::setGlobalZorderAllChildren(window, BubbleOnTouchLayer::kGlobalZ + 1);
    if (engine::Node* freeze = overlay->getTouchLayer())
        if (TouchNode* touch = TouchNode::addTouchNode(
                freeze, [window](engine::Ref*) { window->nextMsg(); }, nullptr, nullptr, nullptr, nullptr, nullptr,
                TouchSe::Select))
            touch->setScaleFlg(false, 0, 0);
    return window;
}

void NpcTourWindow::endAndReport(engine::Node* parent, BubbleNodeLayer* overlay, std::uint64_t tour,
    std::function<void()> onReported, std::function<void()> onFailed)
{
    // Clears the bubbles and lifts the freeze before the request starts, so the screen is usable
    // while the report runs.
    if (overlay) {
        overlay->endFloatNodeAll();
        overlay->removeTouchLayer();
    }
    TutorialEachUpdate* report = TutorialEachUpdate::create();
    if (!report || !parent)
        return;
    report->setUpdateEachId(tour);
    report->setEndRemoveFlg(true);
    report->setOnSuccessCallback(std::move(onReported));
    report->setOnErr(std::move(onFailed));
    // The request is attached and has both callbacks before connect() starts it.
    parent->addChild(report);
    report->connect();
}

NpcTourWindow::Overlay NpcTourWindow::addLockedOverlay(engine::Node* screen, const char* lockName)
{
    KeyBoardBase* lock = KeyBoardBase::create(99);
    // The empty handler swallows the back key, so it does nothing while the lock is on the screen.
    lock->setCallBackAndroidBackKey([] {});
    lock->setName(lockName);
    screen->addChild(lock);
    const Overlay overlay = createOverlay();
    // INT_MAX - 1 places the overlay above every sibling except one at INT_MAX itself.
    screen->addChild(overlay.layer, INT_MAX - 1);
    return overlay;
}

NpcMessageWindow* NpcTourWindow::openPage(BubbleNodeLayer* overlay, std::uint64_t tour, std::uint32_t textId,
    NpcMessageWindow::Callback skip, std::function<void()> next)
{
    return openPage(overlay, TutorialTextManager::getInstance()->getEachText(tour), textId, std::move(skip),
        std::move(next));
}

NpcMessageWindow* NpcTourWindow::openPage(BubbleNodeLayer* overlay, TutorialText* texts, std::uint32_t textId,
    NpcMessageWindow::Callback skip, std::function<void()> next)
{
    NpcMessageWindow* window = open(overlay, texts, textId, std::move(skip));
    if (!window) {
        // A page that cannot be shown counts as read: next runs at once, so the tour goes on
        // instead of stopping. The caller must therefore expect next to run before openPage
        // returns.
        next();
        return nullptr;
    }
    window->setOnMsgEnd([overlay, next = std::move(next)] {
        // The freeze goes first, because next may open another page, which adds a touch layer of
        // its own.
        overlay->removeTouchLayer();
        next();
    });
    return window;
}
