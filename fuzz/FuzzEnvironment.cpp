#include "FuzzEnvironment.h"

#include "support/TempDir.h"

#include "settings/Settings.h"
#include "startup/GameStartup.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

namespace {

std::unique_ptr<support::TempDir>& writableDir()
{
    static std::unique_ptr<support::TempDir> dir;
    return dir;
}

} // namespace

void FuzzEnvironment::install()
{
    if (writableDir())
        return;
    // Records are flushed to disk at every write; in memory that costs
    // nothing, and the shared disk is spared millions of small files.
    std::error_code error;
    if (std::getenv("TMPDIR") == nullptr && std::filesystem::is_directory("/dev/shm", error))
        ::setenv("TMPDIR", "/dev/shm", 0);
    writableDir() = std::make_unique<support::TempDir>("fuzz");
    std::filesystem::create_directories(writable() + "sysFiles");
    settings::Settings::set(settings::Setting::WritableDir, writable());
    // A request a target sends on the way (the start download asks at once)
    // must reach no server, not the stand-in a test run may have on the
    // build's host: the loopback's port 1 refuses at once.
    settings::Settings::set(settings::Setting::ApiHost, "127.0.0.1:1");
    settings::Settings::set(settings::Setting::DownloadHost, "127.0.0.1:1");
    GameStartup::install();
    // The folder goes with a process that ends normally (an abort leaves it).
    std::atexit([] { writableDir().reset(); });
}

const std::string& FuzzEnvironment::outside()
{
    return writableDir()->path();
}

const std::string& FuzzEnvironment::writable()
{
    static const std::string path = outside() + "writable/";
    return path;
}

std::string fuzzText(const std::uint8_t* data, std::size_t size)
{
    return std::string(reinterpret_cast<const char*>(data), size);
}

std::vector<std::string> fuzzLines(const std::uint8_t* data, std::size_t size, std::size_t most)
{
    std::vector<std::string> lines;
    const std::string text = fuzzText(data, size);
    std::size_t start = 0;
    while (start < text.size() && lines.size() < most) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

bool fuzzWriteFile(const std::string& path, std::string_view bytes)
{
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}
