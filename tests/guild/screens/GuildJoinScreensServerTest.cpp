// Finding and joining a guild against the stand-in server's two guilds
// (71 "Moss", manual approval, public chat, inviting avatar 2002; 72 "Fern",
// automatic approval, private chat): the search with its conditions and the
// way back, the detail's join request on both paths (the result list and a
// room's avatar), the pending request's withdrawal and the invitations.

#include "guild/GuildServerTestEnv.h"

#include "guild/data/GuildMainData.h"
#include "guild/data/StanceName.h"
#include "guild/screens/GuildChatPopup.h"
#include "guild/screens/GuildCheckPopup.h"
#include "guild/screens/GuildErrorPopup.h"
#include "guild/screens/GuildInfoTableLayer.h"
#include "guild/screens/GuildInviteAgreeScene.h"
#include "guild/screens/GuildNotEntryScene.h"
#include "guild/screens/GuildRequestDeleteScene.h"
#include "guild/screens/GuildRequestSearchDetailScene.h"
#include "guild/screens/GuildRequestSearchScene.h"

#include "core/ServerResponse.h"
#include "device/CallRecorder.h"
#include "device/JavaLayer.h"
#include "ui/DrumRollMenu.h"
#include "ui/MyScene.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/View.h"
#include "engine/ui/Button.h"

#include "support/TourPoints.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Walks the ways into a guild by calling the screens' callbacks: search, result list, detail,
// question and the popup that tells the outcome. The found guilds stay in
// GuildNotEntryRequestSearchData, and a row number links a list entry to its detail, so rowOf()
// has to be asked after the search has answered. searchAll(), askToJoin() and roomPopup() bring
// the app to a case's starting point; the case then answers, waits for the reply and checks the
// request log and the scene stack. The event for entering a guild goes through the Java layer and
// is read back from a call recorder.
constexpr std::uint32_t kMoss = 71;
constexpr std::uint32_t kFern = 72;
// Avatars in the two guilds, used as the player tapped in a room; a room knows the avatar and not
// the guild.
constexpr std::uint32_t kMossMember = 2101;
constexpr std::uint32_t kFernMember = 2201;
constexpr const char* kSearchPath = "guild/not_entry/get_request_search.php";
// Finds a guild by the avatar id of a player, while the path above searches by name and stances.
constexpr const char* kLookupPath = "guild/not_entry/get_request_search_guild.php";

// Begins each case with an empty call recorder and removes the search result afterwards, as that
// store is a singleton that would reach the next case.
class GuildJoinScreensServerTest : public guildtest::GuildServerTest {
protected:
    void SetUp() override
    {
        GuildServerTest::SetUp();
        // Calls still queued on the Java thread are let through first; cleared too early, the
        // recorder would receive them afterwards and they would count for the case.
        device::JavaLayer::getInstance()->waitForJavaThread();
        device::CallRecorder::getInstance()->clear();
    }
    void TearDown() override
    {
        GuildNotEntryRequestSearchData::delInstance();
        GuildServerTest::TearDown();
    }

