// The guild's management menus and the master's renaming and new comment,
// against the stand-in server: what the menus grey by the guild's state,
// why disbanding or leaving is refused, the name and comment flows sent
// once and ending on a new master menu alone, a refused name back in its
// input, the profile settings sent only when changed at the close, and
// the member lists with expulsion and the master's hand-over, and the
// sent invitations and received join requests.

#include "guild/GuildServerTestEnv.h"

#include "guild/data/GuildMainData.h"
#include "guild/data/GuildRequestData.h"
#include "guild/requests/GuildDownloadConnect.h"
#include "guild/screens/GuildErrorPopup.h"
#include "guild/screens/GuildManagementScenes.h"
#include "guild/screens/GuildMemberScenes.h"
#include "guild/screens/GuildPlayerListScenes.h"
#include "guild/requests/GuildPlayerConnects.h"
#include "guild/screens/GuildInfoTableLayer.h"
#include "guild/requests/GuildNotEntryConnects.h"
#include "guild/screens/GuildProfileChangePopups.h"
#include "guild/screens/GuildProfileSettingPopups.h"
#include "guild/data/StanceName.h"
#include "guild/requests/GuildManageConnects.h"
#include "guild/screens/GuildLeavePopups.h"

#include "core/ServerResponse.h"
#include "core/Str.h"
#include "data/Database.h"
#include "device/CallRecorder.h"
#include "device/JavaLayer.h"
#include "data/Define.h"
#include "data/UserData.h"
#include "ui/DrumRollMenu.h"
#include "ui/DrumRollMenuChild.h"
#include "ui/MyScene.h"
#include "ui/NamedColor.h"

#include "engine/Director.h"
#include "engine/Label.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The base of the other fixtures below: each test starts as the master of a newly founded Ash.
// Tests show a menu as the only scene, push popups over it and use the stack depth to tell whether
// anything was left behind.
class GuildManagementScreensServerTest : public guildtest::GuildServerTest {
protected:
    void SetUp() override
    {
        GuildServerTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(becomeMasterOf("Ash"));
    }
    void TearDown() override
    {
        // These singletons are filled by downloads and invitations, so they are dropped between
        // tests to keep one test's requests from opening another's menu entries.
        GuildEntryRequestData::delInstance();
        GuildEntryInviteData::delInstance();
        GuildServerTest::TearDown();
    }

    // Changes the member count in the client's record only; the server still counts the real
    // members. It suits checks of what a menu shows or refuses by itself, not of what a request
    // returns.
    static void setMembers(std::uint32_t count)
    {
        GuildMainData* guild = GuildMainData::getInstance();
        auto data = guild->getData();
        data.guild_member_now = count;
        guild->setData(data);
    }
    // The two steps let the pushed scene become the running one before a caller looks for its
    // popup. A failed assertion leaves only this function, not the test that called it.
    static void push(MyScene* scene)
    {
        ASSERT_TRUE(scene);
        engine::Director::getInstance()->pushScene(scene);
        step(2);
    }
};

TEST_F(GuildManagementScreensServerTest, theMasterMenuGreysWhatCannotApplyToTheGuild)
{
    using Entry = GuildManagementMasterScene::Entry;
    struct Case {
        std::uint32_t members;
        bool expulsionInert;
        bool masterChangeInert;
    };
    // With one member there is nobody to expel or to hand the guild to; a second member opens both
    // entries. The menu is shown anew in each round, after the count is set.
    for (const Case c : { Case { 1, true, true }, Case { 2, false, false } }) {
        SCOPED_TRACE(c.members);
        setMembers(c.members);
        auto* menu = show<GuildManagementMasterScene>(GuildManagementMasterScene::scene());
        ASSERT_TRUE(menu);
        EXPECT_EQ(GuildManagementMasterScene::isInert(menu->getEntry(Entry::Expulsion)), c.expulsionInert);
        EXPECT_EQ(GuildManagementMasterScene::isInert(menu->getEntry(Entry::MasterChange)), c.masterChangeInert);
        // No join request and no invitation sent yet.
        EXPECT_TRUE(GuildManagementMasterScene::isInert(menu->getEntry(Entry::RequestAgree)));
        EXPECT_TRUE(GuildManagementMasterScene::isInert(menu->getEntry(Entry::InviteList)));
        for (const int open : { Entry::NameChange, Entry::CommentChange, Entry::InviteSearch })
            EXPECT_FALSE(GuildManagementMasterScene::isInert(menu->getEntry(open))) << open;
        // Common entry 1 leads to the member list, as the member tests show by pressing it. It
        // stays open even for a guild of one.
        EXPECT_FALSE(GuildManagementMasterScene::isInert(menu->getCommonEntry(1)));
    }
}

