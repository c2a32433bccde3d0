/*
 * Turns sprite sheets into named frames and keeps track of which sheets are loaded. Loading
 * resolves the sheet's full path, stops if that path is already marked, finds the texture, adds
 * the frames and then records the sheet's frame names under the path. Removing single frames goes
 * through eraseFrame, which also drops the aliases of the frame and the mark of each sheet that
 * names it, so that the sheet can be loaded again. The frame, alias and loaded-file maps therefore
 * have to change together.
 */
#include "engine/SpriteFrameCache.h"

#include "engine/FileUtils.h"
#include "engine/MissingResourceLog.h"
#include "engine/GeometryText.h"
#include "engine/TextureCache.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

SpriteFrameCache* s_cache = nullptr;

// The pointer leads into the map and is good only as long as the map is.
const Value* find(const ValueMap& map, std::string_view key)
{
    auto found = map.find(key);
    return found == map.end() ? nullptr : &found->second;
}

bool readRect(const ValueMap& map, std::string_view key, Rect& out)
{
    const Value* value = find(map, key);
    return value && value->getType() == Value::Type::String && parseRect(value->asString(), out);
}

// Optional entries: absent is fine (the default stays), present must parse.
bool readOptionalPoint(const ValueMap& map, std::string_view key, Vec2& out)
{
    const Value* value = find(map, key);
    if (!value)
        return true;
    return value->getType() == Value::Type::String && parsePoint(value->asString(), out);
}

// An absent entry leaves out untouched, so callers fill it with the fallback size first.
bool readOptionalSize(const ValueMap& map, std::string_view key, Size& out)
{
    const Value* value = find(map, key);
    if (!value)
        return true;
    return value->getType() == Value::Type::String && parseSize(value->asString(), out);
}

// Answers true in every case, so that it can stand in the same && chain as the readers that may
// fail.
bool readOptionalBool(const ValueMap& map, std::string_view key, bool& out)
{
    const Value* value = find(map, key);
    if (value)
        out = value->asBool();
    return true;
}

// Takes a number or a string. An absent entry fails only when required, and otherwise leaves out
// as it was.
bool readNumber(const ValueMap& map, std::string_view key, float& out, bool required)
{
    const Value* value = find(map, key);
    if (!value)
        return !required;
    if (!value->isNumber() && value->getType() != Value::Type::String)
        return false;
    double number = value->asDouble();
    // NaN compares false with everything and would pass the range test alone, hence isfinite. The
    // check comes before the narrowing to float.
    if (!std::isfinite(number) || std::fabs(number) > 1e7)
        return false;
    out = float(number);
    return true;
}

// Zero is allowed; a NaN side fails the comparison and is refused.
bool validSize(const Size& size) { return size.width >= 0 && size.height >= 0; }

// Keeps the slash, so a name can be appended directly: "ui/hero.plist" gives "ui/", and
// "hero.plist" gives an empty string.
std::string directoryOf(const std::string& path)
{
    auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

} // namespace

SpriteFrameCache* SpriteFrameCache::getInstance()
{
    if (!s_cache)
        s_cache = new SpriteFrameCache();
    return s_cache;
}

// Pointers from getInstance are dead after this; the next getInstance starts with an empty cache.
void SpriteFrameCache::destroyInstance()
{
    delete s_cache;
    s_cache = nullptr;
}

// Empty means no such file. The result is looked up in m_loadedFiles, whose keys come from
// fullPathForResource, so both lookups must give the same path for a sheet.
std::string SpriteFrameCache::fullPathOf(const std::string& plist) const
{
    if (plist.empty())
        return {};
    auto* files = FileUtils::getInstance();
    std::string full = files->fullPathForFilename(plist);
    if (full.empty() || !files->isFileExist(full))
        return {};
    return full;
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plist) const
{
    std::string full = fullPathOf(plist);
    return !full.empty() && m_loadedFiles.count(full) > 0;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist)
{
    return addSpriteFramesWithFile(plist, std::string());
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& textureFileName)
{
    // Reset before any return, so a call that stops early reports no skipped frames.
    m_lastSkipped = 0;
    std::string full = FileUtils::getInstance()->fullPathForResource(plist);
    if (full.empty())
        return false;
    // A loaded sheet answers before the texture is considered, so a different texture name has no
    // effect here.
    if (m_loadedFiles.count(full))
        return true;
    ValueMap sheet = FileUtils::getInstance()->getValueMapFromFile(full);
    Texture2D* texture = sheetTexture(full, textureFileName, sheet);
    if (!texture)
        return false;
    return loadSheet(full, sheet, texture);
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, Texture2D* texture)
{
    m_lastSkipped = 0;
    std::string full = FileUtils::getInstance()->fullPathForResource(plist);
    if (full.empty() || !texture)
        return false;
    if (m_loadedFiles.count(full))
        return true;
    return loadSheet(full, FileUtils::getInstance()->getValueMapFromFile(full), texture);
}

