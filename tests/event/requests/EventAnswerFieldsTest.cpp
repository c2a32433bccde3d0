// Every field the event requests write has the writer its feature installed.

#include "event/requests/SpecialEventDownloadConnect.h"
#include "event/requests/SpecialEventHelpRequestConnect.h"
#include "event/requests/SpecialEventTradeConnect.h"
#include "event/requests/WeekRankingTopListController.h"

#include "core/AnswerFieldRegistry.h"

#include <gtest/gtest.h>

#include <span>

namespace {

TEST(EventAnswerFieldsTest, EveryFieldOfEveryRequestHasItsWriter)
{
    const struct {
        const char* request;
        std::span<const AnswerFieldRegistry::Field> fields;
    } requests[] = {
        { "download", SpecialEventDownloadConnect::kAnswerFields },
        { "help list", SpecialEventHelpRequestConnect::kAnswerFields },
        { "joined battles", SpecialEventHelpRequestJoinBattleConnect::kAnswerFields },
        { "help success", SpecialEventHelpRequestSuccessConnect::kAnswerFields },
        { "help failure", SpecialEventHelpRequestFailureConnect::kAnswerFields },
        { "trade", SpecialEventTradeConnect::kAnswerFields },
        { "ranking top", WeekRankingTopListController::kAnswerFields },
    };
    for (const auto& one : requests)
        for (const AnswerFieldRegistry::Field& field : one.fields)
            EXPECT_TRUE(AnswerFieldRegistry::hasWriter(field.writerName())) << field.writerName() << " of " << one.request;
}

} // namespace
