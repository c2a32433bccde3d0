#pragma once

// The chat-stamp store of the room chat. Built so far: only what the data
// services (data/) rely on: the bookkeeping table user_chat_stamp_manage,
// created here when missing with its single row of update dates set to
// "00000000000000". The stamps, favourites and editor come later.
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
