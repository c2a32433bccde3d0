#pragma once

// The box reset's waiting screen: over a still image of the gacha screen it
// sends the reset request, then tells the player the box was reset; its
// button opens a fresh gacha top on the event tab, which downloads the list
// again. A failure offers a retry (the same check string: the server answers
// a resend with the first answer) or the way back to that top.
//
// The way back drops every scene beneath, as the draw's does: the old top,
// the reset question and this screen would otherwise stay under the new top
// for a later pop to show.
//
// Threads: main thread only.

#include "gacha/requests/EventGachaResetConnect.h"

#include "ui/RenderSceneBase.h"

class MyScene;

class EventGachaResetScene final : public RenderSceneBase, public EventGachaResetConnect {
public:
    static constexpr int kLayerTag = 1;
    static constexpr int kWaitTag = 1;
    static constexpr const char* kTitle = "ガチャリセット";
    static constexpr const char* kDone = "ガチャをリセットしました";

    // Nothing without a record.
    static MyScene* scene(GachaData* gacha);

    void reConnect();
    void nextScene();
    // A fresh gacha top on the event tab, alone on the stack.
    static void backToEventTab();

    void onErrorUpdate(const std::int16_t& code) override;
    void onFinishedUpdate() override;

protected:
    const char* getDumpKind() const override { return "EventGachaResetScene"; }

private:
    EventGachaResetScene() = default;
    using RenderSceneBase::init;
    bool init(GachaData* gacha);
};
