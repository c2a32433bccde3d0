// Every field the event requests write has the writer its feature installed.

#include "event/requests/SpecialEventDownloadConnect.h"
#include "event/requests/SpecialEventHelpRequestConnect.h"
#include "event/requests/SpecialEventTradeConnect.h"
#include "event/requests/WeekRankingTopListController.h"

#include "support/AnswerFieldLists.h"

#include <gtest/gtest.h>

namespace {

// Passes the static answer-field tables of seven event requests to one shared check, creating no
// request and contacting no server.
TEST(EventAnswerFieldsTest, EveryFieldOfEveryRequestHasItsWriter)
{
    // The list is kept by hand, so a request's table is covered here only once it has a row; the
    // text beside each table is a plain label, not a path or key.
    support::expectWritersInstalled({
        { "download", SpecialEventDownloadConnect::kAnswerFields },
        { "help list", SpecialEventHelpRequestConnect::kAnswerFields },
        { "joined battles", SpecialEventHelpRequestJoinBattleConnect::kAnswerFields },
        { "help success", SpecialEventHelpRequestSuccessConnect::kAnswerFields },
        { "help failure", SpecialEventHelpRequestFailureConnect::kAnswerFields },
        { "trade", SpecialEventTradeConnect::kAnswerFields },
        { "ranking top", WeekRankingTopListController::kAnswerFields },
    });
}

} // namespace
