/*
 * Runs an event-point trade in two steps, a confirmation and a result, each a popup scene wrapped
 * by QuestPushScene. The first picks one of three frames from the entry's stock and the player's
 * points, and its yes button sends the request. When the request finishes, the result popup is
 * pushed over the confirmation. The trade kind and scene kind travel through both popups
 * unchanged, so that closing the result can reopen the trade screen where the player left it.
 */
#include "event/screens/SpecialEventTradePopups.h"

#include "event/data/SpecialEventRaidData.h"
#include "event/requests/SpecialEventTradeConnect.h"
#include "event/screens/SpecialEventScreens.h"
#include "quest/screens/QuestPushScene.h"

#include "reward/data/RewardOperation.h"
#include "ui/MyScene.h"
#include "ui/NamedColor.h"
#include "ui/PopupBase.h"
#include "ui/PopupItem.h"

#include "engine/Director.h"

#include <string>

namespace {

// The text around a decimal number.
std::string around(const char* before, std::int32_t value, const char* after)
{
    return before + std::to_string(value) + after;
}

// Without a current raid the balance counts as 0, so any entry with a price above 0 shows the
// shortfall.
std::int32_t ownPoints()
{
    const SpecialEventRaidData* raid = getNowSpecialEventRaidData();
    return raid ? raid->getUserRaidData()->getPoint() : 0;
}

} // namespace

MyScene* SpecialEventTradeCheckPopup::scene(
    MasterSpecialEventRaidTradeDataBase* entry, std::uint8_t tradeKind, std::uint8_t sceneKind)
{
    auto* popup = new SpecialEventTradeCheckPopup();
    return QuestPushScene::wrap(engine::autoreleaseIfInitialised(popup, popup->init(entry, tradeKind, sceneKind)));
}

bool SpecialEventTradeCheckPopup::init(
    MasterSpecialEventRaidTradeDataBase* entry, std::uint8_t tradeKind, std::uint8_t sceneKind)
{
    if (!entry || !PopupBaseScene::init(nullptr))
        return false;
    m_entry = entry;
    m_tradeKind = tradeKind;
    m_sceneKind = sceneKind;
    const RewardModel reward = entry->getRewardData();
    const std::int32_t points = ownPoints();
    const std::int32_t price = entry->getPrice();
    // Shared by every frame's closing button; it captures this, so it relies on the popup living
    // as long as its buttons.
    const auto close = [this](engine::Ref* button) { popOnce(button); };
    // Stock is tested before price, so a sold-out entry reads as sold out even when the points
    // would not have covered it.
    if (!entry->isStock()) {
        PopupBase* frame = PopupBase::createTitlePopupOpenMini("確認", "閉じる", close);
        if (!frame)
            return false;
        setFrame(frame, visibleCentre());
        addCentredText(frame->getBase(), kSoldOutText, 12);
        return true;
    }
    engine::Node* thumb = RewardOperation::getRewardThum(reward, true, false);
    // Having exactly the price is enough. With a price of 300, 250 points give the error frame
    // showing the needed 300 and the held 250, while 300 points give the confirmation showing 300
    // before and 0 after.
    PopupItem* frame = points < price
        ? PopupItem::createPopupItemError("イベントPT不足", reward.reward_name, thumb,
              around("必要PT数：", price, "PT"), "イベントPTが不足しています", kPointIcon, points,
              [close](engine::ui::Widget* button) { close(button); })
        : PopupItem::createPopupItemCheck("確認", reward.reward_name, thumb,
              around("あと", entry->getStock(), "回交換できます"), "交換してよろしいですか？", kPointIcon, points,
              points - price, [this](engine::ui::Widget*) { callbackYes(); },
              [close](engine::ui::Widget* button) { close(button); });
    if (!frame)
        return false;
    setFrame(frame, visibleCentre());
    return true;
}

void SpecialEventTradeCheckPopup::callbackYes()
{
    // One trade per confirmation: the protocol cannot tell a second send
    // from a resend.
    if (m_sent)
        return;
    // Set before the request is made, so a second tap arriving while the first is still on its way
    // returns above.
    m_sent = true;
    SpecialEventTradeConnect* request = SpecialEventTradeConnect::create();
    if (!request)
        return;
    addChild(request);
    request->setEndRemoveFlg(true);
    request->setSpecialEventTradeId(static_cast<std::uint32_t>(m_entry->getSpecialEventTradeId()));
    // The finish callback holds its own reference to the entry and copies of both kinds, so it
    // reads nothing from this popup and the entry stays alive until the callback is released.
    engine::RefPtr<MasterSpecialEventRaidTradeDataBase> entry = m_entry;
    const std::uint8_t tradeKind = m_tradeKind;
    const std::uint8_t sceneKind = m_sceneKind;
    request->setOnFinishedUpdate([entry, tradeKind, sceneKind] {
        if (MyScene* end = SpecialEventTradePopupEnd::scene(entry.get(), tradeKind, sceneKind))
            engine::Director::getInstance()->pushScene(end);
    });
    // The result popup is not shown on this path; the lobby replaces the whole stack, the
    // confirmation included.
    request->setOnErr([] { SpecialEventScreens::returnToLobby(); });
    request->connect();
}

MyScene* SpecialEventTradePopupEnd::scene(
    MasterSpecialEventRaidTradeDataBase* entry, std::uint8_t tradeKind, std::uint8_t sceneKind)
{
    auto* popup = new SpecialEventTradePopupEnd();
    return QuestPushScene::wrap(engine::autoreleaseIfInitialised(popup, popup->init(entry, tradeKind, sceneKind)));
}

bool SpecialEventTradePopupEnd::init(
    MasterSpecialEventRaidTradeDataBase* entry, std::uint8_t tradeKind, std::uint8_t sceneKind)
{
    if (!entry || !PopupBaseScene::init(nullptr))
        return false;
    m_tradeKind = tradeKind;
    m_sceneKind = sceneKind;
    const RewardModel reward = entry->getRewardData();
    // The present value is read while this popup is being built, which callbackYes does once the
    // request has finished, so it is not a value taken before the trade.
    PopupItem* frame = PopupItem::createPopupItemEnd("確認", reward.reward_name,
        RewardOperation::getRewardThum(reward, true, false), "交換しました", "",
        [this](engine::ui::Widget*) { callBackClose(); }, UserSpecialEventRaidTradeData::readPresentData() != 0,
        NamedColor::WHITE_4B);
    if (!frame)
        return false;
    setFrame(frame, visibleCentre());
    return true;
}

void SpecialEventTradePopupEnd::callBackClose()
{
    const auto& open = SpecialEventScreens::getOpeners().tradeScreen;
    // An empty opener and an opener that returns null are handled alike, by the lobby below.
    engine::Scene* trade = open ? open(m_tradeKind, m_sceneKind) : nullptr;
    if (!trade) {
        SpecialEventScreens::returnToLobby();
        return;
    }
    // Replacing the root, instead of popping, discards the old trade screen under the popups,
    // whose rows were filled with the stock from before the trade.
    engine::Director::getInstance()->replaceRootScene(trade);
}
