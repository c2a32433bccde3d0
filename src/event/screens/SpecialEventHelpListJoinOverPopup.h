#pragma once

// The player takes part in as many raid battles as the server allows and
// cannot join another: "確認" with "閉じる", which pops it. The limit and
// the word after it stand out in yellow.
//
// Threads: main thread only.

#include "ui/PopupBaseScene.h"

#include <string>
#include <utility>

class SpecialEventHelpListJoinOverPopup final : public PopupBaseScene {
public:
    static constexpr float kTextSize = 12;

    // Pushable (the running screen behind).
    static MyScene* scene();
    // The message for the limit, and where its yellow part starts and ends
    // (code points, the line break counted).
    static std::string getMessage(int limit);
    static std::pair<int, int> getHighlight(int limit);

    void callbackClose(engine::Ref* button);

private:
    SpecialEventHelpListJoinOverPopup() = default;
    using PopupBaseScene::init;
    bool init() override;
    const char* getDumpKind() const override { return "SpecialEventHelpListJoinOverPopup"; }
};
