#pragma once

// The shared shortfall popup: " ルモストーン不足 " with the stones the player
// holds, a campaign note while a campaign is held, and the purchase button
// that opens the stone purchase list. Each time it shows again after the
// list it rebuilds its contents when the count changed, and closes itself
// once the player holds the stones needed.
//
// Threads: main thread only.

#include "ui/PopupBaseScene.h"

#include <cstdint>

class PointBuyCheckPopup final : public PopupBaseScene {
public:
    static constexpr const char* kTitle = " ルモストーン不足 ";
    static constexpr const char* kContentsName = "pop_view_contents";
    static constexpr const char* kCheckKey = "buy_need_check";
    static constexpr float kCheckDelay = 0.1f;
    static constexpr float kBaseGrowth = 80;

    // Pushable (a still image of the running screen behind); the popup comes
    // back through out. The caller pushes it.
    static MyScene* scene(std::uint32_t needPoint, PointBuyCheckPopup** out = nullptr);

    void setListCloseFlg(bool flag) { m_listCloseFlg = flag; }
    std::int64_t getShownPoint() const { return m_shownPoint; }

    void callbackBuy(engine::Ref* button);
    void callbackClose(engine::Ref* button);
    // After the list: rebuild on a changed count, close when enough is held.
    void buyNeedCheck();

protected:
    const char* getDumpKind() const override { return "PointBuyCheckPopup"; }

private:
    PointBuyCheckPopup() = default;
    using PopupBaseScene::init;
    bool init(std::uint32_t needPoint);
    void buildContents();

    std::uint32_t m_needPoint { 0 };
    std::int64_t m_shownPoint { 0 };
    bool m_listCloseFlg { false };
    PopupBase* m_frame { nullptr };
};
