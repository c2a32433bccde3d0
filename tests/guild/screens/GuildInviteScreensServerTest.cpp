// The master's invitation search against the stand-in server: the search
// from the master menu, the candidates and their ticks, the question sent
// once in row order, the result naming the players not reached, where its
// close leads, the way back keeping the typed id in sight, and the room's
// one-player variant.

#include "guild/GuildServerTestEnv.h"

#include "guild/data/GuildMainData.h"
#include "guild/data/GuildRequestData.h"
#include "guild/data/StanceName.h"
#include "guild/requests/GuildDownloadConnect.h"
#include "guild/requests/GuildPlayerConnects.h"
#include "guild/screens/GuildInfoTableLayer.h"
#include "guild/screens/GuildInvitePopups.h"
#include "guild/screens/GuildInviteSearchScenes.h"
#include "guild/screens/GuildManagementScenes.h"
#include "guild/screens/GuildUi.h"

#include "core/ServerResponse.h"
#include "room/screens/RoomMenuScenes.h"
#include "guild/GuildStartup.h"
#include "ui/DrumRollMenu.h"
#include "ui/DrumRollMenuChild.h"
#include "ui/MyScene.h"
#include "ui/TouchNode.h"

#include "engine/Director.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Drives the invitation search through the callbacks of its scenes and popups, for a player whom
// SetUp makes master of the guild "Ash". A search fills GuildEntryInviteSearchData and brings up
// the list; callbackRow ticks players, askAbout() opens the question, and its yes sends the
// invitation and leads to a result popup whose close picks the next screen. Replies come some
// frames later, so the cases wait for a scene or popup with waitFor and then fetch it anew from
// the running scene. The stores are singletons shared by screens and requests, and TearDown
// deletes them.
class GuildInviteScreensServerTest : public guildtest::GuildServerTest {
protected:
    void SetUp() override
    {
        GuildServerTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(becomeMasterOf("Ash"));
    }
    void TearDown() override
    {
        // A search result left over would change the next case: a list that finds players in the
        // store shows them without asking the server.
        GuildEntryInviteSearchData::delInstance();
        GuildEntryInviteData::delInstance();
        GuildEntryRequestData::delInstance();
        GuildServerTest::TearDown();
    }

    // Starts from a fresh search screen and returns the list it leads to. On failure it records
    // the reason and returns null, so callers assert the result before using it.
    GuildInviteSearchListScene* searchByStance()
    {
        auto* search = show<GuildInviteSearchScene>(GuildInviteSearchScene::scene({}, true));
        EXPECT_TRUE(search);
        if (!search)
            return nullptr;
        search->callbackSearchStance(nullptr);
        EXPECT_TRUE(waitFor([&] { return childOf<GuildInviteSearchListScene>(runningScene()) != nullptr; }));
        return childOf<GuildInviteSearchListScene>(runningScene());
    }
    // The assertion ends this helper alone; a caller goes on after a null scene with the failure
    // recorded.
    static void push(MyScene* scene)
    {
        ASSERT_TRUE(scene);
        engine::Director::getInstance()->pushScene(scene);
        step(2);
    }
    // Calls the list's callback directly, past the cover on the button, so a null result means the
    // list itself refused to ask.
    static GuildInviteSearchListCheck* askAbout(GuildInviteSearchListScene* list)
    {
        list->callbackInvite(nullptr);
        step(2);
        return topPopup<GuildInviteSearchListCheck>();
    }
    // Both signs must agree for true: the cover node is present and the button is disabled. Either
    // one missing gives false.
    static bool covered(GuildInviteSearchListScene* list)
    {
        return list->getChildByTag(GuildInviteSearchListScene::kCoverTag) != nullptr
            && !list->isInviteEnabled();
    }
};

