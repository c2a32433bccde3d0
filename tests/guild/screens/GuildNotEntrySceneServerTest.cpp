// The non-member home and founding against the stand-in server: the entries
// by the pending requests and invitations, the waiting period's notice, and
// a founding that ends in the guild entry or, for a refused name, in the
// guild error notice over the screen with the name kept.

#include "guild/GuildServerTestEnv.h"

#include "guild/screens/GuildErrorPopup.h"
#include "guild/screens/GuildFormScene.h"
#include "guild/screens/GuildNotEntryScene.h"

#include "core/DeviceClock.h"
#include "core/ServerResponse.h"
#include "core/ServerTime.h"
#include "ui/MyScene.h"
#include "ui/NamedColor.h"
#include "ui/TouchNode.h"

#include "engine/Director.h"
#include "engine/Label.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Shows the home and the founding form through the server fixture, fires their callbacks directly
// and checks what lands on the scene stack. Requests, invitations and the user's guild record sit
// in shared singletons, so a test fills them before the scene or button press that reads them.
// Results that depend on the server's answer are awaited with waitFor; local changes get two
// steps.
class GuildNotEntrySceneServerTest : public guildtest::GuildServerTest {
protected:
    // Compares the whole string, so "3" is not found in a label reading "13".
    static bool hasLabel(engine::Node* node, const std::string& text)
    {
        return findBelow<engine::Label>(node, [&](engine::Label* label) { return label->getString() == text; });
    }
};

TEST_F(GuildNotEntrySceneServerTest, theEntriesFollowThePendingRequestsAndTheInvitations)
{
    GuildNotEntryScene* plain = show<GuildNotEntryScene>(GuildNotEntryScene::scene());
    ASSERT_TRUE(plain);
    EXPECT_TRUE(plain->getEntry(GuildNotEntryScene::Search));
    EXPECT_FALSE(plain->getEntry(GuildNotEntryScene::RequestDelete));
    engine::Node* invitations = plain->getEntry(GuildNotEntryScene::Solicitation);
    ASSERT_TRUE(invitations);
    EXPECT_TRUE(invitations->getColor() == NamedColor::GRAY) << "no invitation, nothing to open";
    EXPECT_TRUE(dynamic_cast<TouchNode*>(invitations->getChildByName(TouchNode::kName)));

    // Set before the second scene is shown, since that scene picks its entries from this data. One
    // default record is enough to swap the search for the pending request, and three give the
    // count "3".
    GuildNotEntryRequestData::getInstance()->setData({ BaseGuildNotEntryData::Data {} });
    GuildNotEntryInviteData::getInstance()->setData(std::vector<BaseGuildNotEntryData::Data>(3));
    GuildNotEntryScene* pending = show<GuildNotEntryScene>(GuildNotEntryScene::scene());
    ASSERT_TRUE(pending);
    EXPECT_FALSE(pending->getEntry(GuildNotEntryScene::Search));
    ASSERT_TRUE(pending->getEntry(GuildNotEntryScene::RequestDelete));
    EXPECT_TRUE(hasLabel(pending->getEntry(GuildNotEntryScene::RequestDelete), "加入申請中のギルド"));
    EXPECT_TRUE(hasLabel(pending->getEntry(GuildNotEntryScene::Solicitation), "3"));
}

TEST_F(GuildNotEntrySceneServerTest, duringTheWaitingPeriodFoundingShowsTheTimeLeft)
{
    // The clock stands still: a second passing under load would show 23:59.
    ManualDeviceClock clock;
    clock.setNow(DeviceClock::get().seconds());
    // Declared after the clock, so it is destroyed first and does not outlast the object it refers
    // to.
    const ScopedDeviceClock frozen(clock);
    UserGuild::Data data;
    // Leaving at this very second puts the whole period ahead, 24 hours 0 minutes; one second
    // later 86399 seconds would remain, which reads as 23:59.
    data.leave_date = static_cast<std::int32_t>(ServerTime::getInstance()->getNow());
    UserGuild::getInstance()->setData(data);
    GuildNotEntryScene* home = show<GuildNotEntryScene>(GuildNotEntryScene::scene());
    ASSERT_TRUE(home);
    home->callbackForm(nullptr);
    step(2);
    ASSERT_TRUE(topPopup<GuildPenaltyPopup>());
    EXPECT_TRUE(hasLabel(topPopup<GuildPenaltyPopup>(), "ギルドを結成できるまで、\n残り24時間0分です"));
    EXPECT_TRUE(childOf<GuildNotEntryScene>(engine::Director::getInstance()->getSceneAt(0)))
        << "the founding screen is not opened";

    // The same home object is pressed again with a reset record, so the waiting period is judged
    // at the press, not when the scene is built.
    UserGuild::getInstance()->setData(UserGuild::Data {});
    engine::Director::getInstance()->popScene();
    step(2);
    home->callbackForm(nullptr);
    step(2);
    EXPECT_TRUE(childOf<GuildFormScene>(runningScene()));
}

TEST_F(GuildNotEntrySceneServerTest, aRefusedNameKeepsTheScreenAndAGoodOneEndsInTheGuildEntry)
{
    GuildFormScene* form = show<GuildFormScene>(GuildFormScene::scene());
    ASSERT_TRUE(form);
    form->callbackForm(nullptr);
    ASSERT_TRUE(waitFor([&] { return topPopup<GuildErrorPopup>() != nullptr; }));
    EXPECT_EQ(topPopup<GuildErrorPopup>()->getCode(), 11) << "an empty name goes to the server as it is";
    engine::Director::getInstance()->popScene();
    step(2);
    // Compares the pointer, not just the type: this is the same form object, not a rebuilt one.
    ASSERT_EQ(childOf<GuildFormScene>(runningScene()), form);

    form->onMyEditBoxTextChanged(nullptr, "Oak\"s");
    form->callbackForm(nullptr);
    ASSERT_TRUE(waitFor([&] { return topPopup<GuildFormEndPopup>() != nullptr; }));
    // Index 1 is the second post, as index 0 was the empty name. The five typed characters Oak"s
    // arrive as six, with a backslash before the quote.
    EXPECT_EQ(ServerResponse::getString(postedParams("guild/not_entry/form.php", 1), "guild_name", ""), "Oak\\\"s");
    topPopup<GuildFormEndPopup>()->callbackYes(nullptr);
    expectGuildEntry();
}

} // namespace
