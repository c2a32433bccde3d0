#pragma once

// The sent letters ("user_letter_send_history" as the server last sent it,
// kept as "ULSHDa.plist"). A screen adds a store as its child; the store
// decodes the stored map once, at creation.
//
// Threads: main thread only.

#include "core/Variant.h"
#include "letter/data/LetterData.h"
#include "letter/data/LetterStores.h"

#include <vector>

class UserLetterSendHistory final : public LetterStore<UserLetterSendHistory, std::vector<LetterSendHistoryData>> {
public:
    static constexpr const char* kFile = "ULSHDa.plist";

    ENGINE_CREATE_FUNC(UserLetterSendHistory)
    using LetterStore::getData;

    // The letters in the ascending decimal value of their entries' keys; of
    // several with one value only one is kept, and an entry that is no map
    // (or whose key is no number) is left out.
    static std::vector<LetterSendHistoryData> getData(const VariantMap& map);

private:
    UserLetterSendHistory() = default;
    const char* getDumpKind() const override { return "UserLetterSendHistory"; }
};
