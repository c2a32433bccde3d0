#pragma once

// Another player's status: the same panels as the own status screen, filled
// from the cached get_other_status answer of the avatar (downloaded when it
// is not both stored and built in this run), with the last play and a
// friend request button in place of the menu, and no ID copy.
//
// A status that cannot be had after its download (it could not be kept)
// ends in a notice that closes the screen, never in an empty screen.
//
// Threads: main thread only.

#include "profile/screens/StatusSceneBase.h"

#include "engine/RefPtr.h"

#include <cstdint>

class OtherStatusAll;

class OtherStatusScene final : public StatusSceneBase {
public:
    // The friend request popup's scene kind.
    static constexpr std::uint8_t kFriendApplyKind = 2;

    // Pushable; null when the screen cannot be built. With the avatar id
    // alone the own id goes as 0 and the partner may be opened.
    static MyScene* scene(std::uint32_t ownId, std::uint32_t avatarId, bool relationTouch);
    static MyScene* scene(std::uint32_t avatarId);
    static OtherStatusScene* create(std::uint32_t ownId, std::uint32_t avatarId, bool relationTouch);
    bool init(std::uint32_t ownId, std::uint32_t avatarId, bool relationTouch);

    // Does nothing while the close is disabled.
    void callbackReturn(engine::Ref* sender) override;
    virtual bool getIsCloseFuncDisable() const { return m_closeDisabled; }
    virtual void setIsCloseFuncDisable(bool disabled) { m_closeDisabled = disabled; }
    virtual bool getIsRunningClose() const { return m_runningClose; }

    void callbackFriendApply();
    void callbackFoppery();
    void downloadEnd() override;

    OtherStatusAll* getStatusAll() const { return m_status.get(); }

protected:
    engine::Node* makeScrollLayer(float width) override;

private:
    using StatusSceneBase::init;
    OtherStatusScene() = default;
    const char* getDumpKind() const override { return "OtherStatusScene"; }
    // Takes the status object and builds the view; false when either fails.
    bool showStatus();

    std::uint32_t m_ownId { 0 };
    std::uint32_t m_avatarId { 0 };
    bool m_closeDisabled { false };
    bool m_runningClose { false };
    // A child of the screen unless another screen already shows it.
    engine::RefPtr<OtherStatusAll> m_status;
};
