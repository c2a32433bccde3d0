// The constant download through the real request machinery, against the
// stand-in server: the records, the clock and the first forced-download
// version it brings, and the answers it refuses whole.

#include "DataFlowServerFixture.h"

#include "core/ServerResponse.h"
#include "core/ServerTime.h"
#include "data/CompelDLVesionData.h"
#include "data/Define.h"
#include "data/DefineBattle.h"
#include "data/DefineCode.h"
#include "data/DefineDownload.h"
#include "data/DefineDownloadConnect.h"
#include "data/DefinePath.h"
#include "ui/CompelDLPopupScene.h"
#include "ui/PopupError.h"

#include "engine/RefPtr.h"

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>

namespace datatest {
namespace {

// Counts the outcomes instead of acting on them, so a test can tell one hook call from two and see
// that neither came.
class Asker final : public DefineDownload {
public:
    void onErrorDefine(std::int16_t& code) override { errors.push_back(code); }
    void onFinishedDefine() override { ++finished; }
    // True on either outcome; a wait for success alone would run to its timeout when the answer is
    // refused.
    bool ended() const { return finished > 0 || !errors.empty(); }
    int finished { 0 };
    std::vector<std::int16_t> errors;
};

class DefineDownloadServerTest : public DataFlowServerFixture {
protected:
    void TearDown() override
    {
        // The maintenance test installs a lambda that refers to a local of its body. That local is
        // gone by now, so the hook is cleared before the base fixture shuts down. Doing it here
        // also covers a test that left early on a failed ASSERT.
        ServerResponse::setOnOpenAndCloseReplace(nullptr);
        DataFlowServerFixture::TearDown();
    }
    // Runs one download of the kinds and waits for its outcome.
    static void download(Asker& asker, const std::vector<DefineDownload::DefineKind>& kinds)
    {
        asker.startDefineDownload(kinds);
        // A timeout is recorded but doesn't stop the calling test, whose own checks of the outcome
        // then run as well.
        EXPECT_TRUE(waitFor([&] { return asker.ended(); }));
    }
};

TEST_F(DefineDownloadServerTest, KindsArePostedInTheCallersOrderAndTheRecordsFill)
{
    Asker asker;
    download(asker, { DefineDownload::General, DefineDownload::Code, DefineDownload::Path });
    EXPECT_EQ(asker.finished, 1);
    EXPECT_TRUE(asker.errors.empty());
    // The list is posted as a map from position to kind name, which is why the order can be
    // checked through the keys "0", "1" and "2".
    const VariantMap kinds = ServerResponse::getMap(postedParams(DefineDownload::kPath), "kind");
    ASSERT_EQ(kinds.size(), 3u);
    EXPECT_EQ(ServerResponse::getString(kinds, "0", ""), "general");
    EXPECT_EQ(ServerResponse::getString(kinds, "1", ""), "code");
    EXPECT_EQ(ServerResponse::getString(kinds, "2", ""), "path");
    EXPECT_EQ(DefineUtil::getDefine().DEF_SEX_FEMALE, 2);
    EXPECT_EQ(DefineCodeUtil::getDefine().DEF_RETURN_CODE_SUCCESS, 1);
    EXPECT_EQ(DefinePathUtil::getDefine().DEF_PATH_REFERENCE_LOBBY_BG, "Images/Lobby/Bg/");
    EXPECT_EQ(DefineBattleUtil::getDefine().DEF_BATTLE_SKILL_MAIN_HEAL, 0); // not asked for
    // The 5 seconds allow for the time that passes between the answer and this check.
    EXPECT_NEAR(ServerTime::getInstance()->getBaseServerTime(), static_cast<std::int32_t>(std::time(nullptr)), 5);
    EXPECT_EQ(CompelDLVesionData::getCompelDLVersion(), 1);
}

TEST_F(DefineDownloadServerTest, NoKindPostsAnEmptyListAndAnAnswerOfBattleOnlyLeavesTheOtherRecords)
{
    // 7 differs from the default 0, so a record wrongly reset by one of the two downloads below
    // would show.
    DefineUtil::getInstance()->setDefineContents({ { "DEF_SEX_MALE", Variant(7) } });
    Asker none;
    download(none, { DefineDownload::None });
    EXPECT_EQ(none.finished, 1);
    EXPECT_TRUE(ServerResponse::getMap(postedParams(DefineDownload::kPath), "kind").empty());
    EXPECT_NE(ServerTime::getInstance()->getBaseServerTime(), 0);

    Asker battle;
    download(battle, { DefineDownload::Battle });
    EXPECT_EQ(battle.finished, 1);
    EXPECT_EQ(DefineBattleUtil::getDefine().DEF_BATTLE_SKILL_MAIN_HEAL, 2);
    // A fill without this key would have set the field to 0. Still reading 7 means the general
    // record wasn't refilled by an answer that lacks its kind.
    EXPECT_EQ(DefineUtil::getDefine().DEF_SEX_MALE, 7);
}

TEST_F(DefineDownloadServerTest, TheFirstForcedDownloadVersionIsStoredSilently)
{
    // An empty "define" map is a valid answer: it fills no record, yet the clock and the version
    // beside it are still taken.
    scriptAnswer(DefineDownload::kPath, R"({"code": 1, "define": {}, "server_time": 1800000000, "compel_dl_ver_init": 5})");
    Asker asker;
    download(asker, { DefineDownload::General });
    EXPECT_EQ(asker.finished, 1);
    EXPECT_EQ(CompelDLVesionData::getCompelDLVersion(), 5);
    EXPECT_EQ(ServerTime::getInstance()->getBaseServerTime(), 1800000000);
    // Gives a popup set off by the answer time to appear before its absence is checked.
    step(3);
    EXPECT_EQ(topPopup<CompelDLPopupScene>(), nullptr);
}

// Each hostile answer either ends in onErrorDefine(-1) with nothing applied,
// or (the last rows) is applied with the unreadable member left out.
TEST_F(DefineDownloadServerTest, HostileAnswersAreRefusedWholeOrLeaveTheirBadMemberOut)
{
    struct Case {
        const char* answer;
        bool codesKnown;
        bool applied;
        std::int32_t sexMale; // DEF_SEX_MALE afterwards (7 before)
        std::int32_t clock; // server clock afterwards (1234 before)
        std::uint16_t version; // stored forced-download version afterwards (1 before)
    };
    // One malformed known kind refuses the whole answer: with "general" as 5, the well-formed
    // battle value 9 isn't stored either. An unknown kind such as "weather" is skipped, even when
    // it isn't a map. Code 902 appears twice with the same map: refused once the codes are loaded,
    // applied without them. Numbers out of range are left out, not wrapped: version 70000 would
    // wrap to 4464 in 16 bits but leaves 1, while 65535 still fits. Numeric text such as "7"
    // counts as a number.
    const Case cases[] = {
        { R"({})", true, false, 7, 1234, 1 },
        { R"({"code": 1})", true, false, 7, 1234, 1 },
        { R"({"code": 1, "define": 5, "server_time": 99})", true, false, 7, 1234, 1 },
        { R"({"code": 1, "define": "general"})", true, false, 7, 1234, 1 },
        { R"({"code": 1, "define": {"general": 5, "battle": {"DEF_BATTLE_SKILL_MAIN_HEAL": 9}}})", true, false, 7,
            1234, 1 },
        { R"({"code": 1, "define": {"general": "DEF_SEX_MALE"}, "compel_dl_ver_init": 9})", true, false, 7, 1234, 1 },
        { R"({"code": 902, "define": {"general": {"DEF_SEX_MALE": 3}}, "server_time": 99})", true, false, 7, 1234,
            1 },
        { R"({"code": "abc", "define": {"general": {"DEF_SEX_MALE": 3}}})", true, false, 7, 1234, 1 },
        { R"({"code": 4000, "define": {}})", true, false, 7, 1234, 1 },
        // Before the result codes are known any code passes.
        { R"({"code": 902, "define": {"general": {"DEF_SEX_MALE": 3}}})", false, true, 3, 1234, 1 },
        { R"({"code": 1, "define": {"weather": {"DEF_SEX_MALE": 4}, "general": {"DEF_SEX_MALE": 3}}})", true, true, 3,
            1234, 1 },
        { R"({"code": 1, "define": {"weather": 5}, "server_time": "abc"})", true, true, 7, 1234, 1 },
        { R"({"code": 1, "define": {}, "server_time": -5, "compel_dl_ver_init": -1})", true, true, 7, 1234, 1 },
        { R"({"code": 1, "define": {}, "server_time": 0, "compel_dl_ver_init": 70000})", true, true, 7, 1234, 1 },
        { R"({"code": 1, "define": {}, "server_time": 1e12, "compel_dl_ver_init": 1e12})", true, true, 7, 1234, 1 },
        { R"({"code": 1, "define": {}, "server_time": 4294967295, "compel_dl_ver_init": "abc"})", true, true, 7, 1234,
            1 },
        { R"({"code": 1, "define": {}, "server_time": "1700000000", "compel_dl_ver_init": "7"})", true, true, 7,
            1700000000, 7 },
        { R"({"code": 1, "define": {}, "server_time": 1700000001, "compel_dl_ver_init": 65535})", true, true, 7,
            1700000001, 65535 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        // The codes of the row before must go first, or a row with codesKnown false would still be
        // judged by them.
        DefineCodeUtil::delInstance();
        if (c.codesKnown)
            loadCodes();
        DefineUtil::getInstance()->setDefineContents({ { "DEF_SEX_MALE", Variant(7) } });
        DefineBattleUtil::delInstance();
        ServerTime::getInstance()->setServerTime(1234);
        // With the file gone the stored version reads 1 again; otherwise the 7 stored by one row
        // would still be there when the next one starts.
        std::filesystem::remove(writable() + "sysFiles/" + CompelDLVesionData::kFileName);
        scriptAnswer(DefineDownload::kPath, c.answer);
        Asker asker;
        download(asker, { DefineDownload::General });
        EXPECT_EQ(asker.finished, c.applied ? 1 : 0);
        // The whole list is compared, so a second error call fails too. The hook gets -1 whatever
        // code the answer carried, 902 and 4000 included.
        EXPECT_EQ(asker.errors, c.applied ? std::vector<std::int16_t> {} : std::vector<std::int16_t> { -1 });
        EXPECT_EQ(DefineUtil::getDefine().DEF_SEX_MALE, c.sexMale);
        // Holds for both kinds of row: the one answer with a battle value is among those refused.
        EXPECT_EQ(DefineBattleUtil::getDefine().DEF_BATTLE_SKILL_MAIN_HEAL, 0);
        EXPECT_EQ(ServerTime::getInstance()->getBaseServerTime(), c.clock);
        EXPECT_EQ(CompelDLVesionData::getCompelDLVersion(), c.version);
    }
}

TEST_F(DefineDownloadServerTest, AMaintenanceAnswerGetsItsNoticeAndNeitherHook)
{
    // Needed for 90 to be recognised as maintenance. Without the codes the answer would pass like
    // any other and set DEF_SEX_MALE to 3.
    loadCodes();
    int notices = 0;
    ServerResponse::setOnOpenAndCloseReplace([&](engine::Scene*) { ++notices; });
    DefineUtil::getInstance()->setDefineContents({ { "DEF_SEX_MALE", Variant(7) } });
    scriptAnswer(DefineDownload::kPath, R"({"code": 90, "define": {"general": {"DEF_SEX_MALE": 3}}})");
    Asker asker;
    // Started directly, because download() waits for a hook and none is expected here.
    asker.startDefineDownload(DefineDownload::General);
    // Also ends on a hook, so a wrong outcome is reported at once instead of after the timeout.
    ASSERT_TRUE(waitFor([&] { return notices > 0 || asker.ended(); }));
    EXPECT_EQ(notices, 1);
    EXPECT_FALSE(asker.ended());
    EXPECT_EQ(DefineUtil::getDefine().DEF_SEX_MALE, 7);
}

TEST_F(DefineDownloadServerTest, AnAskerGoneBeforeTheAnswerGetsNoHook)
{
    auto asker = std::make_unique<Asker>();
    asker->startDefineDownload(DefineDownload::General);
    // Destroys the asker while its request may still be under way; a hook called after this would
    // run on a freed object.
    asker.reset();
    ASSERT_TRUE(waitFor([] { return httpLog(DefineDownload::kPath).size() == 1; }));
    // The log shows just that the request reached the server, so some further steps let the answer
    // come back.
    step(30);
    EXPECT_EQ(DefineUtil::getDefine().DEF_SEX_FEMALE, 0);
}

TEST_F(DefineDownloadServerTest, TheRequestNodeCallsBackAndLeavesOrShowsTheErrorPopup)
{
    DefineDownloadConnect* request = DefineDownloadConnect::create();
    // The node leaves its parent on success. This reference keeps it alive for the getParent()
    // check afterwards.
    const engine::RefPtr<DefineDownloadConnect> keep(request);
    request->setDefineKind(DefineDownload::Code);
    // Kinds add up over calls: both the code and the path record are checked below.
    request->setDefineKind(DefineDownload::Path);
    int successes = 0;
    request->setCallbackSuccess([&] { ++successes; });
    screen()->addChild(request);
    request->connect();
    ASSERT_TRUE(waitFor([&] { return successes > 0; }));
    EXPECT_EQ(request->getParent(), nullptr);
    EXPECT_EQ(DefineCodeUtil::getDefine().DEF_RETURN_CODE_SUCCESS, 1);
    EXPECT_EQ(DefinePathUtil::getDefine().DEF_PATH_REFERENCE_ADV_BG, "img/adv/bg/");

    // The codes are known now: an error answer is no success.
    scriptAnswer(DefineDownload::kPath, R"({"code": 902, "define": {"path": {"DEF_PATH_REFERENCE_ADV_BG": "x/"}}})");
    // Refused only because the first request brought the code record. It needs no extra reference,
    // as the node isn't touched after connect().
    DefineDownloadConnect* refused = DefineDownloadConnect::create();
    refused->setDefineKind(DefineDownload::Path);
    refused->setCallbackSuccess([&] { ++successes; });
    screen()->addChild(refused);
    refused->connect();
    // The success callback stays silent on a refusal, so the popup is the sign to wait for.
    ASSERT_TRUE(waitFor([] { return topPopup<PopupError>() != nullptr; }));
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(DefinePathUtil::getDefine().DEF_PATH_REFERENCE_ADV_BG, "img/adv/bg/");
}

} // namespace
} // namespace datatest
