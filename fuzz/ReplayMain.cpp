// The replay program of the ordinary builds: feeds one target every file of
// the given files and folders once, in name order, so that a corpus (and
// every input a fuzzer once found) replays in the test suite.
//
//   velmora_fuzz_replay TARGET PATH...    velmora_fuzz_replay --list

#include "FuzzEnvironment.h"
#include "FuzzTargetRegistry.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

std::vector<std::filesystem::path> inputsOf(const std::vector<std::string>& paths)
{
    std::vector<std::filesystem::path> files;
    for (const std::string& path : paths) {
        if (std::filesystem::is_directory(path)) {
            for (const auto& entry : std::filesystem::recursive_directory_iterator(path))
                if (entry.is_regular_file())
                    files.push_back(entry.path());
        } else if (std::filesystem::is_regular_file(path)) {
            files.push_back(path);
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

} // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 1 && args[0] == "--list") {
        for (const std::string& name : FuzzTargetRegistry::names())
            std::printf("%s\n", name.c_str());
        return 0;
    }
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: velmora_fuzz_replay TARGET PATH... | --list\n");
        return 2;
    }
    const FuzzFunction target = FuzzTargetRegistry::find(args[0]);
    if (target == nullptr) {
        std::fprintf(stderr, "fuzz: no target named %s\n", args[0].c_str());
        return 2;
    }
    const auto files = inputsOf({ args.begin() + 1, args.end() });
    if (files.empty()) {
        std::fprintf(stderr, "fuzz: no input under the given paths\n");
        return 2;
    }
    FuzzEnvironment::install();
    for (const auto& file : files) {
        std::ifstream in(file, std::ios::binary);
        const std::string bytes(std::istreambuf_iterator<char>(in), {});
        std::fprintf(stderr, "fuzz: %s %s\n", args[0].c_str(), file.filename().c_str());
        target(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    }
    std::printf("%zu passed, 0 failed\n", files.size());
    return 0;
}
