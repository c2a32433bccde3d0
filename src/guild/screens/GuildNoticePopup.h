#pragma once

// The guild's one-button notices: a 300 × 180 frame titled "確認" (or
// another title) with one
// "閉じる" button (also the back key), the message centred a little above
// the frame's middle. Each notice says what closing it does.
//
// Threads: main thread only.

#include "ui/PopupBaseScene.h"

#include <string>

class GuildNoticePopup : public PopupBaseScene {
public:
    static constexpr float kWidth = 300;
    static constexpr float kHeight = 180;
    static constexpr float kTextSize = 12;

    // The "閉じる" button.
    virtual void callbackYes(engine::Ref* button) = 0;

protected:
    GuildNoticePopup() = default;
    // The frame, and the message raised by textRise above the frame's middle.
    bool initNotice(const std::string& message, float textRise, const std::string& title = "確認");
    using PopupBaseScene::init;
};
