/*
 * Keeps each parsed animation under its resolved full path, so spellings that resolve to the same
 * path share one description and one sheet. Loading resolves the path, parses the file, tries the
 * sheet beside it and notes the spelling asked for as an alias. Unloading and purging go back
 * through the same two maps and give up just the sheets noted in the entries.
 */
#include "anim/AnimCache.h"

#include "anim/AnimSheets.h"

#include "engine/FileUtils.h"
#include "engine/MissingResourceLog.h"

namespace anim {

namespace {

AnimCache* s_instance = nullptr;

} // namespace

AnimCache* AnimCache::getInstance()
{
    if (!s_instance)
        s_instance = new AnimCache();
    return s_instance;
}

void AnimCache::delInstance()
{
    delete s_instance;
    s_instance = nullptr;
}

AnimCache::~AnimCache()
{
    purge();
}

std::string AnimCache::resolve(const std::string& path)
{
    if (path.empty())
        return {};
    engine::FileUtils* files = engine::FileUtils::getInstance();
    if (path.front() == '/')
        return files->isFileExist(path) ? path : std::string();
    std::string full = files->fullPathForFilename(path);
    if (!full.empty())
        return full;
    std::string writable = files->getWritablePath() + path;
    // A relative name containing ".." is not tried here, so it cannot climb out of the writable
    // directory by this route.
    if (path.find("..") == std::string::npos && files->isFileExist(writable))
        return writable;
    return {};
}

std::string AnimCache::sheetPathFor(const std::string& path)
{
    std::size_t dot = path.rfind('.');
    if (dot == std::string::npos)
        return "plist";
    return path.substr(0, dot + 1) + "plist";
}

std::shared_ptr<const AnimData> AnimCache::load(const std::string& path, std::string* error)
{
    std::string full = resolve(path);
    if (full.empty()) {
        engine::MissingResourceLog::getInstance()->record(path);
        if (error)
            *error = "\"" + path + "\" is not found";
        return nullptr;
    }
    if (auto it = m_entries.find(full); it != m_entries.end()) {
        m_aliases[path] = full;
        return it->second.data;
    }

    engine::FileUtils* files = engine::FileUtils::getInstance();
    // The size is checked before the read, so a file over the limit is not pulled into memory.
    std::int64_t size = files->getFileSize(full);
    if (size < 0 || static_cast<std::uint64_t>(size) > kMaxFileBytes) {
        if (error)
            *error = "\"" + path + "\" cannot be read or is too large";
        return nullptr;
    }
    std::string problem;
    auto data = parseAnimData(files->getStringFromFile(full), &problem);
    if (!data) {
        if (error)
            *error = "\"" + path + "\": " + problem;
        return nullptr;
    }
    Entry entry;
    entry.data = data;
    std::string sheet = sheetPathFor(full);
    // A sheet that is absent or does not load leaves entry.sheet empty; the animation is cached
    // all the same, and releasing it later touches no frames.
    if (files->isFileExist(sheet) && sheets::loadSheet(sheet))
        entry.sheet = sheet;
    m_entries.emplace(full, std::move(entry));
    m_aliases[path] = full;
    return data;
}

// A path that resolves now wins; the alias serves a file that has disappeared since it was loaded,
// whose entry could otherwise no longer be found or unloaded by that name.
std::string AnimCache::fullPathOf(const std::string& path) const
{
    std::string full = resolve(path);
    if (full.empty())
        if (auto alias = m_aliases.find(path); alias != m_aliases.end())
            return alias->second;
    return full;
}

bool AnimCache::isLoaded(const std::string& path) const
{
    std::string full = fullPathOf(path);
    return !full.empty() && m_entries.count(full) != 0;
}

void AnimCache::releaseSheet(const Entry& entry)
{
    if (!entry.sheet.empty())
        sheets::unloadSheet(entry.sheet);
}

void AnimCache::unload(const std::string& path)
{
    std::string full = fullPathOf(path);
    std::erase_if(m_aliases, [&](const auto& alias) { return alias.second == full; });
    auto it = m_entries.find(full);
    if (it == m_entries.end())
        return;
    // Moved out first because erase destroys the entry, and releaseSheet still needs its sheet
    // path.
    Entry entry = std::move(it->second);
    m_entries.erase(it);
    releaseSheet(entry);
}

void AnimCache::purge()
{
    std::map<std::string, Entry> entries;
    entries.swap(m_entries);
    m_aliases.clear();
    for (auto& [path, entry] : entries)
        releaseSheet(entry);
}

} // namespace anim
