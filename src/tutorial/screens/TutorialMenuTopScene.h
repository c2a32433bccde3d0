#pragma once

// The menu a feature lesson of the lobby pushes (guardians, guild, partner):
// the common menu over a picture of the lobby, with the tutorial's second
// footer page, everything dimmed, and a finger on the one footer button the
// lesson leads to. Only that button takes a tap, which leaves for the
// feature (the guardians' lesson at once, the guild and partner screens
// through the fade).
//
// Threads: main thread only.

#include "shop/screens/MenuTopScene.h"

#include <cstdint>

class BarPointedFinger;
class BubbleNodeLayer;

class TutorialMenuTopScene final : public MenuTopScene {
public:
    static constexpr int kOverlayZ = 65535;

    // The targets are footer tags: guardians, guild, partner. Any other
    // target gives a menu that points at nothing.
    static MyScene* scene(std::int8_t target);
    static TutorialMenuTopScene* create(std::int8_t target);

    BubbleNodeLayer* getOverlay() const { return m_overlay; }
    BarPointedFinger* getFinger() const { return m_finger; }
    std::int8_t getTarget() const { return m_target; }

protected:
    const char* getDumpKind() const override { return "TutorialMenuTopScene"; }

private:
    TutorialMenuTopScene() = default;
    using MenuTopScene::init;
    bool init(std::int8_t target);
    void openTarget();

    BubbleNodeLayer* m_overlay { nullptr };
    BarPointedFinger* m_finger { nullptr };
    std::int8_t m_target { 0 };
    bool m_left { false };
};
