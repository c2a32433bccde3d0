#pragma once

// The notice that a story cannot be played: "エラー" with "戻る", over a
// still picture of the story. Its button pops it once (a second press of
// the disabled button does nothing); the story player then goes to the
// lobby.
//
// Threads: main thread only.

#include "ui/PopupBaseScene.h"

class AdvError final : public PopupBaseScene {
public:
    static constexpr const char* kText = "エラーが発生しました。\nストーリーを再生できません。";
    static constexpr float kTextSize = 12;

    // Pushable; the snapshot of the layer under the popup.
    static MyScene* scene(engine::Node* layer);

    void selectCallback(engine::Ref* sender);

private:
    AdvError() = default;
    using PopupBaseScene::init;
    bool init() override;
    const char* getDumpKind() const override { return "AdvError"; }
};
