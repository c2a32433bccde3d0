// The profile requests against the stand-in server: what a success writes,
// that a refusal writes nothing, that a code the common checks handle
// reaches neither hook, the caches the downloads fill, and the hostile
// answers of the requests that answer with the avatar's record.

#include "profile/ProfileServerTestEnv.h"

#include "profile/data/MyStatusManager.h"
#include "profile/data/OtherStatusManager.h"
#include "profile/requests/BirthDayViewChengeConnect.h"
#include "profile/requests/MyStatusAvatarNameUpdate.h"
#include "profile/requests/MyStatusDownloadConnect.h"
#include "profile/requests/MyStatusFavoriteStampUpdate.h"
#include "profile/requests/MyStatusLoginTimeUpdateConnect.h"
#include "profile/requests/StatusPointConnect.h"
#include "profile/requests/OtherStatusDownloadConnect.h"

#include "avatar/data/AvatarData.h"
#include "room/data/ChatStampManager.h"
#include "ui/PopupError.h"

#include "support/WorldTables.h"

#include <functional>

using namespace profiletest;
using battle_requests_test::kHostAvatar;

namespace {

class NameRecorder final : public MyStatusAvatarNameUpdate {
public:
    void onErrorAvatarNameUpdate(const std::int16_t& code) override { errors.push_back(code); }
    void onFinishedAvatarNameUpdate() override { ++finished; }
    // A list and not a single value, so a code delivered twice fails the comparison.
    std::vector<std::int16_t> errors;
    int finished { 0 };
};

class ProfileRequestsServerTest : public ProfileServerTestEnv {
protected:
    void TearDown() override
    {
        MyStatusManager::delInstence();
        OtherStatusManager::delInstance();
        ChatStampManager::delInstance();
        // The tests install lambdas that capture their own locals by reference. Left in place,
        // they would write to variables that no longer exist once the next test runs.
        ServerResponse::setOnOpenAndCloseReplace(nullptr);
        ServerResponse::setOnReconnectPopup(nullptr);
        ProfileServerTestEnv::TearDown();
    }
    // Waits for whichever of the three ends comes first. The counter is taken by reference because
    // it changes during the wait; a copy would stay at 0 and a centrally handled code would run
    // into the five-second limit.
    bool answered(const NameRecorder& recorder, const int& handled)
    {
        return waitFor(
            [&] { return recorder.finished > 0 || !recorder.errors.empty() || handled > 0; }, std::chrono::seconds(5));
    }
};

TEST_F(ProfileRequestsServerTest, aNameChangeWritesTheAnswerOnlyOnSuccess)
{
    int handled = 0;
    // For a centrally handled code neither recorder hook runs, so this counter is the only sign
    // that the answer has arrived.
    ServerResponse::setOnOpenAndCloseReplace([&](engine::Scene*) { ++handled; });
    AvatarData::writeAvatarData(VariantMap { { "name", "ミナ" } });
    struct Case {
        const char* name;
        const char* fault; // an answer the server is told to give instead
        std::int16_t error; // 0: finished
        bool handledCentrally;
        const char* stored;
    };
    // The rows share one stored record and depend on their order: the first turns ミナ into ユナ, and
    // the others expect that ユナ to survive. The last row finishes, because its code is 1, yet
    // stores nothing, because its record is a string.
    const Case cases[] = {
        { "ユナ", nullptr, 0, false, "ユナ" },
        { "", nullptr, 11, false, "ユナ" },
        { "NGWORD", nullptr, 10, false, "ユナ" },
        { "リナ", R"({"code":90})", 0, true, "ユナ" },
        { "リナ", R"({"code":1,"avatar_data":"none"})", 0, false, "ユナ" },
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.name);
        // Starts the request log afresh, which the count of exactly one request per row below
        // relies on.
        control("POST", "reset", "{}");
        handled = 0;
        if (item.fault)
            addFault(
                std::string(R"({"path":"status/set_avatar_name.php","fault":"answer","answer":)") + item.fault + "}");
        NameRecorder recorder;
        recorder.startAvatarNameUpdate(item.name);
        ASSERT_TRUE(answered(recorder, handled));
        EXPECT_EQ(handled > 0, item.handledCentrally);
        // An error of 0 alone does not mean finished: the row with code 90 also has 0, but is
        // handled centrally and so expects no finish.
        EXPECT_EQ(recorder.finished, item.error == 0 && !item.handledCentrally ? 1 : 0);
        EXPECT_EQ(
            recorder.errors, item.error ? std::vector<std::int16_t> { item.error } : std::vector<std::int16_t> {});
        EXPECT_EQ(ServerResponse::getString(AvatarData::readAvatarData(), "name", ""), item.stored);
        const std::vector<VariantMap> params = sent(MyStatusAvatarNameUpdate::kPath);
        ASSERT_EQ(params.size(), 1u);
        // The default of -1 tells a missing flag from one sent as 0.
        EXPECT_EQ(ServerResponse::getIVal(params[0], "last_login_update_flg", -1), 0);
    }
}

