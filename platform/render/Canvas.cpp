// Images take SSE2 paths in the three fast blend modes: a texel for a pixel
// (sixteen a step where all are opaque, stored, or all clear, skipped; else
// four); bilinear rows of an unturned image, the texel rows and weights set
// once a row and each pixel's columns once an image, with each column's
// vertical sample kept for the row where pixels lie no further apart than
// texels; an image halved between texels (the double-size pictures at half
// size) by byte averages. Flat polygons without a mask blend four pixels a
// step. Bilinear sampling rounds to 8 bits down the columns and again
// across on every path, and under a clip rectangle each row's steps are
// still counted from the scissor's or frame's edge, so every path gives the
// pixels of the pixel-by-pixel code, which does the rest (masks, turned
// images, gradients, other factors, no SSE2); the tests compare the two.

#include "render/Canvas.h"

#include "render/Frame.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#include <xmmintrin.h>
#endif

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

std::function<void(const ImageDraw&)>& imageDrawObserver()
{
    static std::function<void(const ImageDraw&)> observer;
    return observer;
}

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
    // The target's rows to fill just before each is drawn, when set.
    Frame* fillFrame { nullptr };
    engine::Color4B fill {};
    // Each row's two spans where alpha may have dropped below 255, when kept.
    std::vector<AlphaSpan>* lowered { nullptr };
    // The target pixel at `pixels` (a buffer of samples covers part of it).
    int x0 { 0 };
    int y0 { 0 };

    // Normal blending lowers an opaque pixel's alpha under a translucent
    // source, and other factors may; premultiplied and additive never do.
    template <Mode M> void mayLower(int y, int x0, int x1) const
    {
        if constexpr (M == Mode::Normal || M == Mode::Generic) {
            if (lowered && x1 > x0) {
                AlphaSpan* spans = lowered->data() + std::size_t(y) * 2;
                // Into the span it touches, else an empty one, else the one
                // it grows least.
                auto touches = [&](const AlphaSpan& span) { return span.x1 >= span.x0 && x0 <= span.x1 && x1 >= span.x0; };
                auto growth = [&](const AlphaSpan& span) {
                    return std::max(span.x1, x1) - std::min(span.x0, x0) - (span.x1 - span.x0);
                };
                AlphaSpan* into = touches(spans[0]) ? &spans[0]
                    : touches(spans[1])              ? &spans[1]
                    : spans[0].x1 <= spans[0].x0     ? &spans[0]
                    : spans[1].x1 <= spans[1].x0     ? &spans[1]
                    : growth(spans[0]) <= growth(spans[1]) ? &spans[0]
                                                           : &spans[1];
                if (into->x1 <= into->x0) {
                    *into = { x0, x1 };
                } else {
                    into->x0 = std::min(into->x0, x0);
                    into->x1 = std::max(into->x1, x1);
                }
            }
        }
    }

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
                // The equations below give exactly these two.
                if (a == 255) {
                    d[0] = std::uint8_t(r), d[1] = std::uint8_t(g), d[2] = std::uint8_t(b), d[3] = 255;
                    return;
                }
                if (a == 0)
                    return;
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

#if defined(__SSE2__)
// Four channels in the low four 16-bit lanes.
inline __m128i loadPixel(const std::uint8_t* p)
{
    std::int32_t word;
    std::memcpy(&word, p, 4);
    return _mm_unpacklo_epi8(_mm_cvtsi32_si128(word), _mm_setzero_si128());
}

inline void storePixel(std::uint8_t* p, __m128i lanes)
{
    const std::int32_t word = _mm_cvtsi128_si32(_mm_packus_epi16(lanes, lanes));
    std::memcpy(p, &word, 4);
}

// x / 255 rounded, for x up to 255 * 255 in each 16-bit lane: the same as
// div255 above.
inline __m128i div255x(__m128i x)
{
    x = _mm_add_epi16(x, _mm_set1_epi16(128));
    return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
}

// The fast modes' equations on whole pixels; the same results as Writer::put.
template <Mode M>
inline void blendLanes(std::uint8_t* d, __m128i s)
{
    if constexpr (M == Mode::Normal) {
        const int a = _mm_extract_epi16(s, 3);
        if (a == 255) {
            storePixel(d, s);
            return;
        }
        if (a == 0)
            return;
    }
    const __m128i alpha = _mm_shufflelo_epi16(s, 0xff);
    const __m128i dst = loadPixel(d);
    if constexpr (M == Mode::Normal) {
        const __m128i sum = _mm_add_epi16(
            _mm_mullo_epi16(s, alpha), _mm_mullo_epi16(dst, _mm_sub_epi16(_mm_set1_epi16(255), alpha)));
        storePixel(d, div255x(sum));
    } else if constexpr (M == Mode::Premultiplied) {
        const __m128i kept = div255x(_mm_mullo_epi16(dst, _mm_sub_epi16(_mm_set1_epi16(255), alpha)));
        storePixel(d, _mm_adds_epu16(s, kept));
    } else {
        storePixel(d, _mm_adds_epu16(dst, div255x(_mm_mullo_epi16(s, alpha))));
    }
}
#endif

struct ImageJob {
    const Surface* surface;
    engine::AffineTransform inverse;
    float u0, v0, u1, v1;   // the texel rectangle
    int ix0, iy0, ix1, iy1; // sampling bounds (inclusive)
    engine::Color4B tint;
    bool tinted;
};

// Narrows [xs, xe) to the pixels x whose f(x) = f0 + k * x lies in [lo, hi).
void narrow(float f0, float k, float lo, float hi, int& xs, int& xe)
{
    if (std::fabs(k) < 1e-12f) {
        if (!(f0 >= lo && f0 < hi))
            xe = xs;
        return;
    }
    auto bound = [](float t) { return std::clamp(t, -1.0e7f, 1.0e7f); };
    const float r1 = (lo - f0) / k;
    const float r2 = (hi - f0) / k;
    if (!std::isfinite(r1) || !std::isfinite(r2)) {
        xe = xs;
        return;
    }
    const float t1 = bound(r1);
    const float t2 = bound(r2);
    // One pixel of slack each way; the exact test at the ends settles it.
    if (k > 0) {
        xs = std::max(xs, int(std::ceil(t1)) - 1);
        xe = std::min(xe, int(std::ceil(t2)) + 1);
    } else {
        xs = std::max(xs, int(std::floor(t2)));
        xe = std::min(xe, int(std::floor(t1)) + 2);
    }
}

constexpr bool isFast(Mode m)
{
    return m == Mode::Normal || m == Mode::Premultiplied || m == Mode::Additive;
}

// The four texels around a sample and its weights (0..255 towards the second
// column and row).
struct Quad {
    const std::uint8_t* p00;
    const std::uint8_t* p10;
    const std::uint8_t* p01;
    const std::uint8_t* p11;
    int wx;
    int wy;
};

