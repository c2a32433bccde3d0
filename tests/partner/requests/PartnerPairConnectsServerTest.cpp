// The pair's requests against the stand-in server, the two members taking
// turns: the name goes as typed and comes back as the pair's name, the name
// rules answer the partner notice; a breakup request, seen by the partner,
// withdrawn; the log's page commands; the desired stances and the push
// settings stored from their answers. Hostile answers store nothing half-way.

#include "partner/PartnerServerTestEnv.h"

#include "partner/data/PartnerLogInfoData.h"
#include "partner/data/PartnerMainData.h"
#include "partner/data/UserPartner.h"
#include "partner/requests/PartnerDownloadConnect.h"
#include "partner/requests/PartnerPairConnects.h"
#include "partner/screens/PartnerErrorPopup.h"

#include "core/ServerResponse.h"
#include "data/Define.h"
#include "data/UserSetting.h"
#include "ui/PopupError.h"

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerCustom.h"
#include "engine/RefPtr.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using partnertest::Player;
// The two members of one pair act in turn on one server, and what one changes is looked for in the
// other's download. A request is run to a short result: "s" for success, "p" for the partner
// notice, "e" for the shared error popup. After it the posted fields and the client's records are
// compared. Those records are singletons shared by both players, so downloaded() drops the pair
// before reading it as the other member. The stances have no request object to run, so
// sendStance() drives their mix-in and builds the same kind of result.
constexpr Player kA = partnertest::kPaired; // the pair's request member
constexpr Player kB = partnertest::kPartnerOfPaired; // its invite member

class PartnerPairConnectsServerTest : public partnertest::PartnerServerTest {
protected:
    // The stances sent by a mix-in, to the end: "s" success, "e" refused or
    // not sent and the error popup offered (given up).
    static std::string sendStance(std::uint8_t invite, std::uint8_t battle, std::uint8_t chat)
    {
        // Notes each callback as a letter in the order it came, so a second or contradictory
        // callback lengthens the string and fails the comparison.
        struct Mixer final : PartnerUserStanceConnect {
            std::string seen;
            void onErrorUpdate(const std::int16_t&) override { seen += "x"; }
            void onFinishedUpdate() override { seen += "s"; }
        } mixer;
        mixer.startUpdateStance(invite, battle, chat);
        EXPECT_TRUE(waitFor([&] { return !mixer.seen.empty(); }));
        step(2);
        // A lone "x" is dropped and the popup decides: with it the result is "e", without it an
        // empty string, which matches no expected result. Mixed sequences are kept as they are.
        std::string seen = mixer.seen == "x" ? "" : mixer.seen;
        if (topPopup<PopupError>()) {
            seen += "e";
            // The popup is closed here, or it would still be on top when the next row of a table
            // sends its stances and would turn a success into "se".
            engine::Director::getInstance()->popScene();
            step(2);
        }
        return seen;
    }

    void SetUp() override
    {
        PartnerServerTest::SetUp();
        // Tests begin as the request member; those about the single player's settings switch over
        // themselves.
        playAs(kA);
    }
    void TearDown() override
    {
        // The log page is a singleton and would otherwise carry its rows into the next test.
        PartnerLogInfoData::delInstance();
        PartnerServerTest::TearDown();
    }

    std::string rename(const std::string& name)
    {
        PartnerNameChangeConnect* request = PartnerNameChangeConnect::create();
        request->setTagName(name);
        return run(request);
    }
    // Sends the page the player is on and a command, not the page wanted; the answer says which
    // page is shown.
    std::string page(std::uint32_t now, std::uint8_t flag)
    {
        PartnerLogConnect* request = PartnerLogConnect::create();
        request->setNowPage(now);
        request->setPageFlg(flag);
        return run(request);
    }
    // As the player, the pair after a fresh partner download.
    BasePartnerMainData::Data downloaded(const Player& player)
    {
        playAs(player);
        // With the old record gone, values found afterwards must come from this download and
        // cannot be left over from the other member's turn.
        PartnerMainData::delInstance();
        EXPECT_EQ(run(PartnerDownloadConnect::create()), "s");
        return PartnerMainData::getInstance()->getData();
    }
};