TEST_F(GuildInviteScreensServerTest, theMenuOpensTheSearchWithTheGuildsStancesAndTicksDecideTheInviteButton)
{
    auto* menu = show<GuildManagementMasterScene>(GuildManagementMasterScene::scene());
    ASSERT_TRUE(menu);
    menu->callbackInviteSearch(nullptr);
    step(3);
    auto* search = childOf<GuildInviteSearchScene>(runningScene());
    ASSERT_TRUE(search);
    // The guild's data is copied before any search, as the value that the screen, the request and
    // the way back are compared with.
    const GuildSummary own = GuildMainData::getInstance()->getData();
    EXPECT_EQ(search->getConditions().battle, own.guild_battle_stance_id);
    EXPECT_EQ(search->getConditions().chat, own.guild_chat_stance_id);
    EXPECT_EQ(search->getConditions().equipment, own.guild_equipment_stance_id);
    EXPECT_EQ(search->getEditBox()->getText(), "");

    search->callbackSearchStance(nullptr);
    ASSERT_TRUE(waitFor([&] { return childOf<GuildInviteSearchListScene>(runningScene()) != nullptr; }));
    auto* list = childOf<GuildInviteSearchListScene>(runningScene());
    const std::size_t found = GuildEntryInviteSearchData::getInstance()->getDataNum();
    // Row 1 is ticked below, so at least two players have to be found.
    ASSERT_GE(found, 2u) << "the other player's avatars are in no guild";
    EXPECT_EQ(list->getList()->getRowCount(), found);
    // The stance travels as decimal text, hence the to_string on the expected side.
    EXPECT_EQ(ServerResponse::getString(postedParams(GuildStanceSearchConnect::kPath), "battle_stance_id", ""),
        std::to_string(own.guild_battle_stance_id));

    EXPECT_TRUE(covered(list)) << "nothing ticked";
    EXPECT_FALSE(askAbout(list)) << "no question without a tick";
    list->callbackRow(1);
    EXPECT_FALSE(covered(list));
    // A second call on the same row takes the tick off again, and with no tick left the cover
    // returns.
    list->callbackRow(1);
    EXPECT_TRUE(covered(list)) << "ticked and unticked";
    // Rows run from 0 to found - 1, so this index has no tick of its own and must be dropped
    // before it is used on the ticks.
    list->callbackRow(found + 5);
    EXPECT_TRUE(covered(list)) << "a row past the list ticks nothing";

    // Back from the list: the search with the same stances.
    list->callbackReturn();
    step(3);
    // The way back builds another search scene, so the pointer from above is replaced before it is
    // used.
    search = childOf<GuildInviteSearchScene>(runningScene());
    ASSERT_TRUE(search);
    EXPECT_EQ(search->getConditions().battle, own.guild_battle_stance_id);
}

