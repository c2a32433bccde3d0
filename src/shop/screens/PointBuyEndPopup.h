#pragma once

// The purchase is complete: " 購入完了 " with "閉じる", the stones added, the
// count before and after on a dark plate, and, for a campaign purchase, the
// note that the extra went to the present box. Closing pops it and the
// purchase run's waiting screen, back to the list.
//
// Threads: main thread only.

#include "ui/PopupBaseScene.h"

#include <cstdint>

class PointBuyEndPopup final : public PopupBaseScene {
public:
    static constexpr const char* kTitle = " 購入完了 ";
    static constexpr const char* kPresentBoxNote = "※おまけはプレゼントBOXへ送られました";

    // Pushable (a still image of the running screen behind). The counts come
    // from the current avatar's data, which already holds the purchase.
    static MyScene* scene(std::int32_t addPoint, std::uint8_t campaignFlg);

    void callbackClose(engine::Ref* button);

protected:
    const char* getDumpKind() const override { return "PointBuyEndPopup"; }

private:
    PointBuyEndPopup() = default;
    using PopupBaseScene::init;
    bool init(std::int32_t addPoint, std::uint8_t campaignFlg);
};
