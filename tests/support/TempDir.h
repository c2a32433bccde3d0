#pragma once

#include <string>
#include <vector>

namespace support {

// A fresh directory under the system's temporary folder, removed with its
// contents when the object goes away; while a test that has failed runs (or
// its suite's tear-down), it is kept aside instead (support/FailedRunKeeper).
class TempDir final {
public:
    explicit TempDir(const std::string& label = "test");
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // Ends with a slash, ready for appending file names.
    const std::string& path() const { return m_path; }

private:
    std::string m_path;
};

// A whole file's bytes once the records written to it are on disk; empty
// when it cannot be read.
std::string readFile(const std::string& path);

// The project's checkout and build folders, for fixtures and helper programs.
std::string sourceDir();
std::string binaryDir();
// The application package (the host's resource root), ending with "/".
inline std::string packageDir() { return sourceDir() + "/package/"; }
// The package's folders in the order the game searches them, then the
// package itself: search paths that find what a screen loads.
inline std::vector<std::string> packageSearchPaths()
{
    std::vector<std::string> paths;
    for (const char* folder : { "Animations", "Images", "Layouts", "Sounds" })
        paths.push_back(packageDir() + folder);
    paths.push_back(packageDir());
    return paths;
}

} // namespace support
