#pragma once

// The price check of a tapped price button and the confirmation after it.
// A shortfall opens the popup of its currency (stones: the shop's purchase
// prompt; recycle points and tickets; event chips); a block without a
// currency starts nothing. Otherwise a yes/no popup states the price, the
// question and a caution, shows the holding before and after the draw, and
// "はい" puts the run screen in its place with the draw order.
//
// Threads: main thread only.

#include "gacha/data/GachaRunResult.h"

#include "ui/PopupBaseScene.h"

#include "engine/RefPtr.h"

class GachaData;
class PopupBase;

class GachaConfirmPopScene final : public PopupBaseScene {
public:
    // True when the confirmation was pushed.
    static bool pointCheckPop(GachaData* gacha, bool multi, float scrollOffset);
    static MyScene* scene(const GachaConnectData& order);

    void nextScene();
    void returnScene();

    const GachaConnectData& getOrder() const { return m_order; }

protected:
    const char* getDumpKind() const override { return "GachaConfirmPopScene"; }

private:
    GachaConfirmPopScene() = default;
    using PopupBaseScene::init;
    bool init(const GachaConnectData& order);
    engine::Node* makeContent();

    PopupBase* m_frame { nullptr };
    GachaConnectData m_order;
    engine::RefPtr<GachaData> m_gacha;
};
