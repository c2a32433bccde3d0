#pragma once

// One avatar slot as a large card with the standing figure: the number, the
// "in use" mark on the current avatar's slot, rank and stones, and the
// switch or make button; a slot still to be released or bought shows its
// condition instead. `StatusAvatarSlotCheck` is the same card without the
// button.
//
// Threads: main thread only.

#include "engine/Node.h"

#include <cstdint>
#include <functional>

class AvatarAnim;
class TouchNode;
class UserAvatarSlot;

namespace engine {
class Label;
}

class StatusAvatarSlot : public engine::Node {
public:
    static constexpr const char* kLayout = "Layouts/Status/MyStatusAvatarSlot.csb";
    static constexpr const char* kFont = "FOT-RodinPro-B.otf";
    static constexpr const char* kClipName = "avatar_clip";
    using SlotCallback = std::function<void(std::uint8_t slotNo)>;

    // A lobby rig waiting in a loop at `at` of `holder`, clipped to `area` so
    // that the figure never leaves it; nothing when the rig cannot be made.
    static AvatarAnim* addClippedAvatar(
        engine::Node* holder, const engine::Rect& area, const engine::Vec2& at, float scale);

    // `slot` may be null (a slot not bought yet).
    static StatusAvatarSlot* create(UserAvatarSlot* slot, std::uint8_t slotNo);
    virtual bool init(UserAvatarSlot* slot, std::uint8_t slotNo);
    // Refills the card in place for another slot.
    virtual void setDetail(UserAvatarSlot* slot, std::uint8_t slotNo);
    virtual engine::Size getLayerSize() const;
    virtual void setVisibleBg(bool visible);
    virtual void setVisibleAvatar(bool visible);
    virtual void setVisibleBtn(bool visible);
    virtual void setVisibleCondition(bool visible);
    virtual void callbackMake();
    virtual void callbackChange();
    virtual const SlotCallback& getCallbackMake() const { return m_callbackMake; }
    virtual void setCallbackMake(const SlotCallback& callback) { m_callbackMake = callback; }
    virtual const SlotCallback& getCallbackChange() const { return m_callbackChange; }
    virtual void setCallbackChange(const SlotCallback& callback) { m_callbackChange = callback; }

    engine::Node* getAvatarBase() const { return m_avatarBase; }
    engine::Node* getNameBase() const { return m_nameBase; }
    engine::Node* getBtnBase() const { return m_btnBase; }
    AvatarAnim* getAvatar() const { return m_avatar; }
    engine::Label* getNoLabel() const { return m_noLabel; }
    engine::Label* getRankLabel() const { return m_rankLabel; }
    engine::Label* getStoneLabel() const { return m_stoneLabel; }

protected:
    using engine::Node::init;
    StatusAvatarSlot() = default;
    ~StatusAvatarSlot() override;
    const char* getDumpKind() const override { return "StatusAvatarSlot"; }
    // The layout's tree, kept so that the size can be read after a refill.
    engine::Node* getBase() const { return m_base; }
    bool hasAvatarInSlot() const;
    bool isCurrentAvatar() const;

private:
    UserAvatarSlot* m_slot = nullptr;
    std::uint8_t m_slotNo = 0;
    AvatarAnim* m_avatar = nullptr;
    engine::Node* m_base = nullptr;
    engine::Node* m_nameBase = nullptr;
    engine::Node* m_avatarBase = nullptr;
    engine::Node* m_btnBase = nullptr;
    engine::Label* m_noLabel = nullptr;
    engine::Label* m_rankLabel = nullptr;
    engine::Label* m_stoneLabel = nullptr;
    TouchNode* m_btnTouch = nullptr;
    SlotCallback m_callbackMake;
    SlotCallback m_callbackChange;
    // The button's action, chosen by setVisibleBtn.
    std::function<void()> m_btnAction;
};

class StatusAvatarSlotCheck final : public StatusAvatarSlot {
public:
    static StatusAvatarSlotCheck* create(UserAvatarSlot* slot, std::uint8_t slotNo);
    void setDetail(UserAvatarSlot* slot, std::uint8_t slotNo) override;
    engine::Size getLayerSize() const override;

private:
    StatusAvatarSlotCheck() = default;
    const char* getDumpKind() const override { return "StatusAvatarSlotCheck"; }
};
