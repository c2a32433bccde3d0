#pragma once

// The player's letter inbox. Built so far: the unread-letter count, which the
// common update of every answer refreshes and the footer and menu read. It is
// not a value map but the file "ULUCDa.plist" in the writable directory
// holding one 32-bit integer as 4 raw bytes (in the device's byte order).
//
// Threads: main thread only.

#include <cstdint>

class UserLetterInbox final {
public:
    static constexpr const char* kUnreadCntFile = "ULUCDa.plist";

    // Writes the count as 4 bytes; false when the file cannot be written.
    static bool writeLetterInboxUnreadCnt(std::int32_t count);
    // The stored count; 0 when the file is missing or shorter than 4 bytes.
    static std::int32_t getLetterInboxUnreadCnt();

private:
    UserLetterInbox() = delete;
};
