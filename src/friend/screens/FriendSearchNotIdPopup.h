#pragma once

// The notice that no player has the searched id ("確認", "閉じる"); closing
// it drops every pushed scene, back to the search screen with its text.
//
// Threads: main thread only.

#include "ui/PopupBaseScene.h"

class FriendSearchNotIdPopup : public PopupBaseScene {
public:
    static constexpr const char* kText = "検索したIDは\n見つかりませんでした";

    // Pushable; nothing when the popup cannot be built.
    static MyScene* scene();
    static FriendSearchNotIdPopup* create();
    bool init() override;

    virtual void callbackClose(engine::Ref* sender);

protected:
    using PopupBaseScene::init;
    FriendSearchNotIdPopup() = default;
    const char* getDumpKind() const override { return "FriendSearchNotIdPopup"; }
};
