/*
 * Resolves touch sounds to paths and plays them through the sound manager, or through one
 * process-wide hook while that is set.
 */
#include "ui/TouchSe.h"

namespace {

std::function<void(const std::string&)>& playHook()
{
    static std::function<void(const std::string&)> hook;
    return hook;
}

} // namespace

std::string TouchSePlayer::getTouchSePath(TouchSe se) { return SoundManager::getTouchSePath(se); }

void TouchSePlayer::playSe(const std::string& path)
{
    if (path.empty())
        return;
    if (!playHook()) {
        SoundManager::getInstance()->playSe(path);
        return;
    }
    // Calls a copy, so a hook that replaces or clears itself keeps running on a live callable.
    auto hook = playHook();
    hook(path);
}

void TouchSePlayer::setOnPlaySe(std::function<void(const std::string& path)> hook) { playHook() = std::move(hook); }