    // The assertion leaves this helper and not the test, so the caller's next check has to notice
    // a missing scene.
    static void push(MyScene* scene)
    {
        ASSERT_TRUE(scene);
        engine::Director::getInstance()->pushScene(scene);
        step(2);
    }
    static std::string runningName() { return runningScene() ? runningScene()->getName() : ""; }
    bool waitForScene(const std::string& name)
    {
        return waitFor([&] { return runningName() == name; });
    }
    // Matches the room's variant of the question too, whose scene carries a name of its own.
    static GuildCheckPopup* question() { return topPopup<GuildCheckPopup>(); }
    static GuildEndPopup* endPopup() { return topPopup<GuildEndPopup>(); }
    // The event is handed to another thread, so without the wait a false could mean that it had
    // not arrived yet. The quotes in the pattern keep longer names that contain this one from
    // matching.
    static bool enteredGuildSent()
    {
        device::JavaLayer::getInstance()->waitForJavaThread();
        for (const auto& call : device::CallRecorder::getInstance()->calls())
            if (call.text().find("\"entered_guild\"") != std::string::npos)
                return true;
        return false;
    }
    // The search result holding the two guilds, Moss first.
    GuildRequestSearchListScene* searchAll()
    {
        // Empty conditions let every guild of the server through, which the cases rely on to find
        // both.
        GuildRequestSearchScene* search
            = show<GuildRequestSearchScene>(GuildRequestSearchScene::scene(GuildSearchConditions {}, false));
        if (!search)
            return nullptr;
        search->callbackSearch(nullptr);
        EXPECT_TRUE(waitFor([] { return childOf<GuildRequestSearchListScene>(runningScene()) != nullptr; }));
        return childOf<GuildRequestSearchListScene>(runningScene());
    }
    // Looks the row up by id, so the cases do not depend on the order of the server's answer. A
    // guild that is not found is reported as a failure and gives the size, one past the last row.
    std::size_t rowOf(std::uint32_t guildId)
    {
        const auto found = GuildNotEntryRequestSearchData::getInstance()->getData();
        for (std::size_t row = 0; row < found.size(); ++row)
            if (found[row].guild_id == guildId)
                return row;
        ADD_FAILURE() << "guild " << guildId << " not found";
        return found.size();
    }
    // The guild's detail pushed from the result list, and its question open.
    GuildRequestSearchDetailScene* askToJoin(std::uint32_t guildId)
    {
        // Searches anew on each call, so the store and the list agree when the row is tapped.
        GuildRequestSearchListScene* list = searchAll();
        if (!list || !list->getList())
            return nullptr;
        list->getList()->tapRow(rowOf(guildId));
        step(2);
        auto* detail = childOf<GuildRequestSearchDetailScene>(runningScene());
        if (!detail)
            return nullptr;
        EXPECT_EQ(detail->getGuildId(), guildId);
        // Opens the question on top of the detail. The detail is returned even if no question
        // came, so callers check question() themselves.
        detail->callbackIsSubscription(nullptr);
        step(2);
        return detail;
    }
    // The room's popup for the avatar, once its lookup has answered.
    GuildRequestSearchDetailRoomScene* roomPopup(std::uint32_t avatarId)
    {
        // A bare scene stands in for the room at the bottom of the stack, where the popup should
        // lead back to.
        show<engine::Node>(MyScene::create());
        // The log grows through the whole case, so the wait is for one entry more than before and
        // not for a fixed number.
        const std::size_t before = httpLog(kLookupPath).size();
        push(GuildRequestSearchDetailRoomScene::scene(avatarId));
        EXPECT_TRUE(waitFor([&] { return httpLog(kLookupPath).size() == before + 1; }));
        // The request is logged before the popup has dealt with the answer, hence the extra
        // frames. For a player without a guild the popup may be gone by then, and the result is
        // null.
        step(3);
        return topPopup<GuildRequestSearchDetailRoomScene>();
    }
    // Switches the player within a case. The database is created for one avatar id, so the old
    // instance has to go before the new player's is made.
    static void playAs(std::uint32_t ownId, std::uint32_t avatarId)
    {
        UserData::getInstance()->setOwnId(ownId);
        UserData::getInstance()->setAvatarId(avatarId);
        Database::delInstance();
        ASSERT_TRUE(Database::createInstance(static_cast<int>(avatarId)));
    }
};

