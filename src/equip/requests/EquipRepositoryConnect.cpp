#include "equip/requests/EquipRepositoryConnect.h"

#include "equip/data/EquipmentData.h"
#include "equip/data/UserEquipmentRepository.h"
#include "profile/screens/MyStatusInputErrorPopup.h"

#include "core/RapidJsonEx.h"
#include "core/ServerResponse.h"
#include "core/Str.h"
#include "data/DefineCode.h"
#include "ui/MyScene.h"

#include "engine/Director.h"
#include "engine/RefPtr.h"

bool EquipRepositoryNameChangeConnect::init() { return initPath(kPath, true); }

VariantMap EquipRepositoryNameChangeConnect::makePostData()
{
    VariantMap params = ConnectBase::makePostData();
    params["slot_id"] = decimal(m_slotId);
    params["name"] = RapidJsonEx::escapeJsonString(m_repositoryName);
    return params;
}

void EquipRepositoryNameChangeConnect::onConnectErr(std::int16_t code)
{
    if (code != DefineCodeUtil::getDefine().DEF_RETURN_CODE_ERROR_NONE_WORD) {
        ConnectBase::onConnectErr(code);
        return;
    }
    // Nothing more comes of the request: it leaves with its waiting layer.
    const engine::RefPtr<ConnectBase> keep(this);
    removeFromParentAndCleanup(true);
    if (MyScene* popup = MyStatusInputErrorPopup::scene(code, kLabel, 0, 0))
        engine::Director::getInstance()->pushScene(popup);
}

void EquipRepositoryNameChangeConnect::writeAnswer(const VariantMap& answer)
{
    UserEquipmentRepository::writeAnswer(answer);
}

bool EquipRepositoryMoveConnect::init() { return initPath(m_path, true); }

VariantMap EquipRepositoryMoveConnect::makePostData()
{
    VariantMap params = ConnectBase::makePostData();
    params["slot_id"] = decimal(m_slotId);
    params["push_list"] = Str::joinNumbers(m_pushList, ",");
    return params;
}

void EquipRepositoryDepositConnect::writeAnswer(const VariantMap& answer)
{
    EquipmentData::removeWriteUserEquipment(ServerResponse::getMap(answer, "delete_equip_uid"));
    writeAnswerMap(answer, "add_deposit_data",
        [this](const VariantMap& map) { EquipmentData::addWriteUserEquipmentDeposit(m_slotId, map); });
    writeAvatarEquip(m_avatarId, answer);
    writeAppearances(answer);
    writeStamp(answer);
    writeEquipSave(answer);
    writeFopperySave(answer);
}

void EquipRepositoryRecieveConnect::writeAnswer(const VariantMap& answer)
{
    EquipmentData::addWriteUserEquipment(ServerResponse::getMap(answer, "user_equipment"));
    writeAnswerMap(answer, "delete_deposit_data",
        [this](const VariantMap& map) { EquipmentData::removeWriteUserEquipmentDeposit(m_slotId, map); });
}
