#pragma once

// A touch node that turns one touch into a command direction. A touch is
// recognised by a long press (or at once when a subclass says so); while it
// moves, the direction in which the finger lies from where the touch began
// is kept, one of eight filtered by a mask of enabled directions; when the
// finger lifts, the hook of that direction runs.
//
// Threads: main thread only.

#include "ui/TouchComplex.h"

#include "engine/Geometry.h"
#include "engine/Node.h"

#include <cstdint>

class FlickCommand : public engine::Node, public TouchComplex {
public:
    // Bits of the mask and of the direction found.
    enum Direction : std::uint8_t {
        None = 0,
        Up = 1,
        Down = 2,
        Left = 4,
        Right = 8,
        UpLeft = 16,
        DownLeft = 32,
        UpRight = 64,
        DownRight = 128,
    };
    static constexpr float kRecognizeTime = 0.25f;
    // A finger at this distance from its start or closer points nowhere.
    static constexpr float kFlickDistance = 50.0f;

    std::uint8_t getRecognizeDirection() const { return m_recognizeDirection; }
    void setRecognizeDirection(std::uint8_t mask) { m_recognizeDirection = mask; }
    // The bit of the sector of a whole-degree angle (counter-clockwise from
    // the right); a disabled sector gives its neighbour on the side the angle
    // leans to, whether or not that one is enabled.
    std::uint8_t getDirection(std::uint16_t angle) const;
    bool isRecognized() const { return m_recognized; }
    void notRecognize();
    // Off also forgets the touch in progress.
    void setTouchEnabled(bool enabled);

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onTouchCancelled(engine::Touch* touch, engine::Event* event) override;
    void onTouchLong(engine::Touch* touch, engine::Event* event) override;

protected:
    FlickCommand() = default;
    using engine::Node::init;
    bool init(std::uint8_t mask);
    void setRecognized(bool recognized) { m_recognized = recognized; }

    virtual void callbackRecognize(const engine::Vec2&) { }
    virtual void callbackRecognizeDirection(std::uint8_t) { }
    virtual void callbackRecognizeEnd() { }
    virtual void callbackFlickUp() { }
    virtual void callbackFlickDown() { }
    virtual void callbackFlickLeft() { }
    virtual void callbackFlickRight() { }
    virtual void callbackFlickUpLeft() { }
    virtual void callbackFlickDownLeft() { }
    virtual void callbackFlickUpRight() { }
    virtual void callbackFlickDownRight() { }

    const char* getDumpKind() const override { return "FlickCommand"; }

private:
    void runFlickHook(std::uint8_t direction);

    std::uint8_t m_recognizeDirection { 0 };
    engine::Vec2 m_startPoint;
    std::uint8_t m_direction { 0 };
    bool m_recognized { false };
};
