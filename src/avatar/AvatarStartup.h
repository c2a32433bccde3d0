#pragma once

// The avatar's records at start-up: the answer fields it keeps and what the
// ground's thumbnails, headers and life cycle read of the avatar.
//
// Threads: main thread only.

class AvatarStartup final {
public:
    static void install();

private:
    AvatarStartup() = delete;
};
