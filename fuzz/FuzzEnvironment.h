#pragma once

// What every fuzz program sets up once, before its first input, as the test
// programs' main does: a writable directory of its own (removed at exit) and
// the features wired into the ground. Targets build the rest themselves, once,
// on their first input.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class FuzzEnvironment final {
public:
    static void install();
    // The writable directory, ending with "/".
    static const std::string& writable();
    // The folder that holds it and nothing else of anyone's, ending with "/".
    static const std::string& outside();

    FuzzEnvironment() = delete;
};

// The input as text.
std::string fuzzText(const std::uint8_t* data, std::size_t size);
// Its lines, without their "\n"; a last line without one counts too. At most
// `most` of them: a target whose every line costs a signature or frames keeps
// an input within the fuzzer's time-out so.
std::vector<std::string> fuzzLines(const std::uint8_t* data, std::size_t size, std::size_t most = 256);
// Writes the bytes as a whole file (folders made first); false when it cannot.
bool fuzzWriteFile(const std::string& path, std::string_view bytes);

