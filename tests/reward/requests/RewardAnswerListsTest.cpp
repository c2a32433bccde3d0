// Every field the reward requests declare has the writer it is written by
// once the game's features are installed.

#include "core/AnswerFieldRegistry.h"
#include "reward/requests/ItemDetailEquipmentConnect.h"
#include "reward/requests/ItemDetailGuardianConnect.h"
#include "reward/requests/LoginBonusConnect.h"
#include "reward/requests/MissionClearConnect.h"
#include "reward/requests/MissionListConnect.h"
#include "reward/requests/PresentDownloadConnect.h"

#include "support/AnswerFieldLists.h"

#include <gtest/gtest.h>

namespace {

// Hands the field lists of the mission, present box, login bonus and item detail requests to one
// shared check, each under a readable name. The present download gives two lists, because the own
// box and the partner's are stored in different tables. A list that is not entered here is not
// covered by this test.
TEST(RewardAnswerListsTest, EveryRequestsFieldsHaveTheirWriters)
{
    support::expectWritersInstalled({
        { "mission list", MissionListConnect::kAnswerFields },
        { "mission clear", MissionClearConnect::kAnswerFields },
        { "present box", PresentDownloadConnect::kAnswerFields },
        { "partner present box", PresentDownloadConnect::kPartnerAnswerFields },
        { "login bonus", LoginBonusConnect::kAnswerFields },
        { "equipment detail", ItemDetailEquipmentConnect::kAnswerFields },
        { "guardian detail", ItemDetailGuardianConnect::kAnswerFields },
    });
}

} // namespace