TEST_F(GuildJoinScreensServerTest, theSearchSendsItsConditionsAndComesBackWithThemShown)
{
    GuildRequestSearchScene* search
        = show<GuildRequestSearchScene>(GuildRequestSearchScene::scene(GuildSearchConditions {}, false));
    ASSERT_TRUE(search);
    search->callbackSearch(nullptr);
    ASSERT_TRUE(waitFor([] { return childOf<GuildRequestSearchListScene>(runningScene()) != nullptr; }));
    VariantMap sent = postedParams(kSearchPath, 0);
    // The default "?" tells a field that was not sent from one sent empty; the name must be
    // present and empty.
    EXPECT_EQ(ServerResponse::getString(sent, "guild_name", "?"), "");
    // A condition without a choice is sent as "0", the index of the first option, and is not left
    // out.
    for (const char* key : { "battle_stance_id", "chat_stance_id", "equipment_stance_id", "recruitment_stance_id" })
        EXPECT_EQ(ServerResponse::getString(sent, key, "?"), "0") << key;
    GuildRequestSearchListScene* list = childOf<GuildRequestSearchListScene>(runningScene());
    ASSERT_TRUE(list->getList());
    EXPECT_EQ(list->getList()->getRowCount(), 2u);

    // Back with a name and the third chat option: the box shows the name
    // that is sent, the picker opens at the option the screen was built with.
    GuildSearchConditions kept;
    kept.name = "Mo";
    search = show<GuildRequestSearchScene>(GuildRequestSearchScene::scene(kept, false));
    ASSERT_TRUE(search);
    // The option's index is its number in the request, so the third name stands for 2; fewer than
    // three names would make the index below invalid.
    const std::vector<std::string> chatNames = StanceName::getNameData(StanceName::Chat, false);
    ASSERT_GE(chatNames.size(), 3u);
    search->openPicker(StanceName::Chat);
    ASSERT_TRUE(search->getPicker());
    search->getPicker()->getColumns().front()->setSelect(chatNames[2]);
    search->getPicker()->onFinished();
    step(2);
    EXPECT_FALSE(search->getPicker());
    EXPECT_EQ(search->getConditions().chat, 2);
    search->openPicker(StanceName::Chat);
    ASSERT_TRUE(search->getPicker());
    EXPECT_EQ(search->getPicker()->getSelectStr(1), chatNames[0]) << "the option shown when the screen was built";
    // The picker stands at the first option while the condition is 2, so a cancel that took over
    // the shown option would turn it into 0.
    search->getPicker()->onCancel();
    step(2);
    EXPECT_EQ(search->getConditions().chat, 2) << "a cancel changes nothing";
    search->callbackSearch(nullptr);
    ASSERT_TRUE(waitFor([] { return childOf<GuildRequestSearchListScene>(runningScene()) != nullptr; }));
    // The second argument picks the request by its place in the log: 0 was the unconditioned
    // search, 1 is this one.
    sent = postedParams(kSearchPath, 1);
    EXPECT_EQ(ServerResponse::getString(sent, "guild_name", "?"), "Mo");
    EXPECT_EQ(ServerResponse::getString(sent, "chat_stance_id", "?"), "2");

    childOf<GuildRequestSearchListScene>(runningScene())->callbackReturn();
    step(2);
    // The search screen was replaced by the list and built again on the way back, so it is fetched
    // anew; what it shows can have come through the list's conditions alone.
    search = childOf<GuildRequestSearchScene>(runningScene());
    ASSERT_TRUE(search);
    EXPECT_EQ(search->getConditions().name, "Mo");
    EXPECT_EQ(search->getConditions().chat, 2);
    ASSERT_TRUE(search->getEditBox());
    EXPECT_EQ(search->getEditBox()->getText(), "Mo") << "the kept name is not sent unseen";
    auto* chatButton = search->getConditionButton(StanceName::Chat);
    ASSERT_TRUE(chatButton);
    // The label is searched for below the button by its text, as the button shows the chosen
    // option through a child node.
    EXPECT_TRUE(findBelow<engine::Label>(chatButton, [&](engine::Label* l) { return l->getString() == chatNames[2]; }));
}

TEST_F(GuildJoinScreensServerTest, aRefusedSearchNameShowsTheGuildNoticeOverTheSearch)
{
    GuildSearchConditions conditions;
    conditions.name = "Mossy Grove Hall";
    GuildRequestSearchScene* search = show<GuildRequestSearchScene>(GuildRequestSearchScene::scene(conditions, false));
    ASSERT_TRUE(search);
    search->callbackSearch(nullptr);
    ASSERT_TRUE(waitFor([] { return topPopup<GuildErrorPopup>() != nullptr; }));
    EXPECT_EQ(topPopup<GuildErrorPopup>()->getKind(), GuildErrorPopup::Name);
    // The notice is a scene on top of the stack. The same search object at position 0 proves that
    // it was neither replaced nor left behind by a result list.
    EXPECT_EQ(childOf<GuildRequestSearchScene>(engine::Director::getInstance()->getSceneAt(0)), search);
}

