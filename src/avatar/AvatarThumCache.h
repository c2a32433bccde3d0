#pragma once

// The avatar thumbnail caches. Built so far: the singleton, which holds
// nothing yet; the application drops it when it goes to the background.
//
// Threads: main thread only.

class AvatarThumCache final {
public:
    // Created on first use.
    static AvatarThumCache* getInstance();
    static void delInstance();
    static bool hasInstance();

    AvatarThumCache(const AvatarThumCache&) = delete;
    AvatarThumCache& operator=(const AvatarThumCache&) = delete;

private:
    AvatarThumCache() = default;
};
