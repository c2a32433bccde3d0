#include "support/TempDir.h"

#include "support/FailedRunKeeper.h"

#include "engine/RecordFileWriter.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

namespace support {

TempDir::TempDir(const std::string& label)
{
    auto pattern = (std::filesystem::temp_directory_path() / ("velmora-" + label + "-XXXXXX")).string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (!mkdtemp(buffer.data()))
        throw std::runtime_error("cannot create a temporary directory from " + pattern);
    m_path = std::string(buffer.data()) + "/";
}

TempDir::~TempDir()
{
    // Records still being flushed into the folder would land after it is gone.
    engine::RecordFileWriter::getInstance()->waitUnder(m_path);
    if (keepIfFailing(m_path))
        return;
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

std::string readFile(const std::string& path)
{
    engine::RecordFileWriter::getInstance()->wait(path);
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The paths come from this file's own definitions alone, so that no other
// test source carries the checkout's absolute path and every clone can
// share their compiled objects.
std::string sourceDir() { return VELMORA_SOURCE_DIR; }
std::string binaryDir() { return VELMORA_BINARY_DIR; }

} // namespace support
