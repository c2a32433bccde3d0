/*
 * Builds the player's own status screen and keeps it in step with what the screens opened from it
 * change. init() loads the avatar and its equipment, then either builds the view from the status
 * at hand or starts a download that ends in downloadEnd(). makeScrollLayer() stacks the panels,
 * ties their buttons to the callbacks here, and keeps the info panel and name label for later
 * updates. After the settings menu closes, the avatar is read again, the labels and the caution
 * mark are renewed, and the login time lesson's closing talk may follow.
 */
#include "profile/screens/MyStatusScene.h"

#include "profile/data/MyStatusAll.h"
#include "profile/data/MyStatusManager.h"
#include "profile/requests/MyStatusDownloadConnect.h"
#include "profile/screens/MyStatusAvatarSettingPopup.h"
#include "profile/screens/MyStatusIdCopyPopup.h"
#include "profile/screens/StatusEquipment.h"
#include "profile/screens/StatusFopperyDetailScene.h"
#include "profile/screens/StatusInfoPanels.h"
#include "profile/screens/StatusNotShownPopup.h"
#include "profile/screens/StatusNumPanels.h"
#include "profile/screens/StatusRelation.h"

#include "avatar/data/AvatarAppearance.h"
#include "avatar/data/AvatarData.h"
#include "avatar/data/UserAvatar.h"
#include "data/Define.h"
#include "data/UserData.h"
#include "equip/data/AvatarEquip.h"
#include "equip/data/UserEquipmentManager.h"
#include "guardian/data/MyUserGuardianManager.h"
#include "tutorial/tours/NpcTourWindow.h"
#include "tutorial/data/UserTutorialData.h"
#include "ui/BarPointedArrow.h"
#include "ui/BubbleNodeLayer.h"
#include "ui/Layout.h"
#include "ui/MyScene.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Sprite.h"

namespace {

constexpr int kLessonOverlayZ = 4083;

// Read anew on each call, so the info row and the detail screen each get the appearance as stored
// at that moment.
AvatarAppearanceData fopperyAppearance() { return AvatarAppearance::setData(AvatarData::readAppearanceFoppery()); }

} // namespace

MyScene* MyStatusScene::scene(bool relationTouch, bool menuEnabled)
{
    auto* layer = new MyStatusScene();
    return namedSceneOver(layer, layer->init(relationTouch, menuEnabled), "MyStatusScene");
}

MyStatusScene* MyStatusScene::create(bool relationTouch, bool menuEnabled)
{
    auto* layer = new MyStatusScene();
    return engine::autoreleaseIfInitialised(layer, layer->init(relationTouch, menuEnabled));
}

bool MyStatusScene::init(bool relationTouch, bool menuEnabled)
{
    if (!PopupBaseScene::init(nullptr))
        return false;
    // Both flags are stored before a view is built, because makeScrollLayer() reads them.
    m_relationTouch = relationTouch;
    m_menuEnabled = menuEnabled;
    m_avatar = UserAvatar::createWithNowAvatar();
    m_owned = UserEquipmentManager::createWithNowAvatar();
    m_worn = AvatarEquipManager::createWithNowAvatar();
    if (!m_avatar || !m_owned || !m_worn)
        return false;
    // Added only once all three objects exist, so a failed init() has attached neither.
    addChild(m_owned);
    addChild(m_worn);

    // With the status at hand the view is built before the screen is
    // pushed: a view that cannot be built means no screen.
    if (MyStatusManager::getInstance()->isExistsStatus())
        return makeStatusView();
    return startDownload(MyStatusDownloadConnect::create());
}

void MyStatusScene::downloadEnd()
{
    // Here the screen already exists and init() can no longer refuse it, so a view that cannot be
    // built is answered with a popup instead.
    if (!makeStatusView())
        push(StatusNotShownPopup::scene());
}

engine::Node* MyStatusScene::makeScrollLayer(float width)
{
    MyUserGuardianManager* guardians = MyUserGuardianManager::create();
    MyStatusAll* status = MyStatusManager::getInstance()->getStatus();
    // Missing guardians or a missing status do not stop the view; the relation panel is then
    // created with null in their place.
    StatusRelation* relation = StatusRelation::create(guardians ? guardians->getMainData() : nullptr,
        status ? status->getPartnerAvatarData() : nullptr, m_relationTouch);
    StatusEquipment* equipment = StatusEquipment::create(m_avatar->getAvatarId(), m_owned, m_worn);
    MyStatusNum* numbers = MyStatusNum::create(m_avatar.get());
    m_info = MyStatusInfo::create(m_avatar.get(), m_menuEnabled);
    // All four panels are needed. They are checked before the stack is started, so no half-filled
    // column is returned.
    if (!relation || !equipment || !numbers || !m_info)
        return nullptr;

    Stack stack = startStack(width);
    addRelation(stack, relation);
    addEquipment(stack, equipment);
    stack.add(numbers);
    m_info->setCallbackIdCopy([this] { callbackIdCopy(); });
    m_info->setCallbackMenu([this] { callbackSetting(); });
    addInfoRow(stack, m_info, fopperyAppearance(), [this] { callbackFoppery(); });
    // Needs m_info, since the caution mark hangs on that panel's menu button.
    updateEmphaisMenu();
    m_nameLabel = addTitleRow(stack, m_avatar->getRank(), m_avatar->getAvatarName());
    return stack.layer;
}

void MyStatusScene::callbackIdCopy()
{
    // The notice opens kIdCopyDelay after the call, not at once; if it cannot be built, nothing is
    // shown.
    scheduleOnce(
        [this](float) {
            if (MyScene* notice = MyStatusIdCopyPopup::scene())
                engine::Director::getInstance()->pushScene(notice);
        },
        kIdCopyDelay, kIdCopyKey);
}

