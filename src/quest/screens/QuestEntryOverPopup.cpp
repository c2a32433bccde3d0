/*
 * Wraps a small two-line notice as a scene of its own, so closing it pops the scene stack instead
 * of removing a layer.
 */
#include "quest/screens/QuestEntryOverPopup.h"

#include "quest/screens/QuestPushScene.h"
#include "ui/PopupBase.h"

#include "engine/Director.h"
#include "engine/Label.h"

MyScene* QuestEntryOverPopup::scene()
{
    auto* popup = new QuestEntryOverPopup();
    return QuestPushScene::wrap(engine::autoreleaseIfInitialised(popup, popup->init()));
}

bool QuestEntryOverPopup::init()
{
    if (!PopupBaseScene::init(nullptr))
        return false;
    PopupBase* frame = PopupBase::createTitlePopupOpenVeryMini(
        " クエスト選択 ", "閉じる", [this](engine::Ref* button) { callbackClose(button); });
    if (!frame)
        return false;
    setFrame(frame, visibleCentre());
    // A frame without a base still makes a valid popup, only without the text.
    if (engine::Node* base = frame->getBase()) {
        const engine::Size size = base->getContentSize();
        // The two lines stand 20 above and 10 below the middle: at a height of 200 they lie at 120
        // and 90.
        const float first = size.height / 2 + 20;
        engine::Label* top = makeText("挑戦できる回数の", kTextSize);
        top->setPosition(size.width / 2, first);
        base->addChild(top);
        engine::Label* bottom = makeText("上限に達しました", kTextSize);
        bottom->setPosition(size.width / 2, first - 30);
        base->addChild(bottom);
    }
    return true;
}

void QuestEntryOverPopup::callbackClose(engine::Ref*) { engine::Director::getInstance()->popScene(); }