std::size_t SpriteFrameCache::addSpriteFramesWithFileContent(const std::string& plistContent, Texture2D* texture)
{
    m_lastSkipped = 0;
    if (!texture)
        return 0;
    ValueMap sheet = FileUtils::getInstance()->getValueMapFromData(plistContent.data(), plistContent.size());
    const Value* frames = find(sheet, "frames");
    // addFrames uses "frames" without checking it, so the check has to come first.
    if (!frames || frames->getType() != Value::Type::Map)
        return 0;
    // Without a file there is no list of names to keep; these frames can't be removed by sheet,
    // only by name, by texture, when unused or all at once.
    return addFrames(sheet, texture, nullptr);
}

bool SpriteFrameCache::loadSheet(const std::string& fullPath, const ValueMap& sheet, Texture2D* texture)
{
    const Value* frames = find(sheet, "frames");
    if (!frames || frames->getType() != Value::Type::Map)
        return false;
    std::vector<std::string> names;
    addFrames(sheet, texture, &names);
    // The sheet counts as loaded even when every frame in it was skipped or already cached.
    m_loadedFiles[fullPath] = std::move(names);
    return true;
}

Texture2D* SpriteFrameCache::sheetTexture(
    const std::string& fullPath, const std::string& textureName, const ValueMap& sheet) const
{
    // Checked before the texture is sought, so that a sheet without frames loads no image and
    // records no missing file.
    const Value* frames = find(sheet, "frames");
    if (!frames || frames->getType() != Value::Type::Map)
        return nullptr;
    const ValueMap* metadata = nullptr;
    if (const Value* m = find(sheet, "metadata"); m && m->getType() == Value::Type::Map)
        metadata = &m->asValueMap();

    std::string name = textureName;
    // The caller's name comes first, then "textureFileName"; "realTextureFileName" is read only
    // when the former is absent or not a string.
    if (name.empty() && metadata) {
        if (const Value* t = find(*metadata, "textureFileName"); t && t->getType() == Value::Type::String)
            name = t->asString();
        else if (const Value* r = find(*metadata, "realTextureFileName"); r && r->getType() == Value::Type::String)
            name = r->asString();
    }
    std::vector<std::string> candidates;
    if (name.empty()) {
        std::string base = fullPath;
        // "ui/hero.plist" becomes "ui/hero.png"; a path with another ending keeps it, so
        // "hero.xml" becomes "hero.xml.png".
        if (base.size() > 6 && base.compare(base.size() - 6, 6, ".plist") == 0)
            base.resize(base.size() - 6);
        candidates.push_back(base + ".png");
    } else if (name.front() == '/') {
        candidates.push_back(name);
    } else {
        // Beside the sheet first (the sheet's own folder), then the search paths.
        candidates.push_back(directoryOf(fullPath) + name);
        candidates.push_back(name);
    }

    auto* files = FileUtils::getInstance();
    auto* textures = TextureCache::getInstance();
    for (const auto& candidate : candidates) {
        std::string found = files->fullPathForFilename(candidate);
        if (found.empty() || !files->isFileExist(found))
            continue;
        if (Texture2D* texture = textures->addImage(found)) {
            // A texture new to the cache is named as the sheet names it, so
            // that dumps do not show the machine's paths.
            if (texture->getName() == found)
                texture->setName(name.empty() ? found.substr(found.rfind('/') + 1) : name);
            return texture;
        }
        // There but unreadable: an opaque texture of the sheet's stated size.
        Size size;
        if (metadata) {
            if (const Value* s = find(*metadata, "size"); s && s->getType() == Value::Type::String)
                parseSize(s->asString(), size);
        }
        // A side below 1, such as 0.5, would be cut to 0 by the int conversion, so the next
        // candidate is tried instead.
        if (size.width >= 1 && size.height >= 1) {
            auto* texture = new Texture2D();
            Texture2D* kept = nullptr;
            if (texture->initWithSize(int(size.width), int(size.height), Texture2D::PixelFormat::None, candidate))
                kept = textures->addTexture(texture, found);
            // Gives up the reference from new, after addTexture has had the chance to take one.
            // When initWithSize failed, this is what frees the texture.
            texture->release();
            if (kept)
                return kept;
        }
    }
    // The last candidate is the name as given, without the sheet's folder, or the name derived
    // with ".png".
    if (!candidates.empty())
        MissingResourceLog::getInstance()->record(candidates.back());
    return nullptr;
}