TEST_F(GuildManagementScreensServerTest, disbandingAGuildWithMembersShowsWhyItIsRefused)
{
    // The refusal comes from the client's own record: two members make one besides the master,
    // which is just enough for the reason "1人以上".
    setMembers(2);
    auto* menu = show<GuildManagementMasterScene>(GuildManagementMasterScene::scene());
    ASSERT_TRUE(menu);
    menu->callbackDisband(nullptr);
    step(2);
    EXPECT_EQ(runningName(), "GuildManagementCautionPopup");
    auto* caution = topPopup<GuildManagementCautionPopup>();
    ASSERT_TRUE(caution);
    EXPECT_TRUE(treeHasText(runningScene(), "・自分以外にギルドメンバーが1人以上いる"));
    caution->callbackYes(nullptr);
    step(3);
    EXPECT_EQ(depth(), 1u);
    EXPECT_TRUE(childOf<GuildManagementMasterScene>(runningScene()));

    // The master alone outside a guild battle: the first warning.
    setMembers(1);
    // The pointer is taken again because show puts up another menu, and the one from before is no
    // longer the running scene's.
    menu = show<GuildManagementMasterScene>(GuildManagementMasterScene::scene());
    ASSERT_TRUE(menu);
    menu->callbackDisband(nullptr);
    step(2);
    EXPECT_EQ(runningName(), "GuildBreakupPopup");
}

TEST_F(GuildManagementScreensServerTest, aMemberOutsideAGuildBattleIsAskedWhetherToLeave)
{
    // The player is still Ash's master. Showing the member menu directly is enough to reach
    // callbackLeave without bringing in a second player.
    auto* member = show<GuildManagementMemberScene>(GuildManagementMemberScene::scene());
    ASSERT_TRUE(member);
    member->callbackLeave(nullptr);
    step(2);
    EXPECT_TRUE(topPopup<GuildWithdrawalPopup>()) << "no guild battle: the leaving question";
}

TEST_F(GuildManagementScreensServerTest, aNewNameIsSentOnceAndItsEndLeavesANewMasterMenuAlone)
{
    // The menu goes in first so that the whole stack is real: menu, input, confirmation and end
    // popup make the depth of 4 checked further down.
    show<GuildManagementMasterScene>(GuildManagementMasterScene::scene());
    push(GuildNameChangePopup::scene());
    auto* input = topPopup<GuildNameChangePopup>();
    ASSERT_TRUE(input);
    EXPECT_EQ(input->getText(), "Ash");
    // The new text arrives as the callback's argument and the edit box is null, so the popup has
    // to keep the text itself.
    input->onMyEditBoxTextChanged(nullptr, "Birch");
    input->callbackYes(nullptr);
    step(2);
    auto* check = topPopup<GuildNameChangeCheckPopup>();
    ASSERT_TRUE(check);
    EXPECT_TRUE(treeHasText(runningScene(), "Birch"));
    // All three taps come before any step. Only the first may count: the second must not send
    // again, and the no must not close the confirmation while its request runs.
    check->callbackYes(nullptr);
    check->callbackYes(nullptr);
    check->callbackNo(nullptr);
    ASSERT_TRUE(waitFor([&] { return runningName() == "GuildNameChangeEndPopup"; }));
    EXPECT_EQ(httpLog("guild/entry/change_name.php").size(), 1u);
    EXPECT_EQ(GuildMainData::getInstance()->getData().guild_name, "Birch");
    EXPECT_EQ(depth(), 4u);

    auto* end = topPopup<GuildNameChangeEndPopup>();
    ASSERT_TRUE(end);
    // A second tap in the same step must neither build a second menu nor pop the new one.
    end->callbackYes(nullptr);
    end->callbackYes(nullptr);
    step(3);
    EXPECT_EQ(depth(), 1u) << "the menu, input and confirmation are not left under the new menu";
    EXPECT_TRUE(childOf<GuildManagementMasterScene>(runningScene()));
}

