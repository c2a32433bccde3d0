#include "core/GroundServices.h"

#include "core/ConnectBaseEx.h"
#include "core/File.h"
#include "core/Push.h"
#include "core/ServerResponse.h"

#include "engine/Director.h"
#include "engine/RefPtr.h"

#include <gtest/gtest.h>

namespace {

// Core alone, before ui/GroundWiring fills its slots in (the shared main
// installs the wiring again after the test).
class GroundServicesEmptyTest : public testing::Test {
protected:
    void SetUp() override { GroundServices::install({}); }
};

TEST_F(GroundServicesEmptyTest, EmptySlotsAnswerAsADeviceWithNoPlayerAndNoScreen)
{
    const GroundServices::AccountIdentity account = GroundServices::account();
    EXPECT_EQ(account.ownId, 0u);
    EXPECT_EQ(account.avatarId, 0u);
    EXPECT_TRUE(account.userAgent.empty());
    EXPECT_EQ(GroundServices::returnCodes().success, 0);

    EXPECT_FALSE(File::writeValueMap("GroundServicesEmpty.plist", VariantMap { { "a", Variant(1) } }, true));
    EXPECT_TRUE(File::readValueMap("GroundServicesEmpty.plist", true).empty());
    EXPECT_FALSE(File::fileExists("GroundServicesEmpty.plist", true));
    EXPECT_FALSE(File::dropFile("GroundServicesEmpty.plist", true));
    EXPECT_FALSE(Push::writeDeviceToken("token"));
}

TEST_F(GroundServicesEmptyTest, ReactionsWithoutScreensShowNothingAndLoseNothing)
{
    engine::Director* director = engine::Director::getInstance();
    const std::size_t scenes = director->getSceneStackDepth();
    // A lost connection with no popup goes on to the title, which is not there.
    EXPECT_EQ(ServerResponse::checkReturnCode(static_cast<std::int16_t>(-1)), 0);
    // With no record the codes are 0, which match no answer: the code goes back.
    EXPECT_EQ(ServerResponse::checkReturnCode(static_cast<std::int16_t>(7)), 7);

    // No address: the request ends in its error popup, which is not there either.
    engine::RefPtr<ConnectBaseEx> request(ConnectBaseEx::create());
    ASSERT_TRUE(request);
    request->connect();
    EXPECT_EQ(request->getWaitLayer(), nullptr);
    EXPECT_EQ(director->getSceneStackDepth(), scenes);
}

} // namespace
