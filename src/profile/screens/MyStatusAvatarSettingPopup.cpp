/*
 * Builds a menu of profile actions from two parallel tables, one with labels, icons and names, the
 * other with member callbacks. createPopup does the first build and each rebuild: it reads fresh
 * models, swaps out the old nodes and sets the caution marks from the new flags. Most callbacks go
 * through open, which pushes a screen and registers createPopup to run again afterwards. The login
 * time action differs, since it may start a lesson and then close the menu.
 */
#include "profile/screens/MyStatusAvatarSettingPopup.h"

#include "profile/screens/MyStatusAvatarChangeScene.h"
#include "profile/screens/MyStatusBirthDaySettingPopup.h"
#include "profile/screens/MyStatusFavoriteStampSelectScene.h"
#include "profile/screens/MyStatusLoginTimeChange.h"
#include "profile/screens/MyStatusTextChange.h"
#include "profile/screens/MyStatusVoiceChange.h"

#include "avatar/data/AvatarData.h"
#include "avatar/data/UserAvatar.h"
#include "data/Define.h"
#include "tutorial/data/UserTutorialData.h"
#include "ui/Layout.h"
#include "ui/MyScene.h"
#include "ui/NamedColor.h"
#include "ui/PopupBase.h"
#include "ui/SceneTable.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Scale9Sprite.h"

namespace {

constexpr const char* kMenuName = "menu";
constexpr const char* kHiddenName = "hidden_button";
constexpr const char* kLessonKey = "login_time_lesson";
const engine::Size kButtonSize(110, 43);
constexpr float kColumnOffset = 65;
constexpr float kRows[] = { 270, 215, 160, 105 };

struct Entry {
    const char* label;
    const char* icon;
    const char* name;
};
// The order is shared with the actions table in createPopup and with the tags, which are the index
// plus one. Moving a row here without moving its callback would put a label on the wrong action,
// and the last row must stay the avatar switch because the loop hides the last index.
constexpr Entry kEntries[MyStatusAvatarSettingPopup::kButtonCount] = {
    { "アバター名\n変更", "Parts/Status/IconEditName.png", "setting_name" },
    { "コメント\n変更", "Parts/Status/IconEditComment.png", "setting_comment" },
    { "主なログイン\n時間変更", "Parts/Status/IconLoginTime.png", "setting_login_time" },
    { "ボイス変更", "Parts/Status/IconEditVoice.png", "setting_voice" },
    { "誕生日\n公開設定", "Parts/Status/IconBirthday.png", "setting_birthday" },
    { "お気に入り\nスタンプ", "Parts/Status/IconFavStamp.png", "setting_stamp" },
    { "所持アイテム", "Parts/General/IconItemBag.png", "setting_items" },
    { "アバター\n切り替え", "Parts/Status/IconSwitchAvatar.png", "setting_avatar_switch" },
};

// Puts the mark in the top right corner: its centre lies half its width in from the right edge and
// a quarter of its height below the top, so a quarter of the mark stands out above the button. The
// button must not be null. The tag is what hasCaution looks for.
void addCaution(engine::Node* button)
{
    engine::Sprite* caution = Layout::createSpriteOrEmpty(MyStatusAvatarSettingPopup::kCautionImage);
    const engine::Size size = caution->getContentSize();
    const engine::Size area = button->getContentSize();
    caution->setPosition(area.width - size.width / 2, area.height - size.height / 4);
    button->addChild(caution, 1, MyStatusAvatarSettingPopup::kCautionTag);
}

} // namespace

MyScene* MyStatusAvatarSettingPopup::scene(bool* loginTimeTutorial)
{
    auto* layer = new MyStatusAvatarSettingPopup();
    return namedSceneOver(layer, layer->init(loginTimeTutorial), "MyStatusAvatarSettingPopup");
}

