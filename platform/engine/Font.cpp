#include "engine/Font.h"

#include "engine/FileUtils.h"
#include "engine/MissingResourceLog.h"
#include "settings/Settings.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SIZES_H

#include <cmath>
#include <map>
#include <mutex>
#include <unordered_map>
#include <utility>

namespace engine {

namespace {

// The FreeType library and its lock. Faces and fonts hold it, so it lives
// as long as the last of them.
struct Library {
    std::mutex mutex;
    FT_Library library { nullptr };

    Library()
    {
        if (FT_Init_FreeType(&library) != 0)
            library = nullptr;
    }
    ~Library()
    {
        if (library)
            FT_Done_FreeType(library);
    }
};

struct Face {
    std::shared_ptr<Library> library;
    FT_Face face { nullptr };

    ~Face()
    {
        // Whoever drops the last reference holds the library's lock (or the
        // program is ending).
        if (face)
            FT_Done_Face(face);
    }
};

struct Cache {
    std::shared_ptr<Library> library { std::make_shared<Library>() };
    std::map<std::string, std::shared_ptr<Face>> faces;
    std::map<std::pair<std::string, long>, std::shared_ptr<Font>> fonts;
    // Each name's file found through the search paths (empty: none), while
    // the lookups stand: every label asks, and a name the package lacks
    // would otherwise be looked for under every search path each time.
    std::map<std::string, std::string> found;
    std::uint64_t foundLookups { 0 };
};

Cache& cache()
{
    static Cache instance;
    return instance;
}

// Opens (or finds) the face of a file; nullptr when FreeType cannot read
// it as a scalable font. The cache's lock is held.
std::shared_ptr<Face> openFaceLocked(Cache& c, const std::string& path)
{
    if (path.empty() || !c.library->library)
        return nullptr;
    auto found = c.faces.find(path);
    if (found != c.faces.end())
        return found->second;
    FT_Face face = nullptr;
    if (FT_New_Face(c.library->library, path.c_str(), 0, &face) != 0)
        return nullptr;
    if (!FT_IS_SCALABLE(face)) {
        FT_Done_Face(face);
        return nullptr;
    }
    auto holder = std::make_shared<Face>();
    holder->library = c.library;
    holder->face = face;
    c.faces.emplace(path, holder);
    return holder;
}

// The candidates for a name, in order: the name through the search paths,
// then the FontFile setting.
std::shared_ptr<Face> resolveLocked(Cache& c, const std::string& fontFile, std::string& path)
{
    auto* files = FileUtils::getInstance();
    if (const std::uint64_t lookups = files->getLookupGeneration(); lookups != c.foundLookups) {
        c.found.clear();
        c.foundLookups = lookups;
    }
    std::string candidates[2];
    if (!fontFile.empty()) {
        auto known = c.found.find(fontFile);
        if (known == c.found.end()) {
            std::string full = files->fullPathForFilename(fontFile);
            if (!full.empty() && !files->isFileExist(full))
                full.clear();
            known = c.found.emplace(fontFile, std::move(full)).first;
        }
        candidates[0] = known->second;
    }
    candidates[1] = settings::Settings::get(settings::Setting::FontFile);
    for (const auto& candidate : candidates) {
        if (auto face = openFaceLocked(c, candidate)) {
            path = candidate;
            return face;
        }
    }
    // A font name the package lacks is no miss: the pinned font stands in for
    // every face. Only that font itself can be missing.
    MissingResourceLog::getInstance()->record(candidates[1]);
    path.clear();
    return nullptr;
}

} // namespace

struct Font::Impl {
    struct Glyph {
        bool present { false };
        FT_UInt index { 0 };
        float advance { 0 };
        GlyphBox box;
    };

    std::shared_ptr<Face> face;
    FT_Size size { nullptr };
    std::unordered_map<char32_t, Glyph> glyphs;
    std::unordered_map<std::uint64_t, float> kernings;

    ~Impl()
    {
        // The size, and the face when this was its last holder, go under the
        // lock; the library (and so the lock itself) goes after it.
        std::shared_ptr<Library> library = face->library;
        std::lock_guard lock(library->mutex);
        if (size)
            FT_Done_Size(size);
        size = nullptr;
        face.reset();
    }

