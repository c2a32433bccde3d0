#pragma once

// The speech balloon the room puts over a speaking avatar: a text at scale
// 1.0 or a chat stamp at 0.7, in the white look for others, opening at once
// and closing by itself.
//
// Threads: main thread only.

#include <cstdint>
#include <string>

class CommentBalloon;

class RoomChatBalloon final {
public:
    static CommentBalloon* create(const std::string& text);
    static CommentBalloon* create(std::uint32_t stampId);

private:
    RoomChatBalloon() = delete;
};
