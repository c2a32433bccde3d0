#pragma once

#include "engine/AffineTransform.h"
#include "engine/Color.h"
#include "engine/Geometry.h"
#include "engine/Sprite.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace render {

class Frame;

// A rectangle of whole pixels, [x0, x1) by [y0, y1).
struct PixelRect {
    int x0 { 0 };
    int y0 { 0 };
    int x1 { 0 };
    int y1 { 0 };

    bool empty() const { return x1 <= x0 || y1 <= y0; }
    PixelRect intersect(const PixelRect& other) const;
    // The pixels whose centres lie inside the rectangle (target coordinates).
    static PixelRect covering(const engine::Rect& rect);
};

// A row's pixels [x0, x1); empty when x1 <= x0.
struct AlphaSpan {
    int x0 { 0 };
    int x1 { 0 };
};

// Where drawing may reach: a rectangle (the target, scissors), a mask of the
// target's size (non-zero passes) when set, and a rectangle that passes what
// a mask of it would pass (a clipping node's or scroll view's rectangle on
// screen). Images sample from `rect`'s edges, so an image under `bounds` is
// the same as under the mask of `bounds`, but keeps its fast rows.
struct Clip {
    PixelRect rect;
    const std::vector<std::uint8_t>* mask { nullptr };
    PixelRect bounds { -(1 << 30), -(1 << 30), 1 << 30, 1 << 30 };
};

// Straight RGBA pixels to draw from, rows top to bottom (not owned).
struct Surface {
    const std::uint8_t* rgba { nullptr };
    int width { 0 };
    int height { 0 };
};

// A colour that varies linearly over the target: at pixel centre (x, y) each
// channel (0..255) is base + dx * x + dy * y. Flat colours have no slope.
struct Shade {
    float base[4] { 0, 0, 0, 0 };
    float dx[4] { 0, 0, 0, 0 };
    float dy[4] { 0, 0, 0, 0 };

    static Shade flat(engine::Color4B color);
    bool isFlat() const;
};

// An image's bilinear samples at each pixel its draw reaches (clear where it
// reaches none), for drawing again texel for pixel: the rows of area.
struct SampledImage {
    PixelRect area;
    std::vector<std::uint8_t> rgba;
};

// One drawImage call as it was asked for, for measuring the rasteriser
// beside another one drawing the same images (its surface stays the caller's).
struct ImageDraw {
    Surface surface;
    engine::Rect texels;
    engine::AffineTransform texelToTarget;
    engine::Color4B tint;
    engine::BlendFunc blend;
    bool smooth { false };
    PixelRect clip;
    bool masked { false };
    PixelRect bounds;
    // Into a stencil mask rather than a frame.
    bool stencil { false };
    int targetWidth { 0 };
    int targetHeight { 0 };
};

// Draws primitives into a frame, or into a stencil mask.
//
// A pixel belongs to a primitive when its centre lies inside it (no edge
// smoothing), so pictures are exact and repeatable. Colours blend by the
// primitive's OpenGL blend factors applied to all four channels, as the
// engine's frame buffer does; the three modes the nodes use (normal,
// premultiplied, additive) have fast paths. A stencil canvas records, for
// every covered pixel, whether the source alpha passes its threshold (a
// threshold of 1 or more passes every covered pixel).
class Canvas final {
public:
    explicit Canvas(Frame& target);
    Canvas(std::vector<std::uint8_t>& mask, int width, int height, float alphaThreshold);

    int width() const { return m_width; }
    // Whether it draws into a stencil mask, where a covered pixel passes by
    // its alpha against the threshold rather than by blending.
    bool isStencil() const { return m_mask != nullptr; }
    int height() const { return m_height; }
    void setClip(const Clip& clip);
    const Clip& getClip() const { return m_clip; }

    // A stencil canvas from now on keeps a lone flat rectangle (a clip's
    // stencil) as a rectangle rather than writing it: while keptRectangle
    // gives it, the mask is left as it was (unsized if it was). Anything
    // else drawn writes the rectangle first; a sized mask is then needed no
    // more than before.
    void keepRectangle();
    // The pixels of what was drawn since keepRectangle when that is one flat
    // rectangle (empty when nothing passed); false once the mask holds it.
    bool keptRectangle(PixelRect& rect) const;

    // The texel rectangle of the surface (texel x right, y down; texel (i, j)
    // covers [i, i+1) by [j, j+1)) mapped onto the target. Smooth sampling is
    // bilinear, clamped to the rectangle so that neighbours in a sheet never
    // bleed in; the tint multiplies each channel.
    void drawImage(const Surface& surface, const engine::Rect& texels, const engine::AffineTransform& texelToTarget,
        engine::Color4B tint, const engine::BlendFunc& blend, bool smooth);
    // Whether drawImage would reduce the image upright and smooth: the draws
    // worth sampling once (sampleImage) when they repeat.
    static bool reduces(const engine::AffineTransform& texelToTarget, bool smooth);
    // The samples drawImage takes for this image under the current clip
    // rectangle, untinted; false (out untouched) when it draws nothing or
    // `reduces` does not hold.
    bool sampleImage(const Surface& surface, const engine::Rect& texels, const engine::AffineTransform& texelToTarget,
        SampledImage& out) const;
    // Draws samples as drawImage draws the image they came from, under the
    // same clip rectangle; the clip's bounds and mask may differ.
    void drawSampled(const SampledImage& samples, engine::Color4B tint, const engine::BlendFunc& blend);
    // A polygon in target pixels (even-odd rule; any vertex order).
    void fillPolygon(const std::vector<engine::Vec2>& points, const Shade& shade, const engine::BlendFunc& blend);

    // The target is to be filled with `color` before anything is drawn. The
    // first image drawn fills each row just before drawing into it (a picture
    // over the whole frame then writes it once, not twice); anything else
    // fills the whole target first, as finishFill does if nothing was drawn.
    void fillFirst(engine::Color4B color);
    void finishFill();

    // From now on, each row's two spans (entries 2y and 2y + 1) where drawing
    // may have lowered an opaque pixel's alpha (every pixel outside them keeps
    // the alpha it had at 255): two, so that slivers at both edges of the
    // frame do not make the whole row's.
    void keepLoweredAlpha();
    const std::vector<AlphaSpan>& loweredAlpha() const { return m_lowered; }

    // Called with every drawImage of every canvas while set (main thread;
    // empty to stop).
    static void setImageDrawObserver(std::function<void(const ImageDraw&)> observer);

private:
    // The pixels a primitive with these bounds may reach, within the clip.
    PixelRect areaOf(float minX, float minY, float maxX, float maxY) const;
    // The pixels an image's texels reach under the transform, within the clip.
    PixelRect imageArea(const engine::Rect& texels, const engine::AffineTransform& texelToTarget) const;
    // Whether the polygon is a flat rectangle kept instead of drawn.
    bool keepsAsRectangle(const std::vector<engine::Vec2>& points, const Shade& shade, const PixelRect& area);
    // The kept rectangle into the mask; drawing into the mask from now on.
    void writeKept();

    Frame* m_frame { nullptr };
    std::uint8_t* m_pixels { nullptr };
    bool m_fillPending { false };
    bool m_keepLowered { false };
    std::vector<AlphaSpan> m_lowered;
    engine::Color4B m_fill;
    std::vector<std::uint8_t>* m_mask { nullptr };
    int m_width { 0 };
    int m_height { 0 };
    float m_threshold { 1 };
    Clip m_clip;
    enum class Kept { Off, Nothing, Rectangle };
    Kept m_kept { Kept::Off };
    PixelRect m_keptRect;
};

} // namespace render
