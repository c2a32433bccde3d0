#pragma once

// The one scene type: every screen is a layer in a MyScene, and so is every
// popup or waiting screen pushed over one. Each carries five overlay
// children: the tap layer with its full-screen TouchNode (z 0xF001), the
// touch check node of the tap debounce (0xF002), the tap effect (0xF003),
// the scene's own back-key handler of priority 0 (0xF004) and, while keys
// are locked, a key lock of priority 100 (0xF005). The first three carry the
// global z 2^32, so they see every touch before any screen does.
//
// Tap debounce: the full-screen TouchNode's single tap fires at the release
// of any touch; it makes the check node swallow until the next frame, so a
// tap that begins in the frame of an earlier tap's release reaches nothing.
//
// Music: the rule (`SetBgm`) is applied when the scene has finished entering
// and then becomes "inherit", so a popup pushed over a screen keeps the music
// that plays, and popping it changes nothing.
//
// Threads: main thread only.

#include "engine/Event.h"
#include "engine/Scene.h"

#include <cstdint>
#include <functional>
#include <string>

class KeyBoardBase;
class TouchCheckNode;
class TouchTrajectoryView;
namespace engine {
class Layer;
}

class MyScene : public engine::Scene {
public:
    enum class SetBgm : std::uint8_t {
        None = 0, // stop the music
        Inherit = 1, // keep what plays; after a change that asked for it, the default
        Basic = 2,
        Gacha = 3,
        Quest = 4,
        Result = 5,
        Title = 6,
        Guardian = 7,
    };

    static constexpr int kTapLayerZ = 0xF001;
    static constexpr int kTouchCheckZ = 0xF002;
    static constexpr int kTapEffectZ = 0xF003;
    static constexpr int kKeyHandlerZ = 0xF004;
    static constexpr int kKeyLockZ = 0xF005;
    static constexpr float kOverlayGlobalZ = 4294967296.0f;
    static constexpr std::int8_t kKeyLockPriority = 100;

    // Inherit, default basic.
    static MyScene* create();
    static MyScene* createWithDefaultBgmNone();
    static MyScene* createWithDefaultBgmInherit();
    static MyScene* createWithDefaultBgmGacha();
    static MyScene* createWithDefaultBgmQuest();
    static MyScene* createWithDefaultBgmResult();
    static MyScene* createWithDefaultBgmTitle();
    static MyScene* createWithDefaultBgmGuardian();
    // Plays the given music as soon as it has entered, transition or not.
    static MyScene* createPlain(SetBgm bgm);

    // "" for None, Inherit and any value outside the table.
    static std::string getBgmPath(SetBgm bgm);

    virtual SetBgm getDefaultBgm() const { return m_defaultBgm; }
    virtual void setDefaultBgm(SetBgm bgm) { m_defaultBgm = bgm; }
    SetBgm getBgm() const { return m_bgm; }

    // Starts the tap debounce; the argument is not used.
    void desableTouch(float unused);
    void enableTouch();
    bool isTouchDisabled() const;
    void enableTapAnim(bool enable);
    // False locks the keys with a handler of priority 100; true unlocks.
    void setKeyEnabled(bool enabled);
    bool isKeyLocked() const { return m_keyLock != nullptr; }

    void setKeyCallBack(engine::KeyCode keyCode, const std::function<void()>& callback);
    void setCallBackAndroidBackKey(const std::function<void()>& callback);
    void delKeyCallBack(engine::KeyCode keyCode);
    KeyBoardBase* getKeyHandler() const { return m_keyHandler; }
    // The function on the node, then depth first on every descendant; the
    // function may change the tree. An empty function does nothing.
    static void nodeChildrenRunFunc(engine::Node* node, const std::function<void(engine::Node*)>& function);
    TouchTrajectoryView* getTapEffect() const { return m_tapEffect; }

    // The chat log is dropped only when a scene first enters as the root of
    // the stack (a screen change): a popup over a chat screen, and the chat
    // screen entering again when it closes, must keep the open chat's log.
    void onEnter() override;
    void onExit() override;
    void onEnterTransitionDidFinish() override;

    ~MyScene() override;

protected:
    MyScene() = default;
    using Scene::init;
    virtual bool init(SetBgm bgm);
    const char* getDumpKind() const override { return "MyScene"; }

private:
    static MyScene* make(SetBgm bgm, SetBgm defaultBgm);
    void applyBgm();

    SetBgm m_bgm { SetBgm::Inherit };
    KeyBoardBase* m_keyHandler { nullptr };
    KeyBoardBase* m_keyLock { nullptr };
    TouchCheckNode* m_touchCheck { nullptr };
    engine::Layer* m_tapLayer { nullptr };
    TouchTrajectoryView* m_tapEffect { nullptr };
    SetBgm m_defaultBgm { SetBgm::Basic };
    bool m_enteredOnce { false };
};
