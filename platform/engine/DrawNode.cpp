/*
 * Records each drawing call as a shape appended to a list, in call order, and draws nothing
 * itself. Colours, points and sizes are copied into the shape, so later changes to the node's line
 * width affect only shapes added afterwards. Dashed lines are stored whole and split into dashes
 * only on request.
 */
#include "engine/DrawNode.h"

#include "engine/DumpLine.h"

#include <algorithm>
#include <cmath>

namespace engine {

DrawNode* DrawNode::create(float defaultLineWidth)
{
    auto* node = new DrawNode();
    node->m_lineWidth = defaultLineWidth;
    return autoreleaseIfInitialised(node, node->init());
}

void DrawNode::drawLine(const Vec2& from, const Vec2& to, const Color4F& color)
{
    DrawShape shape;
    shape.kind = DrawShape::Kind::Line;
    shape.points = { from, to };
    shape.width = m_lineWidth;
    shape.color = color;
    m_shapes.push_back(shape);
}

void DrawNode::drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color)
{
    DrawShape shape;
    shape.kind = DrawShape::Kind::Segment;
    shape.points = { from, to };
    // The width field carries the radius here, and the node's line width isn't used.
    shape.width = radius;
    shape.color = color;
    m_shapes.push_back(shape);
}

void DrawNode::drawDashedLine(const Vec2& from, const Vec2& to, float dashLength, float gapLength, const Color4F& color)
{
    DrawShape shape;
    shape.kind = DrawShape::Kind::DashedLine;
    shape.points = { from, to };
    shape.width = m_lineWidth;
    shape.color = color;
    shape.dashLength = dashLength;
    shape.gapLength = gapLength;
    m_shapes.push_back(shape);
}

void DrawNode::drawRect(const Vec2& origin, const Vec2& destination, const Color4F& color)
{
    DrawShape shape;
    shape.kind = DrawShape::Kind::Rect;
    // Corners go round the rectangle, so neighbours share an edge: (0,0) and (4,3) give (0,0),
    // (4,0), (4,3), (0,3).
    shape.points = { origin, Vec2(destination.x, origin.y), destination, Vec2(origin.x, destination.y) };
    shape.width = m_lineWidth;
    shape.color = color;
    m_shapes.push_back(shape);
}

void DrawNode::drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color)
{
    drawRect(origin, destination, color);
    // Relies on drawRect having just appended its shape, so the last one is ours to relabel.
    m_shapes.back().kind = DrawShape::Kind::SolidRect;
}

// A null pointer or a count below one records nothing. The points are copied, so the caller may
// free its array afterwards.
void DrawNode::drawPolygon(
    const Vec2* points, int count, const Color4F& fillColor, float borderWidth, const Color4F& borderColor)
{
    if (!points || count <= 0)
        return;
    DrawShape shape;
    shape.kind = DrawShape::Kind::Polygon;
    shape.points.assign(points, points + count);
    shape.color = fillColor;
    shape.borderWidth = borderWidth;
    shape.borderColor = borderColor;
    m_shapes.push_back(shape);
}

void DrawNode::drawDot(const Vec2& position, float radius, const Color4F& color)
{
    DrawShape shape;
    shape.kind = DrawShape::Kind::Dot;
    shape.points = { position };
    shape.width = radius;
    shape.color = color;
    m_shapes.push_back(shape);
}

void DrawNode::drawCircle(const Vec2& center, float radius, const Color4F& color)
{
    drawDot(center, radius, color);
    m_shapes.back().kind = DrawShape::Kind::Circle;
}

// Walks along the line in steps of dash plus gap. A line of length 9 with dash 4 and gap 2 gives 0
// to 4 and 6 to 9, the second cut at the end. Other kinds of shape give an empty list.
std::vector<std::pair<Vec2, Vec2>> DrawNode::dashes(const DrawShape& line)
{
    std::vector<std::pair<Vec2, Vec2>> out;
    // Written as a negated comparison so that NaN is refused along with zero and negative lengths.
    if (line.kind != DrawShape::Kind::DashedLine || line.points.size() != 2 || !(line.dashLength > 0))
        return out;
    Vec2 from = line.points[0];
    Vec2 delta = line.points[1] - from;
    float length = delta.length();
    // A line without length has no direction, and dividing by it below would give invalid points.
    if (!(length > 0) || !std::isfinite(length))
        return out;
    Vec2 unit = delta / length;
    // A negative or NaN gap counts as none; a negative one could otherwise stop the walk or turn
    // it back.
    float gap = line.gapLength > 0 ? line.gapLength : 0;
    // A bound on the count keeps hostile numbers from making millions.
    for (float at = 0; at < length && out.size() < 100000; at += line.dashLength + gap) {
        float end = std::min(at + line.dashLength, length);
        out.emplace_back(from + unit * at, from + unit * end);
    }
    return out;
}

void DrawNode::describe(DumpLine& line) const
{
    Node::describe(line);
    line.add("shapes", int(m_shapes.size()));
    if (m_lineWidth != 1)
        line.add("lineWidth", m_lineWidth);
}

} // namespace engine
