#pragma once

// The version-up notice, which replaces the scene when an answer carries the
// version-up code: a frame with two texts and the update button that opens
// the store page. It has no way back; the player restarts after updating.
//
// Threads: main thread only.

#include "engine/Layer.h"

class MyScene;

class ServerNoticeVersionUpScene final : public engine::Layer {
public:
    static constexpr const char* kLayerName = "ServerNoticeVersionUpScene";
    static constexpr const char* kButtonName = "version_up_button";

    // A scene that keeps the music playing, holding the notice.
    static MyScene* scene();
    static ServerNoticeVersionUpScene* create();

    // Opens the store page of the server's constants.
    void verUpCallback();

private:
    ServerNoticeVersionUpScene() = default;
    bool init() override;
    const char* getDumpKind() const override { return "ServerNoticeVersionUpScene"; }
};
