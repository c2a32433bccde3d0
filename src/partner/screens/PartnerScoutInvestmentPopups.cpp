/*
 * Leads a coin investment from choosing the amount, through a confirmation, to the request and its
 * outcome. Only the amount is handed from popup to popup; the coins held and the sum still missing
 * are read afresh from UserPartner and PartnerScoutData each time. After the request the result
 * flag decides between the production and the end popup, while a goal already reached brings the
 * error notice. Both notices return to the scout screen by replacing the root scene.
 */
#include "partner/screens/PartnerScoutInvestmentPopups.h"

#include "partner/data/PartnerScoutData.h"
#include "partner/data/UserPartner.h"
#include "partner/requests/PartnerScoutConnects.h"
#include "partner/screens/PartnerFrame.h"
#include "partner/screens/PartnerScoutResultScenes.h"
#include "partner/screens/PartnerScoutScene.h"

#include "ui/Layout.h"
#include "ui/MyScene.h"
#include "ui/PopupInvestment.h"
#include "ui/PopupInvestmentSelect.h"

#include "engine/Director.h"
#include "engine/Sprite.h"

#include <algorithm>

namespace {

constexpr const char* kCoinLarge = "Parts/Letter/IconCoinPartner.png";
constexpr const char* kCoinSmall = "Parts/General/IconPartnerCoinSmall.png";

std::int64_t held() { return UserPartner::getInstance()->getData().now_pc; }
// A goal that is already exceeded counts as 0 missing, never as a negative sum.
std::int64_t missing() { return std::max<std::int64_t>(0, PartnerScoutData::getInstance()->getGoalInvestment()); }
// The frames take 32 bit numbers. Clamping keeps a large sum from turning negative: 3000000000 is
// shown as 2147483647.
std::int32_t shown(std::int64_t value) { return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX)); }

void backToScout(bool download)
{
    if (MyScene* scout = PartnerScoutScene::scene(download, false))
        engine::Director::getInstance()->replaceRootScene(scout);
}

} // namespace

// The smaller of what is held and what is missing: with 500 coins and 120 missing it is 120. A
// negative balance gives 0.
std::uint32_t PartnerScoutInvestmentSelectPopup::most()
{
    return static_cast<std::uint32_t>(std::clamp<std::int64_t>(std::min(held(), missing()), 0, UINT32_MAX));
}

MyScene* PartnerScoutInvestmentSelectPopup::scene()
{
    auto* popup = new PartnerScoutInvestmentSelectPopup();
    return namedSceneOver(popup, popup->initSelect(), "PartnerScoutInvestmentSelectPopup");
}

bool PartnerScoutInvestmentSelectPopup::initSelect()
{
    if (!PopupBaseScene::init(nullptr))
        return false;
    // The first callback only notes the choice in m_chosen; the second, on confirming, reads it.
    // The number of coins held is clamped to the unsigned range before the cast.
    m_select = PopupInvestmentSelect::create(
        static_cast<std::uint32_t>(std::clamp<std::int64_t>(held(), 0, UINT32_MAX)), most(), 0, 10,
        Layout::createSpriteOrEmpty(kCoinLarge), kCoinSmall, [this](std::uint32_t chosen) { m_chosen = chosen; },
        [this](engine::Ref*) {
            // Confirming 0 does nothing and leaves the selection open.
            if (m_chosen == 0)
                return;
            // The choice is cut to the limit as it is now, not as it was when the popup opened:
            // 100 chosen with only 60 still missing goes on as 60.
            if (MyScene* check = PartnerScoutInvestmentCheckPopup::scene(std::min(m_chosen, most())))
                engine::Director::getInstance()->pushScene(check);
        },
        [this](engine::Ref* button) { popOnce(button); });
    if (!m_select)
        return false;
    setFrame(m_select, visibleCentre());
    return true;
}

MyScene* PartnerScoutInvestmentCheckPopup::scene(std::uint32_t amount)
{
    auto* popup = new PartnerScoutInvestmentCheckPopup();
    return namedSceneOver(popup, popup->initCheck(amount), "PartnerScoutInvestmentCheckPopup");
}

