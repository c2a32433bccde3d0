#pragma once

// The purchase of a further avatar slot with stones, in three steps over the
// slot list: the confirmation with the stones before and after, the waiting
// screen that sends the purchase (its retry sends the same slot again, which
// the server charges once), and the notice, whose close unwinds all three.
//
// Threads: main thread only.

#include "profile/requests/MyStatusAvatarSlotPurchaseUpdate.h"
#include "profile/screens/StatusWaitScene.h"

#include "ui/PopupBaseScene.h"

#include <cstdint>

class MyScene;

class MyStatusAvatarSlotPurchaseCheckPopup final : public PopupBaseScene {
public:
    static MyScene* scene(const unsigned short& slotNo);

    void callbackYes();
    void callbackNo();
    std::uint16_t getSlotNo() const { return m_slotNo; }

private:
    MyStatusAvatarSlotPurchaseCheckPopup() = default;
    using PopupBaseScene::init;
    bool init(std::uint16_t slotNo);
    const char* getDumpKind() const override { return "MyStatusAvatarSlotPurchaseCheckPopup"; }

    std::uint16_t m_slotNo { 0 };
};

class MyStatusAvatarSlotPurchaseUpdateScene final : public StatusWaitScene, public MyStatusAvatarSlotPurchaseUpdate {
public:
    static MyScene* scene(const unsigned short& slotNo);

    void startConnect() override;
    void onErrorAvatarSlotPurchaseUpdate(const std::int16_t& code) override;
    void onFinishedAvatarSlotPurchaseUpdate() override;

private:
    MyStatusAvatarSlotPurchaseUpdateScene() = default;
    using StatusWaitScene::init;
    bool init(std::uint16_t slotNo);
    const char* getDumpKind() const override { return "MyStatusAvatarSlotPurchaseUpdateScene"; }

    std::uint16_t m_slotNo { 0 };
};

class MyStatusAvatarSlotPurchaseEndPopup final : public PopupBaseScene {
public:
    static MyScene* scene(const unsigned short& slotNo);

    // Pops this popup, the waiting screen and the confirmation.
    void callbackClose();

private:
    MyStatusAvatarSlotPurchaseEndPopup() = default;
    using PopupBaseScene::init;
    bool init(std::uint16_t slotNo);
    const char* getDumpKind() const override { return "MyStatusAvatarSlotPurchaseEndPopup"; }

    bool m_closed { false };
};
