/*
 * Shows a notice whose limit is read from the constants when the popup is made, then recolours the
 * number letter by letter; getMessage and getHighlight have to be given the same limit, or the
 * yellow range misses the digits.
 */
#include "event/screens/SpecialEventHelpListJoinOverPopup.h"

#include "quest/screens/QuestPushScene.h"

#include "data/Define.h"
#include "ui/NamedColor.h"
#include "ui/PopupBase.h"

#include "engine/Director.h"
#include "engine/Label.h"

namespace {

constexpr const char* kBefore = "討伐中のクエストが\n";
// Code points of kBefore, its line break included.
constexpr int kBeforeLength = 10;
// Has to begin with a counter of one code point, because getHighlight adds exactly 1 for it after
// the digits.
constexpr const char* kAfter = "件に達しているため\n新しくクエストに参加できません";

} // namespace

MyScene* SpecialEventHelpListJoinOverPopup::scene()
{
    auto* popup = new SpecialEventHelpListJoinOverPopup();
    return QuestPushScene::wrap(engine::autoreleaseIfInitialised(popup, popup->init()));
}

std::string SpecialEventHelpListJoinOverPopup::getMessage(int limit)
{
    return kBefore + std::to_string(limit) + kAfter;
}

// The end is exclusive. For a limit of 5 the range is 10 to 12, covering letters 10 and 11; for 10
// it is 10 to 13, as the number has two digits.
std::pair<int, int> SpecialEventHelpListJoinOverPopup::getHighlight(int limit)
{
    // The digits and the "件" after them.
    return { kBeforeLength, kBeforeLength + static_cast<int>(std::to_string(limit).size()) + 1 };
}

bool SpecialEventHelpListJoinOverPopup::init()
{
    if (!PopupBaseScene::init(nullptr))
        return false;
    PopupBase* frame = PopupBase::createPopupSizeSpecification(
        engine::Size(300, 220), "確認", "閉じる", [this](engine::Ref* button) { callbackClose(button); }, "", nullptr,
        "", nullptr);
    if (!frame)
        return false;
    setFrame(frame, visibleCentre());
    engine::Node* base = frame->getBase();
    // A frame without a base still counts as success: the popup opens with its button but without
    // the message.
    if (!base)
        return true;
    const int limit = DefineUtil::getDefine().DEF_QUEST_SPECIAL_EVENT_RAID_JOIN_BATTLE_MAX;
    engine::Label* text = makeText(getMessage(limit), kTextSize);
    text->setPosition(base->getContentSize().width * 0.5f, base->getContentSize().height * 0.5f + 8);
    base->addChild(text);
    const auto [first, end] = getHighlight(limit);
    for (int i = first; i < end; ++i) {
        if (engine::LabelLetter* letter = text->getLetter(i))
            letter->setColor(NamedColor::YELLOW);
    }
    return true;
}

void SpecialEventHelpListJoinOverPopup::callbackClose(engine::Ref*)
{
    engine::Director::getInstance()->popScene();
}
