#pragma once

// The page control under paged lists: a "page/count" counter between two
// pairs of page buttons from "Layouts/General/ViewPage.csb". The screen gives
// the four actions and calls `update`; the pair before the counter works only
// after the first page, the pair after it only before the last, and a
// button that does not work shows its cover.
//
// Threads: main thread only.

#include "engine/Node.h"
#include "engine/ui/Widget.h"

#include <array>
#include <cstdint>
#include <functional>

class ListPageLayer final : public engine::Node {
public:
    static constexpr const char* kLayoutFile = "Layouts/General/ViewPage.csb";
    static constexpr int kButtonCount = 4;

    enum class Type : std::uint8_t { Before = 0, After = 1 };
    // Each pair: button, its cover, button, its cover.
    enum CsbTag : std::int32_t {
        TEXT = 1,
        BEFORE_BUTTON_1 = 2,
        BEFORE_COVER_1 = 3,
        BEFORE_BUTTON_2 = 4,
        BEFORE_COVER_2 = 5,
        AFTER_BUTTON_1 = 6,
        AFTER_COVER_1 = 7,
        AFTER_BUTTON_2 = 8,
        AFTER_COVER_2 = 9,
    };
    using Callback = std::function<void(engine::Ref* sender)>;

    // Bound to the buttons of tags 2, 4, 6 and 8 in this order.
    static ListPageLayer* create(const Callback& callback1, const Callback& callback2, const Callback& callback3,
        const Callback& callback4);

    void update(std::uint32_t page, std::uint32_t count);
    void changeSelectButton(Type type, bool on);
    void changeButton(const std::array<std::int32_t, 4>& tags, bool enabled, bool coverVisible);
    engine::Size getNodeSize() const;

    engine::Node* getLayoutNode() const { return m_layout; }

protected:
    const char* getDumpKind() const override { return "ListPageLayer"; }

private:
    ListPageLayer() = default;
    using Node::init;
    using Node::update;
    bool init(const std::array<Callback, kButtonCount>& callbacks);

    int m_buttonCount { kButtonCount };
    engine::Node* m_layout { nullptr };
};
