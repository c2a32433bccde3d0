#pragma once

// The waiting screen of the main-avatar change, over a picture of the screen
// below. It sends the change once it is on stage; on success it drops the
// records of the avatar left behind (its guild, its own status) and replaces the whole
// screen stack by the login, which logs in again with the new avatar. A
// refusal offers a retry of the same request; giving up returns to the
// title.
//
// Threads: main thread only.

#include "profile/requests/MyStatusAvatarChangeUpdate.h"
#include "profile/screens/StatusWaitScene.h"

#include <cstdint>

class MyScene;

class MyStatusAvatarChangeUpdateScene final : public StatusWaitScene, public MyStatusAvatarChangeUpdate {
public:
    static MyScene* scene(const std::uint8_t& slotId);

    void startConnect() override;
    void onErrorAvatarChangeUpdate(const std::int16_t& code) override;
    void onFinishedAvatarChangeUpdate() override;

    std::uint8_t getSlotId() const { return m_slotId; }
    // Drops the records of the avatar left behind and replaces the whole
    // stack by the login, which logs in with the now current avatar.
    static void loginWithNewAvatar();

private:
    MyStatusAvatarChangeUpdateScene() = default;
    using StatusWaitScene::init;
    bool init(std::uint8_t slotId);
    const char* getDumpKind() const override { return "MyStatusAvatarChangeUpdateScene"; }

    std::uint8_t m_slotId { 0 };
};
