/*
 * Adds a memory of the requested music path to the base player and builds the closures that give
 * buttons their sounds. The closures hold a path and the caller's callback but no manager: they
 * call getInstance when they play, so they outlive delInstance, and a later touch simply creates a
 * new instance. The Yes, No, Return and Flick makers all end in the path-taking makeSoundFunction,
 * while touch events have a wrapper of their own that sounds before it calls back.
 */
#include "core/SoundManager.h"

namespace {

SoundManager* s_soundManager = nullptr;

} // namespace

SoundManager* SoundManager::getInstance()
{
    if (!s_soundManager) {
        s_soundManager = new SoundManager();
        // The pointer is set before init runs, so a getInstance call from inside it would return
        // this object and not start a second creation.
        s_soundManager->init();
    }
    return s_soundManager;
}

void SoundManager::delInstance()
{
    delete s_soundManager;
    s_soundManager = nullptr;
}

bool SoundManager::init()
{
    m_nowBgmPath.clear();
    return SoundManagerBase::init();
}

void SoundManager::stopBgm()
{
    m_nowBgmPath.clear();
    SoundManagerBase::stopBgm();
}

void SoundManager::playBgm(const std::string& path, bool loop)
{
    // The path stays recorded when music ends by itself or could not be opened, so the playing
    // test is what lets a second request for it start playback.
    if (path == m_nowBgmPath && isPlayingBgm())
        return;
    m_nowBgmPath = path;
    SoundManagerBase::playBgm(path, loop);
}

std::string SoundManager::getNowBgmPath() const
{
    return m_nowBgmPath;
}

std::string SoundManager::getTouchSePath(TouchSe touchSe)
{
    switch (touchSe) {
    case TouchSe::Select:
        return "Se/General/ButtonSelect.ogg";
    case TouchSe::Yes:
        return "Se/General/ButtonYes.ogg";
    case TouchSe::No:
        return "Se/General/ButtonNo.ogg";
    case TouchSe::Return:
        return "Se/General/ButtonReturn.ogg";
    case TouchSe::Flick:
        return "Se/General/Flick.ogg";
    case TouchSe::Sale:
        return "Se/General/Sale.ogg";
    // None leaves the switch and shares the empty path with unknown values; playSe answers that
    // path with id 0 and no sound.
    case TouchSe::None:
        break;
    }
    return "";
}

SoundManager::ButtonCallback SoundManager::makeSoundFunction(const ButtonCallback& callback, TouchSe touchSe)
{
    return makeSoundFunction(callback, getTouchSePath(touchSe));
}

SoundManager::ButtonCallback SoundManager::makeSoundFunction(const ButtonCallback& callback, const std::string& path)
{
    return [callback, path](engine::Ref* sender) {
        // The callback may drop the button and with it this wrapper.
        const std::string sound = path;
        if (callback)
            callback(sender);
        getInstance()->playSe(sound);
    };
}

SoundManager::ButtonCallback SoundManager::makeYesSoundFunction(const ButtonCallback& callback)
{
    return makeSoundFunction(callback, TouchSe::Yes);
}

SoundManager::ButtonCallback SoundManager::makeNoSoundFunction(const ButtonCallback& callback)
{
    return makeSoundFunction(callback, TouchSe::No);
}

SoundManager::ButtonCallback SoundManager::makeReturnSoundFunction(const ButtonCallback& callback)
{
    return makeSoundFunction(callback, TouchSe::Return);
}

SoundManager::ButtonCallback SoundManager::makeFlickSoundFunction(const ButtonCallback& callback)
{
    return makeSoundFunction(callback, TouchSe::Flick);
}

SoundManager::TouchEventCallback SoundManager::makeSoundFunctionTouchEvent(const TouchEventCallback& callback,
    TouchSe touchSe, TouchEventType eventType)
{
    return [callback, path = getTouchSePath(touchSe), eventType](engine::Ref* sender, TouchEventType type) {
        // A sender that is not a widget gives null and passes the check, so its sound and callback
        // still run.
        const auto* widget = dynamic_cast<const engine::ui::Widget*>(sender);
        if (widget && !widget->isBright())
            return;
        // Played before the callback, so the captured path is read while this closure surely still
        // exists. An event of another type skips the sound but still reaches the callback.
        if (type == eventType)
            getInstance()->playSe(path);
        if (callback)
            callback(sender, type);
    };
}
