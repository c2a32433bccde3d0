// The libFuzzer program of the clang build: one program for every target,
// the target named by --target=NAME (libFuzzer leaves flags that start with
// "--" alone and hands them to its workers) or else by VELMORA_FUZZ_TARGET.

#include "FuzzEnvironment.h"
#include "FuzzTargetRegistry.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

FuzzFunction s_target = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    std::string name;
    if (const char* fromEnvironment = std::getenv("VELMORA_FUZZ_TARGET"))
        name = fromEnvironment;
    for (int i = 1; i < *argc; ++i)
        if (std::strncmp((*argv)[i], "--target=", 9) == 0)
            name = (*argv)[i] + 9;
    s_target = FuzzTargetRegistry::find(name);
    if (s_target == nullptr) {
        std::fprintf(stderr, "fuzz: name a target with --target=NAME; the targets are:\n");
        for (const std::string& known : FuzzTargetRegistry::names())
            std::fprintf(stderr, "  %s\n", known.c_str());
        std::exit(2);
    }
    FuzzEnvironment::install();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return s_target(data, size);
}
