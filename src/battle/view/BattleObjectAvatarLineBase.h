#pragma once

// The marker of one avatar line: a mount shown under the line while its
// avatars stand on it, and the point the line's two standing points derive
// from. Show and hide run one at a time: a request that arrives during an
// animation waits for its end, and only the last such request is kept.
//
// Threads: main thread only.

#include "engine/Node.h"

#include <cstdint>
#include <deque>
#include <functional>

namespace engine {
class Sprite;
}

class BattleObjectAvatarLineBase : public engine::Node {
public:
    using Callback = std::function<void()>;

    static constexpr const char* kMountFrame = "ChPositionMount.png";

    static BattleObjectAvatarLineBase* create(std::uint8_t line);

    engine::Vec2 getVanguardPos() const { return getVanguardPos(getPosition()); }
    engine::Vec2 getVanguardPos(const engine::Vec2& point) const;
    engine::Vec2 getRearguardPos() const { return getRearguardPos(getPosition()); }
    engine::Vec2 getRearguardPos(const engine::Vec2& point) const;
    // The rearguard point for a guard, the vanguard point otherwise.
    engine::Vec2 getLayerPos(bool guard) const { return getLayerPos(guard, getPosition()); }
    engine::Vec2 getLayerPos(bool guard, const engine::Vec2& point) const;

    virtual bool getPlaying() const { return m_playing; }
    std::uint8_t getLine() const { return m_line; }
    engine::Sprite* getMount() const { return m_mount; }

    // Each runs done when the marker is (or already was) where it asked.
    void playStart(Callback done) { play(std::move(done), true); }
    void playEnd(Callback done) { play(std::move(done), false); }
    // Hidden at once, the mount left as a show starts from; a running
    // animation goes on.
    void playEndImmediate();

    void callbackShow() { setVisible(true); }
    void callbackHide() { setVisible(false); }

protected:
    BattleObjectAvatarLineBase() = default;
    using engine::Node::init;
    bool init(std::uint8_t line);

private:
    void play(Callback done, bool show);
    void callbackEnd();

    engine::Sprite* m_mount { nullptr }; // a child
    std::uint8_t m_line { 0 };
    bool m_shown { false };
    bool m_playing { false };
    std::deque<Callback> m_completions;
    std::function<void()> m_deferred;
};
