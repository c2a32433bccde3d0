#pragma once

#include <cstddef>
#include <memory>
#include <string>

namespace engine {

// A TrueType or OpenType font at one size, measured with FreeType. Nothing is
// rasterised: a font answers the metrics that text layout needs.
//
// Units are points, one point per font pixel (FreeType at 72 dpi), so they
// do not depend on the content scale. Sizes are kept to 1/64 point.
// - Ascender, descender and the default line height are FreeType's size
//   metrics, which round them to whole points (the descender is negative).
// - Advances are the glyphs' unhinted (linearly scaled) advances, and glyph
//   boxes their unhinted outline boxes; embedded bitmaps are ignored. So the
//   same text at the same size always measures the same.
// - Kerning comes from the font's 'kern' table when it has one.
// - A character the font lacks measures as the font's missing glyph.
//
// Finding the file: the name is looked up through the search paths
// (FileUtils); when it is not found there, or FreeType cannot read it (the
// game's own "FOT-RodinPro-B.otf" is a downloaded resource that is not on
// this machine), the FontFile setting is used instead. Faces are opened once
// per file and shared by every size; fonts are cached per (file, size).
//
// Threads: any thread; the cache and every FreeType call are guarded by one
// mutex.
class Font final {
public:
    // The font for the name at the size; nullptr when neither the name nor
    // the FontFile setting gives a readable font, or the size is not a
    // positive number below 1024.
    static std::shared_ptr<Font> get(const std::string& fontFile, float size);
    // The full path that `get` would open for the name; empty when none.
    static std::string resolvePath(const std::string& fontFile);
    // Drops the cached fonts and faces (fonts still held stay usable).
    static void purgeCache();
    static std::size_t getCachedFontCount();

    // The full path of the file actually used.
    const std::string& getPath() const { return m_path; }
    float getSize() const { return m_size; }
    const std::string& getFamilyName() const { return m_familyName; }

    float getAscender() const { return m_ascender; }
    float getDescender() const { return m_descender; }
    // The default distance between baselines.
    float getLineHeight() const { return m_lineHeight; }

    bool hasGlyph(char32_t code) const;
    float getAdvance(char32_t code) const;
    // The adjustment to add between two neighbours (usually negative or 0).
    float getKerning(char32_t left, char32_t right) const;
    bool hasKerning() const { return m_hasKerning; }

    // The glyph's ink box relative to its pen position on the baseline, y up.
    struct GlyphBox {
        float x { 0 };
        float y { 0 };
        float width { 0 };
        float height { 0 };
    };
    GlyphBox getGlyphBox(char32_t code) const;

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    struct Impl;

private:
    Font() = default;

    std::string m_path;
    float m_size { 0 };
    std::string m_familyName;
    float m_ascender { 0 };
    float m_descender { 0 };
    float m_lineHeight { 0 };
    bool m_hasKerning { false };
    std::unique_ptr<Impl> m_impl;
};

} // namespace engine
