/*
 * Builds the dialogs around a partner-coin trade and carries the player from the question to the
 * result. The check dialog asks PartnerTradeRules for a verdict, compares the coins with the
 * price, and on yes starts a PartnerTradeConnect whose callbacks push the result dialog, push the
 * period notice or go back to the lobby. Closing the result or the notice replaces the root with a
 * new PartnerTradeScene, while the check dialog's no and close just pop the scene.
 */
#include "partner/screens/PartnerTradePopups.h"

#include "partner/data/PartnerMainData.h"
#include "partner/data/PartnerTradeData.h"
#include "partner/data/PartnerTradeRules.h"
#include "partner/data/UserPartner.h"
#include "partner/requests/PartnerTradeConnects.h"
#include "partner/screens/PartnerFrame.h"
#include "partner/screens/PartnerTradeScene.h"

#include "data/Define.h"
#include "reward/data/RewardOperation.h"
#include "ui/MyScene.h"
#include "ui/NamedColor.h"
#include "ui/PopupBase.h"
#include "ui/PopupItem.h"
#include "ui/TradePeriodNotice.h"

#include "engine/Director.h"
#include "engine/Label.h"

#include <algorithm>

namespace {

constexpr const char* kFont = "FOT-RodinPro-B.otf";

// Brings a coin amount into the signed 32-bit range: 3000000000 coins are shown as 2147483647,
// where a bare cast would turn negative.
std::int32_t shown(std::int64_t coins) { return static_cast<std::int32_t>(std::clamp<std::int64_t>(coins, INT32_MIN, INT32_MAX)); }

void replaceRootByTrade(std::uint8_t kind, bool download)
{
    // When the exchange scene can't be built nothing is replaced, so the popup stays on screen.
    if (MyScene* next = PartnerTradeScene::scene(kind, download))
        engine::Director::getInstance()->replaceRootScene(next);
}

} // namespace

MyScene* PartnerTradeCheckPopup::scene(PartnerTradeMasterDataBase* offer, bool present)
{
    auto* layer = new PartnerTradeCheckPopup();
    return namedSceneOver(layer, layer->init(offer, present), "PartnerTradeCheckPopup");
}

bool PartnerTradeCheckPopup::init(PartnerTradeMasterDataBase* offer, bool present)
{
    if (!offer || !PopupBaseScene::init(nullptr))
        return false;
    m_offer = offer;
    m_present = present;
    // The verdict comes before the coin check: a refused offer shows its message even when the
    // coins are short too.
    const PartnerTradeRules::Decision decision = PartnerTradeRules::decide(*offer, present);
    if (!decision.allowed) {
        m_shown = "message";
        PopupBase* popup = PopupBase::createTitlePopupOpenMini("確認", "閉じる", [this](engine::Ref*) { callbackClose(); });
        if (!popup)
            return false;
        engine::Label* text = engine::Label::createWithTTF(decision.message, kFont, 12);
        text->setAlignment(engine::TextHAlignment::Center);
        text->setPosition(popup->getContentSize().width / 2, popup->getContentSize().height / 2);
        popup->addChild(text);
        setFrame(popup, visibleCentre());
        return true;
    }
    const PartnerTradeRules::Side side = PartnerTradeRules::side(*offer, present);
    const std::uint32_t coins = UserPartner::getInstance()->getData().now_pc;
    const RewardModel reward = offer->getRewardModelData();
    engine::Node* thumb = RewardOperation::getRewardThum(reward, true, false);
    PopupItem* body = nullptr;
    // Having exactly the price is enough: 300 coins against a price of 300 go on to the question
    // with 0 left, 299 land here.
    if (coins < side.price) {
        m_shown = "shortage";
        body = PopupItem::createPopupItemError("パートナーコイン不足", reward.reward_name, thumb,
            "必要PC数：" + std::to_string(side.price) + "PC", "パートナーコインが不足しています",
            PartnerTradeScene::kCoinIcon, shown(coins), [this](engine::ui::Widget*) { callbackClose(); });
    } else {
        m_shown = "check";
        const std::string question = present
            ? PartnerMainData::getInstance()->getAvatarKindData(1).name + "に\nプレゼントしますか？"
            : std::string("交換してよろしいですか？");
        // The coins are widened to 64 bits before the subtraction, and in this branch the price is
        // at most the coins, so the remainder can't drop below zero: 500 coins at a price of 120
        // show 380.
        body = PopupItem::createPopupItemCheck("確認", reward.reward_name, thumb, PartnerTradeRules::remainingText(side),
            question, PartnerTradeScene::kCoinIcon, shown(coins), shown(std::int64_t { coins } - side.price),
            [this](engine::ui::Widget*) { callbackYes(); }, [this](engine::ui::Widget*) { callbackNo(); });
    }
    if (!body)
        return false;
    setFrame(body, visibleCentre());
    return true;
}