TEST_F(PartnerPairConnectsServerTest, TheNameArrivesAsTypedAndTheRulesAnswerThePartnerNotice)
{
    // Gives the client a pair first, so that the rename has a record to change.
    downloaded(kA);
    EXPECT_EQ(rename("a\"b\\c/"), "s");
    // The posted text has the quote, the backslash and the slash escaped once. The record on the
    // next line holds the plain text again, so a doubled or missing escape would show in one of
    // the two.
    EXPECT_EQ(ServerResponse::getString(postedParams(PartnerNameChangeConnect::kPath), "tag_name", ""), "a\\\"b\\\\c\\/");
    EXPECT_EQ(PartnerMainData::getInstance()->getData().tag_name, "a\"b\\c/");
    EXPECT_EQ(downloaded(kB).tag_name, "a\"b\\c/") << "the partner's download carries the new name";

    // The server's length and word codes: the notice of the name-change kind, the name kept.
    const Define define = DefineUtil::getDefine();
    // One name is two characters above the maximum and answers 13, the other is empty and answers
    // 11.
    const struct {
        std::string name;
        std::int16_t code;
    } refused[] = { { std::string(define.DEF_PARTNER_TAG_NAME_LENGTH_MAX + 2u, 'x'), 13 }, { "", 11 } };
    for (const auto& entry : refused) {
        SCOPED_TRACE(entry.name);
        EXPECT_EQ(rename(entry.name), "p");
        EXPECT_EQ(m_notice, (std::pair<std::int16_t, std::uint8_t> { entry.code, PartnerErrorPopup::ChangeTagName }));
        // Still the name from the successful rename above, so a refusal neither clears it nor
        // stores the refused one.
        EXPECT_EQ(PartnerMainData::getInstance()->getData().tag_name, "a\"b\\c/");
    }
    EXPECT_EQ(PartnerErrorPopup::getMessage(13, PartnerErrorPopup::ChangeTagName), "タッグ名は1〜10文字で\n入力してください");
}

TEST_F(PartnerPairConnectsServerTest, ABreakupIsAskedSeenByThePartnerAndWithdrawn)
{
    const std::uint8_t requested = DefineUtil::getDefine().DEF_PARTNER_LEAVE_FLG_REQUEST_LEAVE;
    // The same request both asks and withdraws, so the steps below make sense only if nothing is
    // pending at the start.
    ASSERT_EQ(downloaded(kA).leave_flg, 0);
    EXPECT_EQ(run(PartnerBreakupConnect::create()), "s");
    EXPECT_TRUE(postedParams(PartnerBreakupConnect::kPath).count("leave_flg") == 0) << "the request says nothing of which";
    // This is a copy of the record and does not follow later changes, which is why it is read
    // again after B's download.
    BasePartnerMainData::Data pair = PartnerMainData::getInstance()->getData();
    EXPECT_EQ(pair.leave_flg, requested);
    EXPECT_EQ(pair.own_id_leave_request, kA.ownId);
    EXPECT_EQ(pair.avatar_id_leave_request, kA.avatarId);
    EXPECT_NE(pair.request_leave_date, 0);

    // B sees A's request and cannot withdraw it: the shared popup, the record kept.
    pair = downloaded(kB);
    EXPECT_EQ(pair.leave_flg, requested);
    EXPECT_EQ(pair.avatar_id_leave_request, kA.avatarId);
    // B is the current player since downloaded(kB). The request names no intention, so the server
    // has to judge by who asked, and it refuses B.
    EXPECT_EQ(run(PartnerBreakupConnect::create()), "e");
    EXPECT_EQ(PartnerMainData::getInstance()->getData().leave_flg, requested);

    // A withdraws; both see none pending.
    playAs(kA);
    // The request is the one that asked before; with A's own request pending it now withdraws.
    EXPECT_EQ(run(PartnerBreakupConnect::create()), "s");
    EXPECT_EQ(PartnerMainData::getInstance()->getData().leave_flg, 0);
    EXPECT_EQ(downloaded(kB).leave_flg, 0);
}

TEST_F(PartnerPairConnectsServerTest, ThePageCommandsLeadWhereTheServerSays)
{
    const Define define = DefineUtil::getDefine();
    PartnerLogInfoData* log = PartnerLogInfoData::getInstance();
    // Twelve entries, ten a page.
    const struct {
        std::uint32_t now;
        std::uint8_t flag;
        std::uint32_t shown;
        std::size_t rows;
    } steps[] = {
        { 1, define.DEF_PAGE_START, 1, 10 },
        { 1, define.DEF_PAGE_NEXT, 2, 2 },
        { 2, define.DEF_PAGE_NEXT, 2, 2 },
        { 2, define.DEF_PAGE_PREV, 1, 10 },
        { 1, define.DEF_PAGE_PREV, 1, 10 },
        { 1, define.DEF_PAGE_END, 2, 2 },
    };
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(page(steps[i].now, steps[i].flag), "s");
        // The index picks the post of this step, so each step must post exactly once and nothing
        // may ask for the log before the loop.
        const VariantMap sent = postedParams(PartnerLogConnect::kPath, i);
        EXPECT_EQ(ServerResponse::getString(sent, "now_page", ""), std::to_string(steps[i].now));
        EXPECT_EQ(ServerResponse::getString(sent, "page_flg", ""), std::to_string(steps[i].flag));
        EXPECT_EQ(log->getNowPage(), steps[i].shown);
        EXPECT_EQ(log->getPageMax(), 2u);
        EXPECT_EQ(log->getData().size(), steps[i].rows);
    }
    ASSERT_EQ(page(1, define.DEF_PAGE_START), "s");
    // A copy, so the rows stay as they were while the log is loaded again below.
    const std::vector<PartnerLogInfoData::Data> rows = log->getData();
    EXPECT_EQ(rows.front().u_id, 12u);
    // Newest first: ten rows down from 12 end at 3.
    EXPECT_EQ(rows.back().u_id, 3u);

    // A rename is logged first.
    EXPECT_EQ(rename("Leaf"), "s");
    ASSERT_EQ(page(1, define.DEF_PAGE_START), "s");
    // The rename adds a thirteenth entry at the top; 13 entries still fill two pages, so the
    // maximum stays 2.
    EXPECT_EQ(log->getData().front().u_id, 13u);
    EXPECT_NE(log->getData().front().text.find("Leaf"), std::string::npos);
    EXPECT_EQ(log->getPageMax(), 2u);
}

