#pragma once

// Avatar registration ("regist/regist_avatar.php") as a mix-in of a screen:
// an avatar in the given slot; the answer's avatar id is stored
// (UserData::setAvatarId). A refused send reports -2. A success answer
// without a usable avatar id (missing, 0, no whole number) fails with -1. The
// finish hook waits until the stored id is on the disk; an id that could not
// be written fails with -1 too.
//
// Threads: main thread only.

#include <cstdint>
#include <memory>

class Connect;

class RegistAvatar {
public:
    static constexpr const char* kPath = "regist/regist_avatar.php";
    static constexpr std::int16_t kCodeNotSent = -2;

    RegistAvatar() = default;
    RegistAvatar(const RegistAvatar&) = delete;
    RegistAvatar& operator=(const RegistAvatar&) = delete;
    virtual ~RegistAvatar() { *m_self = nullptr; }

    virtual void onErrorAvatarRegist(const std::int16_t& code) = 0;
    virtual void onFinishedAvatarRegist() = 0;

    void startAvatarRegist(const unsigned char& slot);
    void callbackAvatarRegist(Connect* client);

private:
    std::shared_ptr<RegistAvatar*> m_self { std::make_shared<RegistAvatar*>(this) };
};
