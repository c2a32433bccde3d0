// Leaving a guild against the stand-in server: "いいえ" in either question
// keeps the player in the guild, two "はい" send the request once, taps while
// it runs do nothing, and the end popup's close restarts the guild entry.

#include "guild/GuildServerTestEnv.h"

#include "guild/screens/GuildWithdrawalPopup.h"

#include "ui/MyScene.h"

#include "engine/Director.h"

#include <gtest/gtest.h>

namespace {

// Walks the withdrawal popup through its states by calling its button callbacks, and checks the
// request log and the depth of the scene stack. The popup counts the yeses: state 0 is the first
// question, state 1 the second, and a yes there sends. The set-up founds a guild first, since
// there must be one to leave.
class GuildWithdrawalPopupServerTest : public guildtest::GuildServerTest {
protected:
    void SetUp() override
    {
        GuildServerTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(foundGuild("Ash"));
    }

    GuildWithdrawalPopup* open()
    {
        MyScene* scene = GuildWithdrawalPopup::scene();
        EXPECT_TRUE(scene);
        // A gtest ASSERT cannot be used in a function that returns a value, so a missing scene is
        // reported by EXPECT and returned as null. The callers then stop on it.
        if (!scene)
            return nullptr;
        engine::Director::getInstance()->pushScene(scene);
        step(2);
        return topPopup<GuildWithdrawalPopup>();
    }
};

TEST_F(GuildWithdrawalPopupServerTest, noInEitherQuestionClosesThePopupAndSendsNothing)
{
    // With 0 taps the no answers the first question, with 1 tap the second.
    for (const int yesTaps : { 0, 1 }) {
        SCOPED_TRACE(yesTaps);
        GuildWithdrawalPopup* popup = open();
        ASSERT_TRUE(popup);
        for (int i = 0; i < yesTaps; ++i)
            popup->callbackYes(nullptr);
        EXPECT_EQ(popup->getState(), static_cast<std::uint32_t>(yesTaps));
        popup->callbackNo(nullptr);
        step(3);
        // Depth 1 means the popup's scene was popped and only the base scene is left, so the next
        // pass starts from the same stack.
        EXPECT_EQ(engine::Director::getInstance()->getSceneStackDepth(), 1u);
    }
    EXPECT_TRUE(httpLog("guild/entry/withdrawal.php").empty());
}

TEST_F(GuildWithdrawalPopupServerTest, twoYesesLeaveOnceAndTheEndPopupRestartsTheGuildEntry)
{
    GuildWithdrawalPopup* popup = open();
    ASSERT_TRUE(popup);
    popup->callbackYes(nullptr);
    step(2);
    EXPECT_TRUE(httpLog("guild/entry/withdrawal.php").empty()) << "the second question comes first";
    popup->callbackYes(nullptr);
    // The state changes within the second yes itself, before any answer, and this is what makes
    // the two taps below harmless.
    EXPECT_EQ(popup->getState(), static_cast<std::uint32_t>(GuildWithdrawalPopup::Sending));
    popup->callbackYes(nullptr);
    popup->callbackNo(nullptr);
    ASSERT_TRUE(waitFor([&] { return topPopup<GuildWithdrawalEndPopup>() != nullptr; }));
    EXPECT_EQ(httpLog("guild/entry/withdrawal.php").size(), 1u);
    // The three are the base scene, the question and the end popup.
    EXPECT_EQ(engine::Director::getInstance()->getSceneStackDepth(), 3u) << "the question stays under the end popup";

    topPopup<GuildWithdrawalEndPopup>()->callbackYes(nullptr);
    expectGuildEntry();
}

} // namespace
