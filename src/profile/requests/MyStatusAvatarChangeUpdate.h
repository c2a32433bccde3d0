#pragma once

// The main-avatar change as a mix-in of its waiting screen
// ("status/change_main_avatar.php"): the server makes the avatar of the slot
// the account's main one and answers its id, which becomes the current
// avatar id. A success without a usable avatar id fails with -1: storing 0
// would make the next login register another avatar. The finish hook waits
// until the new id is on the disk (-1 when it could not be written), so the
// login that follows never runs on an id a kill would lose.
//
// Threads: main thread only.

#include <cstdint>
#include <memory>

class Connect;

class MyStatusAvatarChangeUpdate {
public:
    static constexpr const char* kPath = "status/change_main_avatar.php";

    MyStatusAvatarChangeUpdate() = default;
    MyStatusAvatarChangeUpdate(const MyStatusAvatarChangeUpdate&) = delete;
    MyStatusAvatarChangeUpdate& operator=(const MyStatusAvatarChangeUpdate&) = delete;
    virtual ~MyStatusAvatarChangeUpdate() { *m_self = nullptr; }

    virtual void onErrorAvatarChangeUpdate(const std::int16_t& code) = 0;
    virtual void onFinishedAvatarChangeUpdate() = 0;

    void startAvatarChangeUpdate(std::uint8_t slotId);
    void callbackAvatarChangeUpdate(Connect* client);

private:
    std::shared_ptr<MyStatusAvatarChangeUpdate*> m_self { std::make_shared<MyStatusAvatarChangeUpdate*>(this) };
};
