#pragma once

// The notice that the game returns to the title to reload, after the
// background step cut the sockets a screen needs; its one button does so.
//
// Threads: main thread only.

#include "ui/PopupBaseScene.h"

#include <string>

class CautionDisconnectScene final : public PopupBaseScene {
public:
    static constexpr const char* kDefaultMessage = "再読込のためタイトルに戻ります";

    static CautionDisconnectScene* create(const std::string& message);
    // A new scene holding the notice over a snapshot of the running screen;
    // the caller pushes it.
    static MyScene* scene();
    static MyScene* scene(const std::string& message);

    using PopupBaseScene::init;
    bool init(const std::string& message);

    void callbackSelect(engine::Ref* sender);

private:
    CautionDisconnectScene() = default;
    const char* getDumpKind() const override { return "CautionDisconnectScene"; }
};
