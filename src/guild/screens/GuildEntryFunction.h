#pragma once

// The member home's function menu: a balloon of the guild's five
// activities (guild quest, guild battle, exchange, support, facilities) in
// two columns, each button tagged with its kind. A tap hides the balloon
// and passes the kind on. Outside a guild battle's battle, interval and
// result periods the battle button is grey and takes no tap.
//
// Threads: main thread only.

#include "ui/BalloonDetailLayer.h"

#include <cstdint>
#include <functional>

namespace engine {
class MenuItem;
}

class GuildEntryFunction final : public BalloonDetailLayer {
public:
    enum FunctionKind : std::uint8_t {
        Quest = 0,
        Battle = 1,
        Trade = 2,
        Support = 3,
        Equipment = 4,
    };
    using Callback = std::function<void(std::uint8_t kind)>;

    // Shown with its animation when asked, else at once; autoreleased.
    static GuildEntryFunction* create(std::uint8_t direction, const engine::Size& size, const engine::Vec2& position,
        const engine::Vec2& offset, const Callback& callback, bool animated, bool battleOpen);

    engine::MenuItem* getButton(std::uint8_t kind) const;

private:
    GuildEntryFunction() = default;
    using BalloonDetailLayer::init;
    bool init(std::uint8_t direction, const engine::Size& size, const engine::Vec2& position,
        const engine::Vec2& offset, const Callback& callback, bool animated, bool battleOpen);
    const char* getDumpKind() const override { return "GuildEntryFunction"; }

    Callback m_callback;
    engine::Node* m_menu { nullptr };
};
