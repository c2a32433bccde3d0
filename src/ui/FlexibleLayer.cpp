/*
 * Stacks child nodes into a column or a row and grows itself and its background to fit them. Every
 * push ends in refresh, which measures the entries, sets the size and then aligns the nodes in it.
 * The content size is both the result of one refresh and the minimum for the next, with a flag
 * telling whether the insets are already in it. Nodes taken out of the layer elsewhere are
 * forgotten at the next refresh.
 */
#include "ui/FlexibleLayer.h"

#include <algorithm>
#include <cmath>

namespace {

// Relies on the vertical kinds being numbered without a gap between these two ends.
bool isVertical(std::int32_t kind)
{
    return kind >= FlexibleLayerChildData::kVertical && kind <= FlexibleLayerChildData::kVerticalRight;
}

engine::Size scaledSize(const engine::Node& node)
{
    const engine::Size& size = node.getContentSize();
    return { size.width * std::fabs(node.getScaleX()), size.height * std::fabs(node.getScaleY()) };
}

void centreIn(engine::Node& node, const engine::Size& size)
{
    node.setIgnoreAnchorPointForPosition(false);
    node.setAnchorPoint({ 0.5f, 0.5f });
    node.setPosition(size.width / 2, size.height / 2);
}

} // namespace

FlexibleLayer* FlexibleLayer::create(engine::Node* background, const FlexibleLayerData& data)
{
    auto* layer = new FlexibleLayer();
    return engine::autoreleaseIfInitialised(layer, layer->init(background, data));
}

bool FlexibleLayer::init(engine::Node* background, const FlexibleLayerData& data)
{
    if (!Layer::init())
        return false;
    m_data = data;
    engine::Size size(data.width, data.height);
    if (background) {
        // The background is a child but not an entry, so refresh never stacks it and reset leaves
        // it in place.
        m_background = background;
        background->setContentSize(size);
        addChild(background);
        centreIn(*background, size);
    }
    setContentSize(size);
    setAnchorPoint({ 0.5f, 0.5f });
    setIgnoreAnchorPointForPosition(false);
    return true;
}

void FlexibleLayer::pushOne(engine::Node* node, const FlexibleLayerChildData& data, bool keepAnchor)
{
    // A node that already has a parent is skipped, so one that appears twice in a list is added
    // once.
    if (!node || node->getParent())
        return;
    m_entries.push_back({ data, node });
    addChild(node);
    // A layer ignores its anchor for its position unless told otherwise; the
    // column places every node by its middle, layers included.
    if (!keepAnchor) {
        node->setAnchorPoint({ 0.5f, 0.5f });
        node->setIgnoreAnchorPointForPosition(false);
    }
}

void FlexibleLayer::nodePush(const std::vector<engine::Node*>& nodes, const FlexibleLayerChildData& data, bool keepAnchor)
{
    for (engine::Node* node : nodes)
        pushOne(node, data, keepAnchor);
    // Laid out once for the whole list rather than per node.
    refresh();
}

void FlexibleLayer::nodePush(engine::Node* node, const FlexibleLayerChildData& data, bool keepAnchor)
{
    if (!node)
        return;
    nodePush(std::vector<engine::Node*> { node }, data, keepAnchor);
}

// The spacer is an ordinary entry of the column without margins, so its height becomes a gap
// between its neighbours.
void FlexibleLayer::nodePushVoidNode(const engine::Size& size)
{
    engine::Node* spacer = engine::Node::create();
    spacer->setContentSize(size);
    nodePush(spacer, FlexibleLayerChildData { FlexibleLayerChildData::kVerticalCenter, 0, 0, 0, 0 }, false);
}

void FlexibleLayer::reset()
{
    for (Entry& entry : m_entries) {
        // A node that has since moved to another parent is left there.
        if (entry.node->getParent() == this)
            removeChild(entry.node.get(), true);
    }
    m_entries.clear();
    // Small enough that the next content sets the size. The flag is cleared because this size
    // holds no insets; with 10 left and 10 right the refresh below gives a width of 21.
    setContentSize({ 1, 1 });
    m_insetsApplied = false;
    refresh();
}

void FlexibleLayer::refresh()
{
    std::erase_if(m_entries, [this](const Entry& entry) { return entry.node->getParent() != this; });

    const float insetWidth = m_data.right + m_data.left;
    const float insetHeight = m_data.top + m_data.bottom;
    // Takes out the insets that the last refresh added, or the layer would grow by them on each
    // call: 200 with insets of 20 becomes 220, then 220 - 20 + 20 again. As the old size is the
    // minimum, removing nodes does not shrink the layer; reset does.
    float minWidth = getContentSize().width - (m_insetsApplied ? insetWidth : 0);
    float minHeight = getContentSize().height - (m_insetsApplied ? insetHeight : 0);
    float column = 0;
    float row = 0;
    float widest = 0;
    float tallest = 0;

    // Runs from the last entry to the first because Y grows upwards, so the node pushed first ends
    // on top. With a bottom inset of 10 and no margins, a node of height 40 followed by one of 20
    // gives the second a Y of 20 and the first 10 + 20 + 20 = 50.
    for (auto it = m_entries.rbegin(); it != m_entries.rend(); ++it) {
        const FlexibleLayerChildData& data = it->data;
        engine::Node& node = *it->node;
        engine::Size size = scaledSize(node);
        if (isVertical(data.kind)) {
            node.setPositionY(column + m_data.bottom + data.bottom + size.height / 2);
            column += data.top + size.height + data.bottom;
            widest = std::max(widest, data.left + size.width + data.right);
        } else if (data.kind == FlexibleLayerChildData::kHorizontalCenter) {
            node.setPositionX(row + m_data.left + data.right + size.width / 2);
            row += data.left + size.width + data.right;
            tallest = std::max(tallest, size.height);
        } else if (data.kind == FlexibleLayerChildData::kFree) {
            // A free node keeps its position and only makes the layer large enough to reach its
            // right and top edges.
            engine::Rect box = node.getBoundingBox();
            widest = std::max(widest, box.getMaxX());
            tallest = std::max(tallest, box.getMaxY());
        }
    }

    engine::Size size(std::max({ minWidth, row, widest }) + insetWidth, std::max({ minHeight, column, tallest }) + insetHeight);
    setContentSize(size);
    m_insetsApplied = true;
    if (m_background) {
        m_background->setContentSize(size);
        centreIn(*m_background, size);
    }

    // A second pass, since centring and right alignment need the final size. Kinds without a case,
    // such as kFree, stay where they are.
    for (Entry& entry : m_entries) {
        engine::Node& node = *entry.node;
        float halfWidth = scaledSize(node).width / 2;
        switch (entry.data.kind) {
        case FlexibleLayerChildData::kVerticalCenter:
            node.setPositionX(size.width / 2);
            break;
        case FlexibleLayerChildData::kVerticalLeft:
            node.setPositionX(entry.data.left + halfWidth);
            break;
        case FlexibleLayerChildData::kVerticalRight:
            node.setPositionX(size.width - halfWidth - entry.data.right);
            break;
        case FlexibleLayerChildData::kHorizontalCenter:
            node.setPositionY(size.height / 2);
            break;
        case FlexibleLayerChildData::kCenter:
            node.setPosition(size.width / 2, size.height / 2);
            break;
        default:
            break;
        }
    }
}
