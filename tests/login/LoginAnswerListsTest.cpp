// Every field the login's own requests declare has the writer it is written
// by once the game's features are installed.

#include "core/AnswerFieldRegistry.h"
#include "login/requests/LoginCheck.h"
#include "login/requests/PassConnect.h"
#include "login/requests/RegistUserAgent.h"
#include "login/screens/SuppotMenuDownloadScene.h"

#include <gtest/gtest.h>

#include <span>

namespace {

using Fields = std::span<const AnswerFieldRegistry::Field>;

TEST(LoginAnswerListsTest, EveryRequestsFieldsHaveTheirWriters)
{
    const struct {
        const char* request;
        Fields fields;
    } lists[] = {
        { "application resources", LoginCheck::kAppliResourceFields },
        { "PassConnect", PassConnect::kAnswerFields },
        { "RegistUserAgent", RegistUserAgent::kAnswerFields },
        { "support menu avatar data", SuppotMenuDownloadScene::kAvatarDataFields },
    };
    for (const auto& list : lists)
        for (const AnswerFieldRegistry::Field& field : list.fields)
            EXPECT_TRUE(AnswerFieldRegistry::hasWriter(field.writerName())) << list.request << ": " << field.writerName();
}

} // namespace
