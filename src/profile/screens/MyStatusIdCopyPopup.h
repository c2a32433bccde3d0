#pragma once

// The notice that the player id has been copied ("確認", "閉じる"), over a
// still picture of the running screen; closing pops it.
//
// Threads: main thread only.

#include "ui/PopupBaseScene.h"

class MyStatusIdCopyPopup final : public PopupBaseScene {
public:
    static constexpr const char* kText = "プレイヤーIDをコピーしました";

    // Pushable; nothing when the popup cannot be built.
    static MyScene* scene();
    bool init() override;

    void callbackSelect(engine::Ref* sender);

private:
    using PopupBaseScene::init;
    MyStatusIdCopyPopup() = default;
    const char* getDumpKind() const override { return "MyStatusIdCopyPopup"; }
};
