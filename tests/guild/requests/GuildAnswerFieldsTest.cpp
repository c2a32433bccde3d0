// Every field a guild request's answer is written by has the writer its
// record's feature installs at start-up: a field without one would be
// dropped without a word.

#include "guild/requests/GuildBattleConnects.h"
#include "guild/requests/GuildDownloadConnect.h"
#include "guild/requests/GuildEquipmentConnect.h"
#include "guild/requests/GuildLogConnects.h"
#include "guild/requests/GuildManageConnects.h"
#include "guild/requests/GuildNotEntryConnects.h"
#include "guild/requests/GuildNotEntrySearchConnect.h"
#include "guild/requests/GuildPlayerConnects.h"
#include "guild/requests/GuildPushSettingConnect.h"
#include "guild/requests/GuildSupportConnects.h"
#include "guild/requests/GuildTradeConnects.h"
#include "startup/GameStartup.h"

#include "core/AnswerFieldRegistry.h"

#include "support/AnswerFieldLists.h"

#include <gtest/gtest.h>

namespace {

// Each row pairs a readable name with the answer field list the request class itself declares, so
// a field added to a listed class is checked without a change here. A new request class, however,
// is covered once it gets a row of its own, because nothing collects the classes automatically.
const support::RequestFields kRequests[] = {
    { "download", GuildDownloadConnect::kAnswerFields },
    { "battle download", GuildBattleDownloadConnect::kAnswerFields },
    { "battle ranking", GuildBattleRankingConnect::kAnswerFields },
    { "battle reward download", GuildBattleRewardDownloadConnect::kAnswerFields },
    { "battle reward", GuildBattleConnect::kAnswerFields },
    { "facility", GuildEquipmentConnect::kAnswerFields },
    { "log info", GuildLogInfoDownloadConnect::kAnswerFields },
    { "log thanks", GuildLogThankDownloadConnect::kAnswerFields },
    { "nice", GuildLogThankNiceConnect::kAnswerFields },
    { "name", GuildNameChangeConnect::kAnswerFields },
    { "comment", GuildCommentChangeConnect::kAnswerFields },
    { "recruitment", GuildUpdateRecruitmentTypeConnect::kAnswerFields },
    { "chat", GuildUpdateChatConnect::kAnswerFields },
    { "expulsion", GuildExpulsionConnect::kAnswerFields },
    { "join request", GuildNotEntryRequestSetConnect::kAnswerFields },
    { "join request withdrawn", GuildNotEntryDeleteConnect::kAnswerFields },
    { "invitation accepted", GuildNotEntryInviteConsentConnect::kAnswerFields },
    { "invitation declined", GuildNotEntryInviteDeleteConnect::kAnswerFields },
    { "a player's guild", GuildNotEntrySearchGuildConnect::kAnswerFields },
    { "guild search", GuildNotEntrySearchConnect::kAnswerFields },
    { "player by id", GuildIdSearchConnect::kAnswerFields },
    { "players by stance", GuildStanceSearchConnect::kAnswerFields },
    { "invitations sent", GuildInviteSetConnect::kAnswerFields },
    { "invitation withdrawn", GuildInviteDeleteConnect::kAnswerFields },
    { "request consented", GuildConsentConnect::kAnswerFields },
    { "request refused", GuildDeleteConnect::kAnswerFields },
    { "notifications", UserGuildPushSettingConnect::kAnswerFields },
    { "support download", GuildSupportDownloadConnect::kAnswerFields },
    { "support", GuildSupportConnect::kAnswerFields },
    { "exchange download", GuildTradeDownloadConnect::kAnswerFields },
    { "exchange", GuildTradeConnect::kAnswerFields },
};

// The lists and the writers are declared in different places, and this test ties them together: it
// takes the field lists from the request classes and asks whether start-up has installed a writer
// for what they name. A new key in a list therefore needs its writer in a feature's install step.
TEST(GuildAnswerFieldsTest, EveryFieldOfEveryGuildRequestHasItsWriterAfterStartUp)
{
    // The game's whole start-up runs here instead of the guild's part alone, since an answer may
    // also fill records that belong to other features. It has to come before the loop, which looks
    // at what has been installed.
    GameStartup::install();
    // The helper takes a list of requests; handing it one row at a time checks each request by
    // itself.
    for (const support::RequestFields& request : kRequests)
        support::expectWritersInstalled({ request });
}

} // namespace
