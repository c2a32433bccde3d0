/*
 * Holds the partner menu and the steps for renaming the pair. The menu and the name screen replace
 * the running scene, while the two popups are pushed on top, so the name screen stays alive under
 * the confirmation. The typed name travels by value from the name screen to the confirmation, into
 * the request, and on to the closing popup. Closing that last popup replaces the whole stack with
 * a newly built menu. The menu and the name screen read PartnerMainData when they are built and do
 * not watch it afterwards.
 */
#include "partner/screens/PartnerManagementScenes.h"

#include "partner/data/PartnerMainData.h"
#include "partner/requests/PartnerPairConnects.h"
#include "partner/screens/PartnerBreakupScenes.h"
#include "partner/screens/PartnerFrame.h"
#include "partner/screens/PartnerHomeScenes.h"
#include "partner/screens/PartnerPairParts.h"
#include "partner/screens/PartnerPushSettingScene.h"

#include "data/Define.h"
#include "data/UserData.h"
#include "ui/Layout.h"
#include "ui/MyScene.h"
#include "ui/NamedColor.h"
#include "ui/PopupBase.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"

#include <cstdio>

namespace {

// Names the rename request as a child of the confirmation popup, where callbackYes looks it up.
constexpr const char* kRequestName = "partner_name_change";

// The two constants of the name's length, in the note's format.
std::string lengthNote()
{
    const Define define = DefineUtil::getDefine();
    // In UTF-8 the fixed text takes 39 bytes, so 96 leaves room for two ints of any size and the
    // terminator. With limits of 2 and 10 the note begins "※2〜10文字".
    char text[96];
    std::snprintf(text, sizeof text, "※%d〜%d文字で入力してください", define.DEF_PARTNER_TAG_NAME_LENGTH_MIN,
        define.DEF_PARTNER_TAG_NAME_LENGTH_MAX);
    return text;
}

} // namespace

MyScene* PartnerManagementScene::scene() { return PartnerFrame::namedSceneOf(create()); }

PartnerManagementScene* PartnerManagementScene::create()
{
    auto* layer = new PartnerManagementScene();
    return engine::autoreleaseIfInitialised(layer, layer->init());
}

