#pragma once

// The event is over: "確認" with "イベントは終了しました" and "閉じる",
// whose only way out is the lobby (every pushed scene dropped), so that no
// special event screen stays reachable behind it.
//
// Threads: main thread only.

#include "ui/PopupBaseScene.h"

class SpecialEventPeriodPopup final : public PopupBaseScene {
public:
    static constexpr float kTextSize = 12;

    // Pushable (the running screen behind).
    static MyScene* scene();

    void callbackClose(engine::Ref* button);

private:
    SpecialEventPeriodPopup() = default;
    using PopupBaseScene::init;
    bool init() override;
    const char* getDumpKind() const override { return "SpecialEventPeriodPopup"; }
};
