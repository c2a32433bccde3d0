// Every field the reward requests declare has the writer it is written by
// once the game's features are installed.

#include "core/AnswerFieldRegistry.h"
#include "reward/requests/ItemDetailEquipmentConnect.h"
#include "reward/requests/ItemDetailGuardianConnect.h"
#include "reward/requests/LoginBonusConnect.h"
#include "reward/requests/MissionClearConnect.h"
#include "reward/requests/MissionListConnect.h"
#include "reward/requests/PresentDownloadConnect.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <span>

namespace {

using Fields = std::span<const AnswerFieldRegistry::Field>;

TEST(RewardAnswerListsTest, EveryRequestsFieldsHaveTheirWriters)
{
    // The writer's name tells the list it stands in.
    for (const Fields fields : { Fields(MissionListConnect::kAnswerFields), Fields(MissionClearConnect::kAnswerFields),
             Fields(PresentDownloadConnect::kAnswerFields), Fields(PresentDownloadConnect::kPartnerAnswerFields),
             Fields(LoginBonusConnect::kAnswerFields), Fields(ItemDetailEquipmentConnect::kAnswerFields),
             Fields(ItemDetailGuardianConnect::kAnswerFields) })
        for (const AnswerFieldRegistry::Field& field : fields)
            EXPECT_TRUE(AnswerFieldRegistry::hasWriter(field.writerName())) << field.writerName();
}

} // namespace