TEST_F(GuildManagementScreensServerTest, aRefusedNameShowsTheGuildNoticeWhoseCloseReturnsToTheInput)
{
    show<GuildManagementMasterScene>(GuildManagementMasterScene::scene());
    push(GuildNameChangePopup::scene());
    auto* input = topPopup<GuildNameChangePopup>();
    ASSERT_TRUE(input);
    // The input lets these eleven characters through to the confirmation, so the refusal comes
    // only after the confirmation's yes has sent them.
    input->onMyEditBoxTextChanged(nullptr, "ElevenChars");
    input->callbackYes(nullptr);
    step(2);
    auto* check = topPopup<GuildNameChangeCheckPopup>();
    ASSERT_TRUE(check);
    check->callbackYes(nullptr);
    ASSERT_TRUE(waitFor([&] { return topPopup<GuildErrorPopup>() != nullptr; }));
    topPopup<GuildErrorPopup>()->callbackYes(nullptr);
    step(3);
    auto* back = topPopup<GuildNameChangePopup>();
    ASSERT_TRUE(back);
    // The refused text is still there to be corrected, while the guild's record keeps the old
    // name.
    EXPECT_EQ(back->getText(), "ElevenChars");
    EXPECT_EQ(GuildMainData::getInstance()->getData().guild_name, "Ash");
}

TEST_F(GuildManagementScreensServerTest, theCommentIsReWrappedIntoTheServersLines)
{
    // The fixture's comment lines: 20 characters, 3 lines.
    struct Case {
        const char* typed;
        const char* sent;
    };
    // Each line that is sent ends in a break. Blank lines are dropped, so "a\n\nb" becomes two
    // lines; 26 letters split into 20 and the remaining 6; and an empty comment stays empty
    // without gaining a break.
    const Case cases[] = {
        { "short", "short\n" },
        { "a\n\nb", "a\nb\n" },
        { "abcdefghijklmnopqrstuvwxyz", "abcdefghijklmnopqrst\nuvwxyz\n" },
        { "", "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(GuildCommentChangePopup::commectEncode(c.typed), c.sent);
    }
}

// A comment beyond its 3 lines of 20 is not cut without a word: it stays as
// typed, the limit shows, and "決定" waits until it fits.
TEST_F(GuildManagementScreensServerTest, aCommentBeyondItsLinesShowsTheLimitAndIsNotSent)
{
    show<GuildManagementMasterScene>(GuildManagementMasterScene::scene());
    push(GuildCommentChangePopup::scene());
    auto* input = topPopup<GuildCommentChangePopup>();
    ASSERT_TRUE(input && input->getEditBox());
    EXPECT_FALSE(input->isOverflowShown());
    // One character more than 3 lines of 20 can hold, the smallest length that must be refused.
    const std::string tooLong(61, 'a');
    // The text is put into the real edit box here, because the test also checks that the box
    // itself is left uncut when editing ends.
    input->getEditBox()->setText(tooLong);
    input->onMyEditBoxReturn(input->getEditBox());
    EXPECT_TRUE(input->isOverflowShown());
    EXPECT_EQ(input->getText(), tooLong) << "nothing dropped";
    EXPECT_EQ(input->getEditBox()->getText(), tooLong);
    input->callbackUpdate(nullptr);
    step(2);
    EXPECT_EQ(topPopup<GuildCommentChangeCheckPopup>(), nullptr);

    // Exactly 3 times 20, the longest unbroken text that fits. The limit notice has to go away
    // again, and the same button now leads to the confirmation.
    input->getEditBox()->setText(std::string(60, 'a'));
    input->onMyEditBoxReturn(input->getEditBox());
    EXPECT_FALSE(input->isOverflowShown());
    input->callbackUpdate(nullptr);
    step(2);
    auto* check = topPopup<GuildCommentChangeCheckPopup>();
    ASSERT_TRUE(check);
    // The confirmation holds the wrapped form, so 60 typed characters become 63 with the three
    // breaks.
    EXPECT_EQ(check->getText(), std::string(20, 'a') + "\n" + std::string(20, 'a') + "\n" + std::string(20, 'a') + "\n");
}

TEST_F(GuildManagementScreensServerTest, aNewCommentComesBackWithItsLineBreaksAndEndsOnANewMenu)
{
    show<GuildManagementMasterScene>(GuildManagementMasterScene::scene());
    push(GuildCommentChangePopup::scene());
    auto* input = topPopup<GuildCommentChangePopup>();
    ASSERT_TRUE(input);
    // Already in the wrapped form, with short lines that each end in a break. Wrapping it again
    // must change nothing, so the record can be compared with the very same text.
    input->onMyEditBoxTextChanged(nullptr, "first\nsecond\n");
    input->callbackUpdate(nullptr);
    step(2);
    auto* check = topPopup<GuildCommentChangeCheckPopup>();
    ASSERT_TRUE(check);
    check->callbackYes(nullptr);
    ASSERT_TRUE(waitFor([&] { return runningName() == "GuildCommentChangeEndPopup"; }));
    EXPECT_EQ(GuildMainData::getInstance()->getData().guild_comment, "first\nsecond\n");
    topPopup<GuildCommentChangeEndPopup>()->callbackYes(nullptr);
    step(3);
    EXPECT_EQ(depth(), 1u);
    EXPECT_TRUE(childOf<GuildManagementMasterScene>(runningScene()));
}

} // namespace