TEST_F(GuildInviteScreensServerTest, ticksAreInvitedOnceInRowOrderAndTheResultNamesThePlayersNotReached)
{
    auto* list = searchByStance();
    ASSERT_TRUE(list);
    // A copy is needed, because the store is filled again after the first result closes and these
    // players are still compared at the end.
    const std::vector<BaseGuildEntryData::Data> players = GuildEntryInviteSearchData::getInstance()->getData();
    ASSERT_GE(players.size(), 2u);

    // One tick: the one player's question.
    list->callbackRow(1);
    auto* question = askAbout(list);
    ASSERT_TRUE(question);
    EXPECT_TRUE(treeHasText(runningScene(), "このプレイヤーを勧誘しますか？"));
    question->callbackNo(nullptr);
    step(3);
    // A depth of one shows that the question was popped and the list is the running scene again.
    EXPECT_EQ(depth(), 1u);
    EXPECT_TRUE(list->getTicks()[1]) << "the ticks stay";

    list->callbackRow(0);
    question = askAbout(list);
    ASSERT_TRUE(question);
    // Row 1 was ticked first and row 0 later, yet the question holds them by row.
    EXPECT_EQ(question->getRows(), (std::vector<std::uint32_t> { 0, 1 }));
    EXPECT_TRUE(treeHasText(runningScene(), "2人のプレイヤーを勧誘しますか？"));
    // Three answers arrive without a frame between them. The first must lock the popup: a second
    // yes would send the invitation twice, and the no would close the question under a running
    // request.
    question->callbackYes(nullptr);
    question->callbackYes(nullptr);
    question->callbackNo(nullptr);
    ASSERT_TRUE(waitFor([&] { return topPopup<GuildInviteSearchListCheckEndPopup>() != nullptr; }));
    ASSERT_EQ(httpLog(GuildInviteSetConnect::kPath).size(), 1u);
    const VariantMap sent = postedParams(GuildInviteSetConnect::kPath);
    // Own ids and avatar ids go out as two comma-separated lists that belong together by position,
    // so both must keep the same order.
    EXPECT_EQ(ServerResponse::getString(sent, "invite_own_id_data", ""),
        std::to_string(players[0].own_id) + "," + std::to_string(players[1].own_id));
    EXPECT_EQ(ServerResponse::getString(sent, "invite_avatar_id_data", ""),
        std::to_string(players[0].avatar_id) + "," + std::to_string(players[1].avatar_id));
    EXPECT_TRUE(treeHasText(runningScene(), "ギルドに勧誘しました"));
    EXPECT_EQ(GuildEntryInviteData::getInstance()->getDataNum(), 2u);

    // Its close drops every scene and lists a stance search's players anew.
    topPopup<GuildInviteSearchListCheckEndPopup>()->callbackClose(nullptr);
    // The old list may still be running for some frames, so the wait asks for a different object.
    // It also waits for the store to hold players, as the rows ticked next depend on the reply.
    ASSERT_TRUE(waitFor([&] {
        auto* shown = childOf<GuildInviteSearchListScene>(runningScene());
        return shown && shown != list && GuildEntryInviteSearchData::getInstance()->isData();
    }));
    EXPECT_EQ(depth(), 1u);
    // One search led to the first list, and the second one was sent on closing the result.
    EXPECT_EQ(httpLog(GuildStanceSearchConnect::kPath).size(), 2u);
    list = childOf<GuildInviteSearchListScene>(runningScene());

    // The same two again: both are invited already.
    list->callbackRow(0);
    list->callbackRow(1);
    question = askAbout(list);
    ASSERT_TRUE(question);
    question->callbackYes(nullptr);
    ASSERT_TRUE(waitFor([&] { return topPopup<GuildInviteSearchListCheckEndPopup>() != nullptr; }));
    auto* result = topPopup<GuildInviteSearchListCheckEndPopup>();
    // A refused player does not fail the whole request: the result popup opens as before and
    // carries the players it could not invite, here both and in row order.
    ASSERT_EQ(result->getFailed().size(), 2u);
    EXPECT_EQ(result->getFailed()[1].avatar_id, players[1].avatar_id);
    EXPECT_TRUE(treeHasText(runningScene(), "2人のプレイヤーを\n勧誘することができませんでした"));
}

TEST_F(GuildInviteScreensServerTest, theWayBackShowsTheTypedIdAndAnIdSearchsInvitationStartsAfresh)
{
    const std::string target = "2002";
    GuildInviteConditions typed;
    // The id and the stance are set together although an id search sends the id; the stance is
    // there to show that it survives the way to the list and back.
    typed.idText = target;
    typed.battle = 2;
    auto* search = show<GuildInviteSearchScene>(GuildInviteSearchScene::scene(typed, false));
    ASSERT_TRUE(search);
    EXPECT_EQ(search->getEditBox()->getText(), target) << "what is sent is what the box shows";
    search->callbackSearchId(nullptr);
    ASSERT_TRUE(waitFor([&] { return childOf<GuildInviteSearchListScene>(runningScene()) != nullptr; }));
    EXPECT_EQ(ServerResponse::getString(postedParams(GuildIdSearchConnect::kPath), "search_avatar_id", ""),
        target);
    auto* list = childOf<GuildInviteSearchListScene>(runningScene());
    ASSERT_EQ(list->getList()->getRowCount(), 1u);

    list->callbackReturn();
    step(3);
    search = childOf<GuildInviteSearchScene>(runningScene());
    ASSERT_TRUE(search);
    // The list hands its conditions back to the new search screen, which puts the id into its box,
    // so the next search works without typing.
    EXPECT_EQ(search->getEditBox()->getText(), target);
    EXPECT_EQ(search->getConditions().battle, 2);

    search->callbackSearchId(nullptr);
    ASSERT_TRUE(waitFor([&] { return childOf<GuildInviteSearchListScene>(runningScene()) != nullptr; }));
    list = childOf<GuildInviteSearchListScene>(runningScene());
    list->callbackRow(0);
    auto* question = askAbout(list);
    ASSERT_TRUE(question);
    question->callbackYes(nullptr);
    ASSERT_TRUE(waitFor([&] { return topPopup<GuildInviteSearchListCheckEndPopup>() != nullptr; }));
    // After an id search the close leads to an empty search screen, unlike the stance search,
    // which lists its players anew.
    topPopup<GuildInviteSearchListCheckEndPopup>()->callbackClose(nullptr);
    step(3);
    EXPECT_EQ(depth(), 1u);
    search = childOf<GuildInviteSearchScene>(runningScene());
    ASSERT_TRUE(search);
    EXPECT_EQ(search->getEditBox()->getText(), "");
    // The stance typed as 2 is gone too, and the guild's own one is back in its place.
    EXPECT_EQ(search->getConditions().battle, GuildMainData::getInstance()->getData().guild_battle_stance_id);
    EXPECT_FALSE(GuildEntryInviteSearchData::getInstance()->isData());
}

