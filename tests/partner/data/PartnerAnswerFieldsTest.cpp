// The partner requests' field lists: each field has its writer once the
// features are installed.

#include "partner/requests/PartnerBattleConnects.h"
#include "partner/requests/PartnerDownloadConnect.h"
#include "partner/requests/PartnerNotEntryConnects.h"
#include "partner/requests/PartnerPairConnects.h"
#include "partner/requests/PartnerScoutConnects.h"
#include "partner/requests/PartnerTradeConnects.h"

#include "support/AnswerFieldLists.h"

#include <gtest/gtest.h>

// The test holds only the table of lists, and the check itself is in the shared helper. Nothing in
// this body installs a writer, so it relies on that being done by the time the lists are checked.
// A request class added to the partner features needs a row of its own, or its fields go unchecked
// here.
TEST(PartnerAnswerFieldsTest, EveryRequestsFieldHasItsWriter)
{
    // Each row pairs a label with a static field list of a request class. A class may bring
    // several lists: PartnerDownloadConnect has four rows and PartnerScoutConnect has two, for the
    // look and the skip.
    support::expectWritersInstalled({
        { "download state", PartnerDownloadConnect::kStateFields },
        { "download pair", PartnerDownloadConnect::kPairFields },
        { "download lists", PartnerDownloadConnect::kNotEntryFields },
        { "download", PartnerDownloadConnect::kAnswerFields },
        { "user search", PartnerNotEntryUserSearchConnect::kAnswerFields },
        { "stance search", PartnerNotEntryStanceSearchConnect::kAnswerFields },
        { "opponent", PartnerNotEntryOpponentConnect::kAnswerFields },
        { "name change", PartnerNameChangeConnect::kAnswerFields },
        { "breakup", PartnerBreakupConnect::kAnswerFields },
        { "log", PartnerLogConnect::kAnswerFields },
        { "stances", PartnerUserStanceConnect::kAnswerFields },
        { "push setting", UserPartnerPushSettingConnect::kAnswerFields },
        { "trade download", PartnerTradeDownloadConnect::kAnswerFields },
        { "trade", PartnerTradeConnect::kAnswerFields },
        { "scout download", PartnerScoutDownloadConnect::kAnswerFields },
        { "scout guardians", PartnerScoutGuardianUpdateConnect::kAnswerFields },
        { "scout investment", PartnerScoutInvestmentConnect::kAnswerFields },
        { "scout look", PartnerScoutConnect::kLookFields },
        { "scout skip", PartnerScoutConnect::kSkipFields },
        { "battle download", PartnerBattleDownloadConnect::kAnswerFields },
        { "battle rewards", PartnerBattleRewardDownloadConnect::kAnswerFields },
        { "battle receipt", PartnerBattleConnect::kAnswerFields },
    });
}
