// Every field an equipment request's answer writes has the writer its
// owning feature installed at start-up: a field without one would be
// dropped without a word.

#include "equip/data/UserEquipment.h"
#include "equip/requests/EquipPowerupConnect.h"
#include "equip/requests/EquipRepositoryConnect.h"
#include "equip/requests/EquipSaleConnect.h"
#include "equip/requests/EquipSaveConnect.h"
#include "equip/requests/EquipStampChangeConnent.h"
#include "equip/requests/EquipmentChangeConnent.h"

#include "core/AnswerFieldRegistry.h"

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <utility>

namespace {

using Fields = std::span<const AnswerFieldRegistry::Field>;

TEST(EquipAnswerFieldsTest, EveryRequestsFieldsHaveTheirWriters)
{
    const std::pair<const char*, Fields> lists[] = {
        { "appearances", EquipConnectBase::kAppearanceFields },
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
    };
    for (const auto& [request, fields] : lists)
        for (const AnswerFieldRegistry::Field& field : fields)
            EXPECT_TRUE(AnswerFieldRegistry::hasWriter(field.writerName())) << std::string(field.name) << " of the " << request;
}

} // namespace
