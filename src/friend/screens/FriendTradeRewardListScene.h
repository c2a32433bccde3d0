#pragma once

// "報酬一覧", the friend exchange's reward list: a card a stage, in stage
// order, with its goal and its candidate rewards, then the period's caution.
// Built once from the settings held; back rebuilds the exchange as a return
// from the list.
//
// Threads: main thread only.

#include "engine/Layer.h"

class HeaderEx;
class MyScene;
class FriendTradeTour;
class MyTableViewLayer;

class FriendTradeRewardListScene final : public engine::Layer {
public:
    static constexpr float kCardWidth = 290;
    static constexpr float kCardHeight = 90;

    static MyScene* scene();
    static FriendTradeRewardListScene* create();
    void callbackReturn();
    // The card of the stage's goal and rewards.
    static engine::Node* makeStageCard(std::uint32_t goal, const std::vector<std::pair<std::uint32_t, engine::Node*>>& thumbs);
    MyTableViewLayer* getTable() const { return m_table; }

private:
    FriendTradeRewardListScene() = default;
    bool init() override;
    const char* getDumpKind() const override { return "FriendTradeRewardListScene"; }
    HeaderEx* m_header { nullptr };
    MyTableViewLayer* m_table { nullptr };
    FriendTradeTour* m_tour { nullptr };
};
