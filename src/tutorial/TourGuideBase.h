#pragma once

// What a screen's guided first-visit tour holds, whichever feature's: its
// screen, the hidden overlay with its arrow and finger, the open talk; the
// tour's texts fetched once before the first section, the lifting of nodes
// above the dimming, and one report of the tour's end.
//
// The guide is a node of its screen: its schedules and requests go with it.
//
// Threads: main thread only.

#include "engine/Node.h"

#include <cstdint>
#include <functional>

class BarPointedArrow;
class BarPointedFinger;
class BubbleNodeLayer;
class NpcMessageWindow;

class TourGuideBase : public engine::Node {
public:
    static constexpr int kOverlayZ = 4083;

    // Fetches the texts the device lacks, then plays the section; once.
    void start();
    virtual void playSection() = 0;

    // Whether the stored progress has the tour's bit.
    static bool isTaken(std::uint64_t tour);
    BubbleNodeLayer* getOverlay() const { return m_overlay; }
    NpcMessageWindow* getTalk() const { return m_talk; }
    BarPointedArrow* getArrow() const { return m_arrow; }
    BarPointedFinger* getFinger() const { return m_finger; }

protected:
    TourGuideBase() = default;
    using engine::Node::init;
    // failed: where a report given up on leads.
    bool initOn(engine::Node* screen, const char* name, std::uint64_t tour, std::function<void()> failed);
    // The tour's end reported once; a report given up on runs failed.
    void report(std::function<void()> onReported);
    // The tour's text in the guide's window on the overlay (the talk); when its
    // messages end, the lifted nodes go back and next runs. Without the text
    // (or the overlay) next runs at once and the talk is null.
    NpcMessageWindow* openTalk(std::uint32_t textId, std::function<void()> skip, std::function<void()> next);
    void hidePointers();
    // The pointers hidden, the touch layer gone, the dimming whole again and
    // the lifted nodes put back.
    void putBack();
    void liftWithArrow(engine::Node* node, float angle, float distance);
    // The node's box cut out of the dimming (it stays out of reach), the
    // arrow at its centre.
    void lightWithArrow(const engine::Node* node, float angle, float distance);
    void liftWithFinger(engine::Node* node, float angle, float distance);
    // After the report: the overlay and its pointers gone.
    void removeOverlay();

    engine::Node* m_screen { nullptr };
    BubbleNodeLayer* m_overlay { nullptr };
    BarPointedArrow* m_arrow { nullptr };
    BarPointedFinger* m_finger { nullptr };
    NpcMessageWindow* m_talk { nullptr };

private:
    std::uint64_t m_tour { 0 };
    std::function<void()> m_failed;
    bool m_started { false };
    bool m_reporting { false };
};