bool PartnerManagementScene::init()
{
    if (!engine::Layer::init())
        return false;
    setName("PartnerManagementScene");
    PartnerFrame::add(this, "パートナー管理",
        [] { PartnerPairParts::replaceRunning(PartnerEntryScene::scene(false)); });
    engine::Node* frame = PartnerPairParts::addCentredFrame(this, engine::Size(300, 160));
    // Without the frame the screen still opens: the title and the way back were added above, and
    // just the buttons are absent.
    if (!frame)
        return true;
    const engine::Size frameSize = frame->getContentSize();
    engine::Scale9Sprite* base = Layout::makeHalfBase2(engine::Size(frameSize.width - 24, 100));
    // The base hangs 10 below the frame's top edge: in a frame 160 high its centre is at 100, and
    // it spans 50 to 150.
    base->setPosition(frameSize.width / 2, frameSize.height - 10 - 50);
    frame->addChild(base);
    engine::Label* caption = PartnerPairParts::outlined("パートナーメニュー", 12, engine::Color3B(60, 53, 47), 0.5f);
    caption->setAnchorPoint({ 0.5f, 1 });
    caption->setPosition(base->getContentSize().width / 2, base->getContentSize().height - 2);
    base->addChild(caption);
    const engine::Size baseSize = base->getContentSize();
    // The position in this array decides three things: the caption, the tag, and, through the i ==
    // 0 test in the handler below, the action. Reordering the entries without changing that test
    // would swap what the buttons do.
    const struct {
        const char* text;
        int tag;
    } blue[] = { { "タッグ名変更", kNameButtonTag }, { "通知設定", kPushButtonTag } };
    for (int i = 0; i < 2; ++i) {
        engine::Scale9Sprite* button = Layout::makeBlueBtn2(engine::Size(baseSize.width - 14, 32));
        // In a base 100 high the centres come out at 58 and 22. The buttons are 32 high and the
        // step is 36, which leaves a gap of 4.
        button->setPosition(baseSize.width / 2, baseSize.height - 42 - 36.0f * static_cast<float>(i));
        base->addChild(button, 0, blue[i].tag);
        engine::Label* label = PartnerPairParts::outlined(blue[i].text, 14, NamedColor::DEEPBLUE, 0.5f);
        label->setPosition(button->getContentSize().width / 2, button->getContentSize().height / 2 + 2);
        button->addChild(label);
        // The index is captured by value, since the loop variable is gone by the time a tap
        // arrives.
        PartnerPairParts::makeButton(button, [this, i](engine::Ref*) {
            if (i == 0)
                callbackNameChange();
            else
                callbackPushSettingChange();
        });
    }
    engine::Scale9Sprite* red = Layout::makeRedBtn2(engine::Size(baseSize.width - 14, 32));
    // Placed in the frame's coordinates, 10 below the base: with the base centred at 100, the
    // button is centred at 24 and spans 8 to 40. Unlike the blue buttons it is a child of the
    // frame, not of the base.
    red->setPosition(base->getPositionX(), base->getPositionY() - baseSize.height / 2 - 10 - 16);
    frame->addChild(red, 0, kBreakupButtonTag);
    engine::Label* label = PartnerPairParts::outlined("パートナー解消", 14, NamedColor::DEEPRED, 0.5f);
    label->setPosition(red->getContentSize().width / 2, red->getContentSize().height / 2 + 2);
    red->addChild(label);
    PartnerPairParts::makeButton(red, [this](engine::Ref*) { callbackBreakup(); });

    const BasePartnerMainData::Data pair = PartnerMainData::getInstance()->getData();
    // The badge appears just while the pair's flag says a break-up has been requested. kindOf then
    // picks between the two pictures, with Cancel selecting kApplyingIcon. This is the same test
    // that chooses the screen in callbackBreakup, so badge and screen agree as long as the data
    // does not change.
    if (pair.leave_flg == DefineUtil::getDefine().DEF_PARTNER_LEAVE_FLG_REQUEST_LEAVE) {
        const bool own = PartnerBreakupScene::kindOf(pair) == PartnerBreakupScene::Cancel;
        engine::Sprite* icon = Layout::createSpriteOrEmpty(own ? kApplyingIcon : kApplyingReceiveIcon);
        // Nine tenths of the width and height puts the badge at the upper right corner, at about
        // 236 by 29 on a button of 262 by 32. Order 1 keeps it above the label.
        icon->setPosition(red->getContentSize().width * 0.9f, red->getContentSize().height * 0.9f);
        red->addChild(icon, 1, kIconTag);
    }
    return true;
}

// Searches the second and third levels below the scene and returns the first match in child order.
// The red button hangs on the frame and the blue ones one level lower, on the base. A button
// nested deeper would not be found, and another node using the same tag at these levels could be
// returned in its place.
engine::Node* PartnerManagementScene::getButton(int tag) const
{
    for (engine::Node* child : getChildren()) {
        if (engine::Node* found = child->getChildByTag(tag))
            return found;
        for (engine::Node* inner : child->getChildren())
            if (engine::Node* found = inner->getChildByTag(tag))
                return found;
    }
    return nullptr;
}

void PartnerManagementScene::callbackNameChange() { PartnerPairParts::replaceRunning(PartnerNameChangeScene::scene()); }

void PartnerManagementScene::callbackPushSettingChange()
{
    PartnerPairParts::replaceRunning(PartnerPushSettingScene::scene());
}

void PartnerManagementScene::callbackBreakup()
{
    // The kind is worked out at the moment of the tap, from the data as it stands then, not from
    // what the badge showed when the menu was built.
    PartnerPairParts::replaceRunning(
        PartnerBreakupScene::scene(PartnerBreakupScene::kindOf(PartnerMainData::getInstance()->getData())));
}

MyScene* PartnerNameChangeScene::scene() { return PartnerFrame::namedSceneOf(create()); }

PartnerNameChangeScene* PartnerNameChangeScene::create()
{
    auto* layer = new PartnerNameChangeScene();
    return engine::autoreleaseIfInitialised(layer, layer->init());
}

