#pragma once

// What the ground and the other features open of the friend screens: the
// footer's friend hub, the friend request screen of the battle results and
// the room menus, the friend exchange of the letter stationery shops, and
// the detail pages of the exchange's reward list.
//
// Threads: main thread only.

class FriendStartup final {
public:
    static void install();

private:
    FriendStartup() = delete;
};
