#pragma once

// The resource catalogue. Built so far: the fixed list of zip-exception
// directories, which start-up adds to the search paths.

#include <string>
#include <vector>

class ResourceManager final {
public:
    // "resources/Animations", "resources/Images", "resources/Layouts",
    // "resources/Sounds", "resources/img", "resources/motion",
    // "resources/sound", "resources/sysFiles", in this order.
    static const std::vector<std::string>& getZipDirExceptionPath();

private:
    ResourceManager() = delete;
};
