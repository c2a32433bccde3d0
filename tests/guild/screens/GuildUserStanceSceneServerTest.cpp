// The desired stances against the stand-in server: nothing sent while the
// screen is open, all four values sent when it leaves only if one differs,
// a picked stance its position plus one, and the answer in the guild state
// once the screen is gone.

#include "guild/GuildServerTestEnv.h"

#include "guild/data/StanceName.h"
#include "guild/data/UserGuild.h"
#include "guild/requests/GuildUserStanceConnect.h"
#include "guild/screens/GuildNotEntryScene.h"
#include "guild/screens/GuildUi.h"
#include "guild/screens/GuildUserStanceScene.h"

#include "core/ServerResponse.h"
#include "ui/DrumRollMenu.h"
#include "ui/DrumRollMenuChild.h"
#include "ui/MyScene.h"
#include "ui/PopupError.h"

#include "engine/Director.h"
#include "engine/Label.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Opens the stance screen, changes values in it and looks at what is posted once the screen has
// gone. The screen compares its values with the UserGuild singleton, so the set-up gives that
// record known stances and each test measures against them. Leaving is done by replacing the root
// scene, and that is the moment a request may start. Since the answer arrives when the screen no
// longer exists, the tests wait on the guild record or on a popup and not on the screen.
class GuildUserStanceSceneServerTest : public guildtest::GuildServerTest {
protected:
    void SetUp() override
    {
        GuildServerTest::SetUp();
        // A copy is changed and set back whole, so fields not named here keep their values. A
        // battle stance of 0 means not set, while the chat and equipment stances differ from each
        // other so that swapped fields show.
        UserGuild::Data own = UserGuild::getInstance()->getData();
        own.invite_flg = 1;
        own.battle_stance_id = 0;
        own.chat_stance_id = 1;
        own.equipment_stance_id = 2;
        UserGuild::getInstance()->setData(own);
    }
    static void leave()
    {
        // An empty scene takes the root's place, which removes the stance screen; the steps after
        // it let the leaving run to its end.
        engine::Director::getInstance()->replaceRootScene(MyScene::create());
        step(3);
    }
};

// Two ways of having nothing to send: no touch at all, and a flag switched twice. The log is
// checked once at the end and covers both.
TEST_F(GuildUserStanceSceneServerTest, theHomeOpensItAndLeavingUnchangedOrChangedBackSendsNothing)
{
    auto* home = show<GuildNotEntryScene>(GuildNotEntryScene::scene());
    ASSERT_TRUE(home);
    home->callbackStance(nullptr);
    step(3);
    auto* screen = childOf<GuildUserStanceScene>(runningScene());
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->getInviteFlg(), 1);
    // Index 1 is the chat stance, set to 1 above; index 0 is the battle stance.
    EXPECT_EQ(screen->getStanceId(1), 1);
    ASSERT_NO_FATAL_FAILURE(leave());

    screen = show<GuildUserStanceScene>(GuildUserStanceScene::scene());
    ASSERT_TRUE(screen);
    screen->callbackInviteFlg(nullptr);
    EXPECT_EQ(screen->getInviteFlg(), 0);
    // The flag goes from 1 to 0 and back to 1. A screen that only remembered having been touched
    // would send here.
    screen->callbackInviteFlg(nullptr);
    ASSERT_NO_FATAL_FAILURE(leave());
    // Extra steps give a late request time to reach the log before it is expected to be empty.
    step(10);
    EXPECT_TRUE(httpLog(GuildUserStanceConnect::kPath).empty());
}

