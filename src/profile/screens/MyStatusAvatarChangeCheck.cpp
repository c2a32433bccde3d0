/*
 * Builds the two confirmations of the slot list and the waiting screen that registers a new
 * avatar. Both popups get their frame, card and question from initCheck and then add their own
 * warning. "はい" pushes a waiting screen for the slot's number; the registration screen ends by
 * handing over to the login with the new avatar.
 */
#include "profile/screens/MyStatusAvatarChangeCheck.h"

#include "profile/screens/MyStatusAvatarChangeUpdateScene.h"
#include "profile/screens/StatusAvatarSlot.h"

#include "avatar/data/UserAvatarBase.h"
#include "ui/Layout.h"
#include "ui/MyScene.h"
#include "ui/NamedColor.h"
#include "ui/PopupBase.h"
#include "ui/PopupError.h"

#include "engine/Director.h"
#include "engine/Label.h"

engine::Node* AvatarSlotCheckPopupBase::initCheck(
    UserAvatarSlot* slot, const engine::Size& size, const char* question)
{
    // The slot is checked first because the card below reads its number. After a successful init
    // the callbacks can use m_slot without a check.
    if (!slot || !PopupBaseScene::init(nullptr))
        return nullptr;
    m_slot = slot;
    PopupBase* frame = PopupBase::create(size, "確認", "はい", [this](engine::Ref*) { callbackYes(); }, "いいえ",
        [this](engine::Ref*) { callbackNo(); }, "", nullptr);
    if (!frame)
        return nullptr;
    setFrame(frame, visibleCentre());
    // Measured and filled through the inner base where the frame has one, so every position below
    // is relative to that node.
    engine::Node* base = frame->getBase() ? frame->getBase() : frame;
    const engine::Size inner = base->getContentSize();
    // `top` is the upper edge of the free space and moves down as parts are placed. With a base
    // 470 high and a card of 200 the card is centred at 295 and top becomes 195; a question 14
    // high is then centred at 178 and ends at 171. Without a card the question moves up into its
    // place.
    float top = inner.height - 75;
    if (StatusAvatarSlotCheck* card = StatusAvatarSlotCheck::create(slot, slot->getSlotId())) {
        const engine::Size cardSize = card->getLayerSize();
        card->setPosition(inner.width / 2, top - cardSize.height / 2);
        base->addChild(card);
        top -= cardSize.height;
    }
    engine::Label* text = makeText(question, 12);
    text->setPosition(inner.width / 2, top - 10 - text->getContentSize().height / 2);
    base->addChild(text);
    m_questionBottom = top - 10 - text->getContentSize().height;
    return base;
}

MyScene* MyStatusAvatarChangeCheckPopup::scene(UserAvatarSlot* slot)
{
    auto* layer = new MyStatusAvatarChangeCheckPopup();
    return namedSceneOver(layer, layer->init(slot), "MyStatusAvatarChangeCheckPopup");
}

bool MyStatusAvatarChangeCheckPopup::init(UserAvatarSlot* slot)
{
    engine::Node* base = initCheck(slot, { 300, 470 }, "このアバターに切り替えますか？");
    if (!base)
        return false;
    engine::Label* login = makeText("※切り替えを行うとログインを行います", 12);
    login->setColor(NamedColor::YELLOW);
    // Needs initCheck to have run: it hangs 5 points under the question's bottom edge recorded
    // there.
    login->setPosition(base->getContentSize().width / 2, getQuestionBottom() - 5 - login->getContentSize().height / 2);
    base->addChild(login);
    return true;
}

void MyStatusAvatarChangeCheckPopup::callbackYes()
{
    StatusWaitScene::pushOver(this, [this] { return MyStatusAvatarChangeUpdateScene::scene(m_slot->getSlotId()); });
}

MyScene* MyStatusAvatarMakeCheckPopup::scene(UserAvatarSlot* slot)
{
    auto* layer = new MyStatusAvatarMakeCheckPopup();
    return namedSceneOver(layer, layer->init(slot), "MyStatusAvatarMakeCheckPopup");
}

bool MyStatusAvatarMakeCheckPopup::init(UserAvatarSlot* slot)
{
    engine::Node* base = initCheck(slot, { 300, 550 }, "アバターを新しく作成しますか？");
    if (!base)
        return false;
    if (engine::Node* warning = Layout::createStoneWarningAvatarChange(true)) {
        warning->setPosition(base->getContentSize().width / 2, 140);
        base->addChild(warning);
    }
    return true;
}

void MyStatusAvatarMakeCheckPopup::callbackYes()
{
    StatusWaitScene::pushOver(this, [this] { return MyStatusAvatarMakeScene::scene(m_slot->getSlotId()); });
}

MyScene* MyStatusAvatarMakeScene::scene(const unsigned char& slotNo)
{
    auto* layer = new MyStatusAvatarMakeScene();
    return sceneOf(layer, layer->init(slotNo), "MyStatusAvatarMakeScene");
}

bool MyStatusAvatarMakeScene::init(std::uint8_t slotNo)
{
    if (!StatusWaitScene::init())
        return false;
    m_slotNo = slotNo;
    return true;
}

void MyStatusAvatarMakeScene::startConnect() { startAvatarRegist(m_slotNo); }

void MyStatusAvatarMakeScene::onErrorAvatarRegist(const std::int16_t& code)
{
    // The retry button may be pressed long after this call, so the callback holds a reference that
    // keeps this screen alive. startConnect then sends the same slot number again.
    const engine::RefPtr<MyStatusAvatarMakeScene> self(this);
    engine::Director::getInstance()->pushScene(PopupError::scene(code, [self] { self->startConnect(); }));
}

void MyStatusAvatarMakeScene::onFinishedAvatarRegist()
{
    MyStatusAvatarChangeUpdateScene::loginWithNewAvatar();
}
