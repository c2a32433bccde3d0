// Every field the login's own requests declare has the writer it is written
// by once the game's features are installed.

#include "core/AnswerFieldRegistry.h"
#include "login/requests/LoginCheck.h"
#include "login/requests/PassConnect.h"
#include "login/requests/RegistUserAgent.h"
#include "login/screens/SuppotMenuDownloadScene.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <span>

namespace {

using Fields = std::span<const AnswerFieldRegistry::Field>;

TEST(LoginAnswerListsTest, EveryRequestsFieldsHaveTheirWriters)
{
    // The writer's name tells the list it stands in.
    for (const Fields fields : { Fields(LoginCheck::kAppliResourceFields), Fields(PassConnect::kAnswerFields),
             Fields(RegistUserAgent::kAnswerFields), Fields(SuppotMenuDownloadScene::kAvatarDataFields) })
        for (const AnswerFieldRegistry::Field& field : fields)
            EXPECT_TRUE(AnswerFieldRegistry::hasWriter(field.writerName())) << field.writerName();
}

} // namespace
