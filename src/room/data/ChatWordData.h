#pragma once

// The fixed chat phrases of the login chat download, kept in "CWDa.plist"
// as any keys to {"chat_word_id", "word"}.
//
// Threads: main thread only.

#include "core/Variant.h"

#include <cstdint>
#include <map>
#include <string>

class ChatWordData final {
public:
    static constexpr const char* kFile = "CWDa.plist";

    // Replaces the whole file.
    static void writeData(const VariantMap& words);
    // Phrase id to text; of two entries with one id the one read later wins.
    static std::map<std::uint8_t, std::string> readData();

private:
    ChatWordData() = delete;
};
