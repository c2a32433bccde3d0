#pragma once

// The player's fixed phrases ("letter_fixed_data", kept as "ULFPDa.plist"),
// by slot. A screen adds a store as its child; the store decodes the stored
// map once, at creation.
//
// Threads: main thread only.

#include "core/Variant.h"
#include "letter/data/LetterData.h"
#include "letter/data/LetterStores.h"

#include <cstdint>
#include <map>

class UserLetterFixedPhrase final : public LetterStore<UserLetterFixedPhrase, std::map<std::uint8_t, LetterFixedPhraseData>> {
public:
    static constexpr const char* kFile = "ULFPDa.plist";

    ENGINE_CREATE_FUNC(UserLetterFixedPhrase)
    using LetterStore::getData;

    // Slot: the entry key's decimal value as 8 bits; "#n" in the stored text
    // is a line break. An entry that is no map, or whose key is no number,
    // is left out.
    static std::map<std::uint8_t, LetterFixedPhraseData> getData(const VariantMap& map);

private:
    UserLetterFixedPhrase() = default;
    const char* getDumpKind() const override { return "UserLetterFixedPhrase"; }
};
