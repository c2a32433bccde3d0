#include "render/Canvas.h"

#include "render/Frame.h"

#include <algorithm>
#include <cmath>

namespace render {
namespace {

constexpr unsigned kZero = 0;
constexpr unsigned kOne = 1;
constexpr unsigned kSrcColor = 0x0300;
constexpr unsigned kOneMinusSrcColor = 0x0301;
constexpr unsigned kSrcAlpha = 0x0302;
constexpr unsigned kOneMinusSrcAlpha = 0x0303;
constexpr unsigned kDstAlpha = 0x0304;
constexpr unsigned kOneMinusDstAlpha = 0x0305;
constexpr unsigned kDstColor = 0x0306;
constexpr unsigned kOneMinusDstColor = 0x0307;

enum class Mode { Normal, Premultiplied, Additive, Generic, Stencil };

inline int div255(int x)
{
    return (x + 127) / 255;
}

inline std::uint8_t clamp255(int x)
{
    return std::uint8_t(x < 0 ? 0 : x > 255 ? 255 : x);
}

// A factor of 0..255 for one channel; an unknown constant counts as the
// side's usual factor.
int factor(unsigned f, int sc, int sa, int dc, int da, bool source)
{
    switch (f) {
    case kZero: return 0;
    case kOne: return 255;
    case kSrcColor: return sc;
    case kOneMinusSrcColor: return 255 - sc;
    case kSrcAlpha: return sa;
    case kOneMinusSrcAlpha: return 255 - sa;
    case kDstAlpha: return da;
    case kOneMinusDstAlpha: return 255 - da;
    case kDstColor: return dc;
    case kOneMinusDstColor: return 255 - dc;
    default: return source ? sa : 255 - sa;
    }
}

Mode modeOf(const engine::BlendFunc& blend)
{
    if (blend.src == kSrcAlpha && blend.dst == kOneMinusSrcAlpha)
        return Mode::Normal;
    if (blend.src == kOne && blend.dst == kOneMinusSrcAlpha)
        return Mode::Premultiplied;
    if (blend.src == kSrcAlpha && blend.dst == kOne)
        return Mode::Additive;
    return Mode::Generic;
}

struct Writer {
    std::uint8_t* pixels;
    std::vector<std::uint8_t>* mask;
    int width;
    int threshold; // 0..255; > 255 passes every covered pixel
    unsigned src;
    unsigned dst;

