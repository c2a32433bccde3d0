#pragma once

// The quest's attempts are used up: " クエスト選択 " with "閉じる", which pops it.
//
// Threads: main thread only.

#include "ui/PopupBaseScene.h"

class QuestEntryOverPopup final : public PopupBaseScene {
public:
    static constexpr float kTextSize = 18;

    // Pushable (quest music, the running screen behind).
    static MyScene* scene();

    void callbackClose(engine::Ref* button);

private:
    QuestEntryOverPopup() = default;
    using PopupBaseScene::init;
    bool init() override;
    const char* getDumpKind() const override { return "QuestEntryOverPopup"; }
};
