#pragma once

// The avatar name change ("status/set_avatar_name.php"), the name sent
// JSON-escaped: on success the avatar's data and the slot list, so the slot
// panels show the new name at once.
// Failures reach the error hook: -1 when nothing could be sent, else the
// answer's code; a code the common checks handle reaches neither hook.
//
// Threads: main thread only.

#include <cstdint>
#include <memory>
#include <string>

class Connect;

class MyStatusAvatarNameUpdate {
public:
    static constexpr const char* kPath = "status/set_avatar_name.php";

    MyStatusAvatarNameUpdate() = default;
    MyStatusAvatarNameUpdate(const MyStatusAvatarNameUpdate&) = delete;
    MyStatusAvatarNameUpdate& operator=(const MyStatusAvatarNameUpdate&) = delete;
    virtual ~MyStatusAvatarNameUpdate() { *m_self = nullptr; }

    virtual void onErrorAvatarNameUpdate(const std::int16_t& code) = 0;
    virtual void onFinishedAvatarNameUpdate() = 0;

    void startAvatarNameUpdate(const std::string& name);
    void callbackAvatarNameUpdate(Connect* client);

private:
    std::shared_ptr<MyStatusAvatarNameUpdate*> m_self { std::make_shared<MyStatusAvatarNameUpdate*>(this) };
};