TEST_F(ProfileRequestsServerTest, aSecondRequestWhileOneIsOnTheWayFailsAtOnceWithMinusOne)
{
    NameRecorder first;
    NameRecorder second;
    // Two separate objects are used, so the refusal of the second shows that the busy state is not
    // kept per request object.
    first.startAvatarNameUpdate("ユナ");
    second.startAvatarNameUpdate("リナ");
    // Checked with no frame or wait in between: the error hook has to run inside the start call
    // itself.
    EXPECT_EQ(second.errors, std::vector<std::int16_t> { -1 });
    // No hook is installed here, so this stays 0 and the wait ends only through the recorder.
    int handled = 0;
    ASSERT_TRUE(answered(first, handled));
    EXPECT_EQ(first.finished, 1);
    // The refused request never reached the server; only the first is in its log.
    EXPECT_EQ(sent(MyStatusAvatarNameUpdate::kPath).size(), 1u);
}

class StampRecorder final : public MyStatusFavoriteStampUpdate {
public:
    void onErrorFavoriteStampUpdate(const std::int16_t& code) override { errors.push_back(code); }
    void onFinishedFavoriteStampUpdate() override { ++finished; }
    std::vector<std::int16_t> errors;
    int finished { 0 };
};

// The server refuses anything but two maps (a list would be refused).
TEST_F(ProfileRequestsServerTest, anUnchangedStampEditSendsBothMapsEmpty)
{
    // The tables have to exist before the stamp manager is used for the edit below.
    ASSERT_TRUE(Database::getInstance()->execQuery(support::chatStampTablesSql()));
    // Held for the whole test because the request receives the edit by reference. Nothing is
    // changed in it, so there is nothing to update or delete.
    const engine::RefPtr<ChatStampManager::FavoriteEditManager> edit(
        ChatStampManager::getInstance()->createEditManager());
    ASSERT_TRUE(edit);
    StampRecorder recorder;
    recorder.startFavoriteStampUpdate(*edit);
    ASSERT_TRUE(waitFor([&] { return recorder.finished > 0 || !recorder.errors.empty(); }, std::chrono::seconds(5)));
    EXPECT_EQ(recorder.finished, 1);
    const VariantMap params = sent(MyStatusFavoriteStampUpdate::kPath).at(0);
    // Presence is checked apart from emptiness, so a key that was left out cannot pass for an
    // empty map.
    ASSERT_TRUE(params.count("update_favorite_data") && params.count("delete_favorite_data"));
    EXPECT_TRUE(ServerResponse::getMap(params, "update_favorite_data").empty());
    EXPECT_TRUE(ServerResponse::getMap(params, "delete_favorite_data").empty());
}