bool PartnerNameChangeScene::init()
{
    if (!engine::Layer::init())
        return false;
    setName("PartnerNameChangeScene");
    // Starting from the current name means that deciding without typing passes that name on, not
    // an empty one.
    m_tagName = PartnerMainData::getInstance()->getData().tag_name;
    PartnerFrame::add(this, "タッグ名変更", [this] { callbackReturn(); });
    engine::Node* frame = PartnerPairParts::addCentredFrame(this, engine::Size(0.9f * 320, 260));
    if (!frame)
        return true;
    const engine::Size frameSize = frame->getContentSize();
    engine::Scale9Sprite* plate = Layout::makeYellowPopup(engine::Size(frameSize.width - 28, 22));
    plate->setPosition(frameSize.width / 2, frameSize.height - 16 - 11);
    frame->addChild(plate);
    engine::Label* title = PartnerPairParts::outlined("タッグ名変更", 13, NamedColor::DEEPYELLOW, 1);
    title->setPosition(plate->getContentSize().width / 2, plate->getContentSize().height / 2);
    plate->addChild(title);

    engine::Label* ask = engine::Label::createWithTTF("タッグ名を入力してください", PartnerPairParts::kFont, 17);
    ask->setLineHeight(ask->getLineHeight() * 0.6f);
    ask->setAnchorPoint({ 0.5f, 1 });
    ask->setPosition(frameSize.width / 2, plate->getPositionY() - 11 - 25);
    frame->addChild(ask);
    // The label is anchored at its top, so its bottom is its y minus its height. Everything below
    // is placed from this value rather than from the edit box, so the layout holds even when no
    // box could be created. With a bottom of 177, the box, 30 high, is centred at 152 and the note
    // starts at 127, each after a gap of 10.
    const float askBottom = ask->getPositionY() - ask->getContentSize().height;
    m_editBox = MyEditBox::createNormalEditBox(engine::Size(200, 30));
    if (m_editBox) {
        // The box's limit is two above the maximum shown in the note: a maximum of 10 lets 12 be
        // entered.
        m_editBox->setMaxLength(static_cast<std::uint16_t>(DefineUtil::getDefine().DEF_PARTNER_TAG_NAME_LENGTH_MAX + 2));
        m_editBox->setText(m_tagName);
        m_editBox->setPlaceHolder("タッグ名を入力してください", 10, NamedColor::WHITE);
        m_editBox->setListener(this);
        m_editBox->setPosition(frameSize.width / 2, askBottom - 10 - 15);
        frame->addChild(m_editBox);
    }
    engine::Label* note = engine::Label::createWithTTF(lengthNote(), PartnerPairParts::kFont, 12);
    note->setColor(NamedColor::YELLOW);
    note->setAnchorPoint({ 0.5f, 1 });
    note->setPosition(frameSize.width / 2, askBottom - 10 - 30 - 10);
    frame->addChild(note);

    engine::Scale9Sprite* decide = Layout::makeThickSquareBlue(engine::Size(100, 42));
    // The note's measured height is part of the sum, so the button moves down if the note grows. A
    // note 14 high with its top at 127 puts the centre at 60.
    decide->setPosition(frameSize.width / 2, note->getPositionY() - note->getContentSize().height - 32 - 21);
    frame->addChild(decide);
    engine::Label* caption = PartnerPairParts::outlined("決定", 14, NamedColor::DEEPBLUE, 1);
    caption->setPosition(decide->getContentSize().width / 2 + 8, decide->getContentSize().height / 2);
    decide->addChild(caption);
    engine::Sprite* mark = Layout::createSpriteOrEmpty("Parts/General/MarkYes.png");
    mark->setPosition(decide->getContentSize().width / 2 - 22, decide->getContentSize().height / 2);
    decide->addChild(mark);
    PartnerPairParts::makeButton(decide, [this](engine::Ref*) { callbackDecision(); }, TouchSe::Yes);
    return true;
}

void PartnerNameChangeScene::callbackReturn() { PartnerPairParts::replaceRunning(PartnerManagementScene::scene()); }

void PartnerNameChangeScene::callbackDecision()
{
    // Pushing keeps this scene and the typed text below, so backing out of the popup returns to
    // the same input. The popup gets the name as it is now. A null scene leaves the screen as it
    // was.
    if (MyScene* check = PartnerNameChangeCheckPopup::scene(m_tagName))
        engine::Director::getInstance()->pushScene(check);
}

// Keeps m_tagName in step with the box; callbackDecision reads this member and never asks the box.
void PartnerNameChangeScene::onMyEditBoxTextChanged(MyEditBox*, const std::string& text) { m_tagName = text; }

