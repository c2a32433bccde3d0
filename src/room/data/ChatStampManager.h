#pragma once

// The chat-stamp store of subsystem 10 (Part 10.111). Built so far: only what
// subsystem 2 relies on (Part 0.10): the bookkeeping table
// user_chat_stamp_manage, which this module creates itself through
// Database::execQuery when it is missing, with its single row of update
// dates set to "00000000000000" (fourteen zeros). The stamps, favourites and
// the editor come with subsystem 10.
//
// Decision beyond the Parts: the two columns are declared text, not
// "string" (Part 10.111): "string" gives them NUMERIC affinity, under which
// SQLite stores "00000000000000" as the integer 0, and getManageData could
// not give back the fourteen zeros that Part 10.111's edge case expects.
//
// Threads: main thread only.

class ChatStampManager final {
public:
    static constexpr const char* kManageTable = "user_chat_stamp_manage";
    static constexpr const char* kInitialUpdateDate = "00000000000000";

    // Creates user_chat_stamp_manage with its row when it is missing; true
    // when the table exists afterwards (false without a database).
    static bool createNoExistsManageData();

private:
    ChatStampManager() = delete;
};