TEST_F(GuildInviteScreensServerTest, aSearchThatFindsNobodyRepeatsOnceAndLeavesTheButtonCovered)
{
    GuildInviteConditions nobody;
    nobody.idText = "999999";
    auto* search = show<GuildInviteSearchScene>(GuildInviteSearchScene::scene(nobody, false));
    ASSERT_TRUE(search);
    search->callbackSearchId(nullptr);
    // Two requests are expected for one tap: the search itself and the repeat that follows an
    // empty answer.
    ASSERT_TRUE(waitFor([&] { return httpLog(GuildIdSearchConnect::kPath).size() == 2; }));
    // Ten more frames give a third request the time to appear in the log before it is counted
    // again.
    step(10);
    EXPECT_EQ(httpLog(GuildIdSearchConnect::kPath).size(), 2u) << "one repeat, no more";
    auto* list = childOf<GuildInviteSearchListScene>(runningScene());
    ASSERT_TRUE(list);
    EXPECT_EQ(list->getList()->getRowCount(), 0u);
    EXPECT_TRUE(covered(list));
}

TEST_F(GuildInviteScreensServerTest, aPickedStanceIsSearchedWhileThePickerOpensWhereTheScreenWasBuilt)
{
    auto* search = show<GuildInviteSearchScene>(GuildInviteSearchScene::scene({}, false));
    ASSERT_TRUE(search);
    const std::vector<std::string> names = StanceName::getNameData(StanceName::Battle, false);
    ASSERT_GE(names.size(), 3u);
    // The second round makes the point: names[2] was picked in the first, and the picker still
    // opens at names[0].
    for (int round = 0; round < 2; ++round) {
        search->openPicker(StanceName::Battle);
        DrumRollMenu* picker = GuildUi::getStancePicker(search);
        ASSERT_TRUE(picker);
        EXPECT_EQ(picker->getColumns()[0]->getNowSelect(), names[0]) << "as built, whatever was picked since";
        picker->getColumns()[0]->setSelect(names[2]);
        step(12);
        picker->onFinished();
        step(1);
    }
    // The condition is the option's index in the name list, so names[2] gives 2, and that number
    // is what the server gets.
    EXPECT_EQ(search->getConditions().battle, 2) << "positions, the not-set option 0";
    search->callbackSearchStance(nullptr);
    ASSERT_TRUE(waitFor([&] { return !httpLog(GuildStanceSearchConnect::kPath).empty(); }));
    EXPECT_EQ(ServerResponse::getString(postedParams(GuildStanceSearchConnect::kPath), "battle_stance_id", ""), "2");
}

