#pragma once

// The own status screen's menu of profile actions: eight yellow buttons in
// two columns (the avatar switch, the eighth, built hidden). Each action
// pushes its screen and rebuilds the menu once the menu is in front again,
// so a fresh avatar model and its notice marks are shown. It keeps the
// address of the status screen's usual-login-time lesson flag for the
// lesson's popup.
//
// Threads: main thread only.

#include "avatar/data/UserAvatar.h"
#include "ui/PopupBaseScene.h"

#include "engine/RefPtr.h"

#include <cstdint>

namespace engine {
class Scene;
}
class PopupBase;
class UserTutorialData;

class MyStatusAvatarSettingPopup final : public PopupBaseScene {
public:
    static constexpr const char* kTitle = " メニュー ";
    static constexpr const char* kCautionImage = "Parts/General/IconCaution.png";
    static constexpr int kCautionTag = 10;
    static constexpr int kButtonCount = 8;

    // Pushable; nothing when the popup cannot be built.
    static MyScene* scene(bool* loginTimeTutorial);
    bool init(bool* loginTimeTutorial);
    // Builds the content, or rebuilds it over a fresh avatar model.
    bool createPopup();

    void callbackClose(engine::Ref* sender);
    void callbackAvatarName();
    void callbackComment();
    void callbackLoginTime();
    void callbackVoice();
    void callbackBirthday();
    void callbackStamp();
    void callbackItem();
    void callbackAvatarChange();

    PopupBase* getFrame() const { return m_frame; }
    // The button of the tag (1 to 8) on the frame; nothing before building.
    engine::Node* getButton(int tag) const;
    bool hasCaution(int tag) const;
    int getBuildCount() const { return m_buildCount; }

private:
    using PopupBaseScene::init;
    MyStatusAvatarSettingPopup() = default;
    const char* getDumpKind() const override { return "MyStatusAvatarSettingPopup"; }
    // Pushes the action's screen and rebuilds once the menu is in front again.
    void open(engine::Scene* scene);

    bool* m_loginTimeTutorial { nullptr };
    // The shared model of the stored avatar, read again after a change.
    engine::RefPtr<UserAvatar> m_avatar;
    UserTutorialData* m_tutorial { nullptr };
    PopupBase* m_frame { nullptr };
    int m_buildCount { 0 };
};
