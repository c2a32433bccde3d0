#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <unordered_set>
#include <vector>

namespace engine {

// The resources that the game asked for and that were not found: each name
// (as the game gave it, relative or absolute) once, in the order of its first
// miss. FileUtils::fullPathForResource and the reading members of FileUtils
// record here, so every loader (textures, layouts, animations and their
// parts, sprite sheets, sounds) does through them; probes (isFileExist,
// fullPathForFilename) do not.
//
// Threads: any thread may record (the download and texture workers load
// files too). The callback runs on the recording thread, outside the lock.
class MissingResourceLog final {
public:
    // At most this many names are kept; later new names only reach the callback.
    static constexpr std::size_t kMaxNames = 4096;

    static MissingResourceLog* getInstance();
    static void delInstance();

    void record(const std::string& name);
    std::vector<std::string> getNames() const;
    void clear();

    // Hears each name at its first miss; nullptr stops it.
    void setOnMissing(std::function<void(const std::string&)> callback);

private:
    MissingResourceLog() = default;

    mutable std::mutex m_mutex;
    std::vector<std::string> m_names;
    std::unordered_set<std::string> m_seen;
    std::function<void(const std::string&)> m_onMissing;
};

} // namespace engine