// Shared by both rename popups, which differ in the message. The message is placed relative to the
// plate: on a base 250 high the plate's centre is at 158.5 and the text starts at 118. A null base
// adds nothing and returns null, and otherwise the returned plate belongs to the base.
engine::Node* addPartnerNamePlate(engine::Node* base, const std::string& tagName, const std::string& message)
{
    if (!base)
        return nullptr;
    const engine::Size size = base->getContentSize();
    engine::Scale9Sprite* plate = Layout::makeDarkBrownBase(engine::Size(size.width * 0.9f, 25));
    plate->setPosition(size.width / 2, size.height - 79 - 12.5f);
    base->addChild(plate);
    engine::Label* name = engine::Label::createWithTTF(tagName, PartnerPairParts::kFont, 12);
    name->setPosition(plate->getContentSize().width / 2, plate->getContentSize().height / 2);
    plate->addChild(name);
    engine::Label* text = engine::Label::createWithTTF(message, PartnerPairParts::kFont, 12);
    text->setAnchorPoint({ 0.5f, 1 });
    text->setPosition(size.width / 2, plate->getPositionY() - 12.5f - 28);
    base->addChild(text);
    return plate;
}

MyScene* PartnerNameChangeCheckPopup::scene(const std::string& tagName)
{
    auto* popup = new PartnerNameChangeCheckPopup();
    return namedSceneOver(popup, popup->init(tagName), "PartnerNameChangeCheckPopup");
}

bool PartnerNameChangeCheckPopup::init(const std::string& tagName)
{
    if (!PopupBaseScene::init(nullptr))
        return false;
    // The popup keeps its own copy, because the request is built later, when "はい" is tapped and
    // the argument may be gone.
    m_tagName = tagName;
    PopupBase* frame = PopupBase::createPopupSizeSpecification(engine::Size(300, 250), "確認", "はい",
        [this](engine::Ref* button) { callbackYes(button); }, "いいえ",
        [this](engine::Ref* button) { callbackNo(button); }, "", nullptr);
    if (!frame)
        return false;
    setFrame(frame, visibleCentre());
    addPartnerNamePlate(frame->getBase(), tagName, "このタッグ名でよろしいですか？");
    return true;
}

void PartnerNameChangeCheckPopup::callbackYes(engine::Ref*)
{
    // One request at a time; after a partner notice the name can be sent again.
    if (getChildByName(kRequestName))
        return;
    PartnerNameChangeConnect* request = PartnerNameChangeConnect::create();
    if (!request)
        return;
    request->setName(kRequestName);
    request->setEndRemoveFlg(true);
    request->setTagName(m_tagName);
    // The name is captured by value and the popup is not captured at all, so this handler relies
    // on no member of the popup when it runs. The closing popup is pushed on top of the
    // confirmation, which stays in the stack until callbackClose.
    request->setOnFinishedUpdate([name = m_tagName] {
        if (MyScene* end = PartnerNameChangeEndPopup::scene(name))
            engine::Director::getInstance()->pushScene(end);
    });
    request->setOnErr([] { PartnerFrame::backToLobby(); });
    // From here on the popup owns the request, and the name lookup at the top finds it, which is
    // what turns away a second tap.
    addChild(request);
    request->connect();
}

// Removes just this popup, which brings back the name screen with its text unchanged.
void PartnerNameChangeCheckPopup::callbackNo(engine::Ref* button) { popOnce(button); }

MyScene* PartnerNameChangeEndPopup::scene(const std::string& tagName)
{
    auto* popup = new PartnerNameChangeEndPopup();
    return namedSceneOver(popup, popup->init(tagName), "PartnerNameChangeEndPopup");
}

bool PartnerNameChangeEndPopup::init(const std::string& tagName)
{
    if (!PopupBaseScene::init(nullptr))
        return false;
    PopupBase* frame = PopupBase::createPopupSizeSpecification(engine::Size(300, 250), "確認", "閉じる",
        [this](engine::Ref* button) { callbackClose(button); }, "", nullptr, "", nullptr);
    if (!frame)
        return false;
    setFrame(frame, visibleCentre());
    addPartnerNamePlate(frame->getBase(), tagName, "タッグ名を変更しました");
    return true;
}

void PartnerNameChangeEndPopup::callbackClose(engine::Ref*)
{
    // The name screen and its check lie below: the menu takes the root's place.
    if (m_closed)
        return;
    // Set before the scenes are replaced, so that a second tap arriving before this popup is gone
    // does not build another menu.
    m_closed = true;
    PartnerPairParts::replaceRoot(PartnerManagementScene::scene());
}
