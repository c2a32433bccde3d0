#include "profile/screens/MyStatusAvatarSettingPopup.h"

#include "ui/MyScene.h"
#include "ui/PopupBase.h"

MyScene* MyStatusAvatarSettingPopup::scene(bool* loginTimeTutorial)
{
    auto* layer = new MyStatusAvatarSettingPopup();
    return namedSceneOver(layer, layer->init(loginTimeTutorial), "MyStatusAvatarSettingPopup");
}

bool MyStatusAvatarSettingPopup::init(bool* loginTimeTutorial)
{
    if (!PopupBaseScene::init(nullptr))
        return false;
    m_loginTimeTutorial = loginTimeTutorial;
    PopupBase* frame = PopupBase::createTitlePopupOpenVeryMini(
        kTitle, "閉じる", [this](engine::Ref* sender) { callbackClose(sender); });
    if (!frame)
        return false;
    setFrame(frame, visibleCentre());
    return true;
}

void MyStatusAvatarSettingPopup::callbackClose(engine::Ref* sender) { popOnce(sender); }
