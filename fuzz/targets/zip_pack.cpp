// A downloaded zip pack unpacked as the downloads unpack one (File::unzip,
// names relative to the writable directory), and the promise that nothing is
// written outside the target folder: every other file of the writable
// directory, and the folder the pack lies in, stay exactly as they were.

#include "FuzzEnvironment.h"
#include "FuzzTargetRegistry.h"

#include "core/File.h"

#include "engine/FileUtils.h"

#include <filesystem>
#include <map>
#include <string>
#include <system_error>

namespace {

namespace fs = std::filesystem;

// Every entry under the root but the target folder: its kind and size.
std::map<std::string, std::string> outsideTarget(const fs::path& root, const fs::path& target)
{
    std::map<std::string, std::string> entries;
    std::error_code error;
    for (fs::recursive_directory_iterator it(root, error), end; !error && it != end; it.increment(error)) {
        const fs::path& path = it->path();
        if (path == target) {
            it.disable_recursion_pending();
            continue;
        }
        const auto status = fs::symlink_status(path, error);
        std::string kind = std::to_string(static_cast<int>(status.type()));
        if (fs::is_regular_file(status))
            kind += " " + std::to_string(fs::file_size(path, error));
        entries[path.string()] = kind;
    }
    return entries;
}

} // namespace

VELMORA_FUZZ_TARGET(zip_pack)
{
    const fs::path root = FuzzEnvironment::writable();
    const fs::path target = root / "packs" / "pack";
    std::error_code error;
    fs::remove_all(target, error);
    // A bystander beside the pack and one beside the writable directory's
    // own files: a name that climbs out would land on or next to them.
    fuzzWriteFile((root / "packs" / "bystander.txt").string(), "stay");
    fuzzWriteFile((root / "bystander.txt").string(), "stay");
    if (!fuzzWriteFile((root / "packs" / "pack.zip").string(),
            std::string_view(reinterpret_cast<const char*>(data), size)))
        return 0;
    const auto before = outsideTarget(FuzzEnvironment::outside(), target);
    File::unzip("packs/pack.zip", "packs/pack", false);
    if (outsideTarget(FuzzEnvironment::outside(), target) != before)
        fuzzFinding("unpacking changed a file outside the target folder");
    for (fs::recursive_directory_iterator it(target, error), end; !error && it != end; it.increment(error))
        if (fs::is_symlink(it->symlink_status()))
            fuzzFinding("unpacking left a symbolic link in the target folder");
    fs::remove_all(target, error);
    engine::FileUtils::getInstance()->purgeCachedEntries();
    return 0;
}
