// The guild entry against the stand-in server: the non-member home without
// a guild, not once the player has founded one, and the lobby, never a
// half-filled home, after giving up on a failed download.

#include "guild/GuildServerTestEnv.h"

#include "guild/data/GuildMainData.h"
#include "guild/requests/GuildFormConnect.h"
#include "guild/screens/GuildNotEntryScene.h"
#include "guild/screens/GuildScene.h"

#include "ui/PopupError.h"

#include <gtest/gtest.h>

namespace {

// Enters the guild through GuildScene and checks which screen the download leads to and what it
// leaves in the guild singletons. enter() replaces the root scene, so a case can enter again after
// the server's state has changed. The lobby builder holds a reference to a local of the case that
// registers it, so TearDown clears it before anything could call it later.
class GuildSceneServerTest : public guildtest::GuildServerTest {
protected:
    void TearDown() override
    {
        SceneTable::setBuilder(SceneTable::Screen::Lobby, nullptr);
        GuildServerTest::TearDown();
    }

    void enter()
    {
        engine::Director::getInstance()->replaceRootScene(GuildScene::scene());
        step(2);
    }
};

TEST_F(GuildSceneServerTest, theDownloadChoosesTheHomeByTheGuildState)
{
    enter();
    ASSERT_TRUE(waitFor([&] { return childOf<GuildNotEntryScene>(runningScene()) != nullptr; }));
    // The home takes the place of the entry scene instead of being pushed on top of it.
    EXPECT_EQ(engine::Director::getInstance()->getSceneStackDepth(), 1u);

    bool founded = false;
    GuildFormConnect* form = GuildFormConnect::create();
    form->setGuildName("Oak");
    form->setOnFinishedUpdate([&] { founded = true; });
    runningScene()->addChild(form);
    form->connect();
    ASSERT_TRUE(waitFor([&] { return founded; }));
    enter();
    // Waits for the entry scene to go, because only then has the answer chosen a home.
    ASSERT_TRUE(waitFor([&] { return childOf<GuildScene>(runningScene()) == nullptr; }));
    EXPECT_TRUE(UserGuild::getInstance()->isEntryGuild());
    EXPECT_FALSE(childOf<GuildNotEntryScene>(runningScene())) << "a member gets the member home";
    EXPECT_EQ(GuildMainData::getInstance()->getData().guild_name, "Oak");
}

TEST_F(GuildSceneServerTest, givingUpOnAFailedDownloadLeadsToTheLobby)
{
    MyScene* lobby = nullptr;
    SceneTable::setBuilder(SceneTable::Screen::Lobby, [&] {
        lobby = MyScene::create();
        return static_cast<engine::Scene*>(lobby);
    });
    // The error answer also carries guild 5; the last check shows that a failed answer's guild is
    // not taken over.
    scriptAnswer("guild/download_start.php", R"({"code":4242,"user_guild":{"guild_id":5}})");
    enter();
    ASSERT_TRUE(waitFor([&] { return topPopup<PopupError>() != nullptr; }));
    topPopup<PopupError>()->callbackNo(nullptr);
    step(3);
    ASSERT_TRUE(lobby);
    EXPECT_EQ(runningScene(), lobby);
    EXPECT_FALSE(UserGuild::getInstance()->isEntryGuild());
}

} // namespace
