#pragma once

// The features' one-button notices: a frame 300 wide (180 high unless a
// notice needs more) titled "確認" (unless a notice says otherwise) with one
// "閉じる" button (also the back key), the message centred a little above the frame's middle. Each notice
// says what closing it does.
//
// Threads: main thread only.

#include "ui/PopupBaseScene.h"

#include <cstddef>
#include <functional>
#include <string>

class ConnectBase;
class MyScene;

class NoticePopup : public PopupBaseScene {
public:
    // A request's failure a feature answers with its own notice: the request
    // leaves its parent (with its end-remove flag, its waiting layer with it),
    // then the notice is made over what stays and pushed.
    static void takeRequest(ConnectBase& request, const std::function<MyScene*()>& notice);

    static constexpr float kWidth = 300;
    static constexpr float kHeight = 180;
    static constexpr float kTextSize = 12;

    // The "閉じる" button.
    virtual void callbackYes(engine::Ref* button) = 0;

protected:
    NoticePopup() = default;
    // The frame, and the message raised by textRise above the frame's middle.
    bool initNotice(const std::string& message, float textRise, float height = kHeight,
        const std::string& title = "確認");
    using PopupBaseScene::init;
    // Pops count scenes, the root never.
    static void popScenes(std::size_t count);
};
