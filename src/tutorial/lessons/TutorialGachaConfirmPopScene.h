#pragma once

// The guided draw's confirmation, which can only be accepted: the lesson's
// gacha (the first of the first kind) by its multi draw's price, the gacha's
// own message when it has one ("Layouts/Gacha/GachaConfirmPopEx.csb", else
// "Layouts/Gacha/GachaConfirmPop.csb"), nothing held or paid, and one button
// lifted above the dimming with a finger once the popup has scaled in. Its
// tap draws once (the lesson's draw request added to the popup), fetches the
// hits' pictures and fades to the lesson's staging. A retry of the draw that
// the player declines lifts the button again for another tap.
//
// Threads: main thread only.

#include "gacha/data/GachaRunResult.h"

#include "ui/PopupBaseScene.h"

class BarPointedArrow;
class BarPointedFinger;
class BubbleNodeLayer;
struct GachaDataEach;

class TutorialGachaConfirmPopScene final : public PopupBaseScene {
public:
    static constexpr const char* kLayout = "Layouts/Gacha/GachaConfirmPop.csb";
    static constexpr const char* kLayoutEx = "Layouts/Gacha/GachaConfirmPopEx.csb";
    // Layout tags.
    static constexpr int kBase = 194;
    static constexpr int kTextBox = 309;
    static constexpr int kMessageBox = 355;
    static constexpr int kButton = 203;
    static constexpr int kHeld = 297;
    static constexpr int kHeldBefore = 299;
    static constexpr int kHeldAfter = 301;
    static constexpr int kCost = 209;
    static constexpr int kCostPrice = 212;
    static constexpr int kCostAfter = 214;
    static constexpr int kOverlayZ = 65535;

    // Nothing without a gacha of the first kind.
    static MyScene* scene();
    // The lesson's order: the first cached gacha of the first kind by its
    // multi draw's check string, the multi flag off; a gacha id of 0 when
    // there is none. Its multi draw goes to entry when given.
    static GachaConnectData lessonOrder(GachaDataEach* entry = nullptr);

    void onEndScaling() override;
    void nextScene();

    const GachaConnectData& getOrder() const { return m_order; }
    engine::Node* getLayout() const { return m_layout; }
    engine::Node* getButton() const;
    BubbleNodeLayer* getOverlay() const { return m_overlay; }
    BarPointedFinger* getFinger() const { return m_finger; }

protected:
    const char* getDumpKind() const override { return "TutorialGachaConfirmPopScene"; }

private:
    TutorialGachaConfirmPopScene() = default;
    using PopupBaseScene::init;
    bool init() override;
    void fill(const GachaDataEach& entry);
    void liftButton();
    void draw();

    engine::Node* m_layout { nullptr };
    GachaConnectData m_order;
    BubbleNodeLayer* m_overlay { nullptr };
    BarPointedFinger* m_finger { nullptr };
    BarPointedArrow* m_arrow { nullptr };
    bool m_drawing { false };
};
