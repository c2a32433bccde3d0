// The friend requests' field lists: each field has its writer once the
// features are installed.

#include "friend/requests/FriendApplyConnect.h"
#include "friend/requests/FriendApplyGetStatusConnect.h"
#include "friend/requests/FriendDownloadConnect.h"
#include "friend/requests/FriendGreetConnect.h"
#include "friend/requests/FriendListConnect.h"
#include "friend/requests/FriendSearchConnect.h"
#include "friend/requests/FriendTradeConnects.h"

#include "support/AnswerFieldLists.h"

#include <gtest/gtest.h>

// Passes the static field list of each listed request class, with a label, to one shared check. No
// request is created or sent, so the lists are tested alone. FriendListConnect appears three times
// because consent, reject and release each have a list of their own. The label is there to tell
// the lists apart, so a new request or answer kind needs its own row here.
TEST(FriendAnswerFieldsTest, EveryRequestsFieldHasItsWriter)
{
    support::expectWritersInstalled({
        { "download", FriendDownloadConnect::kAnswerFields },
        { "apply", FriendApplyConnect::kAnswerFields },
        { "search", FriendSearchConnect::kAnswerFields },
        { "get status", FriendApplyGetStatusConnect::kAnswerFields },
        { "greet", FriendGreetConnect::kAnswerFields },
        { "consent", FriendListConnect::kConsentFields },
        { "reject", FriendListConnect::kRejectFields },
        { "release", FriendListConnect::kReleaseFields },
        { "trade download", FriendTradeDownloadConnect::kAnswerFields },
        { "investment", FriendTradeConnect::kAnswerFields },
        { "trade tutorial", FriendTradeTutorialConnect::kAnswerFields },
    });
}
