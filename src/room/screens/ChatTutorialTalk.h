#pragma once

// The chat tutorial's talk, shared by the chat view and the official chat
// list: the overlay's touch freeze, the guide's window of one of the chat
// tutorial's texts on the overlay, and a tap anywhere advancing it.
//
// Threads: main thread only.

#include "avatar/NpcMessageWindow.h"

#include <cstdint>

class BubbleNodeLayer;

class ChatTutorialTalk final {
public:
    // The chat tutorial's text and report id (DEF_TUTORIAL_EACH_CHAT0).
    static std::uint64_t getTutorialId();
    // Freezes the overlay's touches and opens the window of the text on it;
    // null, the freeze left to the caller, without the text.
    static NpcMessageWindow* open(BubbleNodeLayer* overlay, std::uint32_t textId, NpcMessageWindow::Callback skip);

private:
    ChatTutorialTalk() = delete;
};
