#pragma once

// The on-screen log window of debug accounts: a translucent black layer put in
// a corner of a screen's layer, to which battle code appends lines. Every
// operation does nothing unless the account's debug flag (Debug) is set.
//
// Positions: 0 top right (the one the game uses), 1 top left, 2 bottom left,
// 3 bottom right; any other value leaves the window where it is.
//
// Threads: main thread only.

#include "engine/Geometry.h"
#include "engine/RefPtr.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class Label;
class LayerColor;
class Node;
}

class DebugView final {
public:
    enum Position : std::uint8_t {
        TopRight = 0,
        TopLeft = 1,
        BottomLeft = 2,
        BottomRight = 3,
    };

    static constexpr int kWindowLocalZOrder = 2147483647;
    static constexpr float kLineMargin = 5;

    // The singleton with its window, the size of the visible area.
    static DebugView* getInstance();
    static void delInstance();

    // Moves the window (emptied) onto the layer, above everything there.
    void setWindow(engine::Node* layer, const engine::Size& size, Position position);
    void setWindowSize(const engine::Size& size);
    void setWindowSize(float width, float height) { setWindowSize(engine::Size(width, height)); }
    void setWindowPotision(Position position);
    void setLog(const std::string& text);

    engine::LayerColor* getWindow() const { return m_window.get(); }
    // The layer the window is on; null when it is on none.
    engine::Node* getLayer() const;
    const std::vector<engine::Label*>& getLines() const { return m_lines; }

private:
    DebugView();
    bool isAttached() const { return getLayer() != nullptr; }

    engine::RefPtr<engine::LayerColor> m_window;
    // The line labels, oldest first; the window holds their references.
    std::vector<engine::Label*> m_lines;
};
