#pragma once

// What the ground and the other features open of the status screens: the
// own status of the lobby panel and the menu, the rooms' own and other
// status, the chat log's and the avatar thumbnails' status screens, the
// player search's copy of the own id; and what the status screens open of
// other features (the guardian and item details, the friend request popup).
//
// Threads: main thread only.

class ProfileStartup final {
public:
    static void install();

private:
    ProfileStartup() = delete;
};