TEST_F(PartnerPairConnectsServerTest, TheStancesAndThePushSettingsAreStoredFromTheirAnswers)
{
    playAs(partnertest::kSingle);
    // The 500 coins are put in so that a store which rewrote the whole record, and not just the
    // three stance values, would be caught.
    UserPartner::getInstance()->setData(UserPartner::Data { 0, 500, 1, 1, 2, 0, 0 });
    int events = 0;
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    // Added after the record is seeded, so that setData() above cannot count. It is removed right
    // after the request because the callback refers to the local counter, which ends with this
    // test.
    auto* listener = dispatcher->addCustomEventListener(UserPartner::kUpdateEvent.name(), [&](engine::EventCustom*) { ++events; });
    EXPECT_EQ(sendStance(0, 3, 1), "s");
    dispatcher->removeEventListener(listener);
    const VariantMap sent = postedParams(PartnerUserStanceConnect::kPath);
    EXPECT_EQ(ServerResponse::getString(sent, "invite_flg", ""), "0");
    EXPECT_EQ(ServerResponse::getString(sent, "battle_stance_id", ""), "3");
    EXPECT_EQ(ServerResponse::getString(sent, "chat_stance_id", ""), "1");
    const UserPartner::Data state = UserPartner::getInstance()->getData();
    EXPECT_EQ(state.invite_flg, 0);
    EXPECT_EQ(state.battle_stance_id, 3);
    EXPECT_EQ(state.chat_stance_id, 1);
    EXPECT_EQ(state.now_pc, 500u) << "only the three values change";
    // Storing the stances must not raise the update event.
    EXPECT_EQ(events, 0);

    UserPartnerPushSettingConnect* push = UserPartnerPushSettingConnect::create();
    // The bits 1010 are 8 + 2, so the state is posted as the decimal text "10".
    push->setPartnerPushState(0b1010);
    push->setPartnerChatRecieveCycle(60);
    EXPECT_EQ(run(push), "s");
    const VariantMap pushSent = postedParams(UserPartnerPushSettingConnect::kPath);
    EXPECT_EQ(ServerResponse::getString(pushSent, "partner_push_state", ""), "10");
    EXPECT_EQ(ServerResponse::getString(pushSent, "partner_chat_recieve_cycle", ""), "60");
    const UserSettingModel* setting = UserSetting::getInstance()->getSetting();
    EXPECT_EQ(setting->getPartnerPushState(), 10u);
    EXPECT_EQ(setting->getPartnerChatRecieveCycle(), 60u);
    // Values stored from the answer must not leave the setting marked as changed.
    EXPECT_FALSE(setting->isUpdatePartnerSetting());
}