    template <Mode M>
    void put(std::size_t index, int r, int g, int b, int a) const
    {
        if constexpr (M == Mode::Stencil) {
            if (threshold > 255 || a > threshold)
                (*mask)[index] = 1;
            return;
        } else {
            std::uint8_t* d = pixels + index * 4;
            if constexpr (M == Mode::Normal) {
                const int ia = 255 - a;
                d[0] = std::uint8_t(div255(r * a + d[0] * ia));
                d[1] = std::uint8_t(div255(g * a + d[1] * ia));
                d[2] = std::uint8_t(div255(b * a + d[2] * ia));
                d[3] = std::uint8_t(div255(a * a + d[3] * ia));
            } else if constexpr (M == Mode::Premultiplied) {
                const int ia = 255 - a;
                d[0] = clamp255(r + div255(d[0] * ia));
                d[1] = clamp255(g + div255(d[1] * ia));
                d[2] = clamp255(b + div255(d[2] * ia));
                d[3] = clamp255(a + div255(d[3] * ia));
            } else if constexpr (M == Mode::Additive) {
                d[0] = clamp255(d[0] + div255(r * a));
                d[1] = clamp255(d[1] + div255(g * a));
                d[2] = clamp255(d[2] + div255(b * a));
                d[3] = clamp255(d[3] + div255(a * a));
            } else {
                const int s[4] = { r, g, b, a };
                const int da = d[3];
                for (int c = 0; c < 4; ++c) {
                    const int dc = d[c];
                    const int fs = factor(src, c == 3 ? a : s[c], a, c == 3 ? da : dc, da, true);
                    const int fd = factor(dst, c == 3 ? a : s[c], a, c == 3 ? da : dc, da, false);
                    d[c] = clamp255(div255(s[c] * fs + dc * fd));
                }
            }
        }
    }
};

struct ImageJob {
    const Surface* surface;
    engine::AffineTransform inverse;
    float u0, v0, u1, v1;   // the texel rectangle
    int ix0, iy0, ix1, iy1; // sampling bounds (inclusive)
    engine::Color4B tint;
    bool tinted;
};

template <Mode M, bool Smooth>
void imageRows(const Writer& out, const ImageJob& job, const PixelRect& area, const std::vector<std::uint8_t>* clipMask)
{
    const engine::AffineTransform& inv = job.inverse;
    const std::uint8_t* src = job.surface->rgba;
    const int sw = job.surface->width;
    for (int y = area.y0; y < area.y1; ++y) {
        const float cy = float(y) + 0.5f;
        float u = inv.a * (float(area.x0) + 0.5f) + inv.c * cy + inv.tx;
        float v = inv.b * (float(area.x0) + 0.5f) + inv.d * cy + inv.ty;
        const std::size_t row = std::size_t(y) * std::size_t(out.width);
        for (int x = area.x0; x < area.x1; ++x, u += inv.a, v += inv.b) {
            if (!(u >= job.u0 && u < job.u1 && v >= job.v0 && v < job.v1))
                continue;
            const std::size_t index = row + std::size_t(x);
            if (clipMask && !(*clipMask)[index])
                continue;
            int p[4];
            if constexpr (Smooth) {
                // Clamped first: a rectangle may reach far past its texture.
                const float fu = std::clamp(u - 0.5f, -2.0f, float(sw) + 2);
                const float fv = std::clamp(v - 0.5f, -2.0f, float(job.surface->height) + 2);
                const float flu = std::floor(fu);
                const float flv = std::floor(fv);
                const int wx = int((fu - flu) * 256.0f);
                const int wy = int((fv - flv) * 256.0f);
                const int xa = std::clamp(int(flu), job.ix0, job.ix1);
                const int xb = std::clamp(int(flu) + 1, job.ix0, job.ix1);
                const int ya = std::clamp(int(flv), job.iy0, job.iy1);
                const int yb = std::clamp(int(flv) + 1, job.iy0, job.iy1);
                const std::uint8_t* p00 = src + (std::size_t(ya) * std::size_t(sw) + std::size_t(xa)) * 4;
                const std::uint8_t* p10 = src + (std::size_t(ya) * std::size_t(sw) + std::size_t(xb)) * 4;
                const std::uint8_t* p01 = src + (std::size_t(yb) * std::size_t(sw) + std::size_t(xa)) * 4;
                const std::uint8_t* p11 = src + (std::size_t(yb) * std::size_t(sw) + std::size_t(xb)) * 4;
                for (int c = 0; c < 4; ++c) {
                    const int top = p00[c] * (256 - wx) + p10[c] * wx;
                    const int bottom = p01[c] * (256 - wx) + p11[c] * wx;
                    p[c] = (top * (256 - wy) + bottom * wy + 32768) >> 16;
                }
            } else {
                const int tx = std::clamp(int(std::floor(std::clamp(u, -2.0f, float(sw) + 2))), job.ix0, job.ix1);
                const int ty = std::clamp(
                    int(std::floor(std::clamp(v, -2.0f, float(job.surface->height) + 2))), job.iy0, job.iy1);
                const std::uint8_t* s = src + (std::size_t(ty) * std::size_t(sw) + std::size_t(tx)) * 4;
                p[0] = s[0];
                p[1] = s[1];
                p[2] = s[2];
                p[3] = s[3];
            }
            if (job.tinted) {
                p[0] = div255(p[0] * job.tint.r);
                p[1] = div255(p[1] * job.tint.g);
                p[2] = div255(p[2] * job.tint.b);
                p[3] = div255(p[3] * job.tint.a);
            }
            out.put<M>(index, p[0], p[1], p[2], p[3]);
        }
    }
}

template <bool Smooth>
void imageByMode(Mode mode, const Writer& out, const ImageJob& job, const PixelRect& area,
    const std::vector<std::uint8_t>* clipMask)
{
    switch (mode) {
    case Mode::Normal: return imageRows<Mode::Normal, Smooth>(out, job, area, clipMask);
    case Mode::Premultiplied: return imageRows<Mode::Premultiplied, Smooth>(out, job, area, clipMask);
    case Mode::Additive: return imageRows<Mode::Additive, Smooth>(out, job, area, clipMask);
    case Mode::Generic: return imageRows<Mode::Generic, Smooth>(out, job, area, clipMask);
    case Mode::Stencil: return imageRows<Mode::Stencil, Smooth>(out, job, area, clipMask);
    }
}

template <Mode M>
void polygonRows(const Writer& out, const std::vector<engine::Vec2>& points, const Shade& shade, const PixelRect& area,
    const std::vector<std::uint8_t>* clipMask)
{
    const bool flat = shade.isFlat();
    std::vector<float> crossings;
    const std::size_t n = points.size();
    for (int y = area.y0; y < area.y1; ++y) {
        const float cy = float(y) + 0.5f;
        crossings.clear();
        for (std::size_t i = 0; i < n; ++i) {
            const engine::Vec2& a = points[i];
            const engine::Vec2& b = points[(i + 1) % n];
            if ((a.y <= cy && cy < b.y) || (b.y <= cy && cy < a.y))
                crossings.push_back(a.x + (cy - a.y) * (b.x - a.x) / (b.y - a.y));
        }
        std::sort(crossings.begin(), crossings.end());
        const std::size_t row = std::size_t(y) * std::size_t(out.width);
        for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
            const int xs = std::max(area.x0, int(std::ceil(crossings[i] - 0.5f)));
            const int xe = std::min(area.x1, int(std::ceil(crossings[i + 1] - 0.5f)));
            for (int x = xs; x < xe; ++x) {
                const std::size_t index = row + std::size_t(x);
                if (clipMask && !(*clipMask)[index])
                    continue;
                int c[4];
                for (int k = 0; k < 4; ++k) {
                    float value = shade.base[k];
                    if (!flat)
                        value += shade.dx[k] * (float(x) + 0.5f) + shade.dy[k] * cy;
                    c[k] = int(std::lround(std::clamp(value, 0.0f, 255.0f)));
                }
                out.put<M>(index, c[0], c[1], c[2], c[3]);
            }
        }
    }
}

} // namespace

