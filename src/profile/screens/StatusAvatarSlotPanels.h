#pragma once

// The avatar switch screen's strip of small round slot thumbnails
// (`StatusAvatarSlotThum`), and the outfit figure beside the status screens'
// info panel (`StatusAvatarSlotAppear`).
//
// Threads: main thread only.

#include "avatar/data/AvatarAppearanceData.h"

#include "engine/Node.h"

#include <cstdint>
#include <functional>
#include <map>

class UserAvatarSlot;

class StatusAvatarSlotThum final : public engine::Node {
public:
    using SlotCallback = std::function<void(std::uint8_t slotNo)>;

    // Slot numbers 1 to the slot maximum; a number without a record shows
    // the purchase picture.
    static StatusAvatarSlotThum* create(const std::map<std::uint8_t, UserAvatarSlot*>& slots);
    bool init(const std::map<std::uint8_t, UserAvatarSlot*>& slots);

    virtual const SlotCallback& getCallbackTouch() const { return m_callbackTouch; }
    virtual void setCallbackTouch(const SlotCallback& callback) { m_callbackTouch = callback; }

    // The base of slot `slotNo` (tagged with its number); nothing when absent.
    engine::Node* getSlotBase(std::uint8_t slotNo) const;

private:
    using engine::Node::init;
    StatusAvatarSlotThum() = default;
    const char* getDumpKind() const override { return "StatusAvatarSlotThum"; }

    engine::Node* m_row = nullptr;
    SlotCallback m_callbackTouch;
};

class StatusAvatarSlotAppear final : public engine::Node {
public:
    static StatusAvatarSlotAppear* create(const AvatarAppearanceData& appearance);
    bool init(const AvatarAppearanceData& appearance);

private:
    using engine::Node::init;
    StatusAvatarSlotAppear() = default;
    const char* getDumpKind() const override { return "StatusAvatarSlotAppear"; }
};
