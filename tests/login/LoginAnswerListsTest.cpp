// Every field the login's own requests declare has the writer it is written
// by once the game's features are installed.

#include "core/AnswerFieldRegistry.h"
#include "login/requests/LoginCheck.h"
#include "login/requests/PassConnect.h"
#include "login/requests/RegistUserAgent.h"
#include "login/screens/SuppotMenuDownloadScene.h"

#include "support/AnswerFieldLists.h"

#include <gtest/gtest.h>

namespace {

TEST(LoginAnswerListsTest, EveryRequestsFieldsHaveTheirWriters)
{
    support::expectWritersInstalled({
        { "login check", LoginCheck::kAppliResourceFields },
        { "pass", PassConnect::kAnswerFields },
        { "user agent", RegistUserAgent::kAnswerFields },
        { "support menu", SuppotMenuDownloadScene::kAvatarDataFields },
    });
}

} // namespace
