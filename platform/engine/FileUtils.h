#pragma once

#include <string>
#include <vector>

namespace engine {

// Resource lookup through ordered search paths, and the writable directory.
class FileUtils final {
public:
    static FileUtils* getInstance();
    static void delInstance();

    void addSearchPath(const std::string& path, bool front = false);
    const std::vector<std::string>& getSearchPaths() const { return m_searchPaths; }

    // An absolute path is answered as it is; otherwise the first search path
    // holding the file wins. Empty when no search path holds it.
    std::string fullPathForFilename(const std::string& filename) const;
    bool isFileExist(const std::string& path) const;

    // The writable directory setting, ending with a slash.
    std::string getWritablePath() const;

private:
    FileUtils() = default;
    std::vector<std::string> m_searchPaths;
};

} // namespace engine
