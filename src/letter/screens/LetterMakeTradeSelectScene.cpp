/*
 * Builds the popup that leads to one of three exchanges, and a small notice popup for a locked
 * feature. The Exchange value ties the parts together: it indexes the row table, picks the coin
 * counter, decides the usability test and gives the button its tag. init places the buttons
 * through addButton, which asks isUsable once and wires either a jump to the exchange or a notice
 * shown on the press. A change of unlock or guild state therefore appears only when the popup is
 * opened again.
 */
#include "letter/screens/LetterMakeTradeSelectScene.h"

#include "letter/screens/LetterScreenParts.h"

#include "guild/data/UserGuild.h"
#include "tutorial/data/UserUnlockSystem.h"
#include "ui/HeaderTitle.h"
#include "ui/Layout.h"
#include "ui/MyScene.h"
#include "ui/NamedColor.h"
#include "ui/PopupBase.h"
#include "ui/SceneTable.h"
#include "ui/TouchNode.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"

#include <array>

namespace {

struct ExchangeRow {
    const char* label;
    const char* icon;
    SceneTable::Screen target;
    std::uint8_t unlockKind; // the unlock notice's kind
};
// Indexed by the Exchange value, so the order must stay friend, guild, partner. A row out of place
// would pair one exchange's label and target with another's coin counter and usability test.
const std::array<ExchangeRow, 3> kRows { {
    { "フレンド交換所", "Parts/Letter/IconCoinFriend.png", SceneTable::Screen::FriendTrade, 0 },
    { "ギルド交換所", "Parts/Letter/IconCoinGuild.png", SceneTable::Screen::GuildTradeLimit, 1 },
    { "パートナー交換所", "Parts/Letter/IconCoinPartner.png", SceneTable::Screen::PartnerTradeLimit, 2 },
} };

engine::Node* coinCounter(LetterMakeTradeSelectScene::Exchange exchange)
{
    switch (exchange) {
    case LetterMakeTradeSelectScene::GuildExchange:
        return HeaderTitle::getHeaderMenuGuildCoinNode();
    case LetterMakeTradeSelectScene::PartnerExchange:
        return HeaderTitle::getHeaderMenuPartnerCoinNode();
    default:
        return HeaderTitle::getHeaderMenuFriendCoinNode();
    }
}

} // namespace

MyScene* LetterMakeTradeSelectScene::scene()
{
    auto* layer = new LetterMakeTradeSelectScene();
    return namedSceneOver(layer, layer->init(), "LetterMakeTradeSelectScene");
}

// The guild exchange needs two things, the opened feature and a guild joined; a player who has
// left the guild finds it shaded although the feature is open. The friend exchange falls to the
// default and is usable at all times.
bool LetterMakeTradeSelectScene::isUsable(Exchange exchange)
{
    const UnlockSystemModel unlock = UserUnlockSystem::getInstance()->getModel();
    switch (exchange) {
    case GuildExchange:
        return unlock.guildState != 0 && UserGuild::getInstance()->isEntryGuild();
    case PartnerExchange:
        return unlock.partnerState != 0;
    default:
        return true;
    }
}

bool LetterMakeTradeSelectScene::init()
{
    if (!PopupBaseScene::init(nullptr))
        return false;
    // Sized to hold the three exchanges and the prompt between the title and
    // the close button (the stock titled frame is 200 high, which would leave
    // them standing above it); the content stands kContentLift higher so
    // that the prompt clears the close button.
    PopupBase* frame = PopupBase::createPopupSizeSpecification(engine::Size(kFrameWidth, kFrameHeight), "交換所選択",
        "閉じる", [this](engine::Ref* sender) { popOnce(sender); }, "", nullptr, "", nullptr);
    if (!frame)
        return false;
    setFrame(frame, visibleCentre());
    // m_base stays null when the frame has no base. The popup then opens without buttons, and
    // getButton returns null for each exchange.
    m_base = frame->getBase();
    if (!m_base)
        return true;
    // Heights are button centres from the base's bottom edge. With the lift they are 310, 230 and
    // 150; each button is 70 high, so the lowest spans 115 to 185, gaps of 10 separate them, and
    // the prompt at 90 stays below.
    addButton(FriendExchange, 300 + kContentLift);
    addButton(GuildExchange, 220 + kContentLift);
    addButton(PartnerExchange, 140 + kContentLift);
    engine::Label* prompt = engine::Label::createWithTTF("交換所を選択してください", LetterScreenParts::kFont, 14);
    prompt->setPosition(m_base->getContentSize().width / 2, 80 + kContentLift);
    m_base->addChild(prompt);
    return true;
}

