#pragma once

#include "engine/Geometry.h"

#include <memory>
#include <string>
#include <vector>

namespace render {
class Frame;
}

namespace host {

// A desktop window (SDL2) that shows the rendered frames and turns the mouse
// and keys into the game's input: a left-button press, drag and release are
// one touch, at the frame pixel under the pointer; Escape and Backspace are
// the back key (on release, as keys arrive). The picture keeps the frame's
// aspect inside the window (bars fill the rest), and a window the user
// resizes is set back to that aspect.
//
// Threads: main thread only; one window at a time.
class HostWindow final {
public:
    struct Input {
        enum class Kind { TouchBegan, TouchMoved, TouchEnded, Back, Close };
        Kind kind { Kind::Close };
        // In frame pixels (origin at the top left), as View::handleTouch* takes them.
        engine::Vec2 screen;
    };

    // Nothing, with SDL's reason, where no display can be opened.
    static std::unique_ptr<HostWindow> open(int frameWidth, int frameHeight, const std::string& title, std::string* error);

    // The window's input since the last call.
    std::vector<Input> poll();
    void present(const render::Frame& frame);

    // The window size of the frame's aspect nearest to a requested one
    // (the width kept, unless the height then exceeds maxHeight).
    static engine::Size fitAspect(engine::Size requested, engine::Size frame, float maxHeight);
    // Where a window point lies on the frame, for a window of the size
    // showing the frame as large as it fits, centred.
    static engine::Vec2 windowToFrame(engine::Vec2 point, engine::Size window, engine::Size frame);

    ~HostWindow();
    HostWindow(const HostWindow&) = delete;
    HostWindow& operator=(const HostWindow&) = delete;

private:
    HostWindow() = default;
    engine::Vec2 toFrame(int x, int y) const;

    struct Impl;
    std::unique_ptr<Impl> m_impl;
    int m_frameWidth { 0 };
    int m_frameHeight { 0 };
    bool m_pressed { false };
};

} // namespace host