// Down each column first, then across, each step rounded to 8 bits.
inline void bilinear(const Quad& q, int p[4])
{
    for (int c = 0; c < 4; ++c) {
        const int left = (q.p00[c] * (256 - q.wy) + q.p01[c] * q.wy + 128) >> 8;
        const int right = (q.p10[c] * (256 - q.wy) + q.p11[c] * q.wy + 128) >> 8;
        p[c] = (left * (256 - q.wx) + right * q.wx + 128) >> 8;
    }
}

#if defined(__SSE2__)
// The same as bilinear, in the low four lanes.
inline bool allClear(const Quad& q)
{
    return (q.p00[3] | q.p01[3] | q.p10[3] | q.p11[3]) == 0;
}

// Two texels side by side of one texel row, in eight lanes.
inline __m128i texelPair(const std::uint8_t* a, const std::uint8_t* b)
{
    std::int32_t first, second;
    std::memcpy(&first, a, 4);
    std::memcpy(&second, b, 4);
    return _mm_unpacklo_epi8(_mm_unpacklo_epi32(_mm_cvtsi32_si128(first), _mm_cvtsi32_si128(second)), _mm_setzero_si128());
}

// Down the two columns: the left and right samples in eight lanes.
inline __m128i columnPair(__m128i upper, __m128i lower, __m128i upperWeight, __m128i lowerWeight)
{
    const __m128i sum = _mm_add_epi16(_mm_mullo_epi16(upper, upperWeight), _mm_mullo_epi16(lower, lowerWeight));
    return _mm_srli_epi16(_mm_add_epi16(sum, _mm_set1_epi16(128)), 8);
}

// The column's and the next column's samples down the two rows, the texel
// columns clamped to the image's edges.
inline __m128i columnPairAt(const std::uint8_t* upper, const std::uint8_t* lower, int column, int ix0, int ix1,
    __m128i upperWeight, __m128i lowerWeight)
{
    __m128i top, bottom;
    if (column >= ix0 && column < ix1) {
        // Both texels inside: next to each other in memory.
        const std::size_t a = std::size_t(column) * 4;
        top = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(upper + a)), _mm_setzero_si128());
        bottom = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(lower + a)), _mm_setzero_si128());
    } else {
        const std::size_t a = std::size_t(std::clamp(column, ix0, ix1)) * 4;
        const std::size_t b = std::size_t(std::clamp(column + 1, ix0, ix1)) * 4;
        top = texelPair(upper + a, upper + b);
        bottom = texelPair(lower + a, lower + b);
    }
    return columnPair(top, bottom, upperWeight, lowerWeight);
}

// Lanes 0-3 weigh 256 - w, lanes 4-7 weigh w.
inline __m128i acrossWeights(int w)
{
    return _mm_unpacklo_epi64(_mm_set1_epi16(std::int16_t(256 - w)), _mm_set1_epi16(std::int16_t(w)));
}

// The same as bilinear, in the low four lanes.
inline __m128i bilinearLanes(const Quad& q)
{
    const __m128i columns = columnPair(texelPair(q.p00, q.p10), texelPair(q.p01, q.p11),
        _mm_set1_epi16(std::int16_t(256 - q.wy)), _mm_set1_epi16(std::int16_t(q.wy)));
    const __m128i weighted = _mm_mullo_epi16(columns, acrossWeights(q.wx));
    const __m128i sum = _mm_add_epi16(weighted, _mm_srli_si128(weighted, 8));
    return _mm_srli_epi16(_mm_add_epi16(sum, _mm_set1_epi16(128)), 8);
}

// Two pixels (eight lanes) blended at once, without branches: at alpha 255
// and 0 the equations give the source and the destination exactly.
template <Mode M>
inline void blendTwo(std::uint8_t* d, __m128i s)
{
    const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xff), 0xff);
    if constexpr (M != Mode::Premultiplied) {
        // Two clear samples (the wide clear margins of effect and part
        // images) leave the destination as it is.
        if (_mm_movemask_epi8(_mm_cmpeq_epi16(alpha, _mm_setzero_si128())) == 0xffff)
            return;
    }
    const __m128i dst = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(d)), _mm_setzero_si128());
    __m128i result;
    if constexpr (M == Mode::Normal) {
        result = div255x(_mm_add_epi16(
            _mm_mullo_epi16(s, alpha), _mm_mullo_epi16(dst, _mm_sub_epi16(_mm_set1_epi16(255), alpha))));
    } else if constexpr (M == Mode::Premultiplied) {
        result = _mm_adds_epu16(s, div255x(_mm_mullo_epi16(dst, _mm_sub_epi16(_mm_set1_epi16(255), alpha))));
    } else {
        result = _mm_adds_epu16(dst, div255x(_mm_mullo_epi16(s, alpha)));
    }
    _mm_storel_epi64(reinterpret_cast<__m128i*>(d), _mm_packus_epi16(result, result));
}

inline __m128i tintLanes(__m128i lanes, const ImageJob& job)
{
    const __m128i tint = _mm_setr_epi16(job.tint.r, job.tint.g, job.tint.b, job.tint.a, 0, 0, 0, 0);
    return div255x(_mm_mullo_epi16(lanes, tint));
}

// Four pixels blended at once. Untinted, four opaque ones are stored and
// four clear ones skipped: what the equations give them.
// True where it blended (and so may have lowered an alpha).
template <Mode M>
inline bool blendFour(std::uint8_t* d, __m128i four, const ImageJob& job, __m128i tint)
{
    const __m128i zero = _mm_setzero_si128();
    if (!job.tinted) {
        const __m128i alpha = _mm_set1_epi32(int(0xff000000u));
        const __m128i alphas = _mm_and_si128(four, alpha);
        if (M != Mode::Premultiplied && _mm_movemask_epi8(_mm_cmpeq_epi32(alphas, zero)) == 0xffff)
            return false;
        if (M == Mode::Normal && _mm_movemask_epi8(_mm_cmpeq_epi32(alphas, alpha)) == 0xffff) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d), four);
            return false;
        }
    }
    __m128i low = _mm_unpacklo_epi8(four, zero);
    __m128i high = _mm_unpackhi_epi8(four, zero);
    if (job.tinted) {
        low = div255x(_mm_mullo_epi16(low, tint));
        high = div255x(_mm_mullo_epi16(high, tint));
    }
    blendTwo<M>(d, low);
    blendTwo<M>(d + 8, high);
    return true;
}

inline __m128i tintPair(const ImageJob& job)
{
    return _mm_setr_epi16(job.tint.r, job.tint.g, job.tint.b, job.tint.a, job.tint.r, job.tint.g, job.tint.b,
        job.tint.a);
}