namespace {

// The popups tested here keep a chosen value and compare it with the guild's record when closed. A
// tap alone sends nothing, so the log is read only after close has returned.
class GuildProfileSettingsServerTest : public GuildManagementScreensServerTest {
protected:
    // Shows a fresh menu and popup at each call, so the popup starts from the guild's record as it
    // stands then and the depth is 2 while it is open.
    template <class Popup> Popup* open()
    {
        show<GuildManagementMasterScene>(GuildManagementMasterScene::scene());
        push(Popup::scene());
        return topPopup<Popup>();
    }
    // Closes and waits until the popup is gone.
    template <class Popup> void close(Popup* popup)
    {
        // The second call checks that a repeated tap neither sends twice nor takes the menu away
        // with the popup.
        popup->callbackClose(nullptr);
        popup->callbackClose(nullptr);
        // Depth 1 means the menu alone is left. Where a request was sent, this wait also covers
        // its answer.
        ASSERT_TRUE(waitFor([] { return depth() == 1u; }));
    }
    // A copy of the record at the time of the call; call it again after a change to see the new
    // values.
    static GuildSummary guild() { return GuildMainData::getInstance()->getData(); }
};

TEST_F(GuildProfileSettingsServerTest, theRecruitmentTypeIsSentOnlyWhenItDiffersAtTheClose)
{
    const Define define = DefineUtil::getDefine();
    const std::uint8_t start = guild().guild_recruitment_type;
    ASSERT_EQ(start, define.DEF_GUILD_RECRUITMENT_TYPE_AUTO);
    struct Case {
        const char* name;
        std::vector<std::uint8_t> taps;
        bool sent;
    };
    // The row that sends has to stay last. The log is not emptied between rows, so a row expecting
    // 0 requests after it would still count 1.
    const Case cases[] = {
        { "no tap", {}, false },
        { "there and back", { define.DEF_GUILD_RECRUITMENT_TYPE_MANUAL, start }, false },
        { "another type", { define.DEF_GUILD_RECRUITMENT_TYPE_NO }, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* popup = open<GuildRecruitmentPopup>();
        ASSERT_TRUE(popup);
        for (const std::uint8_t type : c.taps)
            popup->callbackType(type);
        // The check mark has to sit on the chosen type's button, also in the row without a tap,
        // where that is the type the guild started with.
        EXPECT_TRUE(popup->getButton(popup->getChosenType())->getChildByTag(GuildRecruitmentPopup::kCheckTag));
        ASSERT_NO_FATAL_FAILURE(close(popup));
        EXPECT_EQ(httpLog(GuildUpdateRecruitmentTypeConnect::kPath).size(), c.sent ? 1u : 0u);
    }
    EXPECT_EQ(guild().guild_recruitment_type, define.DEF_GUILD_RECRUITMENT_TYPE_NO);
}

TEST_F(GuildProfileSettingsServerTest, theChatsPublicityFlipsAndTwoTapsSendNothingButAStrayFlagBecomesOne)
{
    auto* popup = open<GuildChatSettingPopup>();
    ASSERT_TRUE(popup);
    const std::uint8_t start = popup->getChosenFlag();
    // The buttons run opposite to the flag's values: flag 1 belongs to button 0 and flag 0 to
    // button 1.
    EXPECT_TRUE(GuildManagementMasterScene::isInert(popup->getButton(start != 0 ? 0 : 1)))
        << "the current choice ignores taps";
    // Two flips lead back to the starting flag, so nothing differs at the close and no request may
    // go out.
    popup->callbackChatFlg(nullptr);
    popup->callbackChatFlg(nullptr);
    ASSERT_NO_FATAL_FAILURE(close(popup));
    EXPECT_TRUE(httpLog(GuildUpdateChatConnect::kPath).empty());

    // A record holding neither 0 nor 1.
    BaseGuildMainData::Data record = GuildMainData::getInstance()->getData();
    // Put only into the client's record. Two taps end on 1 and not back on 5, so the choice
    // differs from the record and is sent, unlike the two taps before.
    record.guild_chat_flg = 5;
    GuildMainData::getInstance()->setData(record);
    popup = open<GuildChatSettingPopup>();
    ASSERT_TRUE(popup);
    popup->callbackChatFlg(nullptr);
    popup->callbackChatFlg(nullptr);
    EXPECT_EQ(popup->getChosenFlag(), 1);
    ASSERT_NO_FATAL_FAILURE(close(popup));
    ASSERT_EQ(httpLog(GuildUpdateChatConnect::kPath).size(), 1u);
    EXPECT_EQ(ServerResponse::getString(postedParams(GuildUpdateChatConnect::kPath), "chat_flg", ""), "1");
    EXPECT_EQ(guild().guild_chat_flg, 1);
}

TEST_F(GuildProfileSettingsServerTest, aStancePickedByPositionSendsAllFourAndThePickerPreselectsWhatWasBuilt)
{
    auto* popup = open<GuildStancePopup>();
    ASSERT_TRUE(popup);
    const std::vector<std::string> facilities = StanceName::getNameData(3, true);
    ASSERT_GE(facilities.size(), 3u);
    std::string first;
    // The second round opens the picker after a pick has already been made. It must still start on
    // the name the row had when the popup was built, not on the picked one.
    for (int round = 0; round < 2; ++round) {
        popup->openPicker(2);
        // Fetched anew in each round, since the popup lets go of its picker once the choice is
        // finished.
        DrumRollMenu* picker = popup->getPicker();
        ASSERT_TRUE(picker);
        if (round == 0)
            first = picker->getColumns()[0]->getNowSelect();
        EXPECT_EQ(picker->getColumns()[0]->getNowSelect(), first) << "what the row showed when built";
        // Makes sure the pick below is a real change; otherwise the close would have nothing to
        // send.
        EXPECT_NE(first, facilities[2]);
        picker->getColumns()[0]->setSelect(facilities[2]);
        step(12);
        picker->onFinished();
        step(1);
        EXPECT_FALSE(popup->getPicker());
    }
    // The argument 2 is the row, and the picked name stood at position 2 of its list. Ids count
    // from 1 here, so the chosen id is 3.
    EXPECT_EQ(popup->getChosenId(2), 3);
    ASSERT_NO_FATAL_FAILURE(close(popup));
    ASSERT_EQ(httpLog(GuildUpdateStanceConnect::kPath).size(), 1u);
    const VariantMap sent = postedParams(GuildUpdateStanceConnect::kPath);
    EXPECT_EQ(ServerResponse::getString(sent, "equipment_stance_id", ""), "3");
    // Only one stance was changed, but the request has to carry the other three as well.
    for (const char* key : { "battle_stance_id", "chat_stance_id", "recruitment_stance_id" })
        EXPECT_TRUE(sent.count(key)) << key;
    EXPECT_EQ(guild().guild_equipment_stance_id, 3);
}

} // namespace

namespace {

// Ash with B (1002/2002) and C (1002/2003) joined; the client as A again.
class GuildMemberScreensServerTest : public GuildManagementScreensServerTest {
protected:
    // Ash's id is read before the client changes player. The joins go through without an answer
    // from the master because a new guild recruits automatically. The final download is needed
    // because the client's record of Ash dates from before the joins.
    void SetUp() override
    {
        GuildManagementScreensServerTest::SetUp();
        const std::uint32_t ash = GuildMainData::getInstance()->getData().guild_id;
        for (const std::uint32_t avatar : { 2002u, 2003u })
            ASSERT_NO_FATAL_FAILURE(joinAs(1002, avatar, ash));
        playAs(1001, 2001);
        ASSERT_NO_FATAL_FAILURE(download());
        // The master is left out of this count, so 2 stands for B and C out of three members.
        ASSERT_EQ(GuildMainData::getInstance()->getExceptionMasterDataNum(), 2u);
    }

