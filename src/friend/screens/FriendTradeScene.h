#pragma once

// "フレンド交換所", the friend exchange: the banner with the featured rewards
// (one set drawn afresh on every build) and the period's end, the guide's
// balloon with what the goal still misses and the reward it brings, the
// investment gauge whose button opens the amount's choice, and the buttons
// of the reward list and the help page. From the friend hub it downloads the
// exchange first; after an investment it is built from the records held.
//
// Threads: main thread only.

#include "engine/Layer.h"

#include <functional>
#include <string>

class Footer;
class FriendTradeTour;
class HeaderEx;
class MyScene;

class FriendTradeScene final : public engine::Layer {
public:
    static constexpr int kGaugeTag = 1;
    static constexpr int kRewardListTag = 2;
    static constexpr const char* kBanner = "Parts/Friend/FriendClearingHouseFeaturedBanner.png";
    static constexpr const char* kInvestButton = "Parts/Friend/FriendClearingHouseInvest.png";

    static MyScene* scene(bool download, bool fromRewardList);
    // The exchange screens' header, at the top of the visible area: the
    // friend coins, the back key only once the exchange's tutorial is over.
    static HeaderEx* makeHeader(const std::string& title, std::function<void()> back);
    static FriendTradeScene* create(bool download, bool fromRewardList);

    void downloadEnd();
    void callbackInvestment();
    void callbackRewardList();
    void callbackHelp();
    void callbackReturn();
    // The balloon's lines once the guide has come in.
    void createMsg();
    bool isBuilt() const { return m_built; }
    FriendTradeTour* getTour() const { return m_tour; }

private:
    FriendTradeScene() = default;
    using engine::Layer::init;
    bool init(bool download, bool fromRewardList);
    const char* getDumpKind() const override { return "FriendTradeScene"; }

    HeaderEx* m_header { nullptr };
    Footer* m_footer { nullptr };
    bool m_fromRewardList { false };
    bool m_built { false };
    FriendTradeTour* m_tour { nullptr };
};
