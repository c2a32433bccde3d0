#pragma once

// The friend exchange's tutorial on its screen and on the reward list, in
// three stretches by the player's keys: the guide's talk about the gauge and
// the coins he gives (the first key, by the tutorial request), the talk that
// sends the player to invest (the second key, by the investment popups),
// and the talks around the reward list (the third key, reported at the end).
// Over the amount's popup the guide's talk shows the body through a cut in
// the dimming, then the finger points at decide; over the confirmation it
// points at yes.
// A talk's skip sends the tutorial request with key 0 on the first two
// stretches and ends the tour on the last. Texts are the tour's of the first
// key, downloaded when missing.
//
// Threads: main thread only.

#include "tutorial/tours/NpcTourWindow.h"

#include "engine/Node.h"

#include <cstdint>
#include <functional>
#include <vector>

class FriendTradeTour final : public engine::Node {
public:
    enum class Section : std::uint8_t {
        Detail = 0,
        Wait = 1,
        FriendPtGet = 2,
        GotoInvestment = 3,
        Investment = 4,
        RewardListDetail = 5,
        RewardList = 6,
        EndMsg = 7,
        End = 8,
        // The reward list's own two.
        ListDetail = 20,
        ListReturn = 21,
        // The amount's popup's two and the confirmation's one.
        SelectDetail = 30,
        SelectInvestment = 31,
        CheckInvestment = 40,
    };
    struct Targets {
        std::function<engine::Node*()> gauge;
        std::function<engine::Node*()> investButton;
        std::function<engine::Node*()> rewardList;
        std::function<engine::Node*()> firstCard;
        std::function<engine::Node*()> backButton;
        // The popup's body and its button to press (decide, yes), with the
        // parts of that button drawn outside its tree.
        std::function<engine::Node*()> body;
        std::function<std::vector<engine::Node*>()> pressButton;
    };

    static bool isDone();
    // The exchange screen's tour, added to it; null when every key is done.
    static FriendTradeTour* addToExchange(engine::Node* screen, bool fromRewardList, Targets targets);
    // The reward list's tour, added to it; null once the third key is done.
    static FriendTradeTour* addToRewardList(engine::Node* screen, Targets targets);
    // The amount's popup's and the confirmation's tours, added to them;
    // null once the second key is done.
    static FriendTradeTour* addToSelectPopup(engine::Node* popup, Targets targets);
    static FriendTradeTour* addToCheckPopup(engine::Node* popup, Targets targets);

    void start();
    void playSection(Section section);
    Section getSection() const { return m_section; }
    // The overlay lifted for the tapped button (the invest button's popups
    // take over from here).
    void closeOverlay();
    BubbleNodeLayer* getOverlay() const { return m_overlay.layer; }
    BarPointedArrow* getArrow() const { return m_overlay.arrow; }
    BarPointedFinger* getFinger() const { return m_overlay.finger; }
    // The reward list's back key works from its return step on.
    bool isReturnReached() const { return m_returnReached; }

private:
    FriendTradeTour() = default;
    const char* getDumpKind() const override { return "FriendTradeTour"; }
    // A talk whose message points the arrow at a lifted node; its end frees
    // the touches and plays the next section.
    struct Point {
        std::uint16_t message { 0 };
        std::function<engine::Node*()> target;
        float angle { 0 };
        float distance { 0 };
    };
    static FriendTradeTour* make(engine::Node* screen, Section first, Targets targets);
    void talkPointing(std::uint32_t textId, NpcMessageWindow::Callback skip, const Point& point, Section next);
    void liftAndPointFinger(const std::function<engine::Node*()>& target, float distance);
    void liftAndPointFinger(const std::vector<engine::Node*>& nodes, float distance);
    void cutOutBody();
    void lift(engine::Node* node);
    void hideArrowAndFreeze();
    void skipRequest();
    void pointArrow(engine::Node* node, float angle, float distance);
    void pointFinger(engine::Node* node, float angle, float distance);

    NpcTourWindow::Overlay m_overlay;
    Targets m_targets;
    Section m_section { Section::Detail };
    bool m_returnReached { false };
};