TEST_F(ProfileRequestsServerTest, theBirthdayFlagGoesAsAnIntegerAndItsAnswerIsStored)
{
    auto* request = BirthDayViewChengeConnect::create();
    request->setBirthViewFlg(true);
    ASSERT_TRUE(run(request));
    const VariantMap params = sent(BirthDayViewChengeConnect::kPath).at(0);
    ASSERT_TRUE(params.count("birth_view_flg"));
    // The type matters as well as the value: a flag passed on as a boolean would fail here.
    EXPECT_TRUE(params.find("birth_view_flg")->second.isInt());
    // The default is 0, so a record that was never written cannot match the expected 1.
    EXPECT_EQ(ServerResponse::getIVal(AvatarData::readAvatarData(), "birth_view_flg", 0), 1);
}

TEST_F(ProfileRequestsServerTest, theStatusDownloadsFillTheirStores)
{
    ASSERT_TRUE(run(MyStatusDownloadConnect::create()));
    ASSERT_TRUE(MyStatusManager::getInstance()->isExistsStatus());

    // Another player's status: missing keys are kept as empty maps, under
    // the requested id.
    addFault(
        R"({"path":"status/get_other_status.php","fault":"answer","answer":{"code":1,"status_data":{"avatar_id":2002,"name":"ソラ"}}})");
    auto* other = OtherStatusDownloadConnect::create();
    other->setOwnId(0);
    other->setAvatarId(2002);
    ASSERT_TRUE(run(other));
    const VariantMap params = sent(OtherStatusDownloadConnect::kPath).at(0);
    EXPECT_EQ(ServerResponse::getString(params, "get_own_id", ""), "0");
    EXPECT_EQ(ServerResponse::getString(params, "get_avatar_id", ""), "2002");
    const VariantMap entry = OtherStatusManager::getInstance()->readFile(2002);
    // The answer carried status_data alone; the other five keys were filled in on storing.
    EXPECT_EQ(entry.size(), 6u);
    EXPECT_TRUE(ServerResponse::getMap(entry, "partner_data").empty());
    EXPECT_NE(OtherStatusManager::getInstance()->getStatus(2002), nullptr);

    // Hostile answers: a record of the wrong kinds is stored as empty maps,
    // a refusal stores nothing.
    struct Case {
        const char* answer;
        bool finishes;
    };
    // Only the row with code 31999 is refused. A code sent as the string "1" counts as success,
    // even with no record beside it.
    const Case cases[] = {
        { R"({"code":1,"status_data":[1,2],"equip_data":"x","partner_data":7})", true },
        { R"({"code":1,"status_data":{"avatar_id":-5,"name":{"a":1},"comment":99}})", true },
        { R"({"code":"1"})", true },
        { R"({"code":31999})", false },
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.answer);
        control("POST", "reset", "{}");
        addFault(
            std::string(R"({"path":"status/get_other_status.php","fault":"answer","answer":)") + item.answer + "}");
        auto* hostile = OtherStatusDownloadConnect::create();
        hostile->setAvatarId(3003);
        EXPECT_EQ(run(hostile), item.finishes);
        EXPECT_EQ(OtherStatusManager::getInstance()->isExistsFileData(3003), item.finishes);
        // Even an entry without a usable record must yield a status object. A refusal leaves a
        // scene on top instead, which is popped so the next row starts from the same stack.
        if (item.finishes)
            EXPECT_NE(OtherStatusManager::getInstance()->getStatus(3003), nullptr);
        else
            engine::Director::getInstance()->popScene();
        // Every row uses id 3003. Without this, the entry of an earlier row would make the refused
        // one look stored.
        OtherStatusManager::getInstance()->delFile(3003);
    }
    // Drops the last row's fault, so the unknown id below is refused by the server's own answer.
    control("POST", "reset", "{}");

    // A refusal stores nothing.
    auto* unknown = OtherStatusDownloadConnect::create();
    unknown->setAvatarId(9999);
    EXPECT_FALSE(run(unknown));
    EXPECT_FALSE(OtherStatusManager::getInstance()->isExistsFileData(9999));
}