engine::Node* LetterMakeTradeSelectScene::getButton(Exchange exchange) const
{
    return m_base ? m_base->getChildByTag(kFirstButtonTag + exchange) : nullptr;
}

void LetterMakeTradeSelectScene::addButton(Exchange exchange, float y)
{
    const ExchangeRow& row = kRows[exchange];
    const engine::Size size(m_base->getContentSize().width - 40, 70);
    engine::Scale9Sprite* button = Layout::makeSelectYellowFrame(size);
    button->setPosition(m_base->getContentSize().width / 2, y);
    engine::Label* label = engine::Label::createWithTTF(row.label, LetterScreenParts::kFont, 14);
    label->setTextColor(NamedColor::WHITE_4B);
    label->enableOutline(NamedColor::DEEPYELLOW_4B, 1);
    // The label stands above the middle and right of centre, leaving room for the icon on its left
    // and the coin counter beneath. On a button of 240 by 70 the label is at 138, 42 and the
    // counter at 138, 25.
    label->setPosition(size.width / 2 + 18, size.height / 2 + 7);
    button->addChild(label);
    engine::Sprite* icon = Layout::createSpriteOrEmpty(row.icon);
    icon->setPosition(icon->getContentSize().width, size.height / 2);
    button->addChild(icon);
    if (engine::Node* counter = coinCounter(exchange)) {
        counter->setPosition(label->getPositionX(), size.height / 2 - 10);
        button->addChild(counter);
    }
    // Tags run from 10 to 12 in the order of Exchange; getButton finds the buttons by the same
    // sum.
    m_base->addChild(button, 0, kFirstButtonTag + exchange);

    if (isUsable(exchange)) {
        // The target scene is created at the tap, not while the popup is built. Replacing the root
        // also drops this popup and the screens beneath it.
        const SceneTable::Screen target = row.target;
        if (TouchNode* touch = TouchNode::addTouchNode(
                button, [target](engine::Ref*) { LetterScreenParts::replaceRoot(SceneTable::create(target)); },
                nullptr, nullptr, nullptr, nullptr, nullptr, TouchSe::Select))
            touch->setScaleFlg(true, 0, 1.05f);
        return;
    }
    engine::Scale9Sprite* shade = Layout::makeShadowMaskButton(size);
    shade->setPosition(size.width / 2, size.height / 2);
    button->addChild(shade, 2);
    // A locked button has no tap action. The notice opens from a later touch callback, and both
    // callbacks after that one close it, so that it does not stay open however the touch ends.
    const std::uint8_t kind = row.unlockKind;
    auto close = [this](engine::Ref*) { closePopView(); };
    if (TouchNode* touch = TouchNode::addTouchNode(
            button, nullptr, nullptr, nullptr, [this, kind](engine::Ref*) { unlockSystemPopView(kind); }, close, close,
            TouchSe::Select))
        touch->setScaleFlg(false, 0, 0);
}

MyScene* LetterMakeSystemNotUnlockPopup::scene(const std::string& featureName)
{
    auto* layer = new LetterMakeSystemNotUnlockPopup();
    return namedSceneOver(layer, layer->init(featureName), "LetterMakeSystemNotUnlockPopup");
}

bool LetterMakeSystemNotUnlockPopup::init(const std::string& featureName)
{
    if (!PopupBaseScene::init(nullptr))
        return false;
    PopupBase* frame = PopupBase::createPopupSizeSpecification(engine::Size(300, 200), " 確認 ", "閉じる",
        [this](engine::Ref* sender) { popOnce(sender); }, "", nullptr, "", nullptr);
    engine::Node* base = nullptr;
    if (!setCentredFrame(frame, base))
        return false;
    // The feature's name is put in front of a fixed text: "ギルド" gives "ギルド機能が開放されていません".
    addCentredText(base, getText(featureName), 14);
    return true;
}
