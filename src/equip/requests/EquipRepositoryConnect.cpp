/*
 * Renames a warehouse slot and moves items between the owned equipment and a slot. A rename only
 * writes the slots the answer brings. Deposit and take-out share their parameters and moveItems,
 * and differ in which store gains the items and which loses them, passed in as two callbacks.
 */
#include "equip/requests/EquipRepositoryConnect.h"

#include "equip/data/EquipmentData.h"

#include "core/RapidJsonEx.h"
#include "core/ServerResponse.h"
#include "core/Str.h"
#include "data/DefineCode.h"
#include "ui/MyScene.h"
#include "ui/MyStatusInputErrorPopup.h"

#include "engine/Director.h"
#include "engine/RefPtr.h"

#include <set>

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
    // Only the empty-name code is handled here; every other code must reach the base class, which
    // owns the common failure path.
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
    AnswerFieldRegistry::write(kAnswerFields, answer, { m_avatarId });
}

// The concrete class's constructor has already set m_path, so one init serves both directions.
bool EquipRepositoryMoveConnect::init() { return initPath(m_path, true); }

VariantMap EquipRepositoryMoveConnect::makePostData()
{
    VariantMap params = ConnectBase::makePostData();
    params["slot_id"] = decimal(m_slotId);
    params["push_list"] = Str::joinNumbers(m_pushList, ",");
    return params;
}

bool EquipRepositoryMoveConnect::moveItems(const VariantMap& answer, std::string_view addKey, std::string_view removeKey,
    const std::function<bool(const VariantMap&)>& add, const std::function<bool(const VariantMap&)>& remove)
{
    // Example: if the added side holds u_id 7 and 8 and the removed side lists 7, 8 and 9, then
    // leaving holds 7 and 8, and 9 stays in the old store.
    const VariantMap* added = ServerResponse::findMap(answer, addKey);
    const VariantMap* removed = ServerResponse::findMap(answer, removeKey);
    // Half a move would lose the items (or show them twice) until the next
    // download: both sides come, or neither store changes.
    if (!added || !removed)
        return false;
    // Only what arrived on the other side leaves, and only once it is
    // written there: a refused write keeps the items where they were.
    std::set<std::int32_t> arrived;
    for (const auto& [key, item] : *added)
        arrived.insert(ServerResponse::getIVal(ServerResponse::getMap(item), "u_id", 0));
    VariantMap leaving;
    for (const auto& [key, uid] : *removed) {
        if (!uid.isNone() && arrived.count(ServerResponse::getIVal(uid, 0)) != 0)
            leaving[key] = uid;
    }
    // The order matters: && skips the removal when add returns false, so the old store still has
    // the items. True means both writes succeeded.
    return add(*added) && remove(leaving);
}

void EquipRepositoryDepositConnect::writeAnswer(const VariantMap& answer)
{
    // The callback reads m_slotId when the answer is written, so the slot must not be changed
    // while the request is under way.
    moveItems(answer, "add_deposit_data", EquipAnswerFields::kDeleteEquip,
        [this](const VariantMap& map) { return EquipmentData::addWriteUserEquipmentDeposit(m_slotId, map); },
        [](const VariantMap& map) { return EquipmentData::removeWriteUserEquipment(map); });
    // kDeleteEquip is left out of this list: moveItems has already applied it, filtered, and a
    // second plain write could remove items it had kept.
    AnswerFieldRegistry::write(kAnswerFields, answer, { m_avatarId });
}

void EquipRepositoryRecieveConnect::writeAnswer(const VariantMap& answer)
{
    // The deposit mirrored: the owned store is written first, then the slot gives up what arrived.
    moveItems(
        answer, AnswerFieldRegistry::kUserEquipment, "delete_deposit_data",
        [](const VariantMap& map) { return EquipmentData::addWriteUserEquipment(map); },
        [this](const VariantMap& map) { return EquipmentData::removeWriteUserEquipmentDeposit(m_slotId, map); });
}
