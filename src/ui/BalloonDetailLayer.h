#pragma once

// A white speech-balloon window that points at a spot on the screen and
// shows details about it; the caller fills the window after creating it. It
// pops open from its tip side in 0.1 s, swallows touches on the window, and
// removes itself after closing. A balloon above or below its point stays
// inside the central 320-point band of a wider screen, its tip still on the
// point.
//
// The open and close animations are stepped by the layer's own update, not
// by the window's action list, so that they run while the layer runs.
//
// Threads: main thread only.

#include "engine/Layer.h"
#include "engine/RefPtr.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class Action;
class Menu;
class Scale9Sprite;
class Sprite;
} // namespace engine

class BalloonDetailLayer : public engine::Layer {
public:
    enum TipDirection : std::uint8_t { TipTop = 0, TipBottom = 1, TipLeft = 2, TipRight = 3 };

    // The tip point in world coordinates; the offset moves the tip of a
    // balloon beside its point (directions 2 and 3) only. Starts hidden.
    static BalloonDetailLayer* create(
        std::uint8_t direction, const engine::Size& windowSize, const engine::Vec2& tipPoint, const engine::Vec2& offset);

    void show();
    void showNoAction();
    void hide();
    void hideNoAction();
    // 0.1 s after the animation: not busy, and the tip shows.
    void showEnd();
    // 0.1 s after the animation: not busy, and the layer leaves its parent.
    void hideEnd();

    bool isBusy() const { return m_busy; }
    engine::Scale9Sprite* getWindow() const { return m_window; }
    engine::Sprite* getTip() const { return m_tip; }

    void update(float dt) override;

protected:
    // Open to the balloons that fill their window themselves (the room's
    // motion picker).
    BalloonDetailLayer() = default;
    using Layer::init;
    virtual bool init(
        std::uint8_t direction, const engine::Size& windowSize, const engine::Vec2& tipPoint, const engine::Vec2& offset);
    const char* getDumpKind() const override { return "BalloonDetailLayer"; }
    // Image buttons in two columns inside the window, in the order given:
    // even places at a quarter of its width, odd at three quarters, the
    // first row 5 points below its top and each next row 5 points below the
    // buttons above. Each carries its tag; a tap hides the balloon and runs
    // onPick with the tag (nothing without onPick). The menu holding them.
    engine::Menu* addButtonColumns(const std::vector<std::pair<int, std::string>>& buttons,
        const std::function<void(int tag)>& onPick);
    // Names the menu's buttons by their tags, for the scripts that tap them.
    static void nameButtons(engine::Menu* menu, std::initializer_list<std::pair<int, const char*>> names);

private:
    bool sideways() const { return m_direction == TipLeft || m_direction == TipRight; }
    void placeAboveOrBelow(const engine::Vec2& tipPoint);
    void run(engine::Action* animation);
    void cancelEnds();

    std::uint8_t m_direction { TipTop };
    engine::Sprite* m_tip { nullptr };
    engine::Scale9Sprite* m_window { nullptr };
    bool m_showTipFlg { false };
    bool m_busy { false };
    engine::RefPtr<engine::Action> m_animation;
};
