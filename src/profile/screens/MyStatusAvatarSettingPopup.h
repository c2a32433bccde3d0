#pragma once

// The avatar setting menu of the own status screen, standing in until its
// entries are built: the frame "メニュー" with a close button. It keeps the
// address of the screen's usual-login-time lesson flag for the lesson's
// popup; closing pops it.
//
// Threads: main thread only.

#include "ui/PopupBaseScene.h"

class MyStatusAvatarSettingPopup final : public PopupBaseScene {
public:
    static constexpr const char* kTitle = "メニュー";

    // Pushable; nothing when the popup cannot be built.
    static MyScene* scene(bool* loginTimeTutorial);
    bool init(bool* loginTimeTutorial);
    void callbackClose(engine::Ref* sender);

    bool* getLoginTimeTutorial() const { return m_loginTimeTutorial; }

private:
    using PopupBaseScene::init;
    MyStatusAvatarSettingPopup() = default;
    const char* getDumpKind() const override { return "MyStatusAvatarSettingPopup"; }
    bool* m_loginTimeTutorial { nullptr };
};
