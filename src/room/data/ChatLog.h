#pragma once

// The chat-log singleton of the room chat. Built so far: the singleton's
// life, which every screen change ends (followScreenChanges), so that the
// next chat screen starts with empty logs. The logs per chat kind and room
// come later with the rest of the room chat.
//
// Threads: main thread only.

class ChatLog final {
public:
    static ChatLog* getInstance();
    // Destroys the singleton with every kept log; a later use makes an empty
    // one.
    static void delInstance();
    static bool hasInstance();
    // Drops the singleton on every screen change (ui/ScreenEventEmitter)
    // from now on; once is enough.
    static void followScreenChanges();

private:
    ChatLog() = default;
};
