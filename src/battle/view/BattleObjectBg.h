#pragma once

// The quest battle's background picture. Between waves it scrolls sideways
// without end while the party runs on, until the scene stops it; a timed
// scroll stops by itself. Three copies of the picture stand side by side on
// a strip that jumps back one picture width when it has moved one, so the
// picture never shows a gap. Scroll starts and ends are told to the avatars
// (bus filter 32); the scene starts and stops it through bus filter 2.
//
// Threads: main thread only.

#include "engine/Node.h"

#include <cstdint>
#include <string>

class BattleObjectBg final : public engine::Node {
public:
    enum ScrollDirection : std::uint8_t { Right = 0, Left = 1 };

    static BattleObjectBg* create(std::uint32_t bgId, std::uint8_t direction);
    using Node::init;
    bool init(std::uint32_t bgId, std::uint8_t direction);

    // "battle_bg_<id>.png" of the downloaded sheet under the battle
    // background path constant, once the sheet is added to the frame cache;
    // empty when the sheet or the frame is missing.
    static std::string getFrameName(std::uint32_t bgId);
    // The same rule for any downloaded background sheet: "<prefix><id>/<id>"
    // holding the frame "<framePrefix><id>.png".
    static std::string getServerSheetFrame(const std::string& pathPrefix, std::uint32_t id, const std::string& framePrefix);
    // Loads the sheet (and so its texture) ahead of the battle.
    static void preload(std::uint32_t bgId);

    // seconds 0: without end. A start while scrolling only changes the time.
    void scrollStart(float seconds);
    void scrollStop();
    void updateScroll(float dt);

    bool isScrolling() const { return m_scrolling; }
    engine::Node* getStrip() const { return m_strip; }

    static constexpr const char* kFallbackPicture = "Bg/BgBattle.png";

private:
    BattleObjectBg() = default;
    void emitToAvatars(const char* name);

    bool m_scrolling { false };
    engine::Node* m_strip { nullptr };
    float m_speed { 0 };
    float m_remaining { 0 };
    float m_pictureWidth { 0 };
    std::uint8_t m_direction { Left };
};
