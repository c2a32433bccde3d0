#pragma once

// The player's own status: the panels of the current avatar, read from the
// local stores, and the partner of the stored own status (downloaded once,
// until the own status is dropped). Its menu button opens the avatar
// setting menu, its outfit button the outfit detail, its ID button copies
// the player id and then shows a notice.
//
// When the menu and what it opened have closed, the screen reads the avatar
// again and shows its name, comment and usual login time; the number panel,
// the outfit figure and the relation panel stay as they were built. When the
// usual-login-time lesson saved its change meanwhile, the lesson ends here.
//
// Threads: main thread only.

#include "avatar/data/UserAvatar.h"
#include "profile/screens/StatusSceneBase.h"

#include "engine/RefPtr.h"

class AvatarEquipManager;
class BubbleNodeLayer;
class MyStatusInfo;
class UserEquipmentManager;

class MyStatusScene final : public StatusSceneBase {
public:
    static constexpr const char* kIdCopyKey = "idcopy";
    static constexpr float kIdCopyDelay = 0.1f;
    static constexpr const char* kSettingKey = "avatar_setting_popup";
    static constexpr const char* kCautionImage = "Parts/General/IconCaution.png";
    static constexpr int kCautionTag = 10;

    // `relationTouch`: a partner tap opens the partner's status;
    // `menuEnabled`: the menu button works. Pushable; null when the screen
    // cannot be built.
    static MyScene* scene(bool relationTouch, bool menuEnabled);
    static MyStatusScene* create(bool relationTouch, bool menuEnabled);
    bool init(bool relationTouch, bool menuEnabled);

    void callbackIdCopy();
    void callbackSetting();
    void callbackFoppery();
    // The end of the usual-login-time lesson once its change is saved: the
    // guide's last talk over the screen, then the lesson reported done.
    void callbackLoginTimeTutorial();
    // The caution mark on the menu button: due until the usual-login-time
    // lesson is done, or for the new-avatar emphasis.
    void updateEmphaisMenu();
    void downloadEnd() override;

    MyStatusInfo* getInfo() const { return m_info; }
    engine::Label* getNameLabel() const { return m_nameLabel; }
    bool hasCaution() const;
    // The lesson's overlay while its last talk or report runs, else null.
    BubbleNodeLayer* getLessonOverlay() const { return m_lessonOverlay; }

protected:
    engine::Node* makeScrollLayer(float width) override;

private:
    using StatusSceneBase::init;
    MyStatusScene() = default;
    const char* getDumpKind() const override { return "MyStatusScene"; }
    // The avatar read again from its store after the menu.
    void refreshAfterSetting();

    bool m_menuEnabled { false };
    bool m_loginTimeTutorial { false };
    // The shared model of the stored avatar, read again after a change.
    engine::RefPtr<UserAvatar> m_avatar;
    UserEquipmentManager* m_owned { nullptr };
    AvatarEquipManager* m_worn { nullptr };
    MyStatusInfo* m_info { nullptr };
    engine::Label* m_nameLabel { nullptr };
    BubbleNodeLayer* m_lessonOverlay { nullptr };
};
