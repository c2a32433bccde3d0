#pragma once

// The shortfall notices of the draw's price check; both only inform and
// close. GachaPtErrPop ("Layouts/Gacha/GachaPtErr.csb") answers a draw paid
// in recycle points or in tickets and shows what the player holds of the
// currency that fell short: the balance of recycle points, or the tickets of
// the block's ticket item (the recycle balance would answer the wrong
// question). GachaEventChipErrPop answers a draw paid in event chips.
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
    static constexpr int kMessageTag = 94;
    static constexpr int kCaptionTag = 97;
    static constexpr int kHeldTag = 96;
    static constexpr int kHeldTextTag = 99;
    static constexpr int kCloseTag = 92;

    // ticket: the draw is paid in tickets, of which the player holds held;
    // otherwise held is the recycle-point balance. Nothing when creation fails.
    static MyScene* scene(bool ticket, std::int64_t held);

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
    bool init(bool ticket, std::int64_t held);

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