// A row of texels onto a row of pixels, one for one; true where any were
// blended rather than stored or skipped.
template <Mode M>
bool blendRun(std::uint8_t* d, const std::uint8_t* s, int n, const ImageJob& job)
{
    const __m128i tint = tintPair(job);
    bool blended = false;
    int x = 0;
    if (!job.tinted && M != Mode::Premultiplied) {
        // Sixteen at a time where all are opaque (stored) or all clear
        // (skipped), as backgrounds and the margins of sprites are.
        const __m128i alpha = _mm_set1_epi32(int(0xff000000u));
        const __m128i zero = _mm_setzero_si128();
        for (; x + 16 <= n; x += 16) {
            const auto* in = reinterpret_cast<const __m128i*>(s + x * 4);
            auto* to = reinterpret_cast<__m128i*>(d + x * 4);
            const __m128i a = _mm_loadu_si128(in), b = _mm_loadu_si128(in + 1);
            const __m128i c = _mm_loadu_si128(in + 2), e = _mm_loadu_si128(in + 3);
            const __m128i all = _mm_and_si128(_mm_and_si128(a, b), _mm_and_si128(c, e));
            if (M == Mode::Normal && _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(all, alpha), alpha)) == 0xffff) {
                _mm_storeu_si128(to, a);
                _mm_storeu_si128(to + 1, b);
                _mm_storeu_si128(to + 2, c);
                _mm_storeu_si128(to + 3, e);
                continue;
            }
            const __m128i any = _mm_or_si128(_mm_or_si128(a, b), _mm_or_si128(c, e));
            if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(any, alpha), zero)) == 0xffff)
                continue;
            blended |= blendFour<M>(d + x * 4, a, job, tint);
            blended |= blendFour<M>(d + x * 4 + 16, b, job, tint);
            blended |= blendFour<M>(d + x * 4 + 32, c, job, tint);
            blended |= blendFour<M>(d + x * 4 + 48, e, job, tint);
        }
    }
    for (; x + 4 <= n; x += 4)
        blended |= blendFour<M>(d + x * 4, _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + x * 4)), job, tint);
    for (; x < n; ++x) {
        const __m128i lanes = loadPixel(s + x * 4);
        blendLanes<M>(d + x * 4, job.tinted ? tintLanes(lanes, job) : lanes);
        blended = true;
    }
    return blended;
}
#endif

