#pragma once

// The received letters ("user_letter_inbox" as the server last sent it, kept
// as "ULIDa.plist") and the unread-letter count. A screen adds a store as
// its child; the store decodes the stored map once, at creation.
//
// The unread count is no value map but the file "ULUCDa.plist" in the
// writable directory holding one 32-bit integer as 4 raw bytes (in the
// device's byte order); the common update of every answer refreshes it and
// the footer and menu read it.
//
// Threads: main thread only.

#include "core/Variant.h"
#include "letter/data/LetterData.h"
#include "letter/data/LetterStores.h"

#include <cstdint>
#include <vector>

class UserLetterInbox final : public LetterStore<UserLetterInbox, std::vector<LetterInboxData>> {
public:
    static constexpr const char* kFile = "ULIDa.plist";
    static constexpr const char* kUnreadCntFile = "ULUCDa.plist";

    ENGINE_CREATE_FUNC(UserLetterInbox)
    using LetterStore::getData;

    // Writes the count as 4 bytes; false when the file cannot be written.
    static bool writeLetterInboxUnreadCnt(std::int32_t count);
    // The stored count; 0 when the file is missing or shorter than 4 bytes.
    static std::int32_t getLetterInboxUnreadCnt();

    // The letters of the map in ascending server id; of several with one id
    // only one is kept, and an entry that is no map is left out.
    static std::vector<LetterInboxData> getData(const VariantMap& map);
    // Among the letters read at creation.
    std::uint32_t getProtectCnt() const;

private:
    UserLetterInbox() = default;
    const char* getDumpKind() const override { return "UserLetterInbox"; }
};
