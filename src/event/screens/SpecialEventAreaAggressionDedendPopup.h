#pragma once

// Every area of the area-conquest event is conquered: " 確認 " with the two
// congratulation lines and "閉じる", which pops it. While a point reward is
// still to earn, two yellow lines ask for more event points.
//
// Threads: main thread only.

#include "ui/PopupBaseScene.h"

class SpecialEventAreaAggressionDedendPopup final : public PopupBaseScene {
public:
    static constexpr float kTitleSize = 22;
    static constexpr float kNoteSize = 18;

    // Pushable (the running screen behind).
    static MyScene* scene();

    void callBackPopScene(engine::Ref* button);

private:
    SpecialEventAreaAggressionDedendPopup() = default;
    using PopupBaseScene::init;
    bool init() override;
    const char* getDumpKind() const override { return "SpecialEventAreaAggressionDedendPopup"; }
};