TEST_F(GuildJoinScreensServerTest, anAutomaticGuildTakesThePlayerInAndAManualOneRecordsTheRequest)
{
    struct Case {
        std::uint32_t guild;
        const char* told;
        bool event;
    };
    for (const Case& c : { Case { kFern, "ギルドに加入しました", true }, Case { kMoss, "加入申請を行いました", false } }) {
        SCOPED_TRACE(c.guild);
        // Fern has taken the first player in by now, and a guild member's request is refused, so
        // the manual guild needs a player without a guild.
        if (c.guild == kMoss)
            playAs(1002, 2002);
        const std::size_t sentBefore = httpLog("guild/not_entry/request_set.php").size();
        // Cleared for each guild, or the event of the automatic one would still be found when the
        // manual one is checked.
        device::CallRecorder::getInstance()->clear();
        ASSERT_TRUE(askToJoin(c.guild));
        ASSERT_TRUE(question());
        question()->callbackClose(nullptr);
        step(3);
        EXPECT_TRUE(childOf<GuildRequestSearchDetailScene>(runningScene())) << "いいえ closes the question alone";
        EXPECT_EQ(httpLog("guild/not_entry/request_set.php").size(), sentBefore);
        // Asking again after a close must work, so the detail may not stay locked by the first
        // question.
        childOf<GuildRequestSearchDetailScene>(runningScene())->callbackIsSubscription(nullptr);
        step(2);
        ASSERT_TRUE(question());
        // Answer 0 is the yes. The second call comes before any frame has run, and the question
        // has to ignore it for the count at the end to hold.
        question()->callbackAnswer(0);
        question()->callbackAnswer(0);
        ASSERT_TRUE(waitFor([] { return endPopup() != nullptr; }));
        EXPECT_EQ(endPopup()->getText(), c.told);
        // The event belongs to entering a guild; a request that waits for the master's approval
        // must not send it.
        EXPECT_EQ(enteredGuildSent(), c.event);
        endPopup()->callbackYes(nullptr);
        expectGuildEntry();
    }
    EXPECT_EQ(httpLog("guild/not_entry/request_set.php").size(), 2u) << "one request a question";
    // Joining Fern leaves no pending request, so the one entry comes from Moss.
    EXPECT_EQ(GuildNotEntryRequestData::getInstance()->getDataNum(), 1u);
    EXPECT_EQ(GuildNotEntryRequestData::getInstance()->getData().front().guild_id, kMoss);
}

TEST_F(GuildJoinScreensServerTest, aRefusedJoinRequestsNoticeClosesTheQuestionAndTheDetailBackToTheList)
{
    // Already in Fern, the player asks Moss from the same list.
    ASSERT_TRUE(askToJoin(kFern));
    question()->callbackAnswer(0);
    ASSERT_TRUE(waitFor([] { return endPopup() != nullptr; }));
    // The new search puts a list at the bottom of the stack, and the end popup of the first join
    // goes with the old scenes.
    GuildRequestSearchListScene* list = searchAll();
    ASSERT_TRUE(list && list->getList());
    list->getList()->tapRow(rowOf(kMoss));
    step(2);
    ASSERT_TRUE(childOf<GuildRequestSearchDetailScene>(runningScene()));
    childOf<GuildRequestSearchDetailScene>(runningScene())->callbackIsSubscription(nullptr);
    step(2);
    ASSERT_TRUE(question());
    question()->callbackAnswer(0);
    ASSERT_TRUE(waitFor([] { return topPopup<GuildErrorPopup>() != nullptr; }));
    EXPECT_EQ(topPopup<GuildErrorPopup>()->getKind(), GuildErrorPopup::Search);
    EXPECT_FALSE(endPopup());
    topPopup<GuildErrorPopup>()->callbackYes(nullptr);
    step(3);
    // One yes on the notice takes away three scenes: the notice, the question and the detail. The
    // list must be the same object as before, so it was uncovered and not built again.
    EXPECT_EQ(childOf<GuildRequestSearchListScene>(runningScene()), list);
    EXPECT_EQ(engine::Director::getInstance()->getSceneStackDepth(), 1u);
}

