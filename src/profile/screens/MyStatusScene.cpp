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
#include "tutorial/data/UserTutorialData.h"
#include "ui/Layout.h"
#include "ui/MyScene.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Sprite.h"

namespace {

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
    m_relationTouch = relationTouch;
    m_menuEnabled = menuEnabled;
    m_avatar = UserAvatar::createWithNowAvatar();
    m_owned = UserEquipmentManager::createWithNowAvatar();
    m_worn = AvatarEquipManager::createWithNowAvatar();
    if (!m_avatar || !m_owned || !m_worn)
        return false;
    addChild(m_avatar);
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
    if (!makeStatusView())
        push(StatusNotShownPopup::scene());
}

engine::Node* MyStatusScene::makeScrollLayer(float width)
{
    MyUserGuardianManager* guardians = MyUserGuardianManager::create();
    MyStatusAll* status = MyStatusManager::getInstance()->getStatus();
    StatusRelation* relation = StatusRelation::create(guardians ? guardians->getMainData() : nullptr,
        status ? status->getPartnerAvatarData() : nullptr, m_relationTouch);
    StatusEquipment* equipment = StatusEquipment::create(m_avatar->getAvatarId(), m_owned, m_worn);
    MyStatusNum* numbers = MyStatusNum::create(m_avatar);
    m_info = MyStatusInfo::create(m_avatar, m_menuEnabled);
    if (!relation || !equipment || !numbers || !m_info)
        return nullptr;

    Stack stack = startStack(width);
    addRelation(stack, relation);
    addEquipment(stack, equipment);
    stack.add(numbers);
    m_info->setCallbackIdCopy([this] { callbackIdCopy(); });
    m_info->setCallbackMenu([this] { callbackSetting(); });
    addInfoRow(stack, m_info, fopperyAppearance(), [this] { callbackFoppery(); });
    updateEmphaisMenu();
    m_nameLabel = addTitleRow(stack, m_avatar->getRank(), m_avatar->getAvatarName());
    return stack.layer;
}

void MyStatusScene::callbackIdCopy()
{
    scheduleOnce(
        [this](float) {
            if (MyScene* notice = MyStatusIdCopyPopup::scene())
                engine::Director::getInstance()->pushScene(notice);
        },
        kIdCopyDelay, kIdCopyKey);
}

void MyStatusScene::callbackSetting()
{
    m_loginTimeTutorial = false;
    push(MyStatusAvatarSettingPopup::scene(&m_loginTimeTutorial));
    // Scheduled work waits while a screen is pushed over this one, so the
    // refresh runs once the menu and what it opened have closed.
    scheduleOnce([this](float) { refreshAfterSetting(); }, 0, kSettingKey);
}

void MyStatusScene::refreshAfterSetting()
{
    UserAvatar* avatar = UserAvatar::createWithNowAvatar();
    if (!avatar)
        return;
    m_avatar->removeFromParent();
    m_avatar = avatar;
    addChild(m_avatar);
    if (m_nameLabel)
        m_nameLabel->setString(m_avatar->getAvatarName());
    if (m_info) {
        m_info->setComment(m_avatar->getComment());
        m_info->setUsualLoginTimeName(m_avatar->getUsualLoginTimeName());
    }
    updateEmphaisMenu();
}

void MyStatusScene::callbackFoppery()
{
    push(StatusFopperyDetailScene::scene(m_avatar->getAvatarId(), m_owned, m_worn, fopperyAppearance()));
}

void MyStatusScene::updateEmphaisMenu()
{
    engine::Node* menu = m_info ? m_info->getMenu() : nullptr;
    if (!menu)
        return;
    menu->removeChildByTag(kCautionTag);
    const Define define = DefineUtil::getDefine();
    const bool due = !UserTutorialData::getEachFlgFromFile(define.DEF_TUTORIAL_EACH_USUAL_LOGIN_TIME)
        || AvatarData::getEmphaisFlg(m_avatar->getEmphaisFlg(), define.DEF_EMPHAIS_NEW_AVATAR);
    if (!due)
        return;
    engine::Sprite* caution = Layout::createSpriteOrEmpty(kCautionImage);
    const engine::Size size = caution->getContentSize();
    const engine::Size button = menu->getContentSize();
    caution->setPosition(button.width - size.width / 2, button.height - size.height / 4);
    menu->addChild(caution, 1, kCautionTag);
}

bool MyStatusScene::hasCaution() const
{
    engine::Node* menu = m_info ? m_info->getMenu() : nullptr;
    return menu && menu->getChildByTag(kCautionTag);
}