TEST_F(GuildUserStanceSceneServerTest, aPickedChatStanceSendsAllFourOnLeavingAndTheAnswerReachesTheGuildState)
{
    auto* screen = show<GuildUserStanceScene>(GuildUserStanceScene::scene());
    ASSERT_TRUE(screen);
    // With true the list leaves out the not-set label, so its position 0 is stance 1. With false
    // the not-set label comes first.
    const std::vector<std::string> chats = StanceName::getNameData(StanceName::Chat, true);
    // The test picks the entry at position 2, so three names are needed.
    ASSERT_GE(chats.size(), 3u);
    // A stance not set shows the not-set label, which the picker lacks.
    auto* battle = dynamic_cast<engine::Label*>(screen->getStanceButton(0)->getChildByTag(GuildUi::kStanceLabelTag));
    ASSERT_TRUE(battle);
    EXPECT_EQ(battle->getString(), StanceName::getNameData(StanceName::Battle, false).front());
    for (const std::string& name : chats)
        EXPECT_NE(name, StanceName::getNameData(StanceName::Chat, false).front());
    screen->openPicker(1);
    DrumRollMenu* picker = GuildUi::getStancePicker(screen);
    ASSERT_TRUE(picker);
    // The picker opens on the current stance, not on its first entry by default.
    EXPECT_EQ(picker->getColumns()[0]->getNowSelect(), StanceName::getName(StanceName::Chat, 1));
    picker->getColumns()[0]->setSelect(chats[2]);
    // The column gets time to come to rest before the picker is closed.
    step(12);
    picker->onFinished();
    step(1);
    // chats[2] is at position 2, and as 0 is kept for not set, the stored stance is 3.
    EXPECT_EQ(screen->getStanceId(1), 3) << "the position plus one";
    auto* label = dynamic_cast<engine::Label*>(screen->getStanceButton(1)->getChildByTag(GuildUi::kStanceLabelTag));
    ASSERT_TRUE(label);
    EXPECT_EQ(label->getString(), chats[2]);
    step(5);
    EXPECT_TRUE(httpLog(GuildUserStanceConnect::kPath).empty()) << "nothing while the screen is open";

    ASSERT_NO_FATAL_FAILURE(leave());
    // The record changes only with the answer, so this wait also shows that the answer is handled
    // without the screen.
    ASSERT_TRUE(waitFor([] { return UserGuild::getInstance()->getData().chat_stance_id == 3; }));
    ASSERT_EQ(httpLog(GuildUserStanceConnect::kPath).size(), 1u);
    const VariantMap sent = postedParams(GuildUserStanceConnect::kPath);
    // Only the chat stance was changed, yet the other three go along with their current values,
    // including the 0 of a stance not set.
    EXPECT_EQ(ServerResponse::getString(sent, "invite_flg", ""), "1");
    EXPECT_EQ(ServerResponse::getString(sent, "battle_stance_id", ""), "0");
    EXPECT_EQ(ServerResponse::getString(sent, "chat_stance_id", ""), "3");
    EXPECT_EQ(ServerResponse::getString(sent, "equipment_stance_id", ""), "2");
    EXPECT_EQ(UserGuild::getInstance()->getData().equipment_stance_id, 2);
}

// A refused change is not lost unseen: the error popup comes over the screen
// that runs by then, and its yes sends the same four values again.
TEST_F(GuildUserStanceSceneServerTest, aRefusedChangeIsToldAndItsRetrySendsTheSameValues)
{
    // The first post is answered with code 900; the retry further down has to get through.
    addFault(R"({"path":"guild/not_entry/user_stance_conf.php","fault":"answer","answer":{"code":900}})");
    auto* screen = show<GuildUserStanceScene>(GuildUserStanceScene::scene());
    ASSERT_TRUE(screen);
    // Switches the flag from 1 to 0, the one difference that makes leaving send.
    screen->callbackInviteFlg(nullptr);
    ASSERT_NO_FATAL_FAILURE(leave());
    ASSERT_TRUE(waitFor([] { return topPopup<PopupError>() != nullptr; })) << "the player is told";
    EXPECT_EQ(UserGuild::getInstance()->getData().invite_flg, 1) << "nothing stored from a refusal";

    // The screen is gone by now, so the values for the retry must be held outside it.
    topPopup<PopupError>()->callbackYes(nullptr);
    ASSERT_TRUE(waitFor([] { return UserGuild::getInstance()->getData().invite_flg == 0; }));
    const auto sent = httpLog(GuildUserStanceConnect::kPath);
    ASSERT_EQ(sent.size(), 2u);
    // Index 1 is the second post. It must hold the changed flag 0, although the guild record still
    // said 1 when the retry was sent.
    const VariantMap again = postedParams(GuildUserStanceConnect::kPath, 1);
    EXPECT_EQ(ServerResponse::getString(again, "invite_flg", ""), "0");
    EXPECT_EQ(ServerResponse::getString(again, "chat_stance_id", ""), "1");
    EXPECT_EQ(ServerResponse::getString(again, "equipment_stance_id", ""), "2");
    step(3);
    EXPECT_FALSE(topPopup<PopupError>());
}

} // namespace