// The request nodes that answer with the avatar's record, each through every
// hostile answer: a record that is no map, or an empty one, leaves the stored
// one as it was; a refusal pushes the error popup and stores nothing; a code
// or a body the common checks handle reaches neither end.
TEST_F(ProfileRequestsServerTest, hostileAnswersToTheRecordRequestsKeepTheStoredAvatar)
{
    struct Request {
        const char* path;
        // A factory and not a node, because each row needs a fresh request.
        std::function<ConnectBase*()> make;
    };
    const Request requests[] = {
        { StatusPointConnect::kPath,
            [] {
                auto* points = StatusPointConnect::create();
                points->setAddWeaponCost(1);
                return points;
            } },
        { MyStatusLoginTimeUpdateConnect::kPath,
            [] {
                auto* time = MyStatusLoginTimeUpdateConnect::create();
                time->setLoginTime(2);
                return time;
            } },
        { BirthDayViewChengeConnect::kPath,
            [] {
                auto* birthday = BirthDayViewChengeConnect::create();
                birthday->setBirthViewFlg(true);
                return birthday;
            } },
    };
    using End = HostileEnd;
    struct Case {
        const char* fault; // the fault's members after its path
        End end;
        const char* name; // the stored name afterwards
    };
    // Eleven rows for each of three requests give 33 runs. Only a success code together with a
    // non-empty map changes the name, which is the fifth row; there the code is again a string.
    const Case cases[] = {
        { R"("fault":"answer","answer":{"code":1})", End::Finished, "ミナ" },
        { R"("fault":"answer","answer":{"code":1,"avatar_data":[1,2]})", End::Finished, "ミナ" },
        { R"("fault":"answer","answer":{"code":1,"avatar_data":"ユナ"})", End::Finished, "ミナ" },
        { R"("fault":"answer","answer":{"code":1,"avatar_data":{}})", End::Finished, "ミナ" },
        { R"("fault":"answer","answer":{"code":"1","avatar_data":{"name":"ユナ","status_pt":-4}})", End::Finished,
            "ユナ" },
        { R"("fault":"answer","answer":{"code":31999,"avatar_data":{"name":"ユナ"}})", End::Popup, "ミナ" },
        { R"("fault":"answer","answer":{"code":90,"avatar_data":{"name":"ユナ"}})", End::Central, "ミナ" },
        { R"("fault":"answer","answer":{"avatar_data":{"name":"ユナ"}})", End::Central, "ミナ" },
        { R"("fault":"non_json")", End::Central, "ミナ" },
        { R"("fault":"http500")", End::Central, "ミナ" },
        { R"("fault":"bad_tag")", End::Central, "ミナ" },
    };
    for (const Request& request : requests) {
        for (const Case& item : cases) {
            SCOPED_TRACE(std::string(request.path) + " " + item.fault);
            control("POST", "reset", "{}");
            // Written anew for every row, since the fifth one leaves ユナ behind.
            ASSERT_TRUE(AvatarData::writeAvatarData(VariantMap { { "avatar_id", std::to_string(kHostAvatar) }, { "name", "ミナ" } }));
            // The row's text continues the object after its path, giving
            // {"path":"...","fault":...}.
            addFault(std::string(R"({"path":")") + request.path + R"(",)" + item.fault + "}");
            // The reference keeps the node alive until it is detached at the end of the row,
            // whatever the run does with its scene.
            const engine::RefPtr<ConnectBase> node(request.make());
            const HostileRun outcome = runHostile(node.get());
            const End end = outcome.end;
            EXPECT_EQ(end, item.end);
            EXPECT_FALSE(outcome.failed) << "only a give-up in the popup ends in the error callback";
            EXPECT_EQ(ServerResponse::getString(AvatarData::readAvatarData(), "name", ""), item.name);
            // Holds for the broken bodies and the HTTP error too: nothing is sent again without
            // being asked.
            EXPECT_EQ(sent(request.path).size(), 1u);
            if (end == End::Popup) {
                EXPECT_NE(running<PopupError>(), nullptr);
                // The popup would otherwise stay in front and be found again by the next row.
                engine::Director::getInstance()->popScene();
                frames(1);
            }
            node->removeFromParent();
        }
    }
}

} // namespace
