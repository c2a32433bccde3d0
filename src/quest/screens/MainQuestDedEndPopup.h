#pragma once

// The notice that the playable main quests end here and that the next part
// will be announced: " 確認 " with "閉じる", which pops it.
//
// Threads: main thread only.

#include "ui/PopupBaseScene.h"

class MainQuestDedEndPopup final : public PopupBaseScene {
public:
    static constexpr float kTextSize = 14;
    static constexpr const char* kLines[4] { "現在遊べるメインクエストは", "ここまでとなります",
        "続きの配信日は決定次第", "お知らせで告知いたします" };

    // Pushable (quest music, the running screen behind).
    static MyScene* scene();

    void callBackPopScene(engine::Ref* button);

private:
    MainQuestDedEndPopup() = default;
    using PopupBaseScene::init;
    bool init() override;
    const char* getDumpKind() const override { return "MainQuestDedEndPopup"; }
};