    // The library's lock is held.
    const Glyph& glyphLocked(char32_t code)
    {
        auto found = glyphs.find(code);
        if (found != glyphs.end())
            return found->second;
        Glyph glyph;
        FT_Activate_Size(size);
        glyph.index = FT_Get_Char_Index(face->face, FT_ULong(code));
        glyph.present = glyph.index != 0;
        if (FT_Load_Glyph(face->face, glyph.index, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) == 0) {
            const FT_GlyphSlot slot = face->face->glyph;
            glyph.advance = float(slot->linearHoriAdvance) / 65536.0f;
            const FT_Glyph_Metrics& m = slot->metrics;
            glyph.box.x = float(m.horiBearingX) / 64.0f;
            glyph.box.y = float(m.horiBearingY - m.height) / 64.0f;
            glyph.box.width = float(m.width) / 64.0f;
            glyph.box.height = float(m.height) / 64.0f;
        }
        return glyphs.emplace(code, glyph).first->second;
    }
};

std::shared_ptr<Font> Font::get(const std::string& fontFile, float size)
{
    if (!(size > 0 && size < 1024))
        return nullptr;
    long size26 = std::lround(double(size) * 64.0);
    if (size26 <= 0)
        return nullptr;

    Cache& c = cache();
    std::lock_guard lock(c.library->mutex);
    std::string path;
    auto face = resolveLocked(c, fontFile, path);
    if (!face)
        return nullptr;
    auto key = std::make_pair(path, size26);
    auto found = c.fonts.find(key);
    if (found != c.fonts.end())
        return found->second;

    FT_Size ftSize = nullptr;
    if (FT_New_Size(face->face, &ftSize) != 0)
        return nullptr;
    FT_Activate_Size(ftSize);
    if (FT_Set_Char_Size(face->face, 0, FT_F26Dot6(size26), 72, 72) != 0) {
        FT_Done_Size(ftSize);
        return nullptr;
    }

    std::shared_ptr<Font> font(new Font());
    font->m_impl = std::make_unique<Impl>();
    font->m_impl->face = face;
    font->m_impl->size = ftSize;
    font->m_path = path;
    font->m_size = float(size26) / 64.0f;
    font->m_familyName = face->face->family_name ? face->face->family_name : "";
    const FT_Size_Metrics& metrics = ftSize->metrics;
    font->m_ascender = float(metrics.ascender) / 64.0f;
    font->m_descender = float(metrics.descender) / 64.0f;
    font->m_lineHeight = float(metrics.height) / 64.0f;
    font->m_hasKerning = FT_HAS_KERNING(face->face);
    c.fonts.emplace(key, font);
    return font;
}

Font::~Font() = default;

std::string Font::resolvePath(const std::string& fontFile)
{
    Cache& c = cache();
    std::lock_guard lock(c.library->mutex);
    std::string path;
    resolveLocked(c, fontFile, path);
    return path;
}

void Font::purgeCache()
{
    Cache& c = cache();
    // Fonts and faces are released outside the lock: their destructors take it.
    std::map<std::pair<std::string, long>, std::shared_ptr<Font>> fonts;
    std::map<std::string, std::shared_ptr<Face>> faces;
    {
        std::lock_guard lock(c.library->mutex);
        fonts.swap(c.fonts);
        faces.swap(c.faces);
        c.found.clear();
    }
    fonts.clear();
    // A face may be dropped here for good: FT_Done_Face needs the lock.
    std::lock_guard lock(c.library->mutex);
    faces.clear();
}

std::size_t Font::getCachedFontCount()
{
    Cache& c = cache();
    std::lock_guard lock(c.library->mutex);
    return c.fonts.size();
}

bool Font::hasGlyph(char32_t code) const
{
    std::lock_guard lock(m_impl->face->library->mutex);
    return m_impl->glyphLocked(code).present;
}

float Font::getAdvance(char32_t code) const
{
    std::lock_guard lock(m_impl->face->library->mutex);
    return m_impl->glyphLocked(code).advance;
}

Font::GlyphBox Font::getGlyphBox(char32_t code) const
{
    std::lock_guard lock(m_impl->face->library->mutex);
    return m_impl->glyphLocked(code).box;
}

float Font::getKerning(char32_t left, char32_t right) const
{
    if (!m_hasKerning)
        return 0;
    std::lock_guard lock(m_impl->face->library->mutex);
    std::uint64_t key = std::uint64_t(left) << 32 | std::uint64_t(right);
    auto found = m_impl->kernings.find(key);
    if (found != m_impl->kernings.end())
        return found->second;
    FT_UInt leftIndex = m_impl->glyphLocked(left).index;
    FT_UInt rightIndex = m_impl->glyphLocked(right).index;
    FT_Vector delta { 0, 0 };
    FT_Activate_Size(m_impl->size);
    float value = 0;
    if (FT_Get_Kerning(m_impl->face->face, leftIndex, rightIndex, FT_KERNING_UNFITTED, &delta) == 0)
        value = float(delta.x) / 64.0f;
    m_impl->kernings.emplace(key, value);
    return value;
}

} // namespace engine
