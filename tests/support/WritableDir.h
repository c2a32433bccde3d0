#pragma once

// The engine's writable directory in tests: its path, whether a name below
// it exists, and emptying it (keeping an empty "sysFiles/"; the user
// defaults are read again from there, so nothing stays from before).

#include "engine/FileUtils.h"
#include "engine/RecordFileWriter.h"
#include "engine/UserDefault.h"

#include <filesystem>
#include <string>
#include <system_error>

namespace support {

inline std::string writablePath()
{
    return engine::FileUtils::getInstance()->getWritablePath();
}

// On disk: a record still being flushed is waited for.
inline bool existsInWritable(const std::string& relative)
{
    engine::RecordFileWriter::getInstance()->wait(writablePath() + relative);
    return std::filesystem::exists(writablePath() + relative);
}

inline void wipeWritable()
{
    // Records still being flushed would land in the emptied folder.
    engine::RecordFileWriter::getInstance()->waitUnder(writablePath());
    std::error_code ignored;
    for (const auto& item : std::filesystem::directory_iterator(writablePath(), ignored))
        std::filesystem::remove_all(item.path(), ignored);
    std::filesystem::create_directories(writablePath() + "sysFiles", ignored);
    engine::FileUtils::getInstance()->purgeCachedEntries();
    engine::UserDefault::delInstance();
}

} // namespace support
