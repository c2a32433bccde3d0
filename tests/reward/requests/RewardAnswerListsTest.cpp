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

#include <span>

namespace {

using Fields = std::span<const AnswerFieldRegistry::Field>;

TEST(RewardAnswerListsTest, EveryRequestsFieldsHaveTheirWriters)
{
    const struct {
        const char* request;
        Fields fields;
    } lists[] = {
        { "MissionListConnect", MissionListConnect::kAnswerFields },
        { "MissionClearConnect", MissionClearConnect::kAnswerFields },
        { "PresentDownloadConnect (own box)", PresentDownloadConnect::kAnswerFields },
        { "PresentDownloadConnect (partner box)", PresentDownloadConnect::kPartnerAnswerFields },
        { "LoginBonusConnect", LoginBonusConnect::kAnswerFields },
        { "ItemDetailEquipmentConnect", ItemDetailEquipmentConnect::kAnswerFields },
        { "ItemDetailGuardianConnect", ItemDetailGuardianConnect::kAnswerFields },
    };
    for (const auto& list : lists)
        for (const AnswerFieldRegistry::Field& field : list.fields)
            EXPECT_TRUE(AnswerFieldRegistry::hasWriter(field.writerName())) << list.request << ": " << field.writerName();
}

} // namespace