// The caller must have checked that "frames" is a map. Answers only newly cached frames; malformed
// ones go into m_lastSkipped, and names already cached are counted in neither.
std::size_t SpriteFrameCache::addFrames(const ValueMap& sheet, Texture2D* texture, std::vector<std::string>* names)
{
    const ValueMap& frames = find(sheet, "frames")->asValueMap();
    std::size_t added = 0;
    for (const auto& [frameName, value] : frames) {
        // Recorded before any check, so the list also holds skipped names and names that another
        // sheet cached first.
        if (names)
            names->push_back(frameName);
        if (value.getType() != Value::Type::Map || frameName.empty()) {
            ++m_lastSkipped;
            continue;
        }
        const ValueMap& f = value.asValueMap();
        Rect rect;
        Vec2 offset;
        Size sourceSize;
        bool rotated = false;
        bool ok = false;
        // Collected here and stored only once the frame is added, so a rejected or already cached
        // frame leaves no aliases behind.
        std::vector<std::string> aliases;
        // The first key present decides the form. An entry with none of the three leaves ok false
        // and is skipped.
        if (find(f, "frame")) {
            ok = readRect(f, "frame", rect) && readOptionalPoint(f, "offset", offset)
                && readOptionalBool(f, "rotated", rotated);
            // The fallback for a frame without "sourceSize", which then counts as untrimmed.
            sourceSize = rect.size;
            ok = ok && readOptionalSize(f, "sourceSize", sourceSize);
        } else if (find(f, "textureRect")) {
            ok = readRect(f, "textureRect", rect) && readOptionalPoint(f, "spriteOffset", offset)
                && readOptionalBool(f, "textureRotated", rotated);
            sourceSize = rect.size;
            ok = ok && readOptionalSize(f, "spriteSourceSize", sourceSize);
            if (const Value* a = find(f, "aliases"); ok && a && a->getType() == Value::Type::Vector) {
                for (const Value& alias : a->asValueVector()) {
                    if (alias.getType() == Value::Type::String && !alias.asString().empty())
                        aliases.push_back(alias.asString());
                }
            }
        } else if (find(f, "x")) {
            float x = 0, y = 0, w = 0, h = 0, ox = 0, oy = 0, ow = 0, oh = 0;
            ok = readNumber(f, "x", x, true) && readNumber(f, "y", y, true) && readNumber(f, "width", w, true)
                && readNumber(f, "height", h, true) && readNumber(f, "offsetX", ox, false)
                && readNumber(f, "offsetY", oy, false);
            // Set after the width and height are read, so that missing original sizes fall back to
            // them.
            ow = w;
            oh = h;
            ok = ok && readNumber(f, "originalWidth", ow, false) && readNumber(f, "originalHeight", oh, false);
            rect = Rect(x, y, w, h);
            offset = Vec2(ox, oy);
            // A negative original size is taken by its magnitude, -64 as 64, while a negative
            // width or height is still refused below.
            sourceSize = Size(std::fabs(ow), std::fabs(oh));
        }
        if (!ok || !validSize(rect.size) || !validSize(sourceSize)) {
            ++m_lastSkipped;
            continue;
        }
        if (m_frames.count(frameName))
            continue;
        // The map takes its own reference beside the pool's, so the count falls to 1 only when the
        // pool drains.
        m_frames[frameName] = SpriteFrame::createWithTextureInPixels(texture, rect, rotated, offset, sourceSize);
        ++added;
        for (const auto& alias : aliases)
            m_aliases[alias] = frameName;
    }
    return added;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name)
{
    if (!frame || name.empty())
        return;
    // Aliases and loaded marks stay, so an alias of this name now leads to the new frame.
    m_frames[name] = frame;
}

