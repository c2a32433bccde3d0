/*
 * Runs the purchase as three scenes stacked on one another, each handing the slot number to the
 * next through its factory. The confirmation pushes the waiting screen on yes, the waiting screen
 * sends the request and pushes the notice on success, and neither removes itself on the way. The
 * notice therefore has to pop the whole stack when it closes, and its pop count depends on this
 * depth.
 */
#include "profile/screens/MyStatusAvatarSlotPurchase.h"

#include "avatar/data/UserAvatar.h"
#include "data/Define.h"
#include "ui/Layout.h"
#include "ui/MyScene.h"
#include "ui/NamedColor.h"
#include "ui/PopupBase.h"
#include "ui/PopupError.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/RefPtr.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "engine/Utf8.h"

#include <cstdio>

namespace {

constexpr const char* kStoneIcon = "Parts/General/StoneIconSmall.png";

} // namespace

MyScene* MyStatusAvatarSlotPurchaseCheckPopup::scene(const unsigned short& slotNo)
{
    auto* layer = new MyStatusAvatarSlotPurchaseCheckPopup();
    return namedSceneOver(layer, layer->init(slotNo), "MyStatusAvatarSlotPurchaseCheckPopup");
}

bool MyStatusAvatarSlotPurchaseCheckPopup::init(std::uint16_t slotNo)
{
    if (!PopupBaseScene::init(nullptr))
        return false;
    m_slotNo = slotNo;
    PopupBase* frame = PopupBase::create(engine::Size(300, 350), "確認", "はい",
        [this](engine::Ref*) { callbackYes(); }, "いいえ", [this](engine::Ref*) { callbackNo(); }, "", nullptr);
    if (!frame)
        return false;
    setFrame(frame, visibleCentre());
    // The content goes on the frame's inner base when there is one, and otherwise on the frame
    // itself; all positions below are relative to that node's size.
    engine::Node* base = frame->getBase() ? frame->getBase() : frame;
    const engine::Size size = base->getContentSize();
    const Define define = DefineUtil::getDefine();

    // The cost is formatted on its own because the message starts with it: its length then tells
    // which leading letters to colour.
    char cost[128];
    std::snprintf(cost, sizeof cost, "%s%d個", define.DEF_NAME_REAL_MONEY.c_str(),
        static_cast<int>(define.DEF_AVATAR_SLOT_RELEASE_PRICE));
    char message[384];
    std::snprintf(message, sizeof message, "%sを消費して\nNo.%dのアバター枠を拡張しますか？", cost, slotNo);
    engine::Label* text = makeText(message, 12);
    text->setName("message");
    text->setLineHeight(text->getLineHeight() * 0.6f);
    text->setAlignment(engine::TextHAlignment::Center);
    // With the anchor at the top middle, the text hangs down from 65 below the top edge however
    // many lines it has.
    text->setAnchorPoint({ 0.5f, 1.0f });
    text->setPosition(size.width / 2, size.height - 65);
    base->addChild(text);
    // Characters, not bytes: the label's letters are counted in them.
    const int yellow = static_cast<int>(engine::utf8Length(cost));
    // For a name of six Japanese characters and a price of 10, the cost has 6 + 2 + 1 = 9 letters,
    // so indexes 0 to 8 turn yellow. Its UTF-8 byte count would be 23 and would colour part of the
    // question too. A letter without a glyph is skipped.
    for (int letter = 0; letter < yellow; ++letter)
        if (engine::LabelLetter* glyph = text->getLetter(letter))
            glyph->setColor(NamedColor::YELLOW);

    if (engine::Node* warning = Layout::createStoneWarningAvatarChange(false)) {
        warning->setPosition(size.width / 2, 200);
        base->addChild(warning);
    }
    engine::Label* title = makeText("【所持ルモストーン】", 12);
    title->setPosition(size.width / 2, 125);
    base->addChild(title);

    // Without an avatar model the balance counts as 0. The subtraction is done in signed 64-bit
    // numbers, so 3 stones against a price of 5 give -2 and not a huge unsigned value.
    const engine::RefPtr<UserAvatar> avatar(UserAvatar::createWithNowAvatar());
    const long long stones = avatar ? static_cast<long long>(avatar->getPoint()) : 0;
    const long long after = stones - static_cast<long long>(define.DEF_AVATAR_SLOT_RELEASE_PRICE);
    // A missing well only costs the popup its balance row; it still opens with its message and
    // buttons.
    engine::Scale9Sprite* well = Layout::makeDarkBrownBase({ size.width * 0.7f, 25 });
    if (!well)
        return true;
    well->setPosition(size.width / 2, 105);
    base->addChild(well);
    engine::Node* row = engine::Node::create();
    engine::Label* before = makeText(std::to_string(stones) + " → ", 12);
    engine::Label* left = makeText(std::to_string(after), 12);
    left->setName("after");
    left->setColor(NamedColor::YELLOW);
    before->setName("before");
    // The parts are laid end to end from their left edges, and x ends as the total width. Widths
    // of 20, 60, 20 and 40 put them at 0, 20, 80 and 100 with a total of 140, so in a well 210
    // wide the row starts at 105 - 70 = 35.
    float x = 0;
    for (engine::Node* part : { static_cast<engine::Node*>(Layout::createSpriteOrEmpty(kStoneIcon)),
             static_cast<engine::Node*>(before),
             static_cast<engine::Node*>(Layout::createSpriteOrEmpty(kStoneIcon)), static_cast<engine::Node*>(left) }) {
        part->setAnchorPoint({ 0.0f, 0.5f });
        part->setPosition(x, 0);
        x += part->getContentSize().width;
        row->addChild(part);
    }
    row->setPosition(well->getContentSize().width / 2 - x / 2, well->getContentSize().height / 2);
    well->addChild(row);
    return true;
}

