#include "data/ResourceManager.h"

const std::vector<std::string>& ResourceManager::getZipDirExceptionPath()
{
    static const std::vector<std::string> paths {
        "resources/Animations",
        "resources/Images",
        "resources/Layouts",
        "resources/Sounds",
        "resources/img",
        "resources/motion",
        "resources/sound",
        "resources/sysFiles",
    };
    return paths;
}
