/*
 * Builds a strip with a row of page dots and lays the moving marks over them. init computes one
 * step width and places the dots with it; updateMark uses the same step, so a mark lands exactly
 * on a dot. The strip holds the dot layer and the marks as siblings, which lets a mark's position
 * be taken from the layer's.
 */
#include "ui/FeedPageMark.h"

#include "engine/Director.h"
#include "engine/DrawNode.h"
#include "engine/Scale9Sprite.h"
#include "ui/Layout.h"

namespace {
engine::Node* makeDot(float radius, const engine::Color4F& color)
{
    // Drawn around the node's origin, so the node's position is the centre of the dot.
    engine::DrawNode* dot = engine::DrawNode::create();
    dot->drawDot(engine::Vec2::ZERO, radius, color);
    return dot;
}
} // namespace

FeedPageMark* FeedPageMark::create(std::uint16_t movingMarks, std::uint16_t pageCount,
    const engine::Color4F& background, const engine::Color4F& mark, float radius, float gap)
{
    auto* node = new FeedPageMark();
    return engine::autoreleaseIfInitialised(node, node->init(movingMarks, pageCount, background, mark, radius, gap));
}

bool FeedPageMark::init(std::uint16_t movingMarks, std::uint16_t pageCount, const engine::Color4F& background,
    const engine::Color4F& mark, float radius, float gap)
{
    if (!Node::init())
        return false;
    m_movingMarks = movingMarks;
    m_pageCount = pageCount;
    m_cellSize = engine::Size(2 * radius, radius);
    m_gap = gap;

    const float width = engine::Director::getInstance()->getVisibleSize().width;
    engine::Scale9Sprite* strip = Layout::makeSquareMountShade(engine::Size(width, kStripHeight));
    const engine::Size stripSize = strip->getContentSize();
    setContentSize(stripSize);
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    strip->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    strip->setPosition(engine::Vec2(stripSize.width / 2, stripSize.height / 2));
    addChild(strip);

    const float step = m_cellSize.width + gap;
    // With radius 5, gap 10 and 4 pages this is 3 * 10 + 4 * 10 = 70. Zero pages are handled
    // apart, as the formula would give a negative width.
    const float layerWidth = pageCount == 0 ? 0 : (pageCount - 1) * gap + pageCount * m_cellSize.width;
    m_dotLayer = engine::Node::create();
    m_dotLayer->setContentSize(engine::Size(layerWidth, radius));
    m_dotLayer->setPosition(engine::Vec2(stripSize.width / 2 - layerWidth / 2, stripSize.height / 2));
    strip->addChild(m_dotLayer);
    for (std::uint16_t page = 0; page < pageCount; ++page) {
        engine::Node* dot = makeDot(radius, background);
        dot->setPosition(engine::Vec2(page * step, 0));
        m_dotLayer->addChild(dot);
    }
    // Added after the dot layer, so the marks are drawn above it. They all wait at the strip's
    // centre until the first updateMark.
    for (std::uint16_t i = 0; i < movingMarks; ++i) {
        engine::Node* dot = makeDot(radius, mark);
        dot->setPosition(engine::Vec2(stripSize.width / 2, stripSize.height / 2));
        strip->addChild(dot);
        m_marks.push_back(dot);
    }
    return true;
}

// With the layer at 285 and a step of 20, page 2 puts the first mark at 325 and the second at 345.
void FeedPageMark::updateMark(std::uint16_t page)
{
    const float step = m_cellSize.width + m_gap;
    for (std::size_t i = 0; i < m_marks.size(); ++i)
        m_marks[i]->setPositionX(m_dotLayer->getPositionX() + static_cast<float>(page + i) * step);
}
