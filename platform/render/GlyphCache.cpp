/*
 * Rasterises characters through FreeType and keeps the results, failures included, in a map keyed
 * by font path, size in 64ths of a pixel, character and outline radius. A miss without an outline
 * opens or reuses the font's face and copies the coverage into alpha; a miss with one fetches the
 * plain glyph through the same lookup and widens it with a maximum filter. Faces depend on one
 * FreeType library created at first need, which sets the order of teardown. Glyphs are handed out
 * as shared pointers, so those in use outlive a clearing of the map.
 */
#include "render/GlyphCache.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <vector>

namespace render {
namespace {

GlyphCache* s_instance = nullptr;
constexpr std::size_t kMaxGlyphs = 4096;
constexpr int kMaxOutline = 64;

// The glyph grown by a disk of the radius: each pixel takes the greatest
// alpha within the disk round it. A row of the disk is a run of source
// texels, whose greatest alpha two look-ups into the row's table of runs of
// 2^k texels give; a label scaled up has outlines of tens of pixels, where
// visiting every texel of the disk took seconds.
std::shared_ptr<Glyph> grown(const Glyph& glyph, int radius)
{
    auto out = std::make_shared<Glyph>();
    out->width = glyph.width + 2 * radius;
    out->height = glyph.height + 2 * radius;
    // The bearing moves with the added border so the letter stays put under its outline: with
    // radius 3, a 10x12 glyph at left 1, top 12 becomes 16x18 at left -2, top 15.
    out->left = glyph.left - radius;
    out->top = glyph.top + radius;
    out->rgba.assign(std::size_t(out->width) * std::size_t(out->height) * 4, 255);
    const int gw = glyph.width;
    const int gh = glyph.height;
    if (gw <= 0 || gh <= 0) {
        for (std::size_t i = 3; i < out->rgba.size(); i += 4)
            out->rgba[i] = 0;
        return out;
    }
    // The disk's half width on each of its rows: dx * dx + dy * dy <= radius * radius.
    std::vector<int> half(std::size_t(2 * radius + 1));
    for (int dy = -radius; dy <= radius; ++dy) {
        // The root is only a first guess; the two loops settle it in integers, so floating-point
        // rounding cannot shift the disk's edge. Radius 3 gives half widths 0, 2, 2, 3, 2, 2, 0.
        int w = int(std::sqrt(double(radius * radius - dy * dy)));
        while ((w + 1) * (w + 1) + dy * dy <= radius * radius)
            ++w;
        while (w > 0 && w * w + dy * dy > radius * radius)
            --w;
        half[std::size_t(dy + radius)] = w;
    }
    int levels = 1;
    while ((1 << levels) <= gw)
        ++levels;
    std::vector<int> log2(std::size_t(gw) + 1, 0);
    for (int n = 2; n <= gw; ++n)
        log2[std::size_t(n)] = log2[std::size_t(n / 2)] + 1;
    // table[(y * levels + k) * gw + x]: the greatest alpha of texels x .. x + 2^k - 1 of row y.
    std::vector<std::uint8_t> table(std::size_t(gh) * std::size_t(levels) * std::size_t(gw), 0);
    auto at = [&](int y, int k, int x) -> std::uint8_t& {
        return table[(std::size_t(y) * std::size_t(levels) + std::size_t(k)) * std::size_t(gw) + std::size_t(x)];
    };
    for (int y = 0; y < gh; ++y) {
        for (int x = 0; x < gw; ++x)
            at(y, 0, x) = glyph.rgba[(std::size_t(y) * std::size_t(gw) + std::size_t(x)) * 4 + 3];
        for (int k = 1; k < levels; ++k) {
            for (int x = 0; x + (1 << k) <= gw; ++x)
                at(y, k, x) = std::max(at(y, k - 1, x), at(y, k - 1, x + (1 << (k - 1))));
        }
    }
    for (int y = 0; y < out->height; ++y) {
        for (int x = 0; x < out->width; ++x) {
            int best = 0;
            const int cx = x - radius;
            for (int dy = -radius; dy <= radius && best < 255; ++dy) {
                const int sy = y - radius + dy;
                if (sy < 0 || sy >= gh)
                    continue;
                const int w = half[std::size_t(dy + radius)];
                const int a = std::max(0, cx - w);
                const int b = std::min(gw - 1, cx + w);
                if (a > b)
                    continue;
                // Two runs of 2^k, one from each end, cover the span, and their overlap does not
                // matter to a maximum: texels 2 to 6 give k = 2 and runs starting at 2 and 3.
                const int k = log2[std::size_t(b - a + 1)];
                best = std::max({ best, int(at(sy, k, a)), int(at(sy, k, b - (1 << k) + 1)) });
            }
            out->rgba[(std::size_t(y) * std::size_t(out->width) + std::size_t(x)) * 4 + 3] = std::uint8_t(best);
        }
    }
    return out;
}

} // namespace

struct GlyphCache::Face {
    FT_Face face { nullptr };
    ~Face()
    {
        if (face)
            FT_Done_Face(face);
    }
};

GlyphCache* GlyphCache::getInstance()
{
    if (!s_instance)
        s_instance = new GlyphCache();
    return s_instance;
}

void GlyphCache::destroyInstance()
{
    delete s_instance;
    s_instance = nullptr;
}

GlyphCache::~GlyphCache()
{
    // Faces must be released before the library they were opened from, since FT_Done_FreeType
    // destroys its remaining faces and a later FT_Done_Face would touch freed memory.
    m_glyphs.clear();
    m_faces.clear();
    if (m_library)
        FT_Done_FreeType(static_cast<FT_Library>(m_library));
}

GlyphCache::Face* GlyphCache::faceFor(const std::string& path)
{
    auto found = m_faces.find(path);
    if (found != m_faces.end())
        return found->second.get();
    // If the library cannot start, the path is not recorded, so a later glyph not yet cached tries
    // again.
    if (!m_library) {
        FT_Library library = nullptr;
        if (FT_Init_FreeType(&library) != 0)
            return nullptr;
        m_library = library;
    }
    auto face = std::make_unique<Face>();
    if (FT_New_Face(static_cast<FT_Library>(m_library), path.c_str(), 0, &face->face) != 0)
        face->face = nullptr;
    // A failed file is remembered too, so it is not opened again every frame.
    return m_faces.emplace(path, std::move(face)).first->second.get();
}

std::shared_ptr<const Glyph> GlyphCache::get(const std::string& fontPath, float pixelSize, char32_t code, int outline)
{
    // Written as a negated range so that NaN is refused as well.
    if (!(pixelSize > 0 && pixelSize <= 1024) || fontPath.empty())
        return nullptr;
    outline = std::clamp(outline, 0, kMaxOutline);
    // FreeType takes sizes in 64ths: 12.5 becomes 800, and sizes rounding to the same 64th share
    // an entry.
    const int size64 = int(std::lround(pixelSize * 64));
    const auto key = std::make_tuple(fontPath, size64, code, outline);
    if (auto found = m_glyphs.find(key); found != m_glyphs.end())
        return found->second;
    if (outline > 0) {
        // Recurses once at most, as the inner call has no outline. It may clear the map, so no
        // iterator is held across it, and base keeps the glyph alive.
        std::shared_ptr<const Glyph> base = get(fontPath, pixelSize, code, 0);
        std::shared_ptr<const Glyph> result = base ? grown(*base, outline) : nullptr;
        if (m_glyphs.size() >= kMaxGlyphs)
            m_glyphs.clear();
        m_glyphs.emplace(key, result);
        return result;
    }

    Face* face = faceFor(fontPath);
    std::shared_ptr<Glyph> glyph;
    // At 72 dots per inch a point is a pixel, so size64 acts as a pixel size.
    if (face && face->face && FT_Set_Char_Size(face->face, 0, size64, 72, 72) == 0
        && FT_Load_Char(face->face, FT_ULong(code), FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP | FT_LOAD_RENDER) == 0) {
        const FT_Bitmap& bitmap = face->face->glyph->bitmap;
        if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY && bitmap.width > 0 && bitmap.rows > 0) {
            glyph = std::make_shared<Glyph>();
            glyph->width = int(bitmap.width);
            glyph->height = int(bitmap.rows);
            glyph->left = face->face->glyph->bitmap_left;
            glyph->top = face->face->glyph->bitmap_top;
            // The pixels are copied because the face's glyph slot is overwritten by the next load.
            glyph->rgba.assign(std::size_t(glyph->width) * std::size_t(glyph->height) * 4, 255);
            for (int y = 0; y < glyph->height; ++y) {
                const unsigned char* row = bitmap.buffer + std::ptrdiff_t(y) * bitmap.pitch;
                for (int x = 0; x < glyph->width; ++x)
                    glyph->rgba[(std::size_t(y) * std::size_t(glyph->width) + std::size_t(x)) * 4 + 3] = row[x];
            }
        }
    }
    if (m_glyphs.size() >= kMaxGlyphs)
        m_glyphs.clear();
    m_glyphs.emplace(key, glyph);
    return glyph;
}

} // namespace render
