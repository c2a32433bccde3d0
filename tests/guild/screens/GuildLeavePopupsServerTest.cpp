// Leaving and disbanding a guild against the stand-in server: "いいえ" in
// either warning keeps the guild, two "はい" send the request once, taps
// while it runs do nothing, and the end popup's close restarts the guild
// entry.

#include "guild/GuildServerTestEnv.h"

#include "guild/screens/GuildLeavePopups.h"

#include "ui/MyScene.h"

#include "engine/Director.h"

#include <gtest/gtest.h>

namespace {

// Leaving and disbanding run the same two warnings.
struct Kind {
    const char* name;
    MyScene* (*make)();
    const char* path;
    const char* endName;
};
const Kind kKinds[] = {
    { "leaving", &GuildWithdrawalPopup::scene, "guild/entry/withdrawal.php", "GuildWithdrawalEndPopup" },
    { "disbanding", &GuildBreakupPopup::scene, "guild/entry/breakup.php", "GuildBreakupEndPopup" },
};

class GuildLeavePopupsServerTest : public guildtest::GuildServerTest {
protected:
    void SetUp() override
    {
        GuildServerTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(foundGuild("Ash"));
    }

    GuildWarningPopup* open(const Kind& kind)
    {
        MyScene* scene = kind.make();
        EXPECT_TRUE(scene);
        if (!scene)
            return nullptr;
        engine::Director::getInstance()->pushScene(scene);
        step(2);
        return topPopup<GuildWarningPopup>();
    }

    // Leaving sets the server's waiting period, so each kind has a guild of its own.
    void twoYesesSendOnceAndEndInTheGuildEntry(const Kind& kind)
    {
        GuildWarningPopup* popup = open(kind);
        ASSERT_TRUE(popup);
        popup->callbackYes(nullptr);
        step(2);
        EXPECT_TRUE(httpLog(kind.path).empty()) << "the second warning comes first";
        popup->callbackYes(nullptr);
        EXPECT_EQ(popup->getState(), static_cast<std::uint32_t>(GuildWarningPopup::Sending));
        popup->callbackYes(nullptr);
        popup->callbackNo(nullptr);
        ASSERT_TRUE(waitFor([&] { return runningScene() && runningScene()->getName() == kind.endName; }));
        EXPECT_EQ(httpLog(kind.path).size(), 1u);
        EXPECT_EQ(engine::Director::getInstance()->getSceneStackDepth(), 3u) << "the warning stays under the end popup";

        topPopup<GuildLeaveEndPopup>()->callbackYes(nullptr);
        expectGuildEntry();
    }
};

TEST_F(GuildLeavePopupsServerTest, noInEitherWarningClosesThePopupAndSendsNothing)
{
    for (const Kind& kind : kKinds) {
        for (const int yesTaps : { 0, 1 }) {
            SCOPED_TRACE(std::string(kind.name) + " " + std::to_string(yesTaps));
            GuildWarningPopup* popup = open(kind);
            ASSERT_TRUE(popup);
            for (int i = 0; i < yesTaps; ++i)
                popup->callbackYes(nullptr);
            EXPECT_EQ(popup->getState(), static_cast<std::uint32_t>(yesTaps));
            popup->callbackNo(nullptr);
            step(3);
            EXPECT_EQ(engine::Director::getInstance()->getSceneStackDepth(), 1u);
        }
        EXPECT_TRUE(httpLog(kind.path).empty());
    }
}

TEST_F(GuildLeavePopupsServerTest, twoYesesLeaveOnceAndTheEndPopupRestartsTheGuildEntry)
{
    twoYesesSendOnceAndEndInTheGuildEntry(kKinds[0]);
}

TEST_F(GuildLeavePopupsServerTest, twoYesesDisbandOnceAndTheEndPopupRestartsTheGuildEntry)
{
    twoYesesSendOnceAndEndInTheGuildEntry(kKinds[1]);
}

} // namespace
