#pragma once

// The purchase of a further avatar slot ("status/release_avatar_slot.php"):
// on success the avatar's data (its stones spent) and the slot list.
// Failures reach the error hook: -1 when nothing could be sent, else the
// answer's code; a code the common checks handle reaches neither hook.
//
// Threads: main thread only.

#include <cstdint>
#include <memory>

class Connect;

class MyStatusAvatarSlotPurchaseUpdate {
public:
    static constexpr const char* kPath = "status/release_avatar_slot.php";

    MyStatusAvatarSlotPurchaseUpdate() = default;
    MyStatusAvatarSlotPurchaseUpdate(const MyStatusAvatarSlotPurchaseUpdate&) = delete;
    MyStatusAvatarSlotPurchaseUpdate& operator=(const MyStatusAvatarSlotPurchaseUpdate&) = delete;
    virtual ~MyStatusAvatarSlotPurchaseUpdate() { *m_self = nullptr; }

    virtual void onErrorAvatarSlotPurchaseUpdate(const std::int16_t& code) = 0;
    virtual void onFinishedAvatarSlotPurchaseUpdate() = 0;

    void startAvatarSlotPurchaseUpdate(std::uint16_t slotId);
    void callbackAvatarSlotPurchaseUpdate(Connect* client);

private:
    std::shared_ptr<MyStatusAvatarSlotPurchaseUpdate*> m_self { std::make_shared<MyStatusAvatarSlotPurchaseUpdate*>(
        this) };
};
