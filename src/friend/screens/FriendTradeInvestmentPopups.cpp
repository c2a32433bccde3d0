/*
 * Takes an investment of friend coins from choosing the amount, through a confirming question and
 * a request, to a result popup. Each step is a scene pushed over the one before and is handed the
 * amount it needs, while coins and remaining need are read afresh. Until investedOnce() holds, the
 * same popups run as a guided tour: they offer no way back, and yes sends the tutorial's request,
 * which leads to the reward popup. The closing popups end by rebuilding the exchange screen as the
 * new root.
 */
#include "friend/screens/FriendTradeInvestmentPopups.h"

#include "friend/data/FriendTradeData.h"
#include "friend/requests/FriendTradeConnects.h"
#include "friend/screens/FriendScreenParts.h"
#include "friend/screens/FriendTradeScene.h"
#include "friend/screens/FriendTradeTour.h"

#include "avatar/data/UserAvatar.h"
#include "core/SoundManager.h"
#include "data/Define.h"
#include "reward/data/RewardOperation.h"
#include "tutorial/data/UserTutorialData.h"
#include "ui/Layout.h"
#include "ui/MyScene.h"
#include "ui/PopupBase.h"
#include "ui/PopupInvestment.h"
#include "ui/PopupInvestmentSelect.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/RefPtr.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr const char* kCoinLarge = "Parts/Letter/IconCoinFriend.png";
constexpr const char* kCoinSmall = "Parts/General/IconFriendCoinSmall.png";
constexpr const char* kFireworks = "Se/General/Fireworks.ogg";

// Reads the current avatar on each call, and counts as 0 without one. The signed 64-bit result
// lets callers subtract first and clamp afterwards.
std::int64_t held()
{
    const engine::RefPtr<UserAvatar> avatar(UserAvatar::createWithNowAvatar());
    return avatar ? avatar->getFriendPoint() : 0;
}

// Without progress data this is 0, which also makes most() 0.
std::int64_t remaining()
{
    const UserFriendTradeBase* progress = UserFriendTrade::getInstance()->getList();
    return progress ? progress->getRemaining() : 0;
}

// Clamps where a plain cast would change the number: 3000000000 is shown as 2147483647.
std::int32_t shown(std::int64_t value) { return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX)); }

// The tutorial's second key: until it is done the investment is the tutorial's.
bool investedOnce() { return UserTutorialData::getEachFlgFromFile(DefineUtil::getDefine().DEF_TUTORIAL_EACH_FRIEND_TRADE2); }
// Reads another flag than investedOnce(), so there can be a time when that one holds and this one
// does not.
bool tutorialOver() { return UserTutorialData::getEachFlgFromFile(DefineUtil::getDefine().DEF_TUTORIAL_EACH_FRIEND_TRADE3); }

// Pops to the root first, so that the replacement leaves the new exchange as the only scene. If it
// cannot be built, the old root stays.
void rebuildExchange(bool download)
{
    engine::Director* director = engine::Director::getInstance();
    director->popToRootScene();
    if (MyScene* exchange = FriendTradeScene::scene(download, false))
        director->replaceRootScene(exchange);
}

// Takes the result of a scene() factory directly, so null, from a popup that could not be built,
// pushes nothing.
void push(MyScene* scene)
{
    if (scene)
        engine::Director::getInstance()->pushScene(scene);
}

} // namespace

// The smaller of coins held and amount still needed, never below 0: 250 coins with 80 remaining
// give 80, and a target already reached gives 0.
std::uint32_t FriendTradeInvestmentSelectPopup::most()
{
    return static_cast<std::uint32_t>(std::clamp<std::int64_t>(std::min(held(), remaining()), 0, UINT32_MAX));
}

MyScene* FriendTradeInvestmentSelectPopup::scene()
{
    auto* popup = new FriendTradeInvestmentSelectPopup();
    return namedSceneOver(popup, popup->initSelect(), "FriendTradeInvestmentSelectPopup");
}