// A real frame name wins over an alias of the same text. An alias is followed one step only, never
// to another alias. The caller gets no reference of its own and must retain the frame to keep it
// beyond its removal.
SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const
{
    auto found = m_frames.find(name);
    if (found != m_frames.end())
        return found->second.get();
    auto alias = m_aliases.find(name);
    if (alias != m_aliases.end()) {
        found = m_frames.find(alias->second);
        if (found != m_frames.end())
            return found->second.get();
    }
    return nullptr;
}

// A sheet that lost a frame is no longer complete. If it names "a" and "b" and "b" is removed,
// adding it again restores "b", while "a" keeps its present frame.
void SpriteFrameCache::forgetFilesNaming(const std::string& name)
{
    for (auto it = m_loadedFiles.begin(); it != m_loadedFiles.end();) {
        const auto& names = it->second;
        if (std::find(names.begin(), names.end(), name) != names.end())
            it = m_loadedFiles.erase(it);
        else
            ++it;
    }
}

void SpriteFrameCache::eraseFrame(const std::string& name)
{
    // A name that isn't cached leaves aliases and loaded marks alone.
    if (m_frames.erase(name) == 0)
        return;
    for (auto it = m_aliases.begin(); it != m_aliases.end();) {
        if (it->second == name)
            it = m_aliases.erase(it);
        else
            ++it;
    }
    forgetFilesNaming(name);
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name)
{
    // Frame names go before aliases, as in the lookup. Removing by alias removes the frame itself,
    // and with it all its other aliases.
    if (m_frames.count(name)) {
        eraseFrame(name);
        return;
    }
    auto alias = m_aliases.find(name);
    if (alias != m_aliases.end()) {
        // A copy is needed: eraseFrame erases the alias entry that holds this string while it
        // still compares against the name.
        std::string target = alias->second;
        eraseFrame(target);
    }
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist)
{
    std::string full = fullPathOf(plist);
    if (full.empty())
        return;
    std::vector<std::string> names;
    auto loaded = m_loadedFiles.find(full);
    if (loaded != m_loadedFiles.end()) {
        // The names are copied and the entry erased first, because eraseFrame changes
        // m_loadedFiles through forgetFilesNaming and could destroy the list during the loop.
        names = loaded->second;
        m_loadedFiles.erase(loaded);
    } else {
        // A sheet may have lost its mark when one of its frames was removed. Reading the names
        // from the file again still lets the remaining frames go.
        ValueMap sheet = FileUtils::getInstance()->getValueMapFromFile(full);
        if (const Value* frames = find(sheet, "frames"); frames && frames->getType() == Value::Type::Map) {
            for (const auto& entry : frames->asValueMap())
                names.push_back(entry.first);
        }
    }
    for (const auto& name : names)
        eraseFrame(name);
}

void SpriteFrameCache::removeSpriteFramesFromTexture(Texture2D* texture)
{
    // Names are gathered first, since erasing from m_frames inside the loop would invalidate its
    // iterator.
    std::vector<std::string> names;
    for (const auto& [name, frame] : m_frames) {
        // getTexture loads the image of a frame made from a file name, so this pass may load
        // textures.
        if (frame->getTexture() == texture)
            names.push_back(name);
    }
    for (const auto& name : names)
        eraseFrame(name);
}

void SpriteFrameCache::removeUnusedSpriteFrames()
{
    std::vector<std::string> names;
    for (const auto& [name, frame] : m_frames) {
        // A frame created moments ago still has the autorelease pool's reference and is kept until
        // a later call.
        if (frame->getReferenceCount() == 1)
            names.push_back(name);
    }
    for (const auto& name : names)
        eraseFrame(name);
}

void SpriteFrameCache::removeSpriteFrames()
{
    // All three maps are emptied together, which leaves no alias or mark without its frames.
    // Frames retained elsewhere live on.
    m_frames.clear();
    m_aliases.clear();
    m_loadedFiles.clear();
}

std::vector<std::string> SpriteFrameCache::getSpriteFrameNames() const
{
    // The names come out in the map's sorted order, without aliases.
    std::vector<std::string> names;
    for (const auto& entry : m_frames)
        names.push_back(entry.first);
    return names;
}

} // namespace engine
