#pragma once

#include <cstddef>
#include <memory>
#include <string>

namespace engine {

// A TrueType or OpenType font at one size, measured with FreeType; nothing is
// rasterised. Units are points, one per font pixel (72 dpi), so metrics do
// not depend on the content scale; sizes are kept to 1/64 point. Ascender,
// descender and line height are FreeType's rounded size metrics; advances
// and glyph boxes are unhinted outlines (bitmaps ignored), so the same text
// always measures the same; kerning comes from a 'kern' table; a missing
// character measures as the missing glyph. Faces are opened once per file,
// fonts cached per (file, size).
//
// Threads: any; the cache and every FreeType call share one mutex.
class Font final {
public:
    // The font for the name at the size, looked up through the search paths,
    // else the FontFile setting (the game's own font is a download that is not
    // here); nullptr when neither is readable, or the size is not a positive
    // number below 1024.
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