bool FriendTradeInvestmentSelectPopup::initSelect()
{
    if (!PopupBaseScene::init(nullptr))
        return false;
    const bool tutorial = !investedOnce();
    // The tutorial starts with 100 chosen, or less if less is possible: with most() at 60 it is
    // 60. Otherwise the choice starts at 0, which callbackDecide refuses.
    m_chosen = tutorial ? std::min<std::uint32_t>(100, most()) : 0;
    PopupInvestmentSelect::Callback cancel;
    // Left empty in the tutorial, so the body is given no action for cancelling.
    if (!tutorial)
        cancel = [this](engine::Ref* button) { popOnce(button); };
    // The body reports each new choice into m_chosen, the value callbackDecide reads.
    PopupInvestmentSelect* body = PopupInvestmentSelect::create(
        static_cast<std::uint32_t>(std::clamp<std::int64_t>(held(), 0, UINT32_MAX)), most(), m_chosen, 10,
        Layout::createSpriteOrEmpty(kCoinLarge), kCoinSmall, [this](std::uint32_t chosen) { m_chosen = chosen; },
        [this](engine::Ref*) { callbackDecide(); }, cancel);
    if (!body)
        return false;
    setFrame(body, visibleCentre());
    if (tutorial) {
        FriendTradeTour::Targets targets;
        targets.body = [body] { return static_cast<engine::Node*>(body); };
        targets.pressButton = [body] { return std::vector<engine::Node*> { body->getYesButton() }; };
        m_tour = FriendTradeTour::addToSelectPopup(this, std::move(targets));
        if (m_tour)
            m_tour->start();
    }
    return true;
}

void FriendTradeInvestmentSelectPopup::callbackDecide()
{
    if (m_chosen == 0)
        return;
    if (m_tour && !investedOnce())
        m_tour->closeOverlay();
    // Limited again, because coins or remaining need are read anew here and may have dropped since
    // the choice: 100 chosen with 70 now possible asks about 70.
    push(FriendTradeInvestmentCheckPopup::scene(std::min(m_chosen, most())));
}

MyScene* FriendTradeInvestmentCheckPopup::scene(std::uint32_t amount)
{
    auto* popup = new FriendTradeInvestmentCheckPopup();
    return namedSceneOver(popup, popup->initCheck(amount), "FriendTradeInvestmentCheckPopup");
}

bool FriendTradeInvestmentCheckPopup::initCheck(std::uint32_t amount)
{
    if (!PopupBaseScene::init(nullptr))
        return false;
    // Kept for callbackYes, so the amount sent is the one the question showed.
    m_amount = amount;
    // Read once, so that the before and after figures in the popup belong together.
    const std::int64_t coins = held();
    const std::int64_t left = remaining();
    PopupInvestment::Callback no;
    if (investedOnce())
        no = [this](engine::Ref*) { callbackNo(); };
    // With 250 coins, 120 remaining and an amount of 100, the popup shows 250 to 150 and 120 to
    // 20. The differences are taken in 64 bits and narrowed last; the remaining need stops at 0.
    PopupInvestment* body = PopupInvestment::createPopupInvestmentCheck(shown(amount), "フレンドコイン", kCoinSmall,
        shown(coins), shown(coins - amount), shown(left), shown(std::max<std::int64_t>(0, left - amount)),
        [this](engine::Ref*) { callbackYes(); }, no);
    if (!body)
        return false;
    setFrame(body, visibleCentre());
    if (!investedOnce()) {
        FriendTradeTour::Targets targets;
        targets.pressButton = [body] {
            std::vector<engine::Node*> nodes { body->getInvestmentCheckButton() };
            for (engine::Node* part : body->getInvestmentCheckButtonOtherNode())
                nodes.push_back(part);
            return nodes;
        };
        m_tour = FriendTradeTour::addToCheckPopup(this, std::move(targets));
        if (m_tour)
            m_tour->playSection(FriendTradeTour::Section::CheckInvestment);
    }
    return true;
}

void FriendTradeInvestmentCheckPopup::callbackNo()
{
    // Until the last tutorial flag is set, a tap here leaves the question open.
    if (tutorialOver())
        engine::Director::getInstance()->popScene();
}

