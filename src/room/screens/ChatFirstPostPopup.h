#pragma once

// The caution before the player's first free-text message. Its close button
// reports to the server ("user/showed_chat_warning.php") that it was read:
// on success the player's chat-warning flag is set, the callback runs and
// the popup closes; on failure the button works again and the popup stays.
//
// Threads: main thread only.

#include "ui/PopupBaseScene.h"

#include <functional>

class ChatFirstPostPopup final : public PopupBaseScene {
public:
    static constexpr const char* kPath = "user/showed_chat_warning.php";

    static ChatFirstPostPopup* create(std::function<void()> callback);
    // Over a still picture of the running screen; the layer is not used.
    static MyScene* scene(engine::Node* layer, std::function<void()> callback);

    using PopupBaseScene::init;
    bool init(std::function<void()> callback);

    void callbackSelect(engine::Ref* button);

private:
    ChatFirstPostPopup() = default;
    const char* getDumpKind() const override { return "ChatFirstPostPopup"; }

    std::function<void()> m_callback;
};
