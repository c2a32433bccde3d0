#include "equip/requests/EquipConnectBase.h"

#include "core/AnswerFieldRegistry.h"
#include "equip/data/EquipmentSave.h"

#include "avatar/data/AvatarData.h"
#include "core/AnswerMapStore.h"
#include "data/UserData.h"
#include "outfit/data/AvatarFopperySave.h"
#include "outfit/data/UserEquipStamp.h"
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

void EquipConnectBase::writeAppearances(const VariantMap& answer)
{
    writeAnswerMap(answer, "avatar_appearance", AvatarData::writeAppearance);
    writeAnswerMap(answer, "avatar_appearance_foppery", AvatarData::writeAppearanceFoppery);
}

void EquipConnectBase::writeAvatarEquip(std::uint32_t avatarId, const VariantMap& answer)
{
    AnswerFieldRegistry::write({ AnswerFieldRegistry::kAvatarEquipData }, answer, { avatarId });
}

void EquipConnectBase::writeAvatarData(const VariantMap& answer)
{
    AnswerFieldRegistry::write(
        { AnswerFieldRegistry::kAvatarData }, answer, { UserData::getInstance()->getAvatarId() });
}

void EquipConnectBase::writeStamp(const VariantMap& answer)
{
    writeAnswerMap(answer, "user_equip_stamp", [](const VariantMap& map) { UserEquipStamp::getInstance()->setAllData(map); });
}

void EquipConnectBase::writeEquipSave(const VariantMap& answer)
{
    writeAnswerMap(answer, "avatar_equip_save", EquipmentSave::writeData);
}

void EquipConnectBase::writeFopperySave(const VariantMap& answer)
{
    AvatarFopperySave::writeAnswer(answer);
}

void EquipConnectBase::onNameRefused(std::int16_t code, const char* label, std::uint8_t least, std::uint8_t most)
{
    if (!MyStatusInputErrorPopup::checkInputErrorCode(code)) {
        ConnectBase::onConnectErr(code);
        return;
    }
    const engine::RefPtr<ConnectBase> keep(this);
    removeFromParentAndCleanup(true);
    if (MyScene* popup = MyStatusInputErrorPopup::scene(code, label, least, most))
        engine::Director::getInstance()->pushScene(popup);
}
