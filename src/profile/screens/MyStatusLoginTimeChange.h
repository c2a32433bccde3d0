#pragma once

// The usual login time change: the choice popup (one blue button per value,
// the current one checked), its confirmation, which sends the value, and the
// notice of the change; and the lesson's variant of each, which leads a new
// player through one change. After a change the three close in turn: the
// notice by the player, then the confirmation and the choice popup by
// themselves once each is in front again.
//
// Threads: main thread only.

#include "ui/PopupBaseScene.h"

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

class BarPointedArrow;
class BarPointedFinger;
class BubbleNodeLayer;
class MyScene;
class NpcMessageWindow;
class PopupBase;
class UserAvatar;

class MyStatusLoginTimeChangePopup : public PopupBaseScene {
public:
    static constexpr const char* kTitle = "主なログイン時間";
    static constexpr const char* kCheckImage = "Parts/Status/IconSetCheck.png";
    static constexpr const char* kEndKey = "end_scene";
    static constexpr int kTouchTag = 100;

    // Pushable; nothing when the popup cannot be built.
    static MyScene* scene(UserAvatar* avatar);

    // The choice of a button: nothing for the current value, else the
    // confirmation, after which this popup closes itself when it was saved.
    void choose(std::uint8_t value);

    // The buttons top down with their values.
    const std::vector<std::pair<engine::Node*, std::uint8_t>>& getButtons() const { return m_buttons; }
    PopupBase* getFrame() const { return m_frame; }

protected:
    MyStatusLoginTimeChangePopup() = default;
    using PopupBaseScene::init;
    bool init(UserAvatar* avatar);
    const char* getDumpKind() const override { return "MyStatusLoginTimeChangePopup"; }
    // Pushes the confirmation and closes this popup once it is in front again
    // with the value saved; then runs saved.
    void confirm(MyScene* check, std::function<void()> saved);

    std::vector<std::pair<engine::Node*, std::uint8_t>> m_buttons;
    PopupBase* m_frame { nullptr };
    std::uint8_t m_current { 0 };
    std::uint8_t m_checkValue { 0 };
    bool m_updated { false };
};

// The lesson: the back key held until the texts are on the device, the popup
// opened only then; a talk over the dimmed screen with the column of choices
// cut out, then the top choice lifted under the finger as the only way on. It
// saves the value that button shows and sets the caller's flag; a skip
// reports the lesson done and closes without a change or the flag.
class MyStatusLoginTimeChangePopupTutorial final : public MyStatusLoginTimeChangePopup {
public:
    static constexpr const char* kLockName = "lockKeyBoard";
    static constexpr const char* kNextKey = "nextTutorial";
    static constexpr const char* kColumnName = "choice_column";
    static constexpr int kOverlayZ = 4083;

    static MyScene* scene(UserAvatar* avatar, bool* done);

    void onEnter() override;
    void onScaling() override;

    // 0 before the talk, 1 and 2 the steps.
    int getStep() const { return m_step; }
    BubbleNodeLayer* getOverlay() const { return m_overlay; }
    BarPointedFinger* getFinger() const { return m_finger; }
    BarPointedArrow* getArrow() const { return m_arrow; }
    NpcMessageWindow* getTalk() const { return m_talk; }

private:
    MyStatusLoginTimeChangePopupTutorial() = default;
    using MyStatusLoginTimeChangePopup::init;
    bool init(UserAvatar* avatar, bool* done);
    const char* getDumpKind() const override { return "MyStatusLoginTimeChangePopupTutorial"; }
    void runStep();
    void talkStep();
    void choiceStep();
    void skip();

    bool* m_done { nullptr };
    BubbleNodeLayer* m_overlay { nullptr };
    BarPointedFinger* m_finger { nullptr };
    BarPointedArrow* m_arrow { nullptr };
    NpcMessageWindow* m_talk { nullptr };
    bool m_downloadStarted { false };
    bool m_opened { false };
    int m_step { 0 };
};

// "確認": sends the value on "はい"; its error's give-up leaves for the lobby.
class MyStatusLoginTimeCheckPopup : public PopupBaseScene {
public:
    static MyScene* scene(const std::uint8_t& value, bool& updated);

    virtual void callbackUpdate(engine::Ref* sender);
    virtual void callbackCancel(engine::Ref* sender);

    std::uint8_t getValue() const { return m_value; }
    PopupBase* getFrame() const { return m_frame; }

protected:
    MyStatusLoginTimeCheckPopup() = default;
    using PopupBaseScene::init;
    bool init(const std::uint8_t& value, bool& updated);
    const char* getDumpKind() const override { return "MyStatusLoginTimeCheckPopup"; }
    // The notice pushed once the value is saved.
    virtual MyScene* makeNotice();
    static MyScene* sceneOf(MyStatusLoginTimeCheckPopup* layer, const std::uint8_t& value, bool& updated,
        const char* name);

    PopupBase* m_frame { nullptr };
    std::uint8_t m_value { 0 };
    bool* m_updated { nullptr };
    bool m_sending { false };
};

class MyStatusLoginTimeCheckPopupTutorial final : public MyStatusLoginTimeCheckPopup {
public:
    static MyScene* scene(const std::uint8_t& value, bool& updated);

private:
    MyStatusLoginTimeCheckPopupTutorial() = default;
    const char* getDumpKind() const override { return "MyStatusLoginTimeCheckPopupTutorial"; }
    MyScene* makeNotice() override;
};

// "主なログイン時間を変更しました" under the value's name.
class MyStatusLoginTimeUpdateFinishedPopup : public PopupBaseScene {
public:
    static MyScene* scene(const std::uint8_t& value);

    virtual void callbackSelect(engine::Ref* sender);
    PopupBase* getFrame() const { return m_frame; }

protected:
    MyStatusLoginTimeUpdateFinishedPopup() = default;
    using PopupBaseScene::init;
    bool init(const std::uint8_t& value);
    const char* getDumpKind() const override { return "MyStatusLoginTimeUpdateFinishedPopup"; }

    PopupBase* m_frame { nullptr };
};

class MyStatusLoginTimeUpdateFinishedPopupTutorial final : public MyStatusLoginTimeUpdateFinishedPopup {
public:
    static MyScene* scene(const std::uint8_t& value);

private:
    MyStatusLoginTimeUpdateFinishedPopupTutorial() = default;
    const char* getDumpKind() const override { return "MyStatusLoginTimeUpdateFinishedPopupTutorial"; }
};
