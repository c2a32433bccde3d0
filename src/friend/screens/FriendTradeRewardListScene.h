#pragma once

// "報酬一覧", the friend exchange's reward list: a card a stage, in stage
// order, with its goal and its candidate rewards, then the period's caution.
// Built once from the settings held; back rebuilds the exchange as a return
// from the list. An equipment or guardian thumbnail opens its detail page
// with the stage's other rewards at hand.
//
// Threads: main thread only.

#include "engine/Layer.h"
#include "engine/RefPtr.h"

#include "reward/data/RewardModel.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

class HeaderEx;
class MyScene;
class FriendTradeTour;
class MyTableViewLayer;
namespace engine {
class Scene;
}

class FriendTradeRewardListScene final : public engine::Layer {
public:
    static constexpr float kCardWidth = 290;
    static constexpr float kCardHeight = 90;

    // The detail page of a stage's reward (index: its place among the
    // stage's rewards), which start-up gives; none without it.
    using DetailOpener = std::function<engine::Scene*(const std::vector<RewardModel>& stageRewards, std::size_t index)>;
    static void setDetailOpener(DetailOpener opener);

    static MyScene* scene();
    static FriendTradeRewardListScene* create();
    void callbackReturn();
    // Opens the detail of the stage's reward unless the table is scrolling.
    void callbackDetail(std::uint32_t stage, std::size_t index);
    // The card of the stage's goal and rewards, in position order; a tap on
    // an equipment or guardian thumbnail begun inside range calls onDetail
    // with its place.
    static engine::Node* makeStageCard(std::uint32_t goal, const std::vector<RewardModel>& rewards,
        engine::Node* range, const std::function<void(std::size_t index)>& onDetail);
    MyTableViewLayer* getTable() const { return m_table; }
    engine::Node* getFirstCard() const { return m_firstCard.get(); }
    FriendTradeTour* getTour() const { return m_tour; }

private:
    FriendTradeRewardListScene() = default;
    bool init() override;
    const char* getDumpKind() const override { return "FriendTradeRewardListScene"; }
    HeaderEx* m_header { nullptr };
    MyTableViewLayer* m_table { nullptr };
    FriendTradeTour* m_tour { nullptr };
    // The first stage's card, which the tour lifts.
    engine::RefPtr<engine::Node> m_firstCard;
};
