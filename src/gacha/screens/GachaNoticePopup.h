#pragma once

// The gacha screens' one-button notices: a title, a centred message and a
// button whose callback the caller gives (none pops the notice). Pushed over
// a still image of the running screen under the scene name given.
//
// Threads: main thread only.

#include "ui/PopupBaseScene.h"

#include <functional>
#include <string>

class GachaNoticePopup final : public PopupBaseScene {
public:
    static constexpr const char* kFont = "FOT-RodinPro-B.otf";

    struct Text {
        std::string title;
        std::string message;
        float size { 15 };
        std::string button { "閉じる" };
    };

    static MyScene* scene(const char* name, const Text& text, std::function<void()> onButton);
    // Builds the scene and pushes it.
    static void push(const char* name, const Text& text, std::function<void()> onButton);

protected:
    const char* getDumpKind() const override { return "GachaNoticePopup"; }

private:
    GachaNoticePopup() = default;
    using PopupBaseScene::init;
    bool init(const Text& text, std::function<void()> onButton);

    std::function<void()> m_onButton;
};
