/*
 * Shows a one-button notice about a lost connection before the battle. Both popups only choose
 * their text and share initWithMessage for the frame and label. Closing takes two stages: the
 * button calls playEnd, and the popup leaves its parent later, in callbackEnd.
 */
#include "battle/flow/BattleReadyPlayerDeadPopup.h"

#include "ui/PopupBase.h"

#include "engine/Director.h"
#include "engine/Label.h"

namespace {

constexpr const char* kFont = "FOT-RodinPro-B.otf";
constexpr float kTextSize = 12;

} // namespace

bool BattleReadyPlayerDeadPopupBase::initWithMessage(const std::string& message)
{
    if (!PopupInstantlyBase::init())
        return false;
    // The button captures this unguarded, which holds because the frame is a child of the popup.
    PopupBase* frame = PopupBase::createTitlePopupOpenMini(
        "確認", "閉じる", [this](engine::Ref* sender) { callbackClose(sender); });
    if (!frame)
        return false;
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    frame->setPosition(visible.width / 2, visible.height / 2);
    addChild(frame);
    m_popup = frame;
    engine::Label* label
        = engine::Label::createWithTTF(message, kFont, kTextSize, engine::Size::ZERO, engine::TextHAlignment::Center);
    const engine::Size size = frame->getContentSize();
    // Half of the frame's own size, since the label is the frame's child and not the popup's.
    label->setPosition(size.width / 2, size.height / 2);
    frame->addChild(label, 10);
    return true;
}

// Does not remove the popup itself; that waits for callbackEnd.
void BattleReadyPlayerDeadPopupBase::callbackClose(engine::Ref*) { playEnd(kScaleTime); }

void BattleReadyPlayerDeadPopupBase::callbackEnd()
{
    PopupInstantlyBase::callbackEnd();
    // Held to the end of the frame: this runs inside the frame's own action.
    retain();
    removeFromParent();
    autorelease();
}

BattleReadyHostPlayerDeadPopup* BattleReadyHostPlayerDeadPopup::create()
{
    auto* popup = new BattleReadyHostPlayerDeadPopup();
    return engine::autoreleaseIfInitialised(popup, popup->init());
}

bool BattleReadyHostPlayerDeadPopup::init()
{
    return initWithMessage("ホストとの通信が切断されました\nシングルプレイに切り替えます");
}

BattleReadyGuestPlayerDeadPopup* BattleReadyGuestPlayerDeadPopup::create(const std::string& playerName)
{
    auto* popup = new BattleReadyGuestPlayerDeadPopup();
    return engine::autoreleaseIfInitialised(popup, popup->init(playerName));
}

// The name is joined as plain text, so a percent sign in it stays as typed. For "A" the first line
// reads "Aとの通信が切断されました".
bool BattleReadyGuestPlayerDeadPopup::init(const std::string& playerName)
{
    return initWithMessage(playerName + "との通信が切断されました\nCPU操作に切り替えます");
}
