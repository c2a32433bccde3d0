#pragma once

// The draw run: a waiting screen over a still image of the gacha screen that
// sends the draw request, fetches the pictures of everything drawn and fades
// to the staging, which becomes the root. A period that ended or data that
// changed on the server sends the player to a fresh gacha top on its first
// tab; any other failure offers a retry with the same order (the same check
// string: the server answers a resend with the first result) or the way back
// to the gacha top.
//
// The way back to the gacha top always drops every scene beneath: a new top
// over the old one, the run and the popups would leave stale screens for a
// later pop to show.
//
// Threads: main thread only.

#include "gacha/requests/GachaRunConnect.h"

#include "ui/RenderSceneBase.h"

class MyScene;
class WaitConnect;

class GachaRunScene final : public RenderSceneBase, public GachaRunConnect {
public:
    static constexpr int kLayerTag = 1;
    static constexpr const char* kPeriodOver = "期間が終了しています";
    static constexpr const char* kDataChanged = "データに更新がありました";

    static MyScene* scene(const GachaConnectData& order);

    void reConnect();
    void nextScene();
    // A fresh gacha top on its first tab, alone on the stack.
    static void backToGachaTop();

    void onErrorUpdate(const std::int16_t& code) override;
    void onFinishedUpdate() override;
    void onErrorReload() override;
    void onErrorTime() override;

protected:
    const char* getDumpKind() const override { return "GachaRunScene"; }

private:
    GachaRunScene() = default;
    using RenderSceneBase::init;
    bool init(const GachaConnectData& order);
    void showNotice(const char* name, const char* message, const char* button);

    WaitConnect* m_wait { nullptr };
};