// Each row ticks its own player, however long the list: the 257th row is
// not the first.
TEST_F(GuildInviteScreensServerTest, aRowBeyondTwoHundredAndFiftyFiveTicksItsOwnPlayer)
{
    std::vector<BaseGuildEntryData::Data> many(300);
    for (std::uint32_t i = 0; i < many.size(); ++i) {
        // Ids are built from the row, so an id tells which row it came from: row 256 has own id
        // 5256 and avatar id 9256.
        many[i].own_id = 5000 + i;
        many[i].avatar_id = 9000 + i;
        many[i].user_name = "p" + std::to_string(i);
    }
    // Filled before the scene is made, so the list takes these players and needs no request.
    GuildEntryInviteSearchData::getInstance()->setData(many);
    auto* list = show<GuildInviteSearchListScene>(GuildInviteSearchListScene::scene({}));
    ASSERT_TRUE(list);
    EXPECT_EQ(list->getList()->getRowCount(), 300u);
    list->callbackRow(256);
    // 256 cut to eight bits is 0, so a narrowed row number would tick the first player instead.
    EXPECT_FALSE(list->getTicks()[0]);
    auto* question = askAbout(list);
    ASSERT_TRUE(question);
    EXPECT_EQ(question->getRows(), (std::vector<std::uint32_t> { 256 }));
    EXPECT_EQ(question->getAvatarIds(), (std::vector<std::uint32_t> { 9256 }));
    EXPECT_TRUE(httpLog(GuildIdSearchConnect::kPath).empty()) << "a list with players searches nothing";
}

TEST_F(GuildInviteScreensServerTest, theRoomAsksAboutTheTappedPlayerAndItsResultClosesBothPopups)
{
    struct Case {
        const char* avatarId;
        bool asks;
    };
    // The room's avatar menu opens it through the hook start-up installs.
    GuildStartup::install();
    // The hook is copied and the installed set emptied before the assertion, so a failure here
    // leaves no hook behind for other cases.
    const auto open = RoomMenuScenes::get().guildInviteCheck;
    RoomMenuScenes::install({});
    ASSERT_TRUE(open);
    // 2001 is the master himself, in a guild: nobody to invite there.
    for (const Case c : { Case { "2002", true }, Case { "2001", false } }) {
        SCOPED_TRACE(c.avatarId);
        // A bare scene takes the room's part at the bottom of the stack, so a depth of one later
        // means that every popup above it is gone.
        engine::Director::getInstance()->replaceRootScene(MyScene::create());
        step(2);
        push(open(c.avatarId));
        // The popup is on the stack before its lookup has answered; its content node appears with
        // the answer, so that is what to wait for.
        ASSERT_TRUE(waitFor([&] {
            auto* room = topPopup<GuildInviteSearchListCheckRoom>();
            return room && room->getPopupNode() != nullptr;
        }));
        auto* room = topPopup<GuildInviteSearchListCheckRoom>();
        EXPECT_EQ(room->isAsking(), c.asks);
        if (!c.asks) {
            EXPECT_TRUE(treeHasText(runningScene(), "勧誘できない状態です"));
            // A yes must have no effect when there is nobody to invite. The log still holds the
            // first case's invitation, which is why the expected count is one and not zero.
            room->callbackYes(nullptr);
            step(3);
            EXPECT_EQ(httpLog(GuildInviteSetConnect::kPath).size(), 1u) << "only the first case's";
            room->callbackNo(nullptr);
            step(3);
            EXPECT_EQ(depth(), 1u);
            continue;
        }
        room->callbackYes(nullptr);
        ASSERT_TRUE(waitFor([&] { return topPopup<GuildInviteSearchListCheckRoomEndPopup>() != nullptr; }));
        EXPECT_EQ(topPopup<GuildInviteSearchListCheckRoomEndPopup>()->getText(), "ギルドに勧誘しました");
        EXPECT_EQ(ServerResponse::getString(postedParams(GuildInviteSetConnect::kPath), "invite_avatar_id_data", ""),
            c.avatarId);
        // This one close has to take away the result and the question below it, leaving the bare
        // scene.
        topPopup<GuildInviteSearchListCheckRoomEndPopup>()->callbackClose(nullptr);
        step(4);
        EXPECT_EQ(depth(), 1u) << "back in the room";
    }
}

} // namespace
