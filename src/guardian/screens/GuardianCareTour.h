#pragma once

// The first-visit tour of the evolution and feeding screens: two talks of
// the guide, the first dimming all but the guardian grid and pointing at
// it, the second lifting one part of the head (materials, count slider)
// over the dim and pointing at it, then a picture popup. The back key is
// held from set-up to the report. Skipping a talk or closing the picture
// reports the tour done, once.
//
// The texts are fetched only when the device lacks them; the first talk
// then waits for them.
//
// Threads: main thread only.

#include "engine/Node.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class BarPointedArrow;
class BubbleNodeLayer;
class NpcMessageWindow;

class GuardianCareTour final : public engine::Node {
public:
    static constexpr const char* kLockName = "lockKeyBoard";
    static constexpr const char* kNextKey = "nextTutorial";
    static constexpr int kOverlayZ = 4083;
    static constexpr int kCoveredZ = 3842;

    struct Setup {
        std::int64_t tour { 0 };
        engine::Node* header { nullptr };
        engine::Node* footer { nullptr };
        // Cut out of the dim in the first talk, at the message listMessage.
        engine::Node* listArea { nullptr };
        std::uint16_t listMessage { 1 };
        // Lifted over the dim in the second talk, at its first message, and
        // pointed at from this side (compass degrees, 0 above).
        engine::Node* lifted { nullptr };
        float liftedAngle { 0 };
        std::string picture;
    };

    // Adds the key lock, the hidden overlay and the tour to the screen,
    // covers the header and footer; nothing runs before start. Null without
    // a screen.
    static GuardianCareTour* create(engine::Node* screen, const Setup& setup);

    // The first talk, once the texts are on the device.
    void start();
    // A list area that exists only once the screen has built it.
    void setListArea(engine::Node* area) { m_setup.listArea = area; }

    // 0 before the first talk; 1 to 3 while a step runs; 4 once reported.
    std::size_t getStep() const { return m_step; }
    bool isReported() const { return m_reported; }
    BubbleNodeLayer* getOverlay() const { return m_overlay; }
    BarPointedArrow* getArrow() const { return m_arrow; }
    NpcMessageWindow* getTalk() const { return m_talk; }

private:
    GuardianCareTour() = default;
    using engine::Node::init;
    bool init(engine::Node* screen, const Setup& setup);
    const char* getDumpKind() const override { return "GuardianCareTour"; }

    void runStep();
    void talk(std::uint32_t textId);
    void pointAt(engine::Node* node, float angle, float distance);
    void listStep();
    void liftStep();
    void pictureStep();
    void skip();
    void report(std::function<void()> onReported);
    void restoreCovered();

    engine::Node* m_screen { nullptr };
    Setup m_setup;
    BubbleNodeLayer* m_overlay { nullptr };
    BarPointedArrow* m_arrow { nullptr };
    NpcMessageWindow* m_talk { nullptr };
    int m_headerZ { 0 };
    int m_footerZ { 0 };
    std::vector<std::function<void()>> m_steps;
    std::size_t m_step { 0 };
    bool m_started { false };
    bool m_reporting { false };
    bool m_reported { false };
};
