#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace render {

// A rasterised glyph: white RGBA whose alpha is the coverage, placed by its
// bearing (left: pixels right of the pen; top: pixels above the baseline).
struct Glyph {
    int width { 0 };
    int height { 0 };
    int left { 0 };
    int top { 0 };
    std::vector<std::uint8_t> rgba;
};

// Glyphs drawn with FreeType, unhinted and without embedded bitmaps (the
// same outlines the engine's metrics come from), cached per font file,
// pixel size and character; an outline glyph is the glyph grown by a disk
// of the outline's radius. The cache empties itself when it grows large.
//
// Threads: main thread only.
class GlyphCache final {
public:
    static GlyphCache* getInstance();
    static void destroyInstance();

    // Nothing for an unreadable font, a size outside 0..1024 pixels, or an
    // empty glyph (a space).
    std::shared_ptr<const Glyph> get(const std::string& fontPath, float pixelSize, char32_t code, int outlinePixels = 0);
    std::size_t size() const { return m_glyphs.size(); }

    ~GlyphCache();
    GlyphCache(const GlyphCache&) = delete;
    GlyphCache& operator=(const GlyphCache&) = delete;

private:
    GlyphCache() = default;
    struct Face;
    Face* faceFor(const std::string& path);

    void* m_library { nullptr };
    std::map<std::string, std::unique_ptr<Face>> m_faces;
    std::map<std::tuple<std::string, int, char32_t, int>, std::shared_ptr<const Glyph>> m_glyphs;
};

} // namespace render
