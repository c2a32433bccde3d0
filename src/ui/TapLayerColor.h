#pragma once

// A coloured layer that classifies a touch for the subclasses that poll it:
// press, long press and release in the tap flag, the direction of a move in
// the flick flag. It listens, without swallowing, while it is on the stage.
//
// Threads: main thread only.

#include "engine/Layer.h"
#include "engine/RefPtr.h"

#include <cstdint>

namespace engine {
class Event;
class EventListenerTouchOneByOne;
}

class TapLayerColor : public engine::LayerColor {
public:
    // Bits of the flick flag.
    static constexpr std::int8_t kFlickUp = 1;
    static constexpr std::int8_t kFlickLeft = 2;
    static constexpr std::int8_t kFlickDown = 4;
    static constexpr std::int8_t kFlickRight = 8;
    // Values of the tap flag.
    static constexpr std::int8_t kTapNone = 0;
    static constexpr std::int8_t kTapPressed = 1;
    static constexpr std::int8_t kTapLong = 2;
    static constexpr std::int8_t kTapReleasedFresh = 3;
    static constexpr std::int8_t kTapReleased = 4;
    static constexpr std::int8_t kTapReleasedStale = 5;
    static constexpr float kFlickDistance = 20.0f;
    static constexpr double kReleaseFreshSeconds = 0.15;

    static TapLayerColor* create(const engine::Color4B& color, float width, float height);

    virtual void onTouchCanceled(engine::Touch* touch, engine::Event* event);
    virtual void initFlickFlg() { m_flickFlg = 0; }
    // Start minus end.
    virtual engine::Vec2 getStartEndDiff() const { return m_flickStart - m_flickEnd; }
    virtual std::int8_t getFlickFlg() const { return m_flickFlg; }
    // From the difference of start and end.
    virtual void setFlickFlg();
    virtual void setFlickFlg(int flag) { m_flickFlg = static_cast<std::int8_t>(flag); }
    virtual void setFlickStartPoint(const engine::Vec2& point) { m_flickStart = point; }
    virtual void setFlickEndPoint(const engine::Vec2& point) { m_flickEnd = point; }
    virtual void initTouchTag() { m_touchTag = 0; }
    virtual std::int32_t getTouchTag() const { return m_touchTag; }
    virtual void setTouchTag(std::int32_t tag) { m_touchTag = tag; }
    virtual void initTapFlg();
    virtual std::int8_t getTapFlg() const { return m_tapFlg; }
    virtual void setTapFlg(std::int8_t flag) { m_tapFlg = flag; }
    virtual void setShortTapFlg();
    virtual void setReleaseTapFlg();
    // Pressed turns into a long press after 0.2 s; a release is fresh for
    // 0.15 s, stale afterwards.
    virtual void updateTapFlg();

    // Inside means inside the layer's rectangle as it shows on screen (its
    // content size around the world position of its anchor), so a layer
    // that ignores its anchor, or whose parent moved, is hit where it shows.
    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    virtual void onTouchMoved(engine::Touch* touch, engine::Event* event);
    virtual void onTouchEnded(engine::Touch* touch, engine::Event* event);

    void onEnter() override;
    void onExit() override;

    ~TapLayerColor() override;

protected:
    TapLayerColor() = default;
    using LayerColor::initWithColor;
    bool initWithColor(const engine::Color4B& color, float width, float height) override;
    const char* getDumpKind() const override { return "TapLayerColor"; }

private:
    void removeListener();

    std::int8_t m_flickFlg { 0 };
    engine::Vec2 m_flickStart;
    engine::Vec2 m_flickEnd;
    std::int8_t m_tapFlg { kTapNone };
    std::int64_t m_pressClock { 0 };
    std::int64_t m_releaseClock { 0 };
    std::int32_t m_touchTag { 0 };
    engine::RefPtr<engine::EventListenerTouchOneByOne> m_listener;
};