void MyStatusAvatarSlotPurchaseCheckPopup::callbackYes()
{
    StatusWaitScene::pushOver(this, [this] { return MyStatusAvatarSlotPurchaseUpdateScene::scene(m_slotNo); });
}

void MyStatusAvatarSlotPurchaseCheckPopup::callbackNo() { popOnce(nullptr); }

MyScene* MyStatusAvatarSlotPurchaseUpdateScene::scene(const unsigned short& slotNo)
{
    auto* layer = new MyStatusAvatarSlotPurchaseUpdateScene();
    return sceneOf(layer, layer->init(slotNo), "MyStatusAvatarSlotPurchaseUpdateScene");
}

bool MyStatusAvatarSlotPurchaseUpdateScene::init(std::uint16_t slotNo)
{
    if (!StatusWaitScene::init())
        return false;
    m_slotNo = slotNo;
    return true;
}

void MyStatusAvatarSlotPurchaseUpdateScene::startConnect() { startAvatarSlotPurchaseUpdate(m_slotNo); }

void MyStatusAvatarSlotPurchaseUpdateScene::onErrorAvatarSlotPurchaseUpdate(const std::int16_t& code)
{
    // The reference held by the lambda keeps this screen alive for as long as the error popup may
    // still call the retry.
    const engine::RefPtr<MyStatusAvatarSlotPurchaseUpdateScene> self(this);
    engine::Director::getInstance()->pushScene(PopupError::scene(code, [self] { self->startConnect(); }));
}

void MyStatusAvatarSlotPurchaseUpdateScene::onFinishedAvatarSlotPurchaseUpdate()
{
    // The notice is pushed on top of the waiting screen and does not replace it, which keeps the
    // depth that the notice's close counts on.
    if (MyScene* end = MyStatusAvatarSlotPurchaseEndPopup::scene(m_slotNo))
        engine::Director::getInstance()->pushScene(end);
}

MyScene* MyStatusAvatarSlotPurchaseEndPopup::scene(const unsigned short& slotNo)
{
    auto* layer = new MyStatusAvatarSlotPurchaseEndPopup();
    return namedSceneOver(layer, layer->init(slotNo), "MyStatusAvatarSlotPurchaseEndPopup");
}

bool MyStatusAvatarSlotPurchaseEndPopup::init(std::uint16_t slotNo)
{
    if (!PopupBaseScene::init(nullptr))
        return false;
    PopupBase* frame
        = PopupBase::createTitlePopupOpenVeryMini("確認", "閉じる", [this](engine::Ref*) { callbackClose(); });
    if (!frame)
        return false;
    setFrame(frame, visibleCentre());
    // Without a base the notice opens with no text, but its close button still unwinds the
    // purchase.
    if (engine::Node* base = frame->getBase())
        addCentredText(base, "No." + std::to_string(slotNo) + "のアバター枠を拡張しました", 12);
    return true;
}

void MyStatusAvatarSlotPurchaseEndPopup::callbackClose()
{
    // A second tap before the pops land would unwind the list as well.
    if (m_closed)
        return;
    m_closed = true;
    engine::Director* director = engine::Director::getInstance();
    // The count must match the number of scenes the purchase stacks above the slot list. A further
    // step in the chain would need a further pop, and one pop too many would also close the list.
    for (int i = 0; i < 3; ++i)
        director->popScene();
}
