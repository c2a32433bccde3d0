#pragma once

// The page dots under a pager: one background dot per page on a shaded
// strip as wide as the screen, and the marks of the pages showing (one per
// page shown at once) over them.
//
// Threads: main thread only.

#include "engine/Color.h"
#include "engine/Node.h"

#include <cstdint>
#include <vector>

class FeedPageMark final : public engine::Node {
public:
    static constexpr float kStripHeight = 35;

    static FeedPageMark* create(std::uint16_t movingMarks, std::uint16_t pageCount, const engine::Color4F& background,
        const engine::Color4F& mark, float radius, float gap);

    // The marks move to the page and the ones after it.
    void updateMark(std::uint16_t page);

    engine::Node* getDotLayer() const { return m_dotLayer; }
    const std::vector<engine::Node*>& getMarks() const { return m_marks; }

protected:
    const char* getDumpKind() const override { return "FeedPageMark"; }

private:
    FeedPageMark() = default;
    using Node::init;
    bool init(std::uint16_t movingMarks, std::uint16_t pageCount, const engine::Color4F& background,
        const engine::Color4F& mark, float radius, float gap);

    std::uint16_t m_movingMarks { 0 };
    std::uint16_t m_pageCount { 0 };
    engine::Size m_cellSize;
    float m_gap { 0 };
    // Children of the strip, which is this node's child.
    engine::Node* m_dotLayer { nullptr };
    std::vector<engine::Node*> m_marks;
};
