#pragma once

#include "anim/AnimData.h"

#include <map>
#include <memory>
#include <string>

namespace anim {

// The runtime's caches: parsed animation files by full path, and the sprite
// sheets that loading them added to the engine's sprite-frame cache. Nodes
// hold the description they were built from, so unloading or purging never
// disturbs a node that plays.
//
// Threads: main thread only.
class AnimCache final {
public:
    static AnimCache* getInstance();
    // Purges, then drops the cache (tests).
    static void delInstance();

    // Loads the file into the cache (once; later calls answer the cached
    // description), with the frames of the same-name ".plist" beside it when
    // that exists and is not loaded yet. nullptr, with the reason in `error`,
    // when the file cannot be found or is malformed.
    std::shared_ptr<const AnimData> load(const std::string& path, std::string* error = nullptr);
    bool isLoaded(const std::string& path) const;
    // Drops one file and the frames of its sheet, only when this cache added
    // them.
    void unload(const std::string& path);
    // Drops every file and sheet.
    void purge();
    std::size_t size() const { return m_entries.size(); }

    // The full path that `path` finds through the search paths, then, when
    // relative, under the writable directory (downloaded animations); or "".
    static std::string resolve(const std::string& path);
    // The frame-list path beside an animation path: up to and including the
    // last "." then "plist"; a path without "." gives "plist".
    static std::string sheetPathFor(const std::string& path);

private:
    AnimCache() = default;
    ~AnimCache();

    struct Entry {
        std::shared_ptr<const AnimData> data;
        std::string sheet; // the sheet path this cache loaded, or ""
    };
    void releaseSheet(const Entry& entry);
    std::string fullPathOf(const std::string& path) const;

    std::map<std::string, Entry> m_entries; // by full path
    std::map<std::string, std::string> m_aliases; // path as asked -> full path
};

} // namespace anim
