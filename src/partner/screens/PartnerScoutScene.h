#pragma once

// The guardian scout's top screen: the adviser with a comment (a tap on his
// button refreshes it and the guardians), the pair's six placed guardians
// (the request member's on the left, the player's side in his colours with
// red flags), and at the bottom either the investment gauge with the
// placement, partner box and help buttons or, with finished scouts not yet
// viewed and the partner tutorial done, the panel that views or skips their
// results. The first visit's tour points at the guardians, the placement
// button, the adviser and the bottom panel, then lifts the header's back,
// which leads to the partner home's last talk (a skip reports the tutorial
// and goes to the plain home). Back leads to the partner home.
//
// Threads: main thread only.

#include "engine/Layer.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class Node;
}

class HeaderEx;
class PartnerScoutTour;
class MyScene;

class PartnerScoutScene final : public engine::Layer {
public:
    static constexpr const char* kTitle = "ペルモスカウト";
    static constexpr float kGuardianOffset = 18;
    static constexpr int kPanelTag = 1;
    static constexpr int kPlacementTag = 2;
    static constexpr int kGuardianTag = 10;
    static constexpr std::uint32_t kBadgeMost = 99;

    // With download the scout is downloaded first; with greeting the
    // adviser greets by voice once built, when no tour runs.
    static MyScene* scene(bool download, bool greeting);
    static PartnerScoutScene* create(bool download, bool greeting);

    void downloadEnd();
    void createAdvice();
    void createGuardian();
    void callbackSetGuardian();
    void callbackInvestment();
    void callbackLookResult();
    void callbackLookSkip();
    void callbackWarehouse();
    void callbackHelp();
    void callbackAdvice();

    // The partner tutorial's done flag as stored.
    static bool tutorialDone();
    // The player's investment and the partner's, by his side.
    static std::int32_t ownInvestment();
    static std::int32_t partnerInvestment();

    // The adviser's text in lines: a backslash-n pair (or a line break) ends one.
    static std::vector<std::string> lines(const std::string& text);
    // The lines in the balloon, 11 point, dark grey, from x at its top.
    static void balloonText(engine::Node* balloon, const std::string& text, float x);
    // Scale 0 to 1 in 0.1 s, then two jumps of 5 points over 0.5 s.
    static void balloonPop(engine::Node* balloon);
    // One of the adviser's two voice lines "_<line>_1.ogg", "_<line>_2.ogg".
    static void voice(int line);

    engine::Node* getPanel() const { return getChildByTag(kPanelTag); }
    engine::Node* getGuardianBand() const { return m_guardianBand; }
    // The full-width band around the adviser's icon that the tour lights.
    engine::Node* getAdviceBand() const { return m_adviceBand; }
    PartnerScoutTour* getTour() const { return m_tour; }

private:
    PartnerScoutScene() = default;
    using engine::Layer::init;
    bool init(bool download, bool greeting);
    void createInvestmentPanel();
    void createResultsPanel();
    const char* getDumpKind() const override { return "PartnerScoutScene"; }

    HeaderEx* m_header { nullptr }; // children
    engine::Node* m_adviceIcon { nullptr };
    engine::Node* m_adviceBalloon { nullptr };
    engine::Node* m_adviceBand { nullptr };
    engine::Node* m_guardianBand { nullptr };
    PartnerScoutTour* m_tour { nullptr };
    float m_footerHeight { 0 };
    bool m_greeting { false };
};