PixelRect PixelRect::intersect(const PixelRect& other) const
{
    return { std::max(x0, other.x0), std::max(y0, other.y0), std::min(x1, other.x1), std::min(y1, other.y1) };
}

PixelRect PixelRect::covering(const engine::Rect& rect)
{
    auto edge = [](float value) {
        return int(std::clamp(std::ceil(value - 0.5f), -1.0e9f, 1.0e9f));
    };
    return { edge(rect.getMinX()), edge(rect.getMinY()), edge(rect.getMaxX()), edge(rect.getMaxY()) };
}

Shade Shade::flat(engine::Color4B color)
{
    Shade shade;
    shade.base[0] = color.r;
    shade.base[1] = color.g;
    shade.base[2] = color.b;
    shade.base[3] = color.a;
    return shade;
}

bool Shade::isFlat() const
{
    for (int k = 0; k < 4; ++k) {
        if (dx[k] != 0 || dy[k] != 0)
            return false;
    }
    return true;
}

Canvas::Canvas(Frame& target)
    : m_pixels(target.data())
    , m_width(target.width())
    , m_height(target.height())
    , m_clip { { 0, 0, target.width(), target.height() }, nullptr }
{
}

Canvas::Canvas(std::vector<std::uint8_t>& mask, int width, int height, float alphaThreshold)
    : m_mask(&mask)
    , m_width(width)
    , m_height(height)
    , m_threshold(alphaThreshold)
    , m_clip { { 0, 0, width, height }, nullptr }
{
}

void Canvas::setClip(const Clip& clip)
{
    m_clip = clip;
    m_clip.rect = clip.rect.intersect({ 0, 0, m_width, m_height });
}

