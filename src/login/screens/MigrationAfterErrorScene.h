#pragma once

// The notice that the account now lives on another device (the user-agent
// error code or the code 6): a 300 x 250 popup frame whose "閉じる" posts
// ResourceRepairScene::kMainReplaceEvent and replaces everything with the title through the
// iris. A plain screen of its own (the layer named "MigrationAfterErrorScene")
// that keeps the music playing.
//
// Threads: main thread only.

#include "engine/Layer.h"

namespace engine {
class Scene;
}
class PopupBase;

class MigrationAfterErrorScene final : public engine::Layer {
public:
    static constexpr const char* kLayerName = "MigrationAfterErrorScene";

    // A new scene (autoreleased) holding the layer.
    static engine::Scene* scene();

    PopupBase* getFrame() const { return m_frame; }
    void callbackClose();

private:
    MigrationAfterErrorScene() = default;
    bool init() override;
    const char* getDumpKind() const override { return "MigrationAfterErrorScene"; }

    PopupBase* m_frame { nullptr };
};