bool MyStatusAvatarSettingPopup::init(bool* loginTimeTutorial)
{
    if (!PopupBaseScene::init(nullptr))
        return false;
    // Only the address is kept, so the flag has to outlive this popup. It may be null, in which
    // case the menu stays open when the lesson starts.
    m_loginTimeTutorial = loginTimeTutorial;
    return createPopup();
}

bool MyStatusAvatarSettingPopup::createPopup()
{
    // Both models are fetched before anything is removed, so a failed read during a rebuild
    // returns with the previous menu still in place.
    UserAvatar* avatar = UserAvatar::createWithNowAvatar();
    UserTutorialData* tutorial = UserTutorialData::createWithFile();
    if (!avatar || !tutorial)
        return false;
    // On the first build both pointers are null and nothing happens. On a rebuild the old tutorial
    // node and frame have to go, or each return to the menu would stack another copy on top.
    for (engine::Node* old : { static_cast<engine::Node*>(m_tutorial), static_cast<engine::Node*>(m_frame) })
        if (old)
            old->removeFromParent();
    m_avatar = avatar;
    m_tutorial = tutorial;
    addChild(m_tutorial);
    m_frame = PopupBase::create(engine::Size(300, 350), kTitle, "閉じる",
        [this](engine::Ref* sender) { callbackClose(sender); }, "", nullptr, "", nullptr);
    if (!m_frame)
        return false;
    setFrame(m_frame, visibleCentre());
    ++m_buildCount;

    using Action = void (MyStatusAvatarSettingPopup::*)();
    // Indexed by the same i as kEntries, so the entry at index 2 and callbackLoginTime at index 2
    // belong together.
    constexpr Action actions[kButtonCount] = { &MyStatusAvatarSettingPopup::callbackAvatarName,
        &MyStatusAvatarSettingPopup::callbackComment, &MyStatusAvatarSettingPopup::callbackLoginTime,
        &MyStatusAvatarSettingPopup::callbackVoice, &MyStatusAvatarSettingPopup::callbackBirthday,
        &MyStatusAvatarSettingPopup::callbackStamp, &MyStatusAvatarSettingPopup::callbackItem,
        &MyStatusAvatarSettingPopup::callbackAvatarChange };
    const engine::Size frame = m_frame->getContentSize();
    engine::Menu* menu = engine::Menu::create();
    menu->setPosition(engine::Vec2::ZERO);
    menu->setName(kMenuName);
    m_frame->addChild(menu, 1);
    for (int i = 0; i < kButtonCount; ++i) {
        // Even indexes go left, odd ones right, and every two share a row. In a frame 300 wide the
        // columns are centred at 85 and 215; index 5 gives the right column and kRows[2], so (215,
        // 160).
        const engine::Vec2 at(frame.width / 2 + (i % 2 == 0 ? -kColumnOffset : kColumnOffset), kRows[i / 2]);
        engine::Scale9Sprite* button = Layout::makeSquareYellowBtn(kButtonSize);
        // The hidden button is a plain child of the frame and not a menu item, so it has no
        // callback. It is still created and named because getButton(8) must find a node for the
        // caution code below.
        if (i == kButtonCount - 1) {
            // The avatar switch is not offered: the cell stays empty.
            button->setVisible(false);
            button->setPosition(at);
            button->setName(kHiddenName);
            m_frame->addChild(button);
            continue;
        }
        engine::Sprite* icon = Layout::createSpriteOrEmpty(kEntries[i].icon);
        icon->setPosition(21, 21.5f);
        button->addChild(icon);
        engine::Label* label = makeText(kEntries[i].label, 12);
        label->setColor(NamedColor::DEEPYELLOW);
        label->setPosition(70, 21);
        button->addChild(label);
        // The lambda takes a copy of the pointer, since the loop variable is gone by the time a
        // button is tapped.
        const Action action = actions[i];
        engine::MenuItemSprite* item = Layout::createMenuItemSpriteRenderScale(
            button, [this, action](engine::Ref*) { (this->*action)(); }, false, 1.0f, TouchSe::Select);
        // Tags start at 1, so index 2 becomes tag 3, the number used below for the login time
        // button.
        item->setTag(i + 1);
        item->setName(kEntries[i].name);
        item->setPosition(at);
        menu->addChild(item);
    }
    // The login time mark stays until the lesson's flag is set, the same flag that
    // callbackLoginTime uses to choose between lesson and plain popup. Each rebuild starts with
    // unmarked buttons, so a mark disappears by not being added again.
    const Define define = DefineUtil::getDefine();
    if (!m_tutorial->getEachFlg(define.DEF_TUTORIAL_EACH_USUAL_LOGIN_TIME))
        addCaution(getButton(3));
    if (AvatarData::getEmphaisFlg(m_avatar->getEmphaisFlg(), define.DEF_EMPHAIS_NEW_AVATAR))
        addCaution(getButton(8));
    return true;
}

