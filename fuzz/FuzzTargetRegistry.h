#pragma once

// The fuzz targets of this folder, each under its name (the name of its file
// in targets/). A target takes one input and returns 0; it aborts on a broken
// invariant (data lost in a round trip, a file written outside its folder),
// so that the fuzzer and the replay both count it as a finding.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

using FuzzFunction = int (*)(const std::uint8_t* data, std::size_t size);

class FuzzTargetRegistry final {
public:
    // Called by VELMORA_FUZZ_TARGET before main; a name taken twice aborts.
    static bool add(const char* name, FuzzFunction function);
    // Null for a name that no target has.
    static FuzzFunction find(const std::string& name);
    static std::vector<std::string> names();

    FuzzTargetRegistry() = delete;
};

// Stops the process with the reason: a finding, not a crash of the harness.
[[noreturn]] void fuzzFinding(const std::string& what);

#define VELMORA_FUZZ_TARGET(name)                                                                                    \
    static int fuzzTarget_##name(const std::uint8_t* data, std::size_t size);                                        \
    [[maybe_unused]] static const bool fuzzTargetAdded_##name = FuzzTargetRegistry::add(#name, fuzzTarget_##name);   \
    static int fuzzTarget_##name(const std::uint8_t* data, std::size_t size)
