#pragma once

// The slot list's confirmations: the switch to the avatar of a slot, whose
// "はい" pushes the main-avatar change, and the creation of an avatar in an
// empty slot, whose "はい" pushes `MyStatusAvatarMakeScene`. That waiting
// screen registers the avatar in the slot; on success the records of the
// avatar left behind go and the login replaces the whole stack, logging in
// with the new avatar. A refusal offers a retry of the same request.
//
// Threads: main thread only.

#include "login/requests/RegistAvatar.h"
#include "profile/screens/StatusWaitScene.h"

#include "ui/PopupBaseScene.h"

#include "engine/RefPtr.h"

#include <cstdint>

class MyScene;
class UserAvatarSlot;

// A confirmation over a slot's card: the frame titled "確認" with "はい" and
// "いいえ" (which closes it), the card with its top 75 points under the
// frame's top and the question under it.
class AvatarSlotCheckPopupBase : public PopupBaseScene {
public:
    virtual void callbackYes() = 0;
    void callbackNo() { popOnce(nullptr); }

protected:
    AvatarSlotCheckPopupBase() = default;
    using PopupBaseScene::init;
    // The frame's inner base, or null when the popup cannot be built.
    engine::Node* initCheck(UserAvatarSlot* slot, const engine::Size& size, const char* question);
    // The question's bottom edge in the base.
    float getQuestionBottom() const { return m_questionBottom; }

    engine::RefPtr<UserAvatarSlot> m_slot;

private:
    float m_questionBottom { 0 };
};

class MyStatusAvatarChangeCheckPopup final : public AvatarSlotCheckPopupBase {
public:
    // Nothing without a slot.
    static MyScene* scene(UserAvatarSlot* slot);
    void callbackYes() override;

private:
    MyStatusAvatarChangeCheckPopup() = default;
    using AvatarSlotCheckPopupBase::init;
    bool init(UserAvatarSlot* slot);
    const char* getDumpKind() const override { return "MyStatusAvatarChangeCheckPopup"; }
};

class MyStatusAvatarMakeCheckPopup final : public AvatarSlotCheckPopupBase {
public:
    // Nothing without a slot.
    static MyScene* scene(UserAvatarSlot* slot);
    void callbackYes() override;

private:
    MyStatusAvatarMakeCheckPopup() = default;
    using AvatarSlotCheckPopupBase::init;
    bool init(UserAvatarSlot* slot);
    const char* getDumpKind() const override { return "MyStatusAvatarMakeCheckPopup"; }
};

class MyStatusAvatarMakeScene final : public StatusWaitScene, public RegistAvatar {
public:
    static MyScene* scene(const unsigned char& slotNo);

    void startConnect() override;
    void onErrorAvatarRegist(const std::int16_t& code) override;
    void onFinishedAvatarRegist() override;

private:
    MyStatusAvatarMakeScene() = default;
    using StatusWaitScene::init;
    bool init(std::uint8_t slotNo);
    const char* getDumpKind() const override { return "MyStatusAvatarMakeScene"; }

    std::uint8_t m_slotNo { 0 };
};