TEST_F(GuildJoinScreensServerTest, withdrawingThePendingRequestBringsTheSearchBack)
{
    ASSERT_TRUE(askToJoin(kMoss));
    question()->callbackAnswer(0);
    ASSERT_TRUE(waitFor([] { return endPopup() != nullptr; }));
    // The home is made after the request was recorded, as its entries depend on whether one is
    // pending.
    GuildNotEntryScene* home = show<GuildNotEntryScene>(GuildNotEntryScene::scene());
    ASSERT_TRUE(home && home->getEntry(GuildNotEntryScene::RequestDelete));
    home->callbackRequestDelete(nullptr);
    step(2);
    auto* pending = childOf<GuildRequestDeleteScene>(runningScene());
    ASSERT_TRUE(pending);
    EXPECT_EQ(pending->getGuildId(), kMoss);
    pending->callbackReturn();
    step(2);
    ASSERT_TRUE(childOf<GuildNotEntryScene>(runningScene())) << "back without a request";
    EXPECT_TRUE(httpLog("guild/not_entry/request_delete.php").empty());
    // The way back has made another home scene, so the entry is called on the running one and not
    // through the older pointer.
    childOf<GuildNotEntryScene>(runningScene())->callbackRequestDelete(nullptr);
    step(2);
    pending = childOf<GuildRequestDeleteScene>(runningScene());
    ASSERT_TRUE(pending);
    pending->callbackIsSubscription(nullptr);
    step(2);
    ASSERT_TRUE(question());
    question()->callbackAnswer(0);
    ASSERT_TRUE(waitFor([] { return endPopup() != nullptr; }));
    EXPECT_EQ(endPopup()->getText(), "加入申請を取り下げました");
    EXPECT_EQ(ServerResponse::getString(postedParams("guild/not_entry/request_delete.php", 0), "guild_id", ""), "71");
    endPopup()->callbackYes(nullptr);
    step(3);
    home = childOf<GuildNotEntryScene>(runningScene());
    ASSERT_TRUE(home);
    EXPECT_EQ(engine::Director::getInstance()->getSceneStackDepth(), 1u);
    // With the request withdrawn the home offers the search again, in place of the withdrawal.
    EXPECT_TRUE(home->getEntry(GuildNotEntryScene::Search));
    // The scene is made for a row of the pending requests; with none left, even row 0 gives null,
    // and callers have to expect that.
    EXPECT_FALSE(GuildRequestDeleteScene::scene(0)) << "no pending request left to show";
}

TEST_F(GuildJoinScreensServerTest, aRoomPopupShowsTheTappedPlayersGuildOrClosesWithoutOne)
{
    GuildRequestSearchDetailRoomScene* popup = roomPopup(kMossMember);
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->getGuildId(), kMoss);
    // The lookup must carry the tapped player's avatar id, not that of the player who is looking.
    EXPECT_EQ(ServerResponse::getString(postedParams(kLookupPath, 0),
                  "search_avatar_id", ""),
        "2101");
    popup->callbackClose(nullptr);
    step(3);
    EXPECT_EQ(engine::Director::getInstance()->getSceneStackDepth(), 1u);

    // A player in no guild: the popup goes, nothing is shown from an empty list.
    roomPopup(2999);
    EXPECT_TRUE(waitFor([] { return engine::Director::getInstance()->getSceneStackDepth() == 1u; }));
}

TEST_F(GuildJoinScreensServerTest, aRoomPopupsMemberButtonPushesTheTappedPlayersGuildMembers)
{
    GuildRequestSearchDetailRoomScene* popup = roomPopup(kMossMember);
    ASSERT_TRUE(popup);
    step(30); // the scale-in has played
    // Tag 39 is the member button of the guild detail view.
    auto* button = findBelow<engine::ui::Button>(popup, [](engine::ui::Button* b) { return b->getTag() == 39; });
    ASSERT_TRUE(button);
    const std::size_t below = depth();
    engine::View* view = engine::Director::getInstance()->getView();
    // This tap goes in through the view, which takes screen coordinates, so the button's world
    // position is converted first. It tests the real touch path, where the popup's own touch
    // handling could swallow the tap.
    const engine::Vec2 at = view->convertWorldToScreen(support::centreOf(button));
    view->handleTouchBegan(3, at);
    view->handleTouchEnded(3, at);
    step(2);
    ASSERT_EQ(runningName(), "GuildMemberScene");
    EXPECT_EQ(depth(), below + 1);
    EXPECT_TRUE(treeHasText(runningScene(), "[2/20]")) << "Moss's own members";
    engine::Director::getInstance()->popScene();
    step(2);
    // The same popup object shows that the member scene was pushed over it and that popping leads
    // back without a second lookup.
    EXPECT_EQ(topPopup<GuildRequestSearchDetailRoomScene>(), popup) << "the popup waits below";
}