bool PartnerScoutInvestmentCheckPopup::initCheck(std::uint32_t amount)
{
    if (!PopupBaseScene::init(nullptr))
        return false;
    m_amount = amount;
    // Kept in 64 signed bits, so that subtracting the unsigned amount can't wrap: 50 - 80 gives
    // -30.
    const std::int64_t before = held();
    // The figures are worked out here before anything is sent. With 500 held, 300 missing and an
    // amount of 120 they read 500, 380, 300 and 180.
    PopupInvestment* frame = PopupInvestment::createPopupInvestmentCheck(shown(amount), "パートナーコイン", kCoinSmall,
        shown(before), shown(before - amount), shown(missing()), shown(std::max<std::int64_t>(0, missing() - amount)),
        [this](engine::Ref* button) { callbackYes(button); }, [this](engine::Ref* button) { callbackNo(button); });
    if (!frame)
        return false;
    setFrame(frame, visibleCentre());
    return true;
}

void PartnerScoutInvestmentCheckPopup::callbackNo(engine::Ref* button) { popOnce(button); }

void PartnerScoutInvestmentCheckPopup::callbackYes(engine::Ref* /*button*/)
{
    if (m_sending)
        return;
    PartnerScoutInvestmentConnect* request = PartnerScoutInvestmentConnect::create();
    if (!request)
        return;
    // Set only once the request exists, so a failed creation leaves the button usable. It isn't
    // reset in this method, so each popup sends at most one investment.
    m_sending = true;
    // A local copy lets the success callback carry the amount without reaching back into the
    // popup.
    const std::uint32_t amount = m_amount;
    request->setInvestment(amount);
    request->setLogNum(PartnerScoutLogsData::getInstance()->getCnt());
    request->setEndRemoveFlg(true);
    // The flag is read when the answer is in, so it tells the state after this investment.
    request->setOnFinishedUpdate([amount] {
        MyScene* next = PartnerScoutData::getInstance()->getResultFlg() ? PartnerScoutProductionScene::scene(false)
                                                                        : PartnerScoutInvestmentEndPopup::scene(amount);
        if (next)
            engine::Director::getInstance()->pushScene(next);
    });
    request->setOnErr([] { PartnerFrame::backToLobby(); });
    // This outcome has its own callback and shows a notice instead of going to the lobby.
    request->setOnGoalReached([request] { NoticePopup::takeRequest(*request, &PartnerScoutInvestmentErrorPopup::scene); });
    addChild(request);
    request->connect();
}

std::int64_t PartnerScoutInvestmentEndPopup::missingNow() { return missing(); }

MyScene* PartnerScoutInvestmentEndPopup::scene(std::uint32_t amount)
{
    auto* popup = new PartnerScoutInvestmentEndPopup();
    return namedSceneOver(popup, popup->initEnd(amount), "PartnerScoutInvestmentEndPopup");
}

bool PartnerScoutInvestmentEndPopup::initEnd(std::uint32_t amount)
{
    if (!PopupBaseScene::init(nullptr))
        return false;
    // The sum is read after the investment, so the earlier figure is rebuilt by adding the amount:
    // 180 missing now and 120 invested show 300 before.
    const std::int64_t now = missing();
    PopupInvestment* frame = PopupInvestment::createPopupInvestmentEnd(kCoinSmall, shown(now + amount), shown(now),
        [this](engine::Ref* button) { callbackClose(button); });
    if (!frame)
        return false;
    setFrame(frame, visibleCentre());
    return true;
}

// The voice waits until the popup has finished scaling; the base class does its own part first.
void PartnerScoutInvestmentEndPopup::onEndScaling()
{
    PopupBaseScene::onEndScaling();
    PartnerScoutScene::voice(13);
}

// Returns without a download, unlike the error notice below, where the goal was reached by the
// partner's investment and the scout screen is asked to load again.
void PartnerScoutInvestmentEndPopup::callbackClose(engine::Ref* /*button*/) { backToScout(false); }

MyScene* PartnerScoutInvestmentErrorPopup::scene()
{
    auto* popup = new PartnerScoutInvestmentErrorPopup();
    return namedSceneOver(popup,
        popup->initNotice("パートナーの投資によって\n目標額に到達しました\n\nペルモスカウトTOPに戻ります", 8, 220),
        "PartnerScoutInvestmentErrorPopup");
}

void PartnerScoutInvestmentErrorPopup::callbackYes(engine::Ref* /*button*/) { backToScout(true); }
