// Every field an equipment request's answer writes has its owner's writer.

#include "equip/data/UserEquipment.h"
#include "equip/requests/EquipPowerupConnect.h"
#include "equip/requests/EquipRepositoryConnect.h"
#include "equip/requests/EquipSaleConnect.h"
#include "equip/requests/EquipSaveConnect.h"
#include "equip/requests/EquipStampChangeConnent.h"
#include "equip/requests/EquipmentChangeConnent.h"

#include "support/AnswerFieldLists.h"

#include <gtest/gtest.h>

namespace {

// Hands the kAnswerFields list of each equipment request named here to one shared check that a
// writer is installed for the fields. The test sends no request and builds no screen.
TEST(EquipAnswerFieldsTest, EveryRequestsFieldsHaveTheirWriters)
{
    // The rows are kept by hand, so a new request class is covered only once it has its own row.
    // The text beside each list names the request in plain words.
    support::expectWritersInstalled({
        { "recommended fill", EquipSubRecommendConnect::kAnswerFields },
        { "change", EquipmentChangeConnent::kAnswerFields },
        { "power-up", EquipPowerupConnect::kAnswerFields },
        { "warehouse rename", EquipRepositoryNameChangeConnect::kAnswerFields },
        { "deposit", EquipRepositoryDepositConnect::kAnswerFields },
        { "sale", EquipSaleConnect::kAnswerFields },
        { "set slot purchase", EquipSaveAddConnect::kAnswerFields },
        { "set register and rename", EquipSaveSlotConnect::kAnswerFields },
        { "set load", EquipSaveLoadConnect::kAnswerFields },
        { "card cell", EquipStampChangeConnent::kAnswerFields },
    });
}

} // namespace
