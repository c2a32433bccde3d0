#pragma once

// A block of category buttons in rows, one of which is the selected
// category: it shows a red frame and ignores taps, while a tap on any other
// available category selects it and reports its index. Unavailable
// categories are shown grey on white and never take a tap. No category is
// marked until setIndex or setCursol is first called.
//
// Rows are 33 points apart from a top margin of 8, buttons 28 high with
// 10-point side margins and 5-point gaps, the width shared evenly in a row.
//
// Threads: main thread only.

#include "engine/Node.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {
class Scale9Sprite;
}
class TouchNode;

class CategorySelect final : public engine::Node {
public:
    struct CategoryData {
        std::string caption;
        // Reported on selection, and the key of setIndex and setCursol.
        std::int32_t index { 0 };
        bool unavailable { false };
    };
    using Rows = std::vector<std::vector<CategoryData>>;
    using Callback = std::function<void(std::int32_t index)>;

    // Null when the width leaves a row's buttons no room.
    static CategorySelect* create(std::uint32_t width, const Rows& rows, const Callback& callback);

    // Marks the category and reports it.
    void setIndex(std::int32_t index);
    // Marks the category without reporting it. An index no category has
    // leaves every category unmarked and tappable.
    void setCursol(std::int32_t index);

    // The plate of an available category (the first with the index), or null.
    engine::Scale9Sprite* getButton(std::int32_t index) const;
    engine::Scale9Sprite* getSelectFrame(std::int32_t index) const;

private:
    struct Entry {
        std::int32_t index;
        engine::Scale9Sprite* plate;
        engine::Scale9Sprite* frame;
        TouchNode* touch;
    };

    CategorySelect() = default;
    using Node::init;
    bool init(std::uint32_t width, const Rows& rows, const Callback& callback);
    const char* getDumpKind() const override { return "CategorySelect"; }
    const Entry* find(std::int32_t index) const;

    std::vector<Entry> m_entries;
    Callback m_callback;
};
