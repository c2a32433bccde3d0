#pragma once

// The shortfall notices of the draw's price check; both only inform and
// close. GachaPtErrPop ("Layouts/Gacha/GachaPtErr.csb") answers a draw paid
// in recycle points or in tickets with the layout's own words and the
// player's recycle-point balance. GachaEventChipErrPop answers a draw paid
// in event chips.
//
// Threads: main thread only.

#include "ui/PopupBaseScene.h"

#include <cstdint>

class MyScene;

namespace engine::ui {
class Widget;
}

class GachaPtErrPop final : public PopupBaseScene {
public:
    static constexpr const char* kLayout = "Layouts/Gacha/GachaPtErr.csb";
    static constexpr int kFrameTag = 85;
    static constexpr int kCaptionTag = 97;
    static constexpr int kHeldTag = 96;
    static constexpr int kHeldTextTag = 99;
    static constexpr int kCloseTag = 92;

    // recyclePoint: the player's balance. Nothing when creation fails.
    static MyScene* scene(std::int64_t recyclePoint);

    void nextScene();
    // The back key: the close button's touch goes off first, so a tap in the
    // same frame cannot close a second time.
    void returnScene(engine::ui::Widget* button);

    engine::ui::Widget* getCloseButton() const { return m_close; }

protected:
    const char* getDumpKind() const override { return "GachaPtErrPop"; }

private:
    GachaPtErrPop() = default;
    using PopupBaseScene::init;
    bool init(std::int64_t recyclePoint);

    engine::ui::Widget* m_close { nullptr };
};

class GachaEventChipErrPop final : public PopupBaseScene {
public:
    static MyScene* scene();

    void callBackPopScene();

protected:
    const char* getDumpKind() const override { return "GachaEventChipErrPop"; }

private:
    GachaEventChipErrPop() = default;
    using PopupBaseScene::init;
    bool init() override;
};