TEST_F(GuildJoinScreensServerTest, fromARoomARecordedRequestEndsInTheRoomAndAnApprovalInTheGuildEntry)
{
    // With a request pending the question says it is replaced.
    GuildNotEntryRequestData::getInstance()->setData({ BaseGuildNotEntryData::Data {} });
    GuildRequestSearchDetailRoomScene* popup = roomPopup(kMossMember);
    ASSERT_TRUE(popup);
    // Remembered before the question opens, to tell a return to this very scene from a new one
    // that looks alike.
    engine::Scene* room = engine::Director::getInstance()->getSceneAt(0);
    popup->callbackIsSubscription(nullptr);
    step(2);
    ASSERT_TRUE(question());
    EXPECT_EQ(runningName(), "GuildRequestSearchDetailRoomCheckPopup");
    EXPECT_TRUE(findBelow<engine::Label>(question(), [](engine::Label* l) {
        return l->getString().find("現在の申請を取り下げて") != std::string::npos;
    }));
    question()->callbackAnswer(0);
    ASSERT_TRUE(waitFor([] { return endPopup() != nullptr; }));
    EXPECT_EQ(endPopup()->getText(), "ギルドに加入申請しました");
    EXPECT_FALSE(enteredGuildSent());
    // The end popup of a recorded request clears the question and the detail popup as well, down
    // to the room.
    endPopup()->callbackYes(nullptr);
    step(3);
    EXPECT_EQ(runningScene(), room) << "back in the room";
    EXPECT_EQ(engine::Director::getInstance()->getSceneStackDepth(), 1u);

    popup = roomPopup(kFernMember);
    ASSERT_TRUE(popup);
    popup->callbackIsSubscription(nullptr);
    step(2);
    ASSERT_TRUE(question());
    question()->callbackAnswer(0);
    ASSERT_TRUE(waitFor([] { return endPopup() != nullptr; }));
    EXPECT_EQ(endPopup()->getText(), "ギルドに加入しました") << "the guild took the player in";
    // The first half has proved that no event was recorded up to then, so the one found here comes
    // from this join.
    EXPECT_TRUE(enteredGuildSent());
    endPopup()->callbackYes(nullptr);
    expectGuildEntry();
}

TEST_F(GuildJoinScreensServerTest, aPrivateChatShowsTheNoticeAndAPublicOneBecomesTheChatsGuild)
{
    GuildRequestSearchListScene* list = searchAll();
    ASSERT_TRUE(list && list->getList());
    list->getList()->tapRow(rowOf(kFern));
    step(2);
    auto* detail = childOf<GuildRequestSearchDetailScene>(runningScene());
    ASSERT_TRUE(detail);
    EXPECT_FALSE(detail->isChatPublic());
    detail->callbackChat(nullptr);
    step(2);
    EXPECT_TRUE(topPopup<GuildChatPopup>());
    // Guild id 0 means that no guild was handed to the chat: the notice comes instead of opening
    // it.
    EXPECT_EQ(GuildChatData::getInstance()->getData().guild_id, 0u);

    engine::Director::getInstance()->popScene();
    step(2);
    // Two guilds are stored, in rows 0 and 1, so 2 is the first row past the end.
    EXPECT_FALSE(GuildRequestSearchDetailScene::scene(2)) << "a row past the end makes no screen";
    // Called directly with the stored guild, this shows what opening a public chat leaves behind:
    // the id and name that the chat works with.
    GuildDetailLayer::openChat(GuildNotEntryRequestSearchData::getInstance()->getData()[rowOf(kMoss)]);
    EXPECT_EQ(GuildChatData::getInstance()->getData().guild_id, kMoss);
    EXPECT_EQ(GuildChatData::getInstance()->getData().guild_name, "Moss");
}

