#pragma once

// A notice of the waiting room's connection (a socket error, the room
// dissolved) with the caller's text and "戻る". "戻る", or the schedule
// "return_pop" kReturnSeconds after it was made, closes it: the first of the
// two runs the callback and removes the notice, the later does nothing.
//
// Threads: main thread only.

#include "ui/PopupBaseScene.h"

#include <functional>
#include <string>

class RoomConnectFailureScene final : public PopupBaseScene {
public:
    static constexpr float kReturnSeconds = 10;
    static constexpr const char* kReturnKey = "return_pop";
    static constexpr float kTextSize = 12;
    static constexpr float kLineHeight = 38;

    // Adds the notice to the layer at the topmost depth; null when it cannot be made.
    static RoomConnectFailureScene* addNowScene(engine::Node* layer, const std::string& text, std::function<void()> callback);

    void callbackReturn(engine::Ref* button);
    bool isDone() const { return m_done; }

private:
    RoomConnectFailureScene() = default;
    using PopupBaseScene::init;
    bool init(const std::string& text, std::function<void()> callback);
    const char* getDumpKind() const override { return "RoomConnectFailureScene"; }

    std::function<void()> m_callback;
    bool m_done { false };
};