TEST_F(PartnerPairConnectsServerTest, HostileAnswersStoreNothingHalfWay)
{
    downloaded(kA);
    // The name: a missing or odd "tag_name" reads as empty; a failure keeps the name.
    const struct {
        const char* answer;
        const char* result;
        const char* name;
    } names[] = {
        { R"({"code":1})", "s", "" },
        { R"({"code":1,"tag_name":{"a":1}})", "s", "" },
        { R"({"code":1,"tag_name":"ok"})", "s", "ok" },
        { R"({"code":4242,"tag_name":"bad"})", "e", "ok" },
        { R"({"code":"x","tag_name":"bad"})", "e", "ok" },
    };
    for (const auto& entry : names) {
        SCOPED_TRACE(entry.answer);
        scriptAnswer(PartnerNameChangeConnect::kPath, entry.answer);
        // "Moss" is sent every time but never expected, so the stored name is shown to come from
        // the answer and not from the request.
        EXPECT_EQ(rename("Moss"), entry.result);
        EXPECT_EQ(PartnerMainData::getInstance()->getData().tag_name, entry.name);
    }

    // The breakup: a missing or malformed pair empties the record; a failure keeps it.
    for (const char* answer : { R"({"code":1})", R"({"code":1,"partner_data":"x"})", R"({"code":1,"partner_data":[]})",
             R"({"code":1,"partner_data":{"leave_flg":-5,"own_id_leave_request":"q","request_leave_date":1e30}})" }) {
        SCOPED_TRACE(answer);
        // The round before emptied the record, so it is filled again; otherwise the 0 below would
        // prove nothing. The scripted answers are set for the breakup path, and this download gets
        // the server's own.
        downloaded(kA);
        scriptAnswer(PartnerBreakupConnect::kPath, answer);
        EXPECT_EQ(run(PartnerBreakupConnect::create()), "s");
        // The last answer has a map for the pair but no partner_id in it, so that one reads 0 too.
        EXPECT_EQ(PartnerMainData::getInstance()->getData().partner_id, 0u);
    }
    downloaded(kA);
    // Code 4242 comes with an empty pair, which would clear the record if it were read despite the
    // failure.
    scriptAnswer(PartnerBreakupConnect::kPath, R"({"code":4242,"partner_data":{}})");
    EXPECT_EQ(run(PartnerBreakupConnect::create()), "e");
    EXPECT_NE(PartnerMainData::getInstance()->getData().partner_id, 0u);

    // The log: odd pages and entries read as 0 or none.
    const struct {
        const char* answer;
        std::size_t rows;
    } pages[] = {
        { R"({"code":1})", 0 },
        { R"({"code":1,"next_page":-3,"page_max":"x","partner_info":"x"})", 0 },
        { R"({"code":1,"next_page":1e30,"page_max":5,"partner_info":{"0":7,"1":{"u_id":"x","text":3,"regist_date":{}}}})", 1 },
        { R"({"code":1,"next_page":2,"page_max":2,"partner_info":{"a":{"u_id":2,"text":"b","regist_date":"2017"}}})", 1 },
    };
    for (const auto& entry : pages) {
        SCOPED_TRACE(entry.answer);
        scriptAnswer(PartnerLogConnect::kPath, entry.answer);
        EXPECT_EQ(page(1, DefineUtil::getDefine().DEF_PAGE_START), "s");
        EXPECT_EQ(PartnerLogInfoData::getInstance()->getData().size(), entry.rows);
    }

    // The stances: a missing value reads 0, a failure changes nothing.
    playAs(partnertest::kSingle);
    // The sent chat stance is 1 in every row, yet the first two rows expect 0: a missing or
    // unreadable value is not filled in from the request. The third row stores 3, and the failure
    // after it must keep that 3 and not take the 1 it carries.
    const struct {
        const char* answer;
        const char* result;
        std::uint8_t chat;
    } stances[] = {
        { R"({"code":1,"invite_flg":1,"battle_stance_id":2})", "s", 0 },
        { R"({"code":1,"invite_flg":1,"battle_stance_id":2,"chat_stance_id":"x"})", "s", 0 },
        { R"({"code":1,"invite_flg":1,"battle_stance_id":2,"chat_stance_id":3})", "s", 3 },
        { R"({"code":4242,"chat_stance_id":1})", "e", 3 },
    };
    for (const auto& entry : stances) {
        SCOPED_TRACE(entry.answer);
        scriptAnswer(PartnerUserStanceConnect::kPath, entry.answer);
        EXPECT_EQ(sendStance(1, 2, 1), entry.result);
        EXPECT_EQ(UserPartner::getInstance()->getData().chat_stance_id, entry.chat);
    }

    // The push settings: without "user_setting" the record stays; a failure too.
    UserSetting::getInstance()->saveSettingData(VariantMap { { "partner_push_state", 3 }, { "partner_chat_recieve_cycle", 5 } });
    // The record holds 3 and 5 while 1 and 1 are sent, so neither the sent values nor zeros could
    // pass for an untouched record.
    for (const char* answer : { R"({"code":1})", R"({"code":1,"user_setting":"x"})", R"({"code":4242,"user_setting":{}})" }) {
        SCOPED_TRACE(answer);
        scriptAnswer(UserPartnerPushSettingConnect::kPath, answer);
        UserPartnerPushSettingConnect* push = UserPartnerPushSettingConnect::create();
        push->setPartnerPushState(1);
        push->setPartnerChatRecieveCycle(1);
        // The result is not compared, since the first two answers carry code 1 and the third a
        // failure; the record has to stay the same after all three.
        run(push);
        EXPECT_EQ(UserSetting::getInstance()->getSetting()->getPartnerPushState(), 3u);
        EXPECT_EQ(UserSetting::getInstance()->getSetting()->getPartnerChatRecieveCycle(), 5u);
    }
}

} // namespace
