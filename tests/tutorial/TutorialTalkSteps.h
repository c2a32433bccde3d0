#pragma once

// The guide's talk of a tutorial screen, driven as a player would: found
// below the running scene, tapped through to its end, or skipped by its skip
// button and "はい". Mixed into a server fixture that steps the main loop.

#include "avatar/NpcMessageWindow.h"
#include "ui/PopupBase.h"
#include "ui/PopupBaseScene.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>

namespace tutorialtest {

template <class Base> class TutorialTalkSteps : public Base {
protected:
    using Base::Base;

    static NpcMessageWindow* talk()
    {
        return Base::template findBelow<NpcMessageWindow>(Base::runningScene(), [](NpcMessageWindow*) { return true; });
    }

    // Waits for the talk, runs the check at each message (1-based) and taps
    // through it to its end.
    static void talkThrough(const std::function<void(std::size_t)>& atMessage = nullptr)
    {
        ASSERT_TRUE(Base::waitFor([] {
            Base::step();
            return talk() != nullptr;
        }));
        for (std::size_t message = 1; message < 20; ++message) {
            Base::step(2);
            // A closing window may still be found at one look and be gone,
            // or covered by what its end asked for, at the next.
            NpcMessageWindow* window = talk();
            if (!window)
                break;
            if (atMessage)
                atMessage(message);
            window->nextMsg();
            Base::step(2);
        }
        EXPECT_EQ(talk(), nullptr);
    }

    // Waits for the talk and skips it: the skip button, then "はい".
    static void skipTalk()
    {
        ASSERT_TRUE(Base::waitFor([] {
            Base::step();
            return talk() != nullptr;
        }));
        Base::step(2);
        NpcMessageWindow* window = talk();
        ASSERT_TRUE(window);
        window->skipPopup();
        Base::step(20);
        auto* layer = Base::template childOf<PopupBaseScene>(Base::runningScene());
        auto* ask = layer ? dynamic_cast<PopupBase*>(layer->getPopupNode()) : nullptr;
        ASSERT_TRUE(ask);
        Base::press(ask->getYesButton());
    }
};

} // namespace tutorialtest