void FriendTradeInvestmentCheckPopup::callbackYes()
{
    // One investment per question: a second tap while it runs sends nothing.
    if (m_sent)
        return;
    // The two branches differ in the request and what follows its success; starting it and
    // handling errors are shared below.
    ConnectBase* request = nullptr;
    if (!investedOnce()) {
        if (m_tour)
            m_tour->closeOverlay();
        FriendTradeTutorialConnect* tutorial = FriendTradeTutorialConnect::create();
        if (tutorial) {
            // The tutorial request is given the flag to set, not the amount: m_amount plays no
            // part in this branch.
            tutorial->setFlgId(static_cast<std::uint64_t>(DefineUtil::getDefine().DEF_TUTORIAL_EACH_FRIEND_TRADE2));
            tutorial->setOnFinishedUpdate([] { push(FriendTradeTutorialRewardPopup::scene()); });
        }
        request = tutorial;
    } else {
        FriendTradeConnect* investment = FriendTradeConnect::create();
        if (investment) {
            // Copied to a local so that the callback carries the number itself and does not reach
            // back into this popup.
            const std::uint32_t amount = m_amount;
            investment->setInvestment(amount);
            investment->setOnFinishedUpdate([amount] { push(FriendTradeInvestmentEndPopup::scene(amount)); });
            investment->setOnPeriodEnd([] { push(FriendTradeInvestmentPeriodPopup::scene()); });
        }
        request = investment;
    }
    if (!request)
        return;
    // Set only once a request exists, so a failed creation leaves yes usable. Nothing in this
    // class clears it again; after an error the player is taken to the lobby.
    m_sent = true;
    addChild(request);
    request->setEndRemoveFlg(true);
    request->setOnErr([] { FriendScreenParts::backToLobby(); });
    request->connect();
}

MyScene* FriendTradeInvestmentEndPopup::scene(std::uint32_t amount)
{
    auto* popup = new FriendTradeInvestmentEndPopup();
    return namedSceneOver(popup, popup->initEnd(amount), "FriendTradeInvestmentEndPopup");
}

bool FriendTradeInvestmentEndPopup::initEnd(std::uint32_t amount)
{
    if (!PopupBaseScene::init(nullptr))
        return false;
    const RewardModel reward = FriendTradeResult::getInstance()->getRewardData();
    const auto close = [this](engine::Ref*) { callbackClose(); };
    PopupInvestment* body = nullptr;
    // A reward id of 0 means this investment earned nothing yet, and the progress is shown
    // instead. With a reward, the reset flag picks between the two reward popups.
    if (reward.reward_id != 0) {
        engine::Node* thumb = RewardOperation::getRewardThum(reward, true, false);
        body = FriendTradeResult::getInstance()->getResetFlg()
            ? PopupInvestment::createPopupInvestmentGetItemResetEnd(reward.reward_name, thumb, close)
            : PopupInvestment::createPopupInvestmentGetItemEnd(reward.reward_name, thumb, close);
        SoundManager::getInstance()->playSe(kFireworks);
    } else {
        const std::int64_t left = remaining();
        // The remaining need is read after the investment, so the earlier figure is rebuilt by
        // adding the amount: 20 left after investing 100 is shown as 120 to 20.
        body = PopupInvestment::createPopupInvestmentEnd(kCoinSmall, shown(left + amount), shown(left), close);
    }
    if (!body)
        return false;
    setFrame(body, visibleCentre());
    return true;
}

void FriendTradeInvestmentEndPopup::callbackClose() { rebuildExchange(false); }

MyScene* FriendTradeInvestmentPeriodPopup::scene()
{
    auto* popup = new FriendTradeInvestmentPeriodPopup();
    return namedSceneOver(popup, popup->initPeriod(), "FriendTradeInvestmentPeriodPopup");
}