#if defined(__SSE2__)
// A bilinear row whose texel row does not change along it (no turn): the
// rows and their weights are set once, and pixels go two at a time. True
// where any were blended rather than stored or skipped.
template <Mode M>
bool smoothRowAxis(std::uint8_t* d, const ImageJob& job, int n, std::int32_t fu, std::int32_t dfu, std::int32_t fv)
{
    const Surface& surface = *job.surface;
    const std::size_t stride = std::size_t(surface.width) * 4;
    const std::uint8_t* upper = surface.rgba + std::size_t(std::clamp(fv >> 16, job.iy0, job.iy1)) * stride;
    const std::uint8_t* lower = surface.rgba + std::size_t(std::clamp((fv >> 16) + 1, job.iy0, job.iy1)) * stride;
    const int wy = (fv >> 8) & 255;
    const __m128i upperWeight = _mm_set1_epi16(std::int16_t(256 - wy));
    const __m128i lowerWeight = _mm_set1_epi16(std::int16_t(wy));
    const __m128i tint = tintPair(job);
    const __m128i zero = _mm_setzero_si128();
    auto columns = [&](std::int32_t f) {
        return _mm_mullo_epi16(columnPairAt(upper, lower, f >> 16, job.ix0, job.ix1, upperWeight, lowerWeight),
            acrossWeights((f >> 8) & 255));
    };
    // Where pixels are no further apart than texels (a picture at about its
    // size, a small texture stretched, a fade's few texels over the screen),
    // each column's sample down the two rows is taken once for the row and
    // kept, edge columns repeated beyond the rectangle, so a pixel reads its
    // two columns with one load.
    thread_local std::vector<std::uint64_t> downs;
    int lowest = 0;
    bool kept = false;
    if (n >= 8 && dfu != 0) {
        const std::int32_t last = fu + dfu * (n - 1);
        lowest = std::min(fu, last) >> 16;
        const int highest = (std::max(fu, last) >> 16) + 1;
        kept = highest - lowest + 1 <= n + n / 2 + 2 && lowest >= job.ix0 - 1 && highest <= job.ix1 + 1;
        if (kept) {
            downs.resize(std::size_t(highest - lowest + 1));
            int column = lowest;
            for (; column <= highest; ++column) {
                const int inside = std::clamp(column, job.ix0, job.ix1);
                std::uint64_t* to = &downs[std::size_t(column - lowest)];
                if (inside == column && column + 1 <= std::min(highest, job.ix1)) {
                    // Two neighbours at once.
                    const std::size_t a = std::size_t(column) * 4;
                    const __m128i top = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(upper + a)), zero);
                    const __m128i bottom
                        = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(lower + a)), zero);
                    _mm_storeu_si128(reinterpret_cast<__m128i*>(to), columnPair(top, bottom, upperWeight, lowerWeight));
                    ++column;
                    continue;
                }
                const std::size_t a = std::size_t(inside) * 4;
                _mm_storel_epi64(reinterpret_cast<__m128i*>(to),
                    columnPair(loadPixel(upper + a), loadPixel(lower + a), upperWeight, lowerWeight));
            }
        }
    }
    auto keptColumns = [&](std::int32_t f) {
        const __m128i pair = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&downs[std::size_t((f >> 16) - lowest)]));
        return _mm_mullo_epi16(pair, acrossWeights((f >> 8) & 255));
    };
    const __m128i round = _mm_set1_epi16(128);
    // Halving, samples midway between texels: each pixel is the mean of a
    // square of four, which byte averages give exactly (each step rounds up
    // half, as the weights of one half do).
    const bool halving = dfu == 2 * 65536 && (fu & 0xffff) == 0x8000 && wy == 128;
    bool blended = false;
    int x = 0;
    if (!halving && n >= 4) {
        // Each pixel's column and its weights across, the same for every row
        // of an unturned image: made once for the image.
        struct Across {
            std::int32_t fu { 0 }, dfu { 0 };
            int n { 0 };
            std::vector<int> columns;
            struct Lanes {
                alignas(16) std::int16_t lanes[8];
            };
            std::vector<Lanes> weights;
        };
        thread_local Across across;
        if (across.fu != fu || across.dfu != dfu || across.n != n || across.columns.empty()) {
            across.fu = fu, across.dfu = dfu, across.n = n;
            across.columns.resize(std::size_t(n));
            across.weights.resize(std::size_t(n));
            for (int i = 0; i < n; ++i) {
                const std::int32_t f = fu + dfu * i;
                across.columns[std::size_t(i)] = f >> 16;
                _mm_store_si128(reinterpret_cast<__m128i*>(across.weights[std::size_t(i)].lanes),
                    acrossWeights((f >> 8) & 255));
            }
        }
        const int* columnOf = across.columns.data();
        const auto* weight = across.weights.data();
        auto weightOf = [&](int i) { return _mm_load_si128(reinterpret_cast<const __m128i*>(weight[i].lanes)); };
        auto fromKept = [&](int i) {
            const auto* pair = reinterpret_cast<const __m128i*>(&downs[std::size_t(columnOf[i] - lowest)]);
            return _mm_mullo_epi16(_mm_loadu_si128(pair), weightOf(i));
        };
        auto fromRows = [&](int i) {
            return _mm_mullo_epi16(
                columnPairAt(upper, lower, columnOf[i], job.ix0, job.ix1, upperWeight, lowerWeight), weightOf(i));
        };
        // Four a step, packed to bytes (every value is within 0..255) so
        // that four opaque or four clear samples take blendFour's shortcuts.
        // At half size (samples two texels apart, anywhere between them)
        // four pixels read eight texels of each row in order: two loads.
        const bool halves = dfu == 2 * 65536;
        auto fourAStep = [&](auto sample) {
            for (; x + 4 <= n; x += 4) {
                __m128i a, b, c, e;
                const int column = columnOf[x];
                if (halves && column >= job.ix0 && column + 7 <= job.ix1) {
                    const auto* top = reinterpret_cast<const __m128i*>(upper + std::size_t(column) * 4);
                    const auto* bottom = reinterpret_cast<const __m128i*>(lower + std::size_t(column) * 4);
                    const __m128i top0 = _mm_loadu_si128(top), top1 = _mm_loadu_si128(top + 1);
                    const __m128i bottom0 = _mm_loadu_si128(bottom), bottom1 = _mm_loadu_si128(bottom + 1);
                    const __m128i across = weightOf(x);
                    auto one = [&](__m128i upperPair, __m128i lowerPair) {
                        return _mm_mullo_epi16(columnPair(upperPair, lowerPair, upperWeight, lowerWeight), across);
                    };
                    a = one(_mm_unpacklo_epi8(top0, zero), _mm_unpacklo_epi8(bottom0, zero));
                    b = one(_mm_unpackhi_epi8(top0, zero), _mm_unpackhi_epi8(bottom0, zero));
                    c = one(_mm_unpacklo_epi8(top1, zero), _mm_unpacklo_epi8(bottom1, zero));
                    e = one(_mm_unpackhi_epi8(top1, zero), _mm_unpackhi_epi8(bottom1, zero));
                } else {
                    a = sample(x), b = sample(x + 1), c = sample(x + 2), e = sample(x + 3);
                }
                __m128i low = _mm_add_epi16(_mm_unpacklo_epi64(a, b), _mm_unpackhi_epi64(a, b));
                __m128i high = _mm_add_epi16(_mm_unpacklo_epi64(c, e), _mm_unpackhi_epi64(c, e));
                low = _mm_srli_epi16(_mm_add_epi16(low, round), 8);
                high = _mm_srli_epi16(_mm_add_epi16(high, round), 8);
                blended |= blendFour<M>(d + x * 4, _mm_packus_epi16(low, high), job, tint);
            }
        };
        if (kept)
            fourAStep(fromKept);
        else
            fourAStep(fromRows);
    }
    while (x < n) {
        if (halving && x + 4 <= n) {
            const int column = (fu + dfu * x) >> 16;
            if (column >= job.ix0 && column + 7 <= job.ix1) {
                const auto* top = reinterpret_cast<const __m128i*>(upper + std::size_t(column) * 4);
                const auto* bottom = reinterpret_cast<const __m128i*>(lower + std::size_t(column) * 4);
                const __m128 first = _mm_castsi128_ps(_mm_avg_epu8(_mm_loadu_si128(top), _mm_loadu_si128(bottom)));
                const __m128 second
                    = _mm_castsi128_ps(_mm_avg_epu8(_mm_loadu_si128(top + 1), _mm_loadu_si128(bottom + 1)));
                const __m128i left = _mm_castps_si128(_mm_shuffle_ps(first, second, _MM_SHUFFLE(2, 0, 2, 0)));
                const __m128i right = _mm_castps_si128(_mm_shuffle_ps(first, second, _MM_SHUFFLE(3, 1, 3, 1)));
                blended |= blendFour<M>(d + x * 4, _mm_avg_epu8(left, right), job, tint);
                x += 4;
                continue;
            }
        }
        if (x + 2 <= n) {
            const __m128i first = kept ? keptColumns(fu + dfu * x) : columns(fu + dfu * x);
            const __m128i second = kept ? keptColumns(fu + dfu * (x + 1)) : columns(fu + dfu * (x + 1));
            __m128i two = _mm_add_epi16(_mm_unpacklo_epi64(first, second), _mm_unpackhi_epi64(first, second));
            two = _mm_srli_epi16(_mm_add_epi16(two, round), 8);
            if (job.tinted)
                two = div255x(_mm_mullo_epi16(two, tint));
            blendTwo<M>(d + x * 4, two);
            blended = true;
            x += 2;
            continue;
        }
        const __m128i last = kept ? keptColumns(fu + dfu * x) : columns(fu + dfu * x);
        __m128i one = _mm_add_epi16(last, _mm_srli_si128(last, 8));
        one = _mm_srli_epi16(_mm_add_epi16(one, round), 8);
        blendLanes<M>(d + x * 4, job.tinted ? tintLanes(one, job) : one);
        blended = true;
        ++x;
    }
    return blended;
}
#endif

