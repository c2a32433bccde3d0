/*
 * Tells the player that all areas are conquered and, while the open event still has a reward to
 * earn, adds a yellow note about collecting points. scene() wraps the popup for pushing, init()
 * builds the frame and its texts, and the close button pops the scene.
 */
#include "event/screens/SpecialEventAreaAggressionDedendPopup.h"

#include "event/data/SpecialEventData.h"

#include "quest/screens/QuestPushScene.h"

#include "ui/NamedColor.h"
#include "ui/PopupBase.h"

#include "engine/Director.h"
#include "engine/Label.h"

namespace {

// Whether the open event still has a point reward to earn.
bool hasRewardLeft()
{
    // No open event, no next reward data and a reward id of 0 all count as nothing left.
    const SpecialEventBase* event = SpecialEventData::getInstance()->getOpenEventKindData();
    const SpecialEventNextRewardBase* next = event ? event->getNextRewardData() : nullptr;
    return next && next->getNextRewardModel().reward_u_id != 0;
}

} // namespace

MyScene* SpecialEventAreaAggressionDedendPopup::scene()
{
    auto* popup = new SpecialEventAreaAggressionDedendPopup();
    return QuestPushScene::wrap(engine::autoreleaseIfInitialised(popup, popup->init()));
}

bool SpecialEventAreaAggressionDedendPopup::init()
{
    if (!PopupBaseScene::init(nullptr))
        return false;
    PopupBase* frame
        = PopupBase::createTitlePopupOpenMini(" 確認 ", "閉じる", [this](engine::Ref* button) { callBackPopScene(button); });
    if (!frame)
        return false;
    setFrame(frame, visibleCentre());
    engine::Node* base = frame->getBase();
    // A frame without a base still counts as success, just without texts.
    if (!base)
        return true;
    const float middleX = base->getContentSize().width * 0.5f;
    const float middleY = base->getContentSize().height * 0.5f;
    const bool rewardLeft = hasRewardLeft();
    // Heights are offsets from the base's middle. The title lines sit at 15 and -10 when alone,
    // and move up to 40 and 18 to make room for the note at -15 and -35.
    const auto add = [&](const char* text, float size, float y, bool yellow) {
        engine::Label* label = makeText(text, size);
        label->setPosition(middleX, middleY + y);
        if (yellow)
            label->setColor(NamedColor::YELLOW);
        base->addChild(label);
    };
    add("全てのエリアを", kTitleSize, rewardLeft ? 40 : 15, false);
    add("制覇しました", kTitleSize, rewardLeft ? 18 : -10, false);
    if (rewardLeft) {
        add("※イベントPTを集めて", kNoteSize, -15, true);
        add("残りの報酬もゲット!", kNoteSize, -35, true);
    }
    return true;
}

void SpecialEventAreaAggressionDedendPopup::callBackPopScene(engine::Ref*)
{
    engine::Director::getInstance()->popScene();
}