bool FriendTradeInvestmentPeriodPopup::initPeriod()
{
    if (!PopupBaseScene::init(nullptr))
        return false;
    PopupBase* popup = PopupBase::createTitlePopupOpenMini("確認", "閉じる", [this](engine::Ref*) { callbackClose(); });
    if (!popup)
        return false;
    engine::Label* text = makeText("期間を過ぎているため、\n投資できません", 12);
    // The text becomes a child of the popup, so half the popup's size is its middle wherever the
    // frame is placed.
    text->setPosition(popup->getContentSize().width / 2, popup->getContentSize().height / 2);
    popup->addChild(text);
    setFrame(popup, visibleCentre());
    return true;
}

// Asks for a download with the rebuild, unlike the other closing popups here.
void FriendTradeInvestmentPeriodPopup::callbackClose() { rebuildExchange(true); }

MyScene* FriendTradeTutorialRewardPopup::scene()
{
    auto* popup = new FriendTradeTutorialRewardPopup();
    return namedSceneOver(popup, popup->initReward(), "FriendTradeTutorialRewardPopup");
}

bool FriendTradeTutorialRewardPopup::initReward()
{
    if (!PopupBaseScene::init(nullptr))
        return false;
    // With no stored record the list stays empty, and the popup goes straight to leaving.
    if (const engine::RefPtr<UserTutorialFriendReward> stored(UserTutorialFriendReward::create()); stored)
        m_rewards = stored->getRewardData();
    // No reward leaves at once, a single one is shown as an item, and two or more begin with the
    // gift. For two, the gift takes the first, and closing it shows the second as the item.
    changeState(m_rewards.empty() ? State::Leave : m_rewards.size() == 1 ? State::GetItem : State::Gift);
    return true;
}

void FriendTradeTutorialRewardPopup::changeState(State state)
{
    m_state = state;
    if (m_body) {
        // The parent's hold on the old body ends here, so the pointer is cleared with it and a
        // later change of state cannot touch the removed node.
        m_body->removeFromParent();
        m_body = nullptr;
    }
    // An empty list leads out whatever state was asked for, which also keeps front() below from
    // being called on an empty vector.
    if (state == State::Leave || m_rewards.empty()) {
        m_state = State::Leave;
        // The popup may be under construction still: leave on the next tick.
        scheduleOnce([](float) { rebuildExchange(false); }, 0, "friend_trade_tutorial_leave");
        return;
    }
    // Each shown state uses up one reward. It is copied first, because erasing would invalidate a
    // reference to the front.
    const RewardModel reward = m_rewards.front();
    m_rewards.erase(m_rewards.begin());
    if (state == State::Gift) {
        PopupBase* popup = PopupBase::createTitlePopupOpenMini(
            "zudからの贈り物", "閉じる", [this](engine::Ref*) { changeState(State::GetItem); });
        if (!popup)
            return;
        const engine::Size size = popup->getContentSize();
        if (engine::Node* thumb = RewardOperation::getRewardThum(reward, true, false)) {
            // The offset is half the thumbnail's height plus 10: one 60 high is placed 40 above
            // the middle, leaving the space below for the text.
            thumb->setPosition(size.width / 2, size.height / 2 + thumb->getContentSize().height / 2 + 10);
            popup->addChild(thumb);
        }
        engine::Label* text = makeText(std::to_string(reward.reward_num) + "フレンドコイン\nを獲得しました", 13);
        text->setLineHeight(text->getDefaultLineHeight() * 0.8f);
        text->setPosition(size.width / 2, size.height / 2 - 25);
        popup->addChild(text);
        setFrame(popup, visibleCentre());
        // Remembered so that the close button's change to GetItem removes this popup before the
        // next is shown.
        m_body = popup;
        return;
    }
    // Closing this one leads to Leave, which schedules the return to the exchange.
    PopupInvestment* body = PopupInvestment::createPopupInvestmentGetItemEnd(reward.reward_name,
        RewardOperation::getRewardThum(reward, true, false), [this](engine::Ref*) { changeState(State::Leave); });
    if (!body)
        return;
    setFrame(body, visibleCentre());
    m_body = body;
    SoundManager::getInstance()->playSe(kFireworks);
}
