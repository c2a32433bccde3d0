#pragma once

#include "core/SoundManagerBase.h"
#include "engine/Menu.h"
#include "engine/ui/Widget.h"

#include <cstdint>
#include <string>

// The touch sounds of buttons; each names one sound file.
enum class TouchSe : std::uint8_t { None = 0, Select = 1, Yes = 2, No = 3, Return = 4, Flick = 5, Sale = 6 };

// The sound manager of the screens: remembers the music now playing, so that a
// scene asking for the same music does not restart it, and makes the touch
// sounds of buttons.
// While it exists it re-applies the BGM volume whenever the user settings
// save the volumes (UserSetting's hook).
//
// Threads: main thread only.
class SoundManager final : public SoundManagerBase {
public:
    using ButtonCallback = engine::MenuItem::Callback;
    using TouchEventCallback = engine::ui::Widget::TouchEventCallback;
    using TouchEventType = engine::ui::Widget::TouchEventType;

    // Created on first use.
    static SoundManager* getInstance();
    // The next getInstance creates a new one.
    static void delInstance();

    // No current stream, current path "".
    bool init() override;
    // Current path "", then every music stream stops.
    void stopBgm() override;
    // The music of the same path goes on while it plays (the loop flag is
    // kept); otherwise the path becomes current and plays from its beginning.
    void playBgm(const std::string& path, bool loop) override;
    virtual std::string getNowBgmPath() const;

    // "" for None and for any value outside the table.
    static std::string getTouchSePath(TouchSe touchSe);

    // Button callbacks that call the given callback with the sender first and
    // play the sound after it; an empty callback only sounds, never crashes.
    static ButtonCallback makeSoundFunction(const ButtonCallback& callback, TouchSe touchSe);
    static ButtonCallback makeSoundFunction(const ButtonCallback& callback, const std::string& path);
    static ButtonCallback makeYesSoundFunction(const ButtonCallback& callback);
    static ButtonCallback makeNoSoundFunction(const ButtonCallback& callback);
    static ButtonCallback makeReturnSoundFunction(const ButtonCallback& callback);
    static ButtonCallback makeFlickSoundFunction(const ButtonCallback& callback);

    // A widget touch callback: nothing at all while the widget is not bright;
    // otherwise the sound plays when the event is of the chosen type, then the
    // given callback runs with the widget and the event type.
    static TouchEventCallback makeSoundFunctionTouchEvent(const TouchEventCallback& callback, TouchSe touchSe,
        TouchEventType eventType);

private:
    SoundManager() = default;
    ~SoundManager() override = default;

    std::string m_nowBgmPath;
};