void PartnerTradeCheckPopup::callbackNo() { engine::Director::getInstance()->popScene(); }

void PartnerTradeCheckPopup::callbackClose() { engine::Director::getInstance()->popScene(); }

void PartnerTradeCheckPopup::callbackYes()
{
    // One trade per question: a second tap while it runs sends nothing.
    if (m_sent || !m_offer)
        return;
    PartnerTradeConnect* trade = PartnerTradeConnect::create();
    if (!trade)
        return;
    // Set once the request exists, so after a failed create the yes button still works. Nothing
    // here clears it again.
    m_sent = true;
    addChild(trade);
    trade->setEndRemoveFlg(true);
    trade->setPartnerTradeId(m_offer->getPartnerTradeId());
    trade->setPresentFlg(m_present);
    trade->setTradeKind(m_offer->getTradeKind());
    // The result callback holds its own reference to the offer and a copy of the flag, so it needs
    // no member of this dialog when the answer comes.
    const engine::RefPtr<PartnerTradeMasterDataBase> offer = m_offer;
    const bool present = m_present;
    trade->setOnFinishedUpdate([offer, present] {
        if (MyScene* end = PartnerTradePopupEnd::scene(offer.get(), offer->getTradeKind(), present))
            engine::Director::getInstance()->pushScene(end);
    });
    trade->setOnErr([] { PartnerFrame::backToLobby(); });
    trade->setOnPeriodEnd([] {
        if (MyScene* period = PartnerTradePeriodPopup::scene())
            engine::Director::getInstance()->pushScene(period);
    });
    trade->connect();
}

MyScene* PartnerTradePopupEnd::scene(PartnerTradeMasterDataBase* offer, std::uint8_t kind, bool present)
{
    auto* layer = new PartnerTradePopupEnd();
    return namedSceneOver(layer, layer->init(offer, kind, present), "PartnerTradePopupEnd");
}

bool PartnerTradePopupEnd::init(PartnerTradeMasterDataBase* offer, std::uint8_t kind, bool present)
{
    if (!offer || !PopupBaseScene::init(nullptr))
        return false;
    m_kind = kind;
    // The reward is read from the shared UserPartnerTrade, not from the offer, so that data has to
    // be up to date before this dialog is built. The offer supplies just the closing line.
    const RewardModel reward = UserPartnerTrade::getInstance()->getRewardData();
    PopupItem* body = PopupItem::createPopupItemEnd("確認", reward.reward_name,
        RewardOperation::getRewardThum(reward, true, false), present ? "パートナーBOXに送りました" : "交換しました",
        PartnerTradeRules::endLine(*offer, present), [this](engine::ui::Widget*) { callBackClose(); },
        reward.reward_present_flg != 0, NamedColor::WHITE_4B);
    if (!body)
        return false;
    setFrame(body, visibleCentre());
    return true;
}

void PartnerTradePopupEnd::callBackClose() { replaceRootByTrade(m_kind, false); }

MyScene* PartnerTradePeriodPopup::scene()
{
    auto* layer = new PartnerTradePeriodPopup();
    return namedSceneOver(layer, layer->init(), "PartnerTradePeriodPopup");
}

bool PartnerTradePeriodPopup::init()
{
    if (!PopupBaseScene::init(nullptr))
        return false;
    PopupBase* popup = createTradePeriodNotice([this](engine::Ref*) { callbackClose(); });
    if (!popup)
        return false;
    setFrame(popup, visibleCentre());
    return true;
}

void PartnerTradePeriodPopup::callbackClose()
{
    // If the downloaded data says the limited offers are closed, PartnerTradeScene falls back to
    // the equipment tab by itself.
    replaceRootByTrade(DefineUtil::getDefine().DEF_TRADE_KIND_LIMIT, true);
}
