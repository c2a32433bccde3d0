#pragma once

// The base of short notices that pop up inside the current screen and vanish
// by themselves: a dimming layer that scales its popup node in, shows it for a
// while and scales it out. The subclass sets the popup node.
//
// States: 0 idle, 1 opening, 2 shown, 3 closing.
//
// Threads: main thread only.

#include "engine/Layer.h"

#include <cstdint>

class PopupBase;

class PopupInstantlyBase : public engine::LayerColor {
public:
    enum State : std::uint8_t { kIdle = 0, kOpening = 1, kShown = 2, kClosing = 3 };
    static constexpr std::uint8_t kDimAlpha = 150;

    bool init() override;

    // Opens the notice: scale in over scaleTime, stay showTime, scale out;
    // only from the idle state and with a popup node.
    virtual void playStart(float scaleTime, float showTime);
    // Closes a shown notice early; ignored while opening or closing.
    virtual void playEnd(float scaleTime);
    // Ends the notice at once: every action of the popup node stops.
    virtual void callbackEnd();

    std::uint8_t getState() const { return m_state; }
    PopupBase* getPopup() const { return m_popup; }

protected:
    PopupInstantlyBase() = default;
    const char* getDumpKind() const override { return "PopupInstantlyBase"; }

    // Set by the subclass, which also adds it as a child.
    PopupBase* m_popup { nullptr };

private:
    std::uint8_t m_state { kIdle };
};
