#include "ui/TouchSe.h"

namespace {

std::function<void(const std::string&)>& playHook()
{
    static std::function<void(const std::string&)> hook;
    return hook;
}

} // namespace

std::string TouchSePlayer::getTouchSePath(TouchSe se)
{
    switch (se) {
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
    case TouchSe::None:
        break;
    }
    return "";
}

void TouchSePlayer::playSe(const std::string& path)
{
    if (path.empty() || !playHook())
        return;
    auto hook = playHook();
    hook(path);
}

void TouchSePlayer::setOnPlaySe(std::function<void(const std::string& path)> hook) { playHook() = std::move(hook); }