void Canvas::drawImage(const Surface& surface, const engine::Rect& texels, const engine::AffineTransform& texelToTarget,
    engine::Color4B tint, const engine::BlendFunc& blend, bool smooth)
{
    if (!surface.rgba || surface.width <= 0 || surface.height <= 0 || texels.size.width <= 0
        || texels.size.height <= 0)
        return;
    const engine::AffineTransform& m = texelToTarget;
    const float det = m.a * m.d - m.b * m.c;
    if (!(std::fabs(det) > 1e-9f) || !std::isfinite(det))
        return;
    const engine::Rect bounds = m.apply(texels);
    if (!std::isfinite(bounds.origin.x) || !std::isfinite(bounds.origin.y) || !std::isfinite(bounds.size.width)
        || !std::isfinite(bounds.size.height))
        return;
    const PixelRect area = PixelRect { int(std::floor(std::max(bounds.getMinX(), -1.0f))),
        int(std::floor(std::max(bounds.getMinY(), -1.0f))),
        int(std::ceil(std::min(bounds.getMaxX(), float(m_width) + 1))),
        int(std::ceil(std::min(bounds.getMaxY(), float(m_height) + 1))) }
                               .intersect(m_clip.rect);
    if (area.empty())
        return;

    ImageJob job;
    job.surface = &surface;
    job.inverse = m.inverse();
    job.u0 = texels.getMinX();
    job.v0 = texels.getMinY();
    job.u1 = texels.getMaxX();
    job.v1 = texels.getMaxY();
    // Into the int range first: a rectangle may reach far past its texture.
    auto index = [](float value) { return int(std::clamp(value, -1.0e6f, 1.0e6f)); };
    job.ix0 = std::clamp(index(std::floor(job.u0)), 0, surface.width - 1);
    job.iy0 = std::clamp(index(std::floor(job.v0)), 0, surface.height - 1);
    job.ix1 = std::clamp(index(std::ceil(job.u1)) - 1, job.ix0, surface.width - 1);
    job.iy1 = std::clamp(index(std::ceil(job.v1)) - 1, job.iy0, surface.height - 1);
    job.tint = tint;
    job.tinted = !(tint == engine::Color4B(255, 255, 255, 255));

    // One texel per pixel, centres on centres: bilinear sampling would read
    // each texel alone, so take the cheaper path.
    const engine::AffineTransform& inv = job.inverse;
    if (smooth && std::fabs(inv.a - 1) < 1e-4f && std::fabs(inv.d - 1) < 1e-4f && std::fabs(inv.b) < 1e-4f
        && std::fabs(inv.c) < 1e-4f) {
        const float u = inv.tx + 0.5f;
        const float v = inv.ty + 0.5f;
        if (std::fabs(u - std::floor(u) - 0.5f) < 1e-3f && std::fabs(v - std::floor(v) - 0.5f) < 1e-3f)
            smooth = false;
    }

    const Writer out { m_pixels, m_mask, m_width,
        m_threshold >= 1 ? 256 : int(std::floor(std::max(m_threshold, 0.0f) * 255)), blend.src, blend.dst };
    const Mode mode = m_mask ? Mode::Stencil : modeOf(blend);
    if (smooth)
        imageByMode<true>(mode, out, job, area, m_clip.mask);
    else
        imageByMode<false>(mode, out, job, area, m_clip.mask);
}

void Canvas::fillPolygon(const std::vector<engine::Vec2>& points, const Shade& shade, const engine::BlendFunc& blend)
{
    if (points.size() < 3)
        return;
    float minX = points[0].x, maxX = points[0].x, minY = points[0].y, maxY = points[0].y;
    for (const engine::Vec2& p : points) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y))
            return;
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    const PixelRect area = PixelRect { int(std::floor(std::max(minX, -1.0f))), int(std::floor(std::max(minY, -1.0f))),
        int(std::ceil(std::min(maxX, float(m_width) + 1))), int(std::ceil(std::min(maxY, float(m_height) + 1))) }
                               .intersect(m_clip.rect);
    if (area.empty())
        return;
    const Writer out { m_pixels, m_mask, m_width,
        m_threshold >= 1 ? 256 : int(std::floor(std::max(m_threshold, 0.0f) * 255)), blend.src, blend.dst };
    switch (m_mask ? Mode::Stencil : modeOf(blend)) {
    case Mode::Normal: return polygonRows<Mode::Normal>(out, points, shade, area, m_clip.mask);
    case Mode::Premultiplied: return polygonRows<Mode::Premultiplied>(out, points, shade, area, m_clip.mask);
    case Mode::Additive: return polygonRows<Mode::Additive>(out, points, shade, area, m_clip.mask);
    case Mode::Generic: return polygonRows<Mode::Generic>(out, points, shade, area, m_clip.mask);
    case Mode::Stencil: return polygonRows<Mode::Stencil>(out, points, shade, area, m_clip.mask);
    }
}

} // namespace render
