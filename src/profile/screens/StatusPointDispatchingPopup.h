#pragma once

// The distribution of the avatar's status points over its weapon, clothes
// and accessory costs and its patron value: counters, plus and minus, all
// remaining points into one value, the automatic distribution (never into
// patron), then a confirmation, the waiting screen that sends the points and
// the notice, after which the popup closes. Remaining plus the four added
// values always equal the avatar's points. The first time, a lesson runs
// and the popup cannot be closed until it has been reported.
//
// Threads: main thread only.

#include "avatar/data/UserAvatar.h"
#include "profile/screens/StatusWaitScene.h"
#include "ui/PopupBaseScene.h"

#include "engine/RefPtr.h"

#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>

class BarPointedArrow;
class BubbleNodeLayer;
class MyScene;
class NpcMessageWindow;

class StatusPointDispatchingPopup final : public PopupBaseScene {
public:
    static constexpr const char* kLayout = "Layouts/Popup/PointDispatchingPopup.csb";
    static constexpr const char* kLockName = "lockKeyBoard";
    enum Value : std::size_t { Weapon = 0, Clothes, Accessory, Patron };

    // Over a picture of the running screen; the caller pushes it.
    static MyScene* scene();
    // Added to the layer at the top; it removes itself after onClose.
    static StatusPointDispatchingPopup* addNowScene(engine::Node* layer, std::function<void()> onClose);
    static StatusPointDispatchingPopup* create(bool addedToLayer, std::function<void()> onClose);

    void plus(Value value);
    void minus(Value value);
    void allTo(Value value);
    void allDistpatchingAuto();
    void callBackStart();
    void callBackPopScene();
    // Redraws the counters and the buttons' states.
    void statusPointSetting();

    std::uint32_t getRemaining() const { return m_remaining; }
    std::uint32_t getAdded(Value value) const { return m_added[value]; }
    engine::Node* getBase() const { return m_base; }
    engine::Node* getShade() const { return m_shade; }
    BubbleNodeLayer* getOverlay() const { return m_overlay; }
    NpcMessageWindow* getTalk() const { return m_talk; }

private:
    StatusPointDispatchingPopup() = default;
    using PopupBaseScene::init;
    bool init(bool addedToLayer, std::function<void()> onClose);
    const char* getDumpKind() const override { return "StatusPointDispatchingPopup"; }
    bool makeAvatar();
    void connectStart();
    void connectEnd();
    void returnScene();
    engine::Node* button(int tag) const;
    void tutorialSection(int section);
    void tutorialEnd();
    void lift(std::initializer_list<engine::Node*> nodes);

    // The shared model of the stored avatar, read again after a change.
    engine::RefPtr<UserAvatar> m_avatar;
    engine::Node* m_base { nullptr };
    engine::Node* m_shade { nullptr };
    std::uint32_t m_remaining { 0 };
    std::array<std::uint32_t, 4> m_added {};
    std::uint8_t m_startFlag { 0 };
    std::function<void()> m_onClose;
    bool m_addedToLayer { false };
    bool m_closed { false };
    bool m_lessonStarted { false };
    BubbleNodeLayer* m_overlay { nullptr };
    BarPointedArrow* m_arrow { nullptr };
    NpcMessageWindow* m_talk { nullptr };
};

// " 確認 ": はい sets the start flag, いいえ clears it; both pop.
class StatusPointCheckPopup final : public PopupBaseScene {
public:
    static MyScene* scene(std::uint8_t* startFlag);

private:
    StatusPointCheckPopup() = default;
    using PopupBaseScene::init;
    bool init(std::uint8_t* startFlag);
    const char* getDumpKind() const override { return "StatusPointCheckPopup"; }

    std::uint8_t* m_startFlag { nullptr };
};

// Sends the four added values once on stage and pops on success; a given-up
// error leaves for the lobby.
class StatusPointUpdateScene final : public StatusWaitScene {
public:
    static MyScene* scene(std::uint32_t weapon, std::uint32_t clothes, std::uint32_t accessory, std::uint32_t patron);
    void startConnect() override;

private:
    StatusPointUpdateScene() = default;
    const char* getDumpKind() const override { return "StatusPointUpdateScene"; }

    std::array<std::uint32_t, 4> m_values {};
};

// "コストを振り分けました".
class StatusPointEndPopup final : public PopupBaseScene {
public:
    static MyScene* scene();

private:
    StatusPointEndPopup() = default;
    using PopupBaseScene::init;
    bool init() override;
    const char* getDumpKind() const override { return "StatusPointEndPopup"; }
};
