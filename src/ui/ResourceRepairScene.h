#pragma once

// The repair offered where the app keeps crashing at one place, likely over a
// damaged downloaded file: a confirmation popup whose yes wipes every
// downloaded file and the local database, then starts the login sequence
// again, which downloads everything anew. No pops the popup and changes
// nothing.
//
// Threads: main thread only.

#include "core/TypedEvent.h"
#include "ui/PopupBaseScene.h"

class MyScene;
class WaitConnect;

class ResourceRepairScene final : public PopupBaseScene {
public:
    static constexpr const char* kTitle = " リソース修復 ";
    // Sent before the main scene is replaced, as the notice screens do.
    static constexpr TypedEvent<void> kMainReplaceEvent { "mainReplaceScene" };
    static constexpr float kWipeDelay = 0.5f;
    static constexpr float kNextSceneDelay = 1.0f;

    // The popup over a picture of the running screen (z -1), in a scene with
    // the title's music; the caller pushes it.
    static MyScene* scene();

    // Yes: the waiting layer, then the wipe after 0.5 s, then the login
    // 1.0 s later.
    void callBackDropResorce();
    // No; nothing once yes has started the repair.
    void callBackPopScene();
    void callBackNextScene(float seconds);

    WaitConnect* getWaitLayer() const { return m_wait; }

private:
    ResourceRepairScene() = default;
    ENGINE_CREATE_FUNC(ResourceRepairScene)
    using PopupBaseScene::init;
    bool init() override;
    const char* getDumpKind() const override { return "ResourceRepairScene"; }

    WaitConnect* m_wait { nullptr };
};
