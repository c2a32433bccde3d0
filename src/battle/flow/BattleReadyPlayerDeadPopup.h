#pragma once

// The notices of the battle download scene when a member is lost: the host
// (the battle goes on alone) or a guest (computer control takes over). They
// scale in, stay 1.5 s, scale out and remove themselves; "閉じる" shortens
// the stay.
//
// Threads: main thread only.

#include "ui/PopupInstantlyBase.h"

#include <string>

class BattleReadyPlayerDeadPopupBase : public PopupInstantlyBase {
public:
    static constexpr float kScaleTime = 0.15f;
    static constexpr float kShowTime = 1.5f;

    // Closes early while shown.
    virtual void callbackClose(engine::Ref* sender);
    // Then the popup leaves its parent.
    void callbackEnd() override;

protected:
    BattleReadyPlayerDeadPopupBase() = default;
    using PopupInstantlyBase::init;
    bool initWithMessage(const std::string& message);
};

class BattleReadyHostPlayerDeadPopup final : public BattleReadyPlayerDeadPopupBase {
public:
    static BattleReadyHostPlayerDeadPopup* create();
    bool init() override;

private:
    BattleReadyHostPlayerDeadPopup() = default;
};

class BattleReadyGuestPlayerDeadPopup final : public BattleReadyPlayerDeadPopupBase {
public:
    static BattleReadyGuestPlayerDeadPopup* create(const std::string& playerName);
    using BattleReadyPlayerDeadPopupBase::init;
    bool init(const std::string& playerName);

private:
    BattleReadyGuestPlayerDeadPopup() = default;
};
