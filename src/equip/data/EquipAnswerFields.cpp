#include "equip/data/EquipAnswerFields.h"

#include "core/AnswerFieldRegistry.h"
#include "core/ServerResponse.h"
#include "data/UserData.h"
#include "equip/data/EquipmentData.h"

void EquipAnswerFields::install()
{
    AnswerFieldRegistry::setHandler("appli_update_equipment", [](const VariantMap& map) {
        EquipmentData::addWriteUserEquipment(ServerResponse::getMap(map, "appli_update_equipment"));
        return false;
    });
}
