#pragma once

// "所持ルモストーン": the breakdown of the stones the player holds (paid and
// free), read from the avatar's records; it sends nothing. The menu's
// owned-stones button pushes it; "閉じる" pops it.
//
// Threads: main thread only.

#include "ui/PopupBaseScene.h"

class MyScene;

class MenuBuyHistoryScene final : public PopupBaseScene {
public:
    static MyScene* scene();

private:
    MenuBuyHistoryScene() = default;
    using PopupBaseScene::init;
    bool init() override;
    const char* getDumpKind() const override { return "MenuBuyHistoryScene"; }
};
