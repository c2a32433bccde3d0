#pragma once

// User registration ("regist/regist_user.php") as a mix-in of a screen: a
// fresh device (own id 0) asks the server for its own id, which is stored
// (UserData::setOwnId). A success answer without a usable own id (missing,
// 0, negative, no whole number) fails with -1: stored, it would leave the
// device registered as nobody. The finish hook waits until the stored id is
// on the disk; an id that could not be written fails with -1 too. Then the
// databases of any avatar on the device are removed: none is the new
// account's.
//
// Threads: main thread only.

#include <cstdint>
#include <memory>

class Connect;

class RegistUser {
public:
    static constexpr const char* kPath = "regist/regist_user.php";

    RegistUser() = default;
    RegistUser(const RegistUser&) = delete;
    RegistUser& operator=(const RegistUser&) = delete;
    virtual ~RegistUser() { *m_self = nullptr; }

    virtual void onErrorUserRegist(const std::int16_t& code) = 0;
    virtual void onFinishedUserRegist() = 0;

    void startUserRegist();
    void callbackUserRegist(Connect* client);

private:
    // The game goes on with the new id only once it is on the disk.
    void afterOwnIdWritten();

    std::shared_ptr<RegistUser*> m_self { std::make_shared<RegistUser*>(this) };
};
