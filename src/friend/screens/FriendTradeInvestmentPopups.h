#pragma once

// The friend exchange's popups over its screen:
// - FriendTradeInvestmentSelectPopup: the amount, up to the smaller of the
//   held friend coins and what the goal misses; during the tutorial (its
//   second key undone) it starts at 100, cannot be cancelled and carries
//   the tour's talk and its finger on decide;
// - FriendTradeInvestmentCheckPopup: coins and what the goal misses before
//   and after; yes sends the investment once (during the tutorial, the
//   tutorial request of its second key instead, the tour's finger on yes),
//   no closes it only once the tutorial is over;
// - FriendTradeInvestmentEndPopup: the reward the investment completed (the
//   reset form when the progress started again) or the coins put in; its
//   close rebuilds the exchange from the records;
// - FriendTradeInvestmentPeriodPopup: a period the server found ended; its
//   close downloads the exchange again;
// - FriendTradeTutorialRewardPopup: what the tutorial gave, the first of two
//   or more as the guide's gift, then one as an obtained item; then the
//   exchange again.
//
// Threads: main thread only.

#include "ui/PopupBaseScene.h"

#include "reward/data/RewardModel.h"

#include <cstdint>
#include <vector>

class MyScene;
class FriendTradeTour;

class FriendTradeInvestmentSelectPopup final : public PopupBaseScene {
public:
    static MyScene* scene();
    // The largest amount that may be chosen.
    static std::uint32_t most();
    void callbackDecide();
    std::uint32_t getChosen() const { return m_chosen; }
    // The tour's talk and pointers, while the tutorial's second key is undone.
    FriendTradeTour* getTour() const { return m_tour; }

private:
    FriendTradeInvestmentSelectPopup() = default;
    using PopupBaseScene::init;
    bool initSelect();
    const char* getDumpKind() const override { return "FriendTradeInvestmentSelectPopup"; }
    std::uint32_t m_chosen { 0 };
    FriendTradeTour* m_tour { nullptr };
};

class FriendTradeInvestmentCheckPopup final : public PopupBaseScene {
public:
    static MyScene* scene(std::uint32_t amount);
    void callbackYes();
    void callbackNo();
    FriendTradeTour* getTour() const { return m_tour; }

private:
    FriendTradeInvestmentCheckPopup() = default;
    using PopupBaseScene::init;
    bool initCheck(std::uint32_t amount);
    const char* getDumpKind() const override { return "FriendTradeInvestmentCheckPopup"; }
    std::uint32_t m_amount { 0 };
    bool m_sent { false };
    FriendTradeTour* m_tour { nullptr };
};

class FriendTradeInvestmentEndPopup final : public PopupBaseScene {
public:
    static MyScene* scene(std::uint32_t amount);
    void callbackClose();

private:
    FriendTradeInvestmentEndPopup() = default;
    using PopupBaseScene::init;
    bool initEnd(std::uint32_t amount);
    const char* getDumpKind() const override { return "FriendTradeInvestmentEndPopup"; }
};

class FriendTradeInvestmentPeriodPopup final : public PopupBaseScene {
public:
    static MyScene* scene();
    void callbackClose();

private:
    FriendTradeInvestmentPeriodPopup() = default;
    using PopupBaseScene::init;
    bool initPeriod();
    const char* getDumpKind() const override { return "FriendTradeInvestmentPeriodPopup"; }
};

class FriendTradeTutorialRewardPopup final : public PopupBaseScene {
public:
    enum class State : std::uint8_t { Gift = 0, GetItem = 1, Leave = 2 };
    static MyScene* scene();
    void changeState(State state);
    State getState() const { return m_state; }

private:
    FriendTradeTutorialRewardPopup() = default;
    using PopupBaseScene::init;
    bool initReward();
    const char* getDumpKind() const override { return "FriendTradeTutorialRewardPopup"; }
    std::vector<RewardModel> m_rewards;
    State m_state { State::Leave };
    engine::Node* m_body { nullptr };
};