    // Changes who the client is, with the ids and the database going together. The guild
    // singletons are not touched and keep the former player's data until the next download.
    static void playAs(std::uint32_t ownId, std::uint32_t avatarId)
    {
        UserData::getInstance()->setOwnId(ownId);
        UserData::getInstance()->setAvatarId(avatarId);
        Database::delInstance();
        ASSERT_TRUE(Database::createInstance(static_cast<int>(avatarId)));
    }
    // Leaves the client as the joining player, so the caller has to go back to the master with
    // playAs. The flag only tells that the request has finished: with automatic recruiting the
    // avatar is then a member, with manual recruiting it waits as a request.
    void joinAs(std::uint32_t ownId, std::uint32_t avatarId, std::uint32_t guildId)
    {
        ASSERT_NO_FATAL_FAILURE(playAs(ownId, avatarId));
        bool joined = false;
        GuildNotEntryRequestSetConnect* request = GuildNotEntryRequestSetConnect::create();
        request->setGuildId(guildId);
        request->setOnFinishedUpdate([&] { joined = true; });
        runningScene()->addChild(request);
        request->connect();
        ASSERT_TRUE(waitFor([&] { return joined; }));
    }
    // Brings the client's guild record up to date for the current player and returns only when the
    // request has finished. Needed after playAs or after anything another player did.
    void download()
    {
        bool done = false;
        GuildDownloadConnect* request = GuildDownloadConnect::create();
        request->setOnFinishedUpdate([&] { done = true; });
        runningScene()->addChild(request);
        request->connect();
        ASSERT_TRUE(waitFor([&] { return done; }));
    }
    // Taps the row, counted from 0, and gives the popup that opens over the list. The list must
    // belong to the running scene, and callers check the result for null.
    template <class Popup> Popup* askAbout(GuildPickListScene* list, std::size_t row)
    {
        list->callbackRow(row);
        step(2);
        return topPopup<Popup>();
    }
};

TEST_F(GuildMemberScreensServerTest, theMemberListCountsEveryMemberAgainstTheMaximum)
{
    auto* menu = show<GuildManagementMasterScene>(GuildManagementMasterScene::scene());
    ASSERT_TRUE(menu);
    EXPECT_FALSE(GuildManagementMasterScene::isInert(menu->getEntry(GuildManagementMasterScene::Expulsion)));
    press(menu->getCommonEntry(1));
    step(2);
    auto* list = topPopup<GuildMemberScene>();
    ASSERT_TRUE(list);
    EXPECT_EQ(list->getList()->getRowCount(), 3u);
    // This list includes the master, unlike the expulsion and hand-over lists, so the same guild
    // counts 3 here and 2 there.
    const std::string count = "[3/" + std::to_string(GuildMainData::getInstance()->getData().guild_member_max) + "]";
    EXPECT_TRUE(treeHasText(runningScene(), count));
    list->getList()->tapRow(0);
    step(2);
    EXPECT_EQ(runningName(), "GuildMemberScene") << "a row's tap does nothing";
}

TEST_F(GuildMemberScreensServerTest, expellingRebuildsTheListAndTheLastOneLeadsToTheMasterMenu)
{
    auto* list = show<GuildExpulsionScene>(GuildExpulsionScene::scene());
    ASSERT_TRUE(list);
    EXPECT_EQ(list->getList()->getRowCount(), 2u);
    auto* question = askAbout<GuildExpulsionCheckPopup>(list, 0);
    ASSERT_TRUE(question);
    // The rows follow the order of the members without the master, so entry 0 is the player asked
    // about by row 0.
    const std::string name = GuildMainData::getInstance()->getExceptionMasterData()[0].user_name;
    engine::Label* text = findBelow<engine::Label>(runningScene(), [](engine::Label* label) {
        return label->getString().find("ギルドから除名します") != std::string::npos;
    });
    ASSERT_TRUE(text);
    // The name yellow letter by letter, the rest in the label's colour.
    const int letters = static_cast<int>(Str::getStringNum(name));
    ASSERT_GT(letters, 0);
    // The loop runs one past the name on purpose. For a name of three letters, 0 to 2 must be
    // yellow and letter 3, the first of the rest, must not be.
    for (int i = 0; i <= letters; ++i) {
        engine::LabelLetter* letter = text->getLetter(i);
        ASSERT_TRUE(letter) << i;
        EXPECT_EQ(letter->getColor() == NamedColor::YELLOW, i < letters) << i;
    }
    question->callbackNo(nullptr);
    step(3);
    EXPECT_EQ(depth(), 1u);

    // Refusing left the same list running, so it can be asked again, but the popup is a new one.
    question = askAbout<GuildExpulsionCheckPopup>(list, 0);
    ASSERT_TRUE(question);
    question->callbackYes(nullptr);
    question->callbackYes(nullptr);
    // The rebuilt list is a scene of the same type, so only a pointer other than the old list's
    // shows that the change has taken place.
    ASSERT_TRUE(waitFor([&] { return childOf<GuildExpulsionScene>(runningScene()) && runningScene() != nullptr
                                  && childOf<GuildExpulsionScene>(runningScene()) != list; }));
    EXPECT_EQ(httpLog(GuildExpulsionConnect::kPath).size(), 1u);
    EXPECT_EQ(depth(), 1u) << "no old list is left under the new one";
    // The old pointer belongs to the replaced scene and must not be used any more.
    list = childOf<GuildExpulsionScene>(runningScene());
    ASSERT_EQ(list->getList()->getRowCount(), 1u);

    question = askAbout<GuildExpulsionCheckPopup>(list, 0);
    ASSERT_TRUE(question);
    // With this member gone nobody is left to expel, so the way leads to the master menu instead
    // of an empty list.
    question->callbackYes(nullptr);
    ASSERT_TRUE(waitFor([&] { return childOf<GuildManagementMasterScene>(runningScene()) != nullptr; }));
    EXPECT_EQ(depth(), 1u);
    auto* menu = childOf<GuildManagementMasterScene>(runningScene());
    // The new menu has to reflect the expulsions: with the master alone, both entries are grey
    // again.
    EXPECT_TRUE(GuildManagementMasterScene::isInert(menu->getEntry(GuildManagementMasterScene::Expulsion)));
    EXPECT_TRUE(GuildManagementMasterScene::isInert(menu->getEntry(GuildManagementMasterScene::MasterChange)));
}

TEST_F(GuildMemberScreensServerTest, handingTheMasterRoleOverRestartsTheGuildEntry)
{
    auto* list = show<GuildMasterChangeScene>(GuildMasterChangeScene::scene());
    ASSERT_TRUE(list);
    // A copy taken before the request, so that the id sent can be compared whatever happens to the
    // member list afterwards. Index 1 matches the row tapped below.
    const BaseGuildMemberData::MemberData chosen = GuildMainData::getInstance()->getExceptionMasterData()[1];
    auto* question = askAbout<GuildMasterChangeCheckPopup>(list, 1);
    ASSERT_TRUE(question);
    question->callbackYes(nullptr);
    ASSERT_TRUE(waitFor([&] { return m_entry != nullptr; }));
    ASSERT_NO_FATAL_FAILURE(expectGuildEntry());
    const VariantMap sent = postedParams(GuildMasterChangeConnect::kPath);
    EXPECT_EQ(ServerResponse::getString(sent, "new_master_avatar_id", ""), std::to_string(chosen.avatar_id));
    // The role is checked on a fresh download, so it is the server's view that the former master
    // no longer leads the guild.
    ASSERT_NO_FATAL_FAILURE(download());
    EXPECT_FALSE(GuildMainData::getInstance()->isGuildMaster());
}

} // namespace

namespace {

// Ash recruiting by the master's approval: B (1002/2002) and C (1002/2003)
// asking to join, then the client as A with its lists downloaded.
class GuildPlayerListsServerTest : public GuildMemberScreensServerTest {
protected:
    // Goes past the parent fixture's SetUp to the one above it, because B and C must not be
    // members yet. The Java thread is waited for before clearing, or calls still under way from
    // the founding could be recorded afterwards.
    void SetUp() override
    {
        GuildManagementScreensServerTest::SetUp();
        device::JavaLayer::getInstance()->waitForJavaThread();
        device::CallRecorder::getInstance()->clear();
    }
    // The type has to be manual before B and C ask; with automatic recruiting they would join at
    // once and leave no requests. The download as the master then fills the request list.
    void manualRecruitingWithTwoRequests()
    {
        bool set = false;
        GuildUpdateRecruitmentTypeConnect* type = GuildUpdateRecruitmentTypeConnect::create();
        type->setRecruitmentType(DefineUtil::getDefine().DEF_GUILD_RECRUITMENT_TYPE_MANUAL);
        type->setOnFinishedUpdate([&] { set = true; });
        runningScene()->addChild(type);
        type->connect();
        ASSERT_TRUE(waitFor([&] { return set; }));
        const std::uint32_t ash = GuildMainData::getInstance()->getData().guild_id;
        for (const std::uint32_t avatar : { 2002u, 2003u })
            ASSERT_NO_FATAL_FAILURE(joinAs(1002, avatar, ash));
        playAs(1001, 2001);
        ASSERT_NO_FATAL_FAILURE(download());
        ASSERT_EQ(GuildEntryRequestData::getInstance()->getDataNum(), 2u);
    }
    // Waits for the Java thread first, so that events still under way are recorded before the
    // count. The quotes in the search keep longer names that merely contain this one from
    // matching.
    static int enteredGuildEvents()
    {
        device::JavaLayer::getInstance()->waitForJavaThread();
        int count = 0;
        for (const auto& call : device::CallRecorder::getInstance()->calls())
            if (call.text().find("\"entered_guild\"") != std::string::npos)
                ++count;
        return count;
    }
};

TEST_F(GuildPlayerListsServerTest, anAcceptedRequestReportsTheJoiningOnceAndTheLastAnswerLeadsToTheMenu)
{
    ASSERT_NO_FATAL_FAILURE(manualRecruitingWithTwoRequests());
    auto* menu = show<GuildManagementMasterScene>(GuildManagementMasterScene::scene());
    ASSERT_TRUE(menu);
    // The opposite of the new guild's menu, where this entry is grey: two requests are waiting
    // now.
    EXPECT_FALSE(GuildManagementMasterScene::isInert(menu->getEntry(GuildManagementMasterScene::RequestAgree)));
    menu->callbackRequestAgree(nullptr);
    step(3);
    auto* list = childOf<GuildRequestAgreeScene>(runningScene());
    ASSERT_TRUE(list);
    EXPECT_EQ(list->getList()->getRowCount(), 2u);

    list->callbackRow(0);
    step(2);
    auto* question = topPopup<GuildRequestAgreeCheckPopup>();
    ASSERT_TRUE(question);
    question->callbackClose(nullptr);
    step(3);
    EXPECT_EQ(depth(), 1u);
    EXPECT_TRUE(httpLog(GuildConsentConnect::kPath).empty()) << "closing sends nothing";

    list->callbackRow(0);
    step(2);
    question = topPopup<GuildRequestAgreeCheckPopup>();
    ASSERT_TRUE(question);
    // The first answer wins. Neither the repeated consent nor the refusal may be sent while it
    // runs, which the counts on both paths check below.
    question->callbackConsent(nullptr);
    question->callbackConsent(nullptr);
    question->callbackDelete(nullptr);
    // The next list has the same type as the old one, so the wait compares pointers to notice the
    // exchange.
    ASSERT_TRUE(waitFor([&] {
        auto* shown = childOf<GuildRequestAgreeScene>(runningScene());
        return shown && shown != list;
    }));
    EXPECT_EQ(depth(), 1u);
    EXPECT_EQ(httpLog(GuildConsentConnect::kPath).size(), 1u);
    EXPECT_TRUE(httpLog(GuildDeleteConnect::kPath).empty());
    EXPECT_EQ(enteredGuildEvents(), 1);
    // From here on the rows are those of the new scene, with the answered request gone and one
    // left.
    list = childOf<GuildRequestAgreeScene>(runningScene());
    ASSERT_EQ(list->getList()->getRowCount(), 1u);

    list->callbackRow(0);
    step(2);
    question = topPopup<GuildRequestAgreeCheckPopup>();
    ASSERT_TRUE(question);
    question->callbackDelete(nullptr);
    // A refusal also empties the list, and with no request left the menu comes up instead.
    ASSERT_TRUE(waitFor([&] { return childOf<GuildManagementMasterScene>(runningScene()) != nullptr; }));
    EXPECT_EQ(depth(), 1u);
    EXPECT_EQ(enteredGuildEvents(), 1) << "a refusal reports nothing";
    // The master and the one accepted player; the refused one is not counted.
    EXPECT_EQ(GuildMainData::getInstance()->getData().guild_member_now, 2u);
}

TEST_F(GuildPlayerListsServerTest, withdrawingTheLastInvitationLeadsToTheMenu)
{
    bool invited = false;
    GuildInviteSetConnect* invite = GuildInviteSetConnect::create();
    // The two lists go together by position: own id 1002 with avatar 2002.
    invite->setInviteOwnIdData({ 1002 });
    invite->setInviteAvatarIdData({ 2002 });
    invite->setOnFinishedUpdate([&] { invited = true; });
    runningScene()->addChild(invite);
    invite->connect();
    ASSERT_TRUE(waitFor([&] { return invited; }));
    // No download lies in between, so the invitation's own answer has to fill the client's list.
    // The scene below is built from that list.
    ASSERT_EQ(GuildEntryInviteData::getInstance()->getDataNum(), 1u);

    auto* list = show<GuildInviteListScene>(GuildInviteListScene::scene());
    ASSERT_TRUE(list);
    EXPECT_EQ(list->getList()->getRowCount(), 1u);
    list->callbackRow(0);
    step(2);
    auto* question = topPopup<GuildInviteListCheckPopup>();
    ASSERT_TRUE(question);
    question->callbackYes(nullptr);
    ASSERT_TRUE(waitFor([&] { return childOf<GuildManagementMasterScene>(runningScene()) != nullptr; }));
    EXPECT_EQ(depth(), 1u);
    EXPECT_EQ(GuildEntryInviteData::getInstance()->getDataNum(), 0u);
    // The invitation is withdrawn by the invited avatar's id, not by its owner's id 1002.
    EXPECT_EQ(ServerResponse::getString(postedParams(GuildInviteDeleteConnect::kPath), "delete_avatar_id", ""), "2002");
}

} // namespace
