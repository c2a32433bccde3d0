/*
 * Gives the equip requests their common course: initPath sets the endpoint, a success runs the
 * subclass's writeAnswer before the waiting layer goes, and a refused name ends in a popup.
 */
#include "equip/requests/EquipConnectBase.h"

#include "data/UserData.h"
#include "ui/MyScene.h"
#include "ui/MyStatusInputErrorPopup.h"

#include "engine/Director.h"
#include "engine/RefPtr.h"

bool EquipConnectBase::initPath(const char* path, bool recordAvatar)
{
    if (!ConnectBase::init())
        return false;
    m_url = path;
    if (recordAvatar)
        m_avatarId = UserData::getInstance()->getAvatarId();
    return true;
}

void EquipConnectBase::onConnectSuccess(VariantMap& answer)
{
    writeAnswer(answer);
    removeWaitLayer();
}

void EquipConnectBase::onNameRefused(std::int16_t code, const char* label, std::uint8_t least, std::uint8_t most)
{
    if (!MyStatusInputErrorPopup::checkInputErrorCode(code)) {
        ConnectBase::onConnectErr(code);
        return;
    }
    // Leaving the parent can drop the last reference to this request, so keep holds it until the
    // method ends.
    const engine::RefPtr<ConnectBase> keep(this);
    removeFromParentAndCleanup(true);
    if (MyScene* popup = MyStatusInputErrorPopup::scene(code, label, least, most))
        engine::Director::getInstance()->pushScene(popup);
}
