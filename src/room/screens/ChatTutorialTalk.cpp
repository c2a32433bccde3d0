/*
 * Opens the guide's window for one chat tutorial text on an overlay and makes a tap on the
 * overlay's touch layer move it on to the next message.
 */
#include "room/screens/ChatTutorialTalk.h"

#include "data/Define.h"
#include "tutorial/data/TutorialTextModel.h"
#include "ui/BubbleNodeLayer.h"
#include "ui/TouchNode.h"

#include <utility>

std::uint64_t ChatTutorialTalk::getTutorialId()
{
    return static_cast<std::uint64_t>(DefineUtil::getDefine().DEF_TUTORIAL_EACH_CHAT0);
}

NpcMessageWindow* ChatTutorialTalk::open(BubbleNodeLayer* overlay, std::uint32_t textId, NpcMessageWindow::Callback skip)
{
    if (!overlay)
        return nullptr;
    overlay->addTouchLayer();
    TutorialText* texts = TutorialTextManager::getInstance()->getEachText(getTutorialId());
    // Missing texts, or a missing entry in them, end up as a null text here, and a null window is
    // passed back to the caller, which must then remove the touch layer added above.
    NpcMessageWindow* window
        = NpcMessageWindow::create(texts ? texts->getTextData(textId) : nullptr, overlay, true, std::move(skip));
    if (!window)
        return nullptr;
    overlay->addChild(window);
    // The tap keeps a bare pointer to the window, so the touch layer must not outlast it; whoever
    // ends the talk removes that layer as well.
    if (engine::Node* blocker = overlay->getTouchLayer()) {
        TouchNode* touch = TouchNode::addTouchNode(
            blocker, [window](engine::Ref*) { window->nextMsg(); }, nullptr, nullptr, nullptr, nullptr, nullptr,
            TouchSe::Select);
        if (touch)
            touch->setScaleFlg(false, 0, 0);
    }
    return window;
}
