#pragma once

// The connection-lost popup: "通信が切断されました / 再接続しますか？" with
// yes "はい" and no "いいえ". The callers' callables receive the pressed
// button and do everything, the pop included: the popup itself does nothing to
// the scene stack.
//
// Threads: main thread only.

#include "ui/PopupBase.h"
#include "ui/PopupBaseScene.h"

#include <functional>

class PopupTimeout final : public PopupBaseScene {
public:
    static constexpr float kHeight = 220;

    using ButtonCallback = PopupBase::Callback;

    static PopupTimeout* create(ButtonCallback yes, ButtonCallback no);
    // A new scene holding the popup (z 0, no tag) over a snapshot of the
    // running screen; the caller pushes it.
    static MyScene* scene(ButtonCallback yes, ButtonCallback no);
    // The question of a lost connection: pushes the scene over the running
    // screen; yes pops it, then runs onYes; no runs onNo alone, which is meant
    // to leave through a transition that drops every pushed scene. False, and
    // nothing pushed, when the popup cannot be built.
    static bool pushQuestion(std::function<void()> onYes, std::function<void()> onNo);
    // Adds the popup to the node at the top z order instead of pushing a scene.
    static PopupTimeout* addNowScene(engine::Node* parent, ButtonCallback yes, ButtonCallback no);

    using PopupBaseScene::init;
    bool init(ButtonCallback yes, ButtonCallback no);

private:
    PopupTimeout() = default;
    const char* getDumpKind() const override { return "PopupTimeout"; }
};
