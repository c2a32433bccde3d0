#pragma once

#include "engine/Color.h"
#include "engine/Node.h"

#include <vector>

namespace engine {

// One recorded drawing of a DrawNode, in the node's points.
struct DrawShape {
    enum class Kind { Line, Segment, DashedLine, Rect, SolidRect, Polygon, Dot, Circle };
    Kind kind { Kind::Line };
    std::vector<Vec2> points; // ends, corners, or the centre
    float width { 1 };        // line width, segment or dot radius, circle radius
    Color4F color;            // line or fill colour
    Color4F borderColor;      // polygons
    float borderWidth { 0 };  // polygons
    float dashLength { 0 };   // dashed lines
    float gapLength { 0 };
};

// Lines, rectangles and polygons as recorded shapes (nothing draws).
//
// A dashed line is one shape; dashes() gives its dashes: from the start,
// dashLength on, gapLength off, the last dash cut at the end.
//
// The dump adds: shapes (the count) and lineWidth when not 1.
class DrawNode : public Node {
public:
    static DrawNode* create(float defaultLineWidth = 1);

    void drawLine(const Vec2& from, const Vec2& to, const Color4F& color);
    void drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color);
    void drawDashedLine(const Vec2& from, const Vec2& to, float dashLength, float gapLength, const Color4F& color);
    // Corners at origin and destination.
    void drawRect(const Vec2& origin, const Vec2& destination, const Color4F& color);
    void drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color);
    void drawPolygon(const Vec2* points, int count, const Color4F& fillColor, float borderWidth,
        const Color4F& borderColor);
    void drawPolygon(const std::vector<Vec2>& points, const Color4F& fillColor, float borderWidth,
        const Color4F& borderColor)
    {
        drawPolygon(points.data(), int(points.size()), fillColor, borderWidth, borderColor);
    }
    void drawDot(const Vec2& position, float radius, const Color4F& color);
    void drawCircle(const Vec2& center, float radius, const Color4F& color);
    void clear() { m_shapes.clear(); }

    void setLineWidth(float width) { m_lineWidth = width; }
    float getLineWidth() const { return m_lineWidth; }
    const std::vector<DrawShape>& getShapes() const { return m_shapes; }

    // The dashes of a dashed line, as (from, to) pairs.
    static std::vector<std::pair<Vec2, Vec2>> dashes(const DrawShape& dashedLine);

protected:
    DrawNode() = default;
    const char* getDumpKind() const override { return "DrawNode"; }
    void describe(DumpLine& line) const override;

private:
    float m_lineWidth { 1 };
    std::vector<DrawShape> m_shapes;
};

} // namespace engine