TEST_F(GuildJoinScreensServerTest, aDetailsMemberButtonPushesThatGuildsOwnMembers)
{
    // The guilds have different member counts, so a member scene filled from the other guild's
    // data would show the wrong one.
    const std::pair<std::uint32_t, const char*> cases[] = { { kMoss, "[2/20]" }, { kFern, "[1/20]" } };
    for (const auto& [guildId, count] : cases) {
        SCOPED_TRACE(guildId);
        GuildRequestSearchListScene* list = searchAll();
        ASSERT_TRUE(list && list->getList());
        list->getList()->tapRow(rowOf(guildId));
        step(2);
        auto* detail = childOf<GuildRequestSearchDetailScene>(runningScene());
        ASSERT_TRUE(detail);
        // Taken with the detail already up, so one more scene means the members lie on top of it
        // and have not replaced it.
        const std::size_t below = depth();
        detail->callbackMember(nullptr);
        step(2);
        ASSERT_EQ(runningName(), "GuildMemberScene");
        EXPECT_EQ(depth(), below + 1);
        EXPECT_TRUE(treeHasText(runningScene(), count));
        engine::Director::getInstance()->popScene();
        step(2);
        EXPECT_EQ(childOf<GuildRequestSearchDetailScene>(runningScene()), detail) << "the detail waits below";
    }
}

TEST_F(GuildJoinScreensServerTest, invitationsCanBeLeftRefusedOrAccepted)
{
    // Accepting first: refusing takes the invitation off the server too.
    for (const bool accept : { true, false }) {
        SCOPED_TRACE(accept);
        // Avatar 2002 is the one Moss has invited on the server, so it has to be the player who
        // accepts.
        playAs(accept ? 1002 : 1001, accept ? 2002 : 2001);
        BaseGuildNotEntryData::Data moss;
        moss.guild_id = kMoss;
        moss.guild_name = "Moss";
        // The invitation is put into the local store by hand, with the id and name that the list
        // and the request need.
        GuildNotEntryInviteData::getInstance()->setData({ moss });
        GuildInviteAgreeScene* list = show<GuildInviteAgreeScene>(GuildInviteAgreeScene::scene());
        ASSERT_TRUE(list && list->getList());
        ASSERT_EQ(list->getList()->getRowCount(), 1u);
        list->getList()->tapRow(0);
        step(2);
        auto* detail = childOf<GuildInviteAgreeDetailScene>(runningScene());
        ASSERT_TRUE(detail);
        detail->callbackIsSubscription(nullptr);
        step(2);
        ASSERT_TRUE(question());
        // Both logs are added up, so a consent and a refusal sent by mistake would each change the
        // sum.
        const std::size_t sent = httpLog("guild/not_entry/invite_consent.php").size()
            + httpLog("guild/not_entry/invite_delete.php").size();
        question()->callbackClose(nullptr);
        step(3);
        EXPECT_EQ(httpLog("guild/not_entry/invite_consent.php").size()
                + httpLog("guild/not_entry/invite_delete.php").size(),
            sent)
            << "閉じる sends nothing";
        // The detail is still the same object after the question closed, so it can ask a second
        // time.
        detail->callbackIsSubscription(nullptr);
        step(2);
        // The question has two answers here: 0 accepts the invitation and 1 refuses it, each with
        // its own request.
        question()->callbackAnswer(accept ? 0 : 1);
        ASSERT_TRUE(waitFor([] { return endPopup() != nullptr; }));
        EXPECT_EQ(endPopup()->getText(), accept ? "勧誘を承諾しました" : "勧誘を削除しました");
        endPopup()->callbackYes(nullptr);
        if (accept) {
            // Accepting leads into the guild. Refusing the last invitation leaves the list nothing
            // to show, so that way ends at the home of a player without a guild.
            expectGuildEntry();
        } else {
            step(3);
            EXPECT_TRUE(childOf<GuildNotEntryScene>(runningScene())) << "the only invitation gone, the home";
            EXPECT_FALSE(GuildNotEntryInviteData::getInstance()->isData());
        }
    }
}

} // namespace
