#pragma once

// The question the lobby's back key asks before returning to the title. It
// is added over the running screen (not pushed) and takes the back key with
// a handler of priority 100 while it stands; "はい" fades to the title,
// "やめる" and the back key take it away.
//
// Threads: main thread only.

#include "ui/PopupBaseScene.h"

class KeyBoardBase;

class LobbyBackTitleScene final : public PopupBaseScene {
public:
    static constexpr const char* kMaskName = "define_scene_mask";
    static constexpr const char* kNoSe = "Se/General/ButtonNo.ogg";
    static constexpr int kLocalZ = 2147483647;
    static constexpr std::int8_t kKeyPriority = 100;

    // Adds a new question to the layer, or without one to the running
    // scene's screen layer; null when neither exists.
    static LobbyBackTitleScene* addNowScene(engine::Node* layer);
    static LobbyBackTitleScene* create();

    void callbackYes();
    void callbackNo();
    KeyBoardBase* getKeyHandler() const { return m_keyHandler; }

private:
    LobbyBackTitleScene() = default;
    using PopupBaseScene::init;
    bool init() override;
    const char* getDumpKind() const override { return "LobbyBackTitleScene"; }

    KeyBoardBase* m_keyHandler { nullptr };
};
