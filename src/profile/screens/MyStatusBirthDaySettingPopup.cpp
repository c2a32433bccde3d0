/*
 * Lets the player choose whether the birthday is shown, and sends the choice only when the popup
 * is closed. Taps change m_chosen and the two buttons, while m_current keeps the value read at
 * opening. callbackClose compares the two: equal values close at once, different ones start a
 * request whose success closes the popup and whose failure leads back to the lobby.
 */
#include "profile/screens/MyStatusBirthDaySettingPopup.h"

#include "profile/requests/BirthDayViewChengeConnect.h"
#include "profile/screens/StatusSceneBase.h"

#include "avatar/data/UserAvatar.h"
#include "ui/Layout.h"
#include "ui/MyScene.h"
#include "ui/NamedColor.h"
#include "ui/PopupBase.h"
#include "ui/SceneTable.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/RefPtr.h"
#include "engine/Scale9Sprite.h"

namespace {

const engine::Size kButtonSize(115, 40);

// Builds one picture of a choice, with the check mark 8 in from the left edge. Each menu item
// needs an unchecked and a checked picture, and the callers make a new label for each, because a
// node can have only one parent.
engine::Node* choiceButton(engine::Label* label, bool checked)
{
    engine::Scale9Sprite* button = Layout::makeSquareYellowBtn(kButtonSize);
    engine::Sprite* check
        = Layout::createSpriteOrEmpty(checked ? "Parts/General/CheckOn.png" : "Parts/General/CheckOff.png");
    check->setPosition(check->getContentSize().width / 2 + 8, kButtonSize.height / 2);
    button->addChild(check, 1, 1);
    label->setColor(NamedColor::DEEPYELLOW);
    label->setPosition(kButtonSize.width * 0.63f, kButtonSize.height / 2);
    button->addChild(label);
    return button;
}

} // namespace

MyScene* MyStatusBirthDaySettingPopup::scene()
{
    auto* layer = new MyStatusBirthDaySettingPopup();
    return namedSceneOver(layer, layer->init(), "MyStatusBirthDaySettingPopup");
}

bool MyStatusBirthDaySettingPopup::init()
{
    if (!PopupBaseScene::init(nullptr))
        return false;
    // The stored setting is needed to mark the current choice, so without an avatar model the
    // popup is not built.
    engine::RefPtr<UserAvatar> avatar(UserAvatar::createWithNowAvatar());
    if (!avatar)
        return false;
    m_current = avatar->getBirthViewFlg();
    m_chosen = m_current;
    PopupBase* frame = PopupBase::create(engine::Size(300, 250), " 誕生日公開設定 ", "閉じる",
        [this](engine::Ref* sender) { callbackClose(sender); }, "", nullptr, "", nullptr);
    if (!frame)
        return false;
    setFrame(frame, visibleCentre());
    const engine::Size size = frame->getContentSize();
    engine::Label* text = makeText("他のプレイヤーへ誕生日を\n公開するかどうかを設定することができます", 12);
    text->setPosition(size.width / 2, size.height / 2 + 50);
    frame->addChild(text, 1);
    engine::Label* note = makeText("※誕生年は公開されません", 12);
    note->setColor(NamedColor::YELLOW);
    note->setPosition(size.width / 2, text->getPositionY() - 40);
    frame->addChild(note, 1);

    // In a frame of 300 by 250 the text is at height 175, the note at 135 and the buttons at 135 -
    // 35 = 100. dx is 67.5, so the buttons are centred at 82.5 and 217.5 with a gap of 20 between
    // them.
    const float y = note->getPositionY() - (kButtonSize.height / 2 + 15);
    const float dx = 10 + kButtonSize.width / 2;
    m_show = Layout::createMenuItemSpriteRenderScale(choiceButton(makeText("公開", 14), false), choiceButton(makeText("公開", 14), true),
        [this](engine::Ref*) { callbackView(true); }, TouchSe::Select);
    m_hide = Layout::createMenuItemSpriteRenderScale(choiceButton(makeText("非公開", 14), false), choiceButton(makeText("非公開", 14), true),
        [this](engine::Ref*) { callbackView(false); }, TouchSe::Select);
    m_show->setName("show");
    m_hide->setName("hide");
    m_show->setPosition(size.width / 2 - dx, y);
    m_hide->setPosition(size.width / 2 + dx, y);
    engine::Menu* menu = engine::Menu::create({ m_show, m_hide });
    menu->setPosition(engine::Vec2::ZERO);
    frame->addChild(menu, 1);
    // Has to come after both items are created, since it uses both pointers; it marks the stored
    // choice before the first tap.
    buttonViewSetting();
    return true;
}

// Exactly one button is enabled at a time, so a tap can only switch to the other choice.
void MyStatusBirthDaySettingPopup::buttonViewSetting()
{
    // The chosen button shows its checked picture as the disabled one.
    m_show->setEnabled(!m_chosen);
    m_hide->setEnabled(m_chosen);
}

void MyStatusBirthDaySettingPopup::callbackView(bool shown)
{
    m_chosen = shown;
    buttonViewSetting();
}

void MyStatusBirthDaySettingPopup::callbackClose(engine::Ref* sender)
{
    // Only the final choice counts: switching to the other button and back again closes without a
    // request.
    if (m_chosen == m_current) {
        popOnce(sender);
        return;
    }
    // One change at a time: a second tap while it is sent does nothing.
    if (m_closing)
        return;
    m_closing = true;
    BirthDayViewChengeConnect* request = BirthDayViewChengeConnect::create();
    if (!request) {
        // No request was started, so the guard is released and the player can try to close again.
        m_closing = false;
        return;
    }
    // The flag and both callbacks are set before connect, so the request never starts without its
    // value or its handlers.
    request->setBirthViewFlg(m_chosen);
    request->setOnFinishedUpdate([this, request] {
        request->removeFromParent();
        popOnce(nullptr);
    });
    // m_closing stays set here, because this path leaves the popup for the lobby and offers no
    // second attempt.
    request->setOnErr([] { StatusSceneBase::backToLobby(); });
    addChild(request);
    request->connect();
}