template <Mode M, bool Smooth>
void imageRows(const Writer& out, const ImageJob& job, const PixelRect& area, const PixelRect& drawn,
    const std::vector<std::uint8_t>* clipMask)
{
    const engine::AffineTransform& inv = job.inverse;
    const std::uint8_t* src = job.surface->rgba;
    const int sw = job.surface->width;
    const float sh = float(job.surface->height);
    // One texel per pixel along a row, rows on texel rows: whole-texel steps.
    const bool straight = !Smooth && std::fabs(inv.a - 1) < 1e-6f && std::fabs(inv.b) < 1e-6f;
    // An upright image (u follows x alone, v follows y alone) covers the
    // same columns on every row: found once, not per row (a tall picture
    // a few pixels on the screen is all rows and no columns).
    const bool upright = inv.b == 0 && inv.c == 0;
    int uprightXs = area.x0;
    int uprightXe = area.x1;
    if (upright) {
        const float u0 = inv.a * 0.5f + inv.tx;
        narrow(u0, inv.a, job.u0, job.u1, uprightXs, uprightXe);
        auto inside = [&](int x) {
            const float u = u0 + inv.a * float(x);
            return u >= job.u0 && u < job.u1;
        };
        while (uprightXs < uprightXe && !inside(uprightXs))
            ++uprightXs;
        while (uprightXe > uprightXs && !inside(uprightXe - 1))
            --uprightXe;
    }
    // Each row's steps start from its first pixel within `area`, then go on
    // to the pixels `drawn` keeps: the same samples as under a mask.
    for (int y = drawn.y0; y < drawn.y1; ++y) {
        if (out.fillFrame)
            out.fillFrame->fillRows(y, y + 1, out.fill);
        const float cy = float(y) + 0.5f;
        // u and v at the centre of pixel x are u0 + inv.a * x and v0 + inv.b * x.
        const float u0 = inv.a * 0.5f + inv.c * cy + inv.tx;
        const float v0 = inv.b * 0.5f + inv.d * cy + inv.ty;
        int xs = uprightXs;
        int xe = uprightXe;
        if (upright) {
            if (!(v0 >= job.v0 && v0 < job.v1))
                continue;
        } else {
            narrow(u0, inv.a, job.u0, job.u1, xs, xe);
            narrow(v0, inv.b, job.v0, job.v1, xs, xe);
            auto inside = [&](int x) {
                const float u = u0 + inv.a * float(x);
                const float v = v0 + inv.b * float(x);
                return u >= job.u0 && u < job.u1 && v >= job.v0 && v < job.v1;
            };
            while (xs < xe && !inside(xs))
                ++xs;
            while (xe > xs && !inside(xe - 1))
                --xe;
        }
        if (xs >= xe)
            continue;
        const int first = std::max(xs, drawn.x0);
        const int last = std::min(xe, drawn.x1);
        if (first >= last)
            continue;
        // (Wraps around for a buffer of samples: row + x is its index.)
        const std::size_t row = std::size_t(y - out.y0) * std::size_t(out.width) - std::size_t(out.x0);
        const int straightRow
            = std::clamp(int(std::floor(std::clamp(v0 + inv.b * float(xs), -2.0f, sh + 2))), job.iy0, job.iy1);
        const int straightColumn = int(std::floor(std::clamp(u0 + inv.a * float(xs), -2.0f, float(sw) + 2)));
        // Bilinear steps in 16.16 fixed point where the rectangle lies within
        // its texture (so the values stay in range); floats otherwise.
        [[maybe_unused]] std::int32_t fu0 = 0, fv0 = 0, dfu = 0, dfv = 0;
        [[maybe_unused]] bool fixed = false;
        if constexpr (Smooth) {
            fixed = job.u0 >= -2 && job.u1 <= float(sw) + 2 && job.v0 >= -2 && job.v1 <= sh + 2;
            // A long row must not step out of range either.
            fixed = fixed && std::fabs(inv.a) * float(xe - xs) < 16384 && std::fabs(inv.b) * float(xe - xs) < 16384;
            if (fixed) {
                fu0 = std::int32_t(std::floor((u0 + inv.a * float(xs) - 0.5f) * 65536.0f));
                fv0 = std::int32_t(std::floor((v0 + inv.b * float(xs) - 0.5f) * 65536.0f));
                dfu = std::int32_t(std::lround(inv.a * 65536.0f));
                dfv = std::int32_t(std::lround(inv.b * 65536.0f));
            }
        }
#if defined(__SSE2__)
        if constexpr (Smooth && isFast(M)) {
            if (fixed && dfv == 0 && !clipMask) {
                if (smoothRowAxis<M>(
                        out.pixels + (row + std::size_t(first)) * 4, job, last - first, fu0 + dfu * (first - xs), dfu, fv0))
                    out.mayLower<M>(y, first, last);
                continue;
            }
        }
#endif
        if constexpr (!Smooth) {
            // The common case (a sprite at its own size, whole pixels, no
            // mask): one texel row, read in order.
            const int firstColumn = straightColumn + (first - xs);
            if (straight && !clipMask && firstColumn >= job.ix0 && firstColumn + (last - first) - 1 <= job.ix1) {
                const std::uint8_t* s
                    = src + (std::size_t(straightRow) * std::size_t(sw) + std::size_t(firstColumn)) * 4;
#if defined(__SSE2__)
                if constexpr (isFast(M)) {
                    if (blendRun<M>(out.pixels + (row + std::size_t(first)) * 4, s, last - first, job))
                        out.mayLower<M>(y, first, last);
                    continue;
                }
#endif
                out.mayLower<M>(y, first, last);
                for (int x = first; x < last; ++x, s += 4) {
                    if (job.tinted)
                        out.put<M>(row + std::size_t(x), div255(s[0] * job.tint.r), div255(s[1] * job.tint.g),
                            div255(s[2] * job.tint.b), div255(s[3] * job.tint.a));
                    else
                        out.put<M>(row + std::size_t(x), s[0], s[1], s[2], s[3]);
                }
                continue;
            }
        }
        out.mayLower<M>(y, first, last);
        for (int x = first; x < last; ++x) {
            const std::size_t index = row + std::size_t(x);
            if (clipMask && !(*clipMask)[index])
                continue;
            int p[4];
            if constexpr (Smooth) {
                int xa, xb, ya, yb, wx, wy;
                if (fixed) {
                    const std::int32_t fu = fu0 + dfu * (x - xs);
                    const std::int32_t fv = fv0 + dfv * (x - xs);
                    wx = (fu >> 8) & 255;
                    wy = (fv >> 8) & 255;
                    xa = std::clamp(fu >> 16, job.ix0, job.ix1);
                    xb = std::clamp((fu >> 16) + 1, job.ix0, job.ix1);
                    ya = std::clamp(fv >> 16, job.iy0, job.iy1);
                    yb = std::clamp((fv >> 16) + 1, job.iy0, job.iy1);
                } else {
                    const float u = u0 + inv.a * float(x);
                    const float v = v0 + inv.b * float(x);
                    // Clamped first: a rectangle may reach far past its texture.
                    const float fu = std::clamp(u - 0.5f, -2.0f, float(sw) + 2);
                    const float fv = std::clamp(v - 0.5f, -2.0f, sh + 2);
                    const float flu = std::floor(fu);
                    const float flv = std::floor(fv);
                    wx = int((fu - flu) * 256.0f);
                    wy = int((fv - flv) * 256.0f);
                    xa = std::clamp(int(flu), job.ix0, job.ix1);
                    xb = std::clamp(int(flu) + 1, job.ix0, job.ix1);
                    ya = std::clamp(int(flv), job.iy0, job.iy1);
                    yb = std::clamp(int(flv) + 1, job.iy0, job.iy1);
                }
                const std::uint8_t* upper = src + std::size_t(ya) * std::size_t(sw) * 4;
                const std::uint8_t* lower = src + std::size_t(yb) * std::size_t(sw) * 4;
                const Quad quad { upper + std::size_t(xa) * 4, upper + std::size_t(xb) * 4, lower + std::size_t(xa) * 4,
                    lower + std::size_t(xb) * 4, wx, wy };
#if defined(__SSE2__)
                if constexpr (isFast(M)) {
                    // Four clear texels give a clear sample, which changes nothing.
                    if (M != Mode::Premultiplied && allClear(quad))
                        continue;
                    const __m128i lanes = bilinearLanes(quad);
                    blendLanes<M>(out.pixels + index * 4, job.tinted ? tintLanes(lanes, job) : lanes);
                    continue;
                }
#endif
                bilinear(quad, p);
            } else {
                int tx, ty;
                if (straight) {
                    tx = std::clamp(straightColumn + (x - xs), job.ix0, job.ix1);
                    ty = straightRow;
                } else {
                    const float u = u0 + inv.a * float(x);
                    const float v = v0 + inv.b * float(x);
                    tx = std::clamp(int(std::floor(std::clamp(u, -2.0f, float(sw) + 2))), job.ix0, job.ix1);
                    ty = std::clamp(int(std::floor(std::clamp(v, -2.0f, sh + 2))), job.iy0, job.iy1);
                }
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
void imageByMode(Mode mode, const Writer& out, const ImageJob& job, const PixelRect& area, const PixelRect& drawn,
    const std::vector<std::uint8_t>* clipMask)
{
    switch (mode) {
    case Mode::Normal: return imageRows<Mode::Normal, Smooth>(out, job, area, drawn, clipMask);
    case Mode::Premultiplied: return imageRows<Mode::Premultiplied, Smooth>(out, job, area, drawn, clipMask);
    case Mode::Additive: return imageRows<Mode::Additive, Smooth>(out, job, area, drawn, clipMask);
    case Mode::Generic: return imageRows<Mode::Generic, Smooth>(out, job, area, drawn, clipMask);
    case Mode::Stencil: return imageRows<Mode::Stencil, Smooth>(out, job, area, drawn, clipMask);
    }
}

#if defined(__SSE2__)
// A run of pixels under one colour, four a step; the same results as Writer::put.
template <Mode M> void flatRun(std::uint8_t* d, int n, const int c[4])
{
    const int a = c[3];
    if constexpr (M == Mode::Normal) {
        if (a == 0)
            return;
        if (a == 255) {
            const std::uint8_t bytes[4] = { std::uint8_t(c[0]), std::uint8_t(c[1]), std::uint8_t(c[2]), 255 };
            std::uint32_t word;
            std::memcpy(&word, bytes, 4);
            for (int x = 0; x < n; ++x)
                std::memcpy(d + x * 4, &word, 4);
            return;
        }
    }
    const __m128i colour = _mm_setr_epi16(std::int16_t(c[0]), std::int16_t(c[1]), std::int16_t(c[2]), std::int16_t(a),
        std::int16_t(c[0]), std::int16_t(c[1]), std::int16_t(c[2]), std::int16_t(a));
    const __m128i alpha = _mm_set1_epi16(std::int16_t(a));
    const __m128i inverse = _mm_set1_epi16(std::int16_t(255 - a));
    // What the source gives every pixel: c * a before the sum (normal), c
    // (premultiplied), c * a / 255 (additive).
    const __m128i source = M == Mode::Normal ? _mm_mullo_epi16(colour, alpha)
        : M == Mode::Premultiplied           ? colour
                                             : div255x(_mm_mullo_epi16(colour, alpha));
    auto blend = [&](__m128i dst) {
        if constexpr (M == Mode::Normal)
            return div255x(_mm_add_epi16(source, _mm_mullo_epi16(dst, inverse)));
        else if constexpr (M == Mode::Premultiplied)
            return _mm_adds_epu16(source, div255x(_mm_mullo_epi16(dst, inverse)));
        else
            return _mm_adds_epu16(dst, source);
    };
    const __m128i zero = _mm_setzero_si128();
    int x = 0;
    for (; x + 4 <= n; x += 4) {
        auto* p = reinterpret_cast<__m128i*>(d + x * 4);
        const __m128i four = _mm_loadu_si128(p);
        _mm_storeu_si128(
            p, _mm_packus_epi16(blend(_mm_unpacklo_epi8(four, zero)), blend(_mm_unpackhi_epi8(four, zero))));
    }
    for (; x < n; ++x)
        storePixel(d + x * 4, blend(loadPixel(d + x * 4)));
}
#endif

template <Mode M>
void polygonRows(const Writer& out, const std::vector<engine::Vec2>& points, const Shade& shade, const PixelRect& area,
    const std::vector<std::uint8_t>* clipMask)
{
    const bool flat = shade.isFlat();
    int flatColor[4];
    for (int k = 0; k < 4; ++k)
        flatColor[k] = std::isfinite(shade.base[k]) ? int(std::lround(std::clamp(shade.base[k], 0.0f, 255.0f))) : 0;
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
            // Into the int range first: a vertex may lie far outside the frame.
            const int xs = std::max(area.x0, int(std::ceil(std::clamp(crossings[i], -1.0e7f, 1.0e7f) - 0.5f)));
            const int xe = std::min(area.x1, int(std::ceil(std::clamp(crossings[i + 1], -1.0e7f, 1.0e7f) - 0.5f)));
            // An opaque flat colour leaves alpha at 255; anything else may not.
            if (!flat || flatColor[3] != 255)
                out.mayLower<M>(y, xs, xe);
            if constexpr (M == Mode::Stencil) {
                // A clip's stencil rectangle (a scroll view's, a clipping
                // node's): one alpha over the span, so one answer for it.
                if (flat && !clipMask) {
                    if (xe > xs && (out.threshold > 255 || flatColor[3] > out.threshold))
                        std::memset(out.mask->data() + row + std::size_t(xs), 1, std::size_t(xe - xs));
                    continue;
                }
            }
#if defined(__SSE2__)
            if constexpr (isFast(M)) {
                if (flat && !clipMask) {
                    if (xe > xs)
                        flatRun<M>(out.pixels + (row + std::size_t(xs)) * 4, xe - xs, flatColor);
                    continue;
                }
                if (flat) {
                    // Under a mask (a dimming layer round a hole): the runs it passes, each as one.
                    const std::uint8_t* pass = clipMask->data() + row;
                    for (int x = xs; x < xe;) {
                        while (x < xe && !pass[x])
                            ++x;
                        int end = x;
                        while (end < xe && pass[end])
                            ++end;
                        if (end > x)
                            flatRun<M>(out.pixels + (row + std::size_t(x)) * 4, end - x, flatColor);
                        x = end;
                    }
                    continue;
                }
            }
#endif
            for (int x = xs; x < xe; ++x) {
                const std::size_t index = row + std::size_t(x);
                if (clipMask && !(*clipMask)[index])
                    continue;
                int c[4] = { flatColor[0], flatColor[1], flatColor[2], flatColor[3] };
                if (!flat) {
                    for (int k = 0; k < 4; ++k) {
                        const float value = shade.base[k] + shade.dx[k] * (float(x) + 0.5f) + shade.dy[k] * cy;
                        c[k] = std::isfinite(value) ? int(std::lround(std::clamp(value, 0.0f, 255.0f))) : 0;
                    }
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
        return std::isfinite(value) ? int(std::clamp(std::ceil(value - 0.5f), -1.0e9f, 1.0e9f)) : 0;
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
    : m_frame(&target)
    , m_pixels(target.data())
    , m_width(target.width())
    , m_height(target.height())
    , m_clip { { 0, 0, target.width(), target.height() }, nullptr }
{
}

Canvas::Canvas(std::vector<std::uint8_t>& mask, int width, int height, float alphaThreshold)
    : m_mask(&mask)
    , m_width(width)
    , m_height(height)
    , m_threshold(std::isfinite(alphaThreshold) ? alphaThreshold : 1)
    , m_clip { { 0, 0, width, height }, nullptr }
{
}

PixelRect Canvas::areaOf(float minX, float minY, float maxX, float maxY) const
{
    // Clamped to just around the target first, so any finite bound converts.
    auto column = [this](float x) { return std::clamp(x, -1.0f, float(m_width) + 1); };
    auto row = [this](float y) { return std::clamp(y, -1.0f, float(m_height) + 1); };
    return PixelRect { int(std::floor(column(minX))), int(std::floor(row(minY))), int(std::ceil(column(maxX))),
        int(std::ceil(row(maxY))) }
        .intersect(m_clip.rect);
}

void Canvas::setClip(const Clip& clip)
{
    m_clip = clip;
    m_clip.rect = clip.rect.intersect({ 0, 0, m_width, m_height });
    m_clip.bounds = clip.bounds.intersect(m_clip.rect);
}

void Canvas::keepRectangle()
{
    if (m_mask) {
        m_kept = Kept::Nothing;
        m_keptRect = {};
    }
}

bool Canvas::keptRectangle(PixelRect& rect) const
{
    if (m_kept == Kept::Off)
        return false;
    rect = m_kept == Kept::Rectangle ? m_keptRect : PixelRect {};
    return true;
}

bool Canvas::keepsAsRectangle(const std::vector<engine::Vec2>& points, const Shade& shade, const PixelRect& area)
{
    if (m_kept != Kept::Nothing || m_clip.mask || points.size() != 4 || !shade.isFlat())
        return false;
    // Sides alternately upright and level, exactly: each row's two crossings
    // are then the upright sides' x, as polygonRows finds them.
    const bool uprightFirst = points[0].x == points[1].x;
    for (std::size_t i = 0; i < 4; ++i) {
        const engine::Vec2& a = points[i];
        const engine::Vec2& b = points[(i + 1) % 4];
        const bool upright = (i % 2 == 0) == uprightFirst;
        if (upright ? !(a.x == b.x && a.y != b.y) : !(a.y == b.y && a.x != b.x))
            return false;
    }
    const int threshold = m_threshold >= 1 ? 256 : int(std::floor(std::max(m_threshold, 0.0f) * 255));
    const float alpha = shade.base[3];
    const int a = std::isfinite(alpha) ? int(std::lround(std::clamp(alpha, 0.0f, 255.0f))) : 0;
    if (!(threshold > 255 || a > threshold))
        return true; // passes nothing
    const float top = std::min({ points[0].y, points[1].y, points[2].y, points[3].y });
    const float bottom = std::max({ points[0].y, points[1].y, points[2].y, points[3].y });
    const float left = std::min({ points[0].x, points[1].x, points[2].x, points[3].x });
    const float right = std::max({ points[0].x, points[1].x, points[2].x, points[3].x });
    // Pixel centres, as polygonRows tests them.
    PixelRect rect { std::max(area.x0, int(std::ceil(std::clamp(left, -1.0e7f, 1.0e7f) - 0.5f))), area.y1,
        std::min(area.x1, int(std::ceil(std::clamp(right, -1.0e7f, 1.0e7f) - 0.5f))), area.y0 };
    for (int y = area.y0; y < area.y1; ++y) {
        const float cy = float(y) + 0.5f;
        if (top <= cy && cy < bottom) {
            rect.y0 = std::min(rect.y0, y);
            rect.y1 = y + 1;
        }
    }
    if (!rect.empty()) {
        m_kept = Kept::Rectangle;
        m_keptRect = rect;
    }
    return true;
}

void Canvas::writeKept()
{
    const Kept kept = m_kept;
    m_kept = Kept::Off;
    const std::size_t size = std::size_t(m_width) * std::size_t(m_height);
    if (m_mask->size() != size)
        m_mask->assign(size, 0);
    if (kept != Kept::Rectangle)
        return;
    for (int y = m_keptRect.y0; y < m_keptRect.y1; ++y)
        std::memset(m_mask->data() + std::size_t(y) * std::size_t(m_width) + std::size_t(m_keptRect.x0), 1,
            std::size_t(m_keptRect.x1 - m_keptRect.x0));
}

void Canvas::fillFirst(engine::Color4B color)
{
    m_fillPending = m_frame != nullptr;
    m_fill = color;
}

void Canvas::keepLoweredAlpha()
{
    m_keepLowered = m_frame != nullptr;
    m_lowered.assign(m_keepLowered ? std::size_t(m_height) * 2 : 0, AlphaSpan { m_width, 0 });
}

void Canvas::finishFill()
{
    if (!m_fillPending)
        return;
    m_fillPending = false;
    m_frame->fill(m_fill);
}

void Canvas::setImageDrawObserver(std::function<void(const ImageDraw&)> observer)
{
    imageDrawObserver() = std::move(observer);
}

namespace {

// Whether the image can be drawn at all: a surface with pixels, a finite
// texel rectangle and a transform that can be turned back.
bool drawable(const Surface& surface, const engine::Rect& texels, const engine::AffineTransform& m)
{
    if (!surface.rgba || surface.width <= 0 || surface.height <= 0 || !(texels.size.width > 0)
        || !(texels.size.height > 0) || !std::isfinite(texels.getMinX()) || !std::isfinite(texels.getMinY())
        || !std::isfinite(texels.getMaxX()) || !std::isfinite(texels.getMaxY()))
        return false;
    const float det = m.a * m.d - m.b * m.c;
    return std::fabs(det) > 1e-9f && std::isfinite(det);
}

// The sampling of the image's texels; false when its inverse is not finite.
bool setUpJob(const Surface& surface, const engine::Rect& texels, const engine::AffineTransform& m,
    engine::Color4B tint, ImageJob& job)
{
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
    const engine::AffineTransform& check = job.inverse;
    return std::isfinite(check.a) && std::isfinite(check.b) && std::isfinite(check.c) && std::isfinite(check.d)
        && std::isfinite(check.tx) && std::isfinite(check.ty);
}

} // namespace

PixelRect Canvas::imageArea(const engine::Rect& texels, const engine::AffineTransform& m) const
{
    const engine::Rect bounds = m.apply(texels);
    if (!std::isfinite(bounds.origin.x) || !std::isfinite(bounds.origin.y) || !std::isfinite(bounds.size.width)
        || !std::isfinite(bounds.size.height))
        return {};
    return areaOf(bounds.getMinX(), bounds.getMinY(), bounds.getMaxX(), bounds.getMaxY());
}

void Canvas::drawImage(const Surface& surface, const engine::Rect& texels, const engine::AffineTransform& texelToTarget,
    engine::Color4B tint, const engine::BlendFunc& blend, bool smooth)
{
    // Whatever returns early leaves the fill done.
    struct Settle {
        Canvas& canvas;
        ~Settle() { canvas.finishFill(); }
    } settle { *this };
    if (const auto& observer = imageDrawObserver()) {
        observer(ImageDraw { surface, texels, texelToTarget, tint, blend, smooth, m_clip.rect, m_clip.mask != nullptr,
            m_clip.bounds, m_mask != nullptr, m_width, m_height });
    }
    const engine::AffineTransform& m = texelToTarget;
    if (!drawable(surface, texels, m))
        return;
    const PixelRect area = imageArea(texels, m);
    const PixelRect drawn = area.intersect(m_clip.bounds);
    if (drawn.empty())
        return;
    if (m_kept != Kept::Off)
        writeKept();

    ImageJob job;
    if (!setUpJob(surface, texels, m, tint, job))
        return;

    // One texel per pixel, centres on centres (upright or upside down, as a
    // render texture's own sprite shows it): bilinear sampling would read
    // each texel alone, so take the cheaper path.
    const engine::AffineTransform& inv = job.inverse;
    if (smooth && std::fabs(inv.a - 1) < 1e-4f && std::fabs(std::fabs(inv.d) - 1) < 1e-4f && std::fabs(inv.b) < 1e-4f
        && std::fabs(inv.c) < 1e-4f) {
        const float u = inv.a * 0.5f + inv.tx;
        const float v = inv.d * 0.5f + inv.ty;
        if (std::fabs(u - std::floor(u) - 0.5f) < 1e-3f && std::fabs(v - std::floor(v) - 0.5f) < 1e-3f)
            smooth = false;
    }

    Writer out { m_pixels, m_mask, m_width,
        m_threshold >= 1 ? 256 : int(std::floor(std::max(m_threshold, 0.0f) * 255)), blend.src, blend.dst };
    out.lowered = m_keepLowered ? &m_lowered : nullptr;
    const Mode mode = m_mask ? Mode::Stencil : modeOf(blend);
    // A clear tint leaves every pixel as it is in these two modes (a fade
    // that has not begun, a node shown at opacity 0).
    if (tint.a == 0 && (mode == Mode::Normal || mode == Mode::Additive))
        return;
    Writer rows = out;
    if (m_fillPending) {
        // The rows beside the image's, then the image's as it reaches them.
        m_frame->fillRows(0, drawn.y0, m_fill);
        m_frame->fillRows(drawn.y1, m_height, m_fill);
        rows.fillFrame = m_frame;
        rows.fill = m_fill;
        m_fillPending = false;
    }
    if (smooth)
        imageByMode<true>(mode, rows, job, area, drawn, m_clip.mask);
    else
        imageByMode<false>(mode, rows, job, area, drawn, m_clip.mask);
}

bool Canvas::reduces(const engine::AffineTransform& m, bool smooth)
{
    // Upright (or flipped), fewer pixels than texels each way.
    return smooth && m.b == 0 && m.c == 0 && std::fabs(m.a) < 1 && std::fabs(m.d) < 1 && m.a != 0 && m.d != 0;
}

bool Canvas::sampleImage(const Surface& surface, const engine::Rect& texels,
    const engine::AffineTransform& texelToTarget, SampledImage& out) const
{
    const engine::AffineTransform& m = texelToTarget;
    if (!reduces(m, true) || !drawable(surface, texels, m))
        return false;
    const PixelRect area = imageArea(texels, m);
    ImageJob job;
    if (area.empty() || !setUpJob(surface, texels, m, engine::Color4B(255, 255, 255, 255), job))
        return false;
    // Drawn premultiplied onto clear pixels, a sample is stored as it is; the
    // rows start where drawImage's start, so the steps are the same.
    const int width = area.x1 - area.x0;
    out.area = area;
    out.rgba.assign(std::size_t(width) * std::size_t(area.y1 - area.y0) * 4, 0);
    Writer samples { out.rgba.data(), nullptr, width, 256, kOne, kOneMinusSrcAlpha };
    samples.x0 = area.x0;
    samples.y0 = area.y0;
    imageRows<Mode::Premultiplied, true>(samples, job, area, area, nullptr);
    return true;
}

void Canvas::drawSampled(const SampledImage& samples, engine::Color4B tint, const engine::BlendFunc& blend)
{
    const int width = samples.area.x1 - samples.area.x0;
    const int height = samples.area.y1 - samples.area.y0;
    if (width <= 0 || height <= 0 || samples.rgba.size() != std::size_t(width) * std::size_t(height) * 4)
        return;
    drawImage(Surface { samples.rgba.data(), width, height }, engine::Rect(0, 0, float(width), float(height)),
        engine::AffineTransform { 1, 0, 0, 1, float(samples.area.x0), float(samples.area.y0) }, tint, blend, false);
}

void Canvas::fillPolygon(const std::vector<engine::Vec2>& points, const Shade& shade, const engine::BlendFunc& blend)
{
    finishFill();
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
    const PixelRect area = areaOf(minX, minY, maxX, maxY).intersect(m_clip.bounds);
    if (area.empty())
        return;
    if (m_kept != Kept::Off && !keepsAsRectangle(points, shade, area))
        writeKept();
    if (m_kept != Kept::Off)
        return;
    Writer out { m_pixels, m_mask, m_width,
        m_threshold >= 1 ? 256 : int(std::floor(std::max(m_threshold, 0.0f) * 255)), blend.src, blend.dst };
    out.lowered = m_keepLowered ? &m_lowered : nullptr;
    switch (m_mask ? Mode::Stencil : modeOf(blend)) {
    case Mode::Normal: return polygonRows<Mode::Normal>(out, points, shade, area, m_clip.mask);
    case Mode::Premultiplied: return polygonRows<Mode::Premultiplied>(out, points, shade, area, m_clip.mask);
    case Mode::Additive: return polygonRows<Mode::Additive>(out, points, shade, area, m_clip.mask);
    case Mode::Generic: return polygonRows<Mode::Generic>(out, points, shade, area, m_clip.mask);
    case Mode::Stencil: return polygonRows<Mode::Stencil>(out, points, shade, area, m_clip.mask);
    }
}

} // namespace render
