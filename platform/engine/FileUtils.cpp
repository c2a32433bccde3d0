#include "engine/FileUtils.h"

#include "settings/Settings.h"

#include <filesystem>

namespace engine {

namespace {
FileUtils* s_fileUtils = nullptr;
}

FileUtils* FileUtils::getInstance()
{
    if (!s_fileUtils)
        s_fileUtils = new FileUtils();
    return s_fileUtils;
}

void FileUtils::delInstance()
{
    delete s_fileUtils;
    s_fileUtils = nullptr;
}

void FileUtils::addSearchPath(const std::string& path, bool front)
{
    auto normalised = path;
    if (!normalised.empty() && normalised.back() != '/')
        normalised.push_back('/');
    if (front)
        m_searchPaths.insert(m_searchPaths.begin(), normalised);
    else
        m_searchPaths.push_back(normalised);
}

std::string FileUtils::fullPathForFilename(const std::string& filename) const
{
    if (filename.empty())
        return {};
    if (filename.front() == '/')
        return isFileExist(filename) ? filename : std::string();
    for (const auto& path : m_searchPaths) {
        auto candidate = path + filename;
        if (isFileExist(candidate))
            return candidate;
    }
    return {};
}

bool FileUtils::isFileExist(const std::string& path) const
{
    std::error_code ignored;
    return std::filesystem::is_regular_file(path, ignored);
}

std::string FileUtils::getWritablePath() const
{
    return settings::Settings::get(settings::Setting::WritableDir);
}

} // namespace engine