void MyStatusScene::callbackSetting()
{
    // Cleared before its address goes to the menu, so a true value found later can only come from
    // this visit.
    m_loginTimeTutorial = false;
    push(MyStatusAvatarSettingPopup::scene(&m_loginTimeTutorial));
    // Scheduled work waits while a screen is pushed over this one, so the
    // refresh runs once the menu and what it opened have closed.
    scheduleOnce([this](float) { refreshAfterSetting(); }, 0, kSettingKey);
}

void MyStatusScene::refreshAfterSetting()
{
    // A new object is loaded because the old one still holds the values from before the menu. If
    // loading fails, the old avatar and its labels stay.
    UserAvatar* avatar = UserAvatar::createWithNowAvatar();
    if (!avatar)
        return;
    m_avatar = avatar;
    if (m_nameLabel)
        m_nameLabel->setString(m_avatar->getAvatarName());
    if (m_info) {
        m_info->setComment(m_avatar->getComment());
        m_info->setUsualLoginTimeName(m_avatar->getUsualLoginTimeName());
    }
    updateEmphaisMenu();
    if (m_loginTimeTutorial)
        callbackLoginTimeTutorial();
}

void MyStatusScene::callbackLoginTimeTutorial()
{
    // The pointer is set only while the talk's overlay is up, so a second call cannot lay another
    // one over it.
    if (m_lessonOverlay)
        return;
    const auto lesson = static_cast<std::uint64_t>(DefineUtil::getDefine().DEF_TUTORIAL_EACH_USUAL_LOGIN_TIME);
    const NpcTourWindow::Overlay overlay = NpcTourWindow::createOverlay();
    m_lessonOverlay = overlay.layer;
    addChild(m_lessonOverlay, kLessonOverlayZ);
    // Captures the lesson by value, as it runs when the talk ends, long after this method has
    // returned.
    const auto report = [this, lesson] {
        NpcTourWindow::endAndReport(
            this, m_lessonOverlay, lesson,
            [this] {
                // The overlay is removed before the pointer is cleared, which allows a later talk.
                // The caution mark comes last, judged again now that the lesson has been reported.
                m_lessonOverlay->removeFromParent();
                m_lessonOverlay = nullptr;
                updateEmphaisMenu();
            },
            [] { backToLobby(); });
    };
    // The talk has no skip: its end is the report either way.
    NpcMessageWindow* window = NpcTourWindow::openPage(m_lessonOverlay, lesson, 2, nullptr, report);
    BarPointedArrow* arrow = overlay.arrow;
    if (!window || !m_info)
        return;
    window->setMsgFunc(1, [this, arrow] {
        engine::Node* image = m_info->getLoginTimeImg();
        engine::Node* text = m_info->getBase() ? m_info->getBase()->getChildByName("text_login_time") : nullptr;
        // The overlay is tested again because this runs later, when the member may have been
        // cleared.
        if (!image || !m_lessonOverlay)
            return;
        const engine::Vec2 from = image->convertToWorldSpace(engine::Vec2::ZERO);
        const float reach = text ? text->convertToWorldSpace(engine::Vec2::ZERO).x - from.x : 0;
        // Runs from the image's left edge to the text's, with a margin of 5 on every side. With
        // the image at (40, 200), 20 high, and the text at x 70, reach is 30 and the row starts at
        // (35, 195), 40 wide and 30 high; the arrow gets its middle, (55, 210). Without the text,
        // reach is 0.
        const engine::Rect row(from.x - 5, from.y - 5, reach + 10, image->getContentSize().height + 10);
        m_lessonOverlay->setClippingBg(row);
        if (arrow) {
            arrow->setVisible(true);
            arrow->setPointMove(engine::Vec2(row.getMidX(), row.getMidY()), 0, 10, false, 0.2f);
        }
    });
}

void MyStatusScene::callbackFoppery()
{
    push(StatusFopperyDetailScene::scene(m_avatar->getAvatarId(), m_owned, m_worn, fopperyAppearance()));
}

void MyStatusScene::updateEmphaisMenu()
{
    engine::Node* menu = m_info ? m_info->getMenu() : nullptr;
    // There is no info panel before the view is built, so an early call does nothing.
    if (!menu)
        return;
    // The old mark goes first, so repeated calls never pile up marks and one that is no longer due
    // disappears.
    menu->removeChildByTag(kCautionTag);
    const Define define = DefineUtil::getDefine();
    // Either reason is enough: the lesson's flag is not set in the file, or the avatar's own flag
    // asks for it.
    const bool due = !UserTutorialData::getEachFlgFromFile(define.DEF_TUTORIAL_EACH_USUAL_LOGIN_TIME)
        || AvatarData::getEmphaisFlg(m_avatar->getEmphaisFlg(), define.DEF_EMPHAIS_NEW_AVATAR);
    if (!due)
        return;
    engine::Sprite* caution = Layout::createSpriteOrEmpty(kCautionImage);
    const engine::Size size = caution->getContentSize();
    const engine::Size button = menu->getContentSize();
    // The right edges meet and a quarter of the mark rises above the button. On a button 100 by
    // 40, a mark 20 by 20 is centred at (90, 35) and reaches up to 45.
    caution->setPosition(button.width - size.width / 2, button.height - size.height / 4);
    menu->addChild(caution, 1, kCautionTag);
}

// Looks for the mark itself and keeps no flag of its own, so the answer cannot differ from what
// the menu button holds.
bool MyStatusScene::hasCaution() const
{
    engine::Node* menu = m_info ? m_info->getMenu() : nullptr;
    return menu && menu->getChildByTag(kCautionTag);
}
