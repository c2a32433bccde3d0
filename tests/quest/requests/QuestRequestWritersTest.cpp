// Every field the quest requests declare has the writer of the feature that
// owns its store once the game has installed its features.

#include "quest/requests/EventListDownloadConnect.h"
#include "quest/requests/QuestAdventureConnect.h"
#include "quest/requests/QuestGetDataConnect.h"
#include "quest/requests/QuestMatchingRoomRequest.h"
#include "quest/requests/QuestMatchingTutorialDownload.h"
#include "quest/requests/QuestTeaserConnect.h"

#include "core/AnswerFieldRegistry.h"
#include "startup/GameStartup.h"

#include "support/AnswerFieldLists.h"

#include <gtest/gtest.h>

namespace {

TEST(QuestRequestWritersTest, EveryFieldOfEveryRequestHasItsWriterInstalled)
{
    GameStartup::install();
    support::expectWritersInstalled({
        { "event list", EventListDownloadConnect::kAnswerFields },
        { "story read", QuestAdventureConnect::kAnswerFields },
        { "quest data", QuestGetDataConnect::kAnswerFields },
        { "guild teaser", QuestTeaserGuildConnect::kAnswerFields },
        { "partner teaser", QuestTeaserPartnerConnect::kAnswerFields },
        { "room", QuestMatchingRoomRequest::kAnswerFields },
        { "lesson matching", QuestMatchingTutorialDownload::kAnswerFields },
    });
}

} // namespace
