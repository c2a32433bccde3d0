#pragma once

// The chat-stamp store of the room chat. Built so far: only what the data
// services (data/) rely on: the bookkeeping table
// user_chat_stamp_manage, which this module creates itself through
// Database::execQuery when it is missing, with its single row of update
// dates set to "00000000000000" (fourteen zeros). The stamps, favourites and
// the editor come later with the rest of the room chat.
//
// Choice made here: the two columns are declared text, not "string" as in
// the original: "string" gives them NUMERIC affinity, under which SQLite
// stores "00000000000000" as the integer 0, and getManageData could not give
// back the fourteen zeros it is meant to answer for a fresh table.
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
