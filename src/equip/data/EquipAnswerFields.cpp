/*
 * Ties each equipment key of a server answer to the function that stores its data. The registry
 * calls these functions when an answer carries the key, so install has to run before the first
 * such answer is applied. The writers keep no state of their own and pass the data straight on to
 * the storing classes.
 */
#include "equip/data/EquipAnswerFields.h"

#include "core/AnswerFieldRegistry.h"
#include "core/ServerResponse.h"
#include "equip/data/EquipmentData.h"
#include "equip/data/EquipmentExpTable.h"
#include "equip/data/EquipmentIntimacy.h"
#include "equip/data/EquipmentPowerupRate.h"
#include "equip/data/EquipmentSave.h"
#include "equip/data/UserEquipmentDepositManager.h"
#include "equip/data/UserEquipmentRepository.h"

void EquipAnswerFields::install()
{
    // This handler receives the surrounding map and takes its own entry out of it, whereas the
    // writers below are given the field's content directly. The items are merged into the stored
    // ones, as for kUserEquipment.
    AnswerFieldRegistry::setHandler("appli_update_equipment", [](const VariantMap& map) {
        EquipmentData::addWriteUserEquipment(ServerResponse::getMap(map, "appli_update_equipment"));
        return false;
    });
    using Context = AnswerFieldRegistry::Context;
    AnswerFieldRegistry::setWriter(AnswerFieldRegistry::kUserEquipment,
        [](const VariantMap& equipment, const Context&) { EquipmentData::addWriteUserEquipment(equipment); });
    // The whole owned table, which replaces the stored one (the holdings'
    // "user_equipment" adds to it).
    AnswerFieldRegistry::setWriter(kAllEquipment,
        [](const VariantMap& equipment, const Context&) { EquipmentData::writeUserEquipment(equipment); });
    AnswerFieldRegistry::setWriter(
        AnswerFieldRegistry::kAvatarEquipData, [](const VariantMap& worn, const Context& context) {
            // Worn equipment is stored per avatar, so the id must come from the answer's context;
            // the other writers here ignore the context.
            EquipmentData::writeAvatarEquip(context.avatarId, worn);
        });
    AnswerFieldRegistry::setWriter(UserEquipmentRepository::kAnswerKey,
        [](const VariantMap& slots, const Context&) { UserEquipmentRepository::writeSection(slots); });
    AnswerFieldRegistry::setWriter(kDeposit,
        [](const VariantMap& deposit, const Context&) { UserEquipmentDepositManager::setDepositData(deposit); });
    AnswerFieldRegistry::setWriter(
        kExpTable, [](const VariantMap& table, const Context&) { EquipmentExpTable::writeData(table); });
    AnswerFieldRegistry::setWriter(
        kIntimacyTable, [](const VariantMap& table, const Context&) { EquipmentIntimacy::writeData(table); });
    AnswerFieldRegistry::setWriter(
        kSave, [](const VariantMap& sets, const Context&) { EquipmentSave::writeData(sets); });
    // The rate is a single number and not a map, hence the value writer. 1 is the fallback handed
    // to the conversion.
    AnswerFieldRegistry::setValueWriter(kPowerUpRate,
        [](const Variant& rate, const Context&) { EquipmentPowerupRate::writeData(ServerResponse::getFVal(rate, 1)); });
    // A list of uids reads as its positions.
    AnswerFieldRegistry::setWriter(
        kDeleteEquip, [](const VariantMap& uids, const Context&) { EquipmentData::removeWriteUserEquipment(uids); },
        AnswerFieldRegistry::Carried::MapOrList);
}