// The hidden eighth button hangs on the frame and is found by name; the others hang on the menu
// and are found by tag. An unknown tag gives null.
engine::Node* MyStatusAvatarSettingPopup::getButton(int tag) const
{
    if (!m_frame)
        return nullptr;
    if (tag == kButtonCount)
        return m_frame->getChildByName(kHiddenName);
    engine::Node* menu = m_frame->getChildByName(kMenuName);
    return menu ? menu->getChildByTag(tag) : nullptr;
}

bool MyStatusAvatarSettingPopup::hasCaution(int tag) const
{
    engine::Node* button = getButton(tag);
    return button && button->getChildByTag(kCautionTag);
}

// A null scene returns before the rebuild is registered, so a screen that could not be built
// leaves the menu as it was.
void MyStatusAvatarSettingPopup::open(engine::Scene* scene)
{
    if (!scene)
        return;
    engine::Director::getInstance()->pushScene(scene);
    setPopImmediate([this] { createPopup(); });
}

void MyStatusAvatarSettingPopup::callbackClose(engine::Ref* sender) { popOnce(sender); }

void MyStatusAvatarSettingPopup::callbackAvatarName()
{
    open(MyStatusTextChangePopup::scene(MyStatusTextFlow::Name, m_avatar->getAvatarName()));
}

void MyStatusAvatarSettingPopup::callbackComment()
{
    open(MyStatusTextChangePopup::scene(MyStatusTextFlow::Comment, m_avatar->getComment()));
}

void MyStatusAvatarSettingPopup::callbackLoginTime()
{
    // The flag is read from the file again and not from m_tutorial, which holds the state at the
    // last build.
    if (UserTutorialData::getEachFlgFromFile(DefineUtil::getDefine().DEF_TUTORIAL_EACH_USUAL_LOGIN_TIME)) {
        open(MyStatusLoginTimeChangePopup::scene(m_avatar.get()));
        return;
    }
    MyScene* lesson = MyStatusLoginTimeChangePopupTutorial::scene(m_avatar.get(), m_loginTimeTutorial);
    if (!lesson)
        return;
    // Pushed directly and not through open, because this path is meant to close the menu, not
    // rebuild it.
    engine::Director::getInstance()->pushScene(lesson);
    // The lesson goes on on the status screen, so the menu closes under it.
    scheduleOnce(
        [this](float) {
            if (m_loginTimeTutorial)
                popOnce(nullptr);
        },
        0, kLessonKey);
}

void MyStatusAvatarSettingPopup::callbackVoice() { open(MyStatusVoiceChangePopup::scene(m_avatar.get())); }

void MyStatusAvatarSettingPopup::callbackBirthday() { open(MyStatusBirthDaySettingPopup::scene()); }

void MyStatusAvatarSettingPopup::callbackStamp() { open(MyStatusFavoriteStampSelectScene::scene()); }

void MyStatusAvatarSettingPopup::callbackItem()
{
    open(SceneTable::create(SceneTable::Screen::HaveItemList));
}

void MyStatusAvatarSettingPopup::callbackAvatarChange() { open(MyStatusAvatarChangeScene::scene()); }
