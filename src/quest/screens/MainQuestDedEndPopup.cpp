/*
 * Shows a four-line notice with one button that closes it. scene() hands the initialised popup to
 * QuestPushScene::wrap, and the result has to be pushed, because closing pops the director's
 * current scene and does not just remove this node.
 */
#include "quest/screens/MainQuestDedEndPopup.h"

#include "quest/screens/QuestPushScene.h"
#include "ui/PopupBase.h"

#include "engine/Director.h"
#include "engine/Label.h"

MyScene* MainQuestDedEndPopup::scene()
{
    auto* popup = new MainQuestDedEndPopup();
    return QuestPushScene::wrap(engine::autoreleaseIfInitialised(popup, popup->init()));
}

bool MainQuestDedEndPopup::init()
{
    if (!PopupBaseScene::init(nullptr))
        return false;
    PopupBase* frame = PopupBase::createTitlePopupOpenMini(
        " 確認 ", "閉じる", [this](engine::Ref* button) { callBackPopScene(button); });
    if (!frame)
        return false;
    setFrame(frame, visibleCentre());
    // A frame without a base still counts as success; the popup then has its button but no text.
    engine::Node* base = frame->getBase();
    if (!base)
        return true;
    const engine::Size size = base->getContentSize();
    // On a base 160 high this is 120, and the lines sit at 120, 100, 65 and 45.
    const float first = size.height * 0.5f + 40;
    // Lines two and four hang 20 points under the one above; the second pair starts 55 under the first line.
    const float heights[4] { first, first - 20, first - 55, first - 75 };
    for (std::size_t line = 0; line < 4; ++line) {
        engine::Label* text = makeText(kLines[line], kTextSize);
        text->setPosition(size.width * 0.5f, heights[line]);
        base->addChild(text);
    }
    return true;
}

void MainQuestDedEndPopup::callBackPopScene(engine::Ref*)
{
    engine::Director::getInstance()->popScene();
}
