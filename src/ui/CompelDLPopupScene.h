#pragma once

// The forced re-download notice: a popup frame "確認" with one button that
// replaces the whole scene stack with the login screen (whose login sequence
// downloads everything again). No other way out: no back key, no close.
//
// Threads: main thread only.

#include "engine/Layer.h"

class MyScene;

class CompelDLPopupScene : public engine::Layer {
public:
    static constexpr const char* kMessage = "新しいリソースが見つかりました\n再ログインしてダウンロードします";
    static constexpr const char* kTitle = "確認";
    static constexpr const char* kButtonText = "ダウンロードする";
    static constexpr const char* kButtonName = "dlButton";

    ENGINE_CREATE_FUNC(CompelDLPopupScene)
    // The scene to push: the popup over a picture of the layer at z -1,
    // unless noSnapshot or the layer has no area.
    static MyScene* scene(engine::Node* layer, bool noSnapshot);

    bool init() override;
    void dlCallback();

protected:
    CompelDLPopupScene() = default;
    const char* getDumpKind() const override { return "CompelDLPopupScene"; }
};
