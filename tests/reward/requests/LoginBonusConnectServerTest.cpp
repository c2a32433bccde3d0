// The login bonus check against the stand-in server: one grant a server day
// reaches the stored record and the stock, the next arrival that day sends
// no check, a retried check grants nothing twice, and hostile answers store
// no half record.

#include "reward/requests/LoginBonusConnect.h"

#include "reward/data/LoginBonus.h"
#include "reward/data/LoginBonusAnimStock.h"
#include "reward/data/RewardAnswerFields.h"

#include "core/DeviceClock.h"
#include "core/RapidJsonEx.h"
#include "core/ServerResponse.h"
#include "data/Define.h"
#include "data/DefineCode.h"
#include "data/FileAsync.h"
#include "data/UserData.h"
#include "support/ConnectServerFixture.h"
#include "support/TempDir.h"
#include "support/WritableDir.h"

#include "engine/Director.h"
#include "engine/RefPtr.h"
#include "engine/Scene.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <functional>
#include <string>

namespace {

// 2027-03-10 12:00:00 in Japan: far from a day's turn.
constexpr std::int64_t kNoonJst = 1'804'647'600;

class LoginBonusConnectServerTest : public coretest::ConnectServerFixture {
protected:
    static void SetUpTestSuite() { startServer({ "--login-bonus" }); }

    void SetUp() override
    {
        ConnectServerFixture::SetUp();
        support::wipeWritable();
        UserData::getInstance()->setOwnId(1001);
        UserData::getInstance()->setAvatarId(2001);
        DefineUtil::getInstance()->setDefineContents(VariantMap { { "DEF_LOGIN_BONUS_KIND_NORMAL", 1 },
            { "DEF_LOGIN_BONUS_KIND_BEGINNER", 2 }, { "DEF_LOGIN_BONUS_KIND_TOTAL", 3 },
            { "DEF_LOGIN_BONUS_KIND_PERIOD", 4 } });
        Variant codes;
        ASSERT_TRUE(RapidJsonEx::parseJson(
            support::readFile(support::sourceDir() + "/devserver/fixtures/define/code.json"), codes));
        DefineCodeUtil::getInstance()->setDefineContents(codes.getMap());
        RewardAnswerFields::install();
        m_clock.setZone(9 * 3600, "JST");
        serverDay(0);
        engine::Scene* scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
        engine::Director::getInstance()->mainLoop(1.0f / 60);
        m_owner = engine::Node::create();
        scene->addChild(m_owner.get());
    }

    void TearDown() override
    {
        m_owner = nullptr;
        engine::Director::delInstance();
        LoginBonusAnimStock::delInstance();
        DefineUtil::delInstance();
        DefineCodeUtil::delInstance();
        FileAsync::delInstance();
        support::wipeWritable();
        ConnectServerFixture::TearDown();
    }

    // Both clocks at noon of the fixed day plus `days`.
    void serverDay(int days)
    {
        const std::int64_t target = kNoonJst + days * 86400;
        m_clock.setNow(target);
        const std::int64_t offset = target - static_cast<std::int64_t>(std::time(nullptr));
        control("POST", "settings", R"({"time_offset": )" + std::to_string(offset) + "}");
    }

    enum class End { None, Finished, Failed, ErrorPopup };
    // The lobby's step; None when no check was due. An error popup is
    // dropped again, as its cancel would leave the screen.
    End arrive()
    {
        End end = End::None;
        const bool started = LoginBonusConnect::startCheck(
            m_owner.get(), [&] { end = End::Finished; }, [&] { end = End::Failed; });
        if (!started)
            return End::None;
        engine::Director* director = engine::Director::getInstance();
        EXPECT_TRUE(waitFor([&] { return end != End::None || director->getSceneStackDepth() > 1; }));
        if (end == End::None && director->getSceneStackDepth() > 1) {
            director->popToRootScene();
            director->mainLoop(1.0f / 60);
            m_owner->removeAllChildren();
            return End::ErrorPopup;
        }
        return end;
    }

    static std::int32_t normalCount()
    {
        return ServerResponse::getIVal(
            ServerResponse::getMap(LoginBonus::readLoginBonusData(), "login_bonus_normal"), "login_cnt", -1);
    }

    ManualDeviceClock m_clock;
    ScopedDeviceClock m_scoped { m_clock };
    engine::RefPtr<engine::Node> m_owner;
};

TEST_F(LoginBonusConnectServerTest, OneGrantADayReachesTheRecordAndTheNextArrivalSendsNoCheck)
{
    ASSERT_EQ(arrive(), End::Finished);
    EXPECT_EQ(normalCount(), 1);
    EXPECT_EQ(LoginBonusAnimStock::getInstance()->getLoginValData().size(), 2u);
    EXPECT_EQ(ServerResponse::getString(LoginBonus::readLastLoginBonusDateData(), "last_login_date", "").substr(0, 10),
        "2027-03-10");
    const auto sentFlags = ServerResponse::getMap(httpLog(LoginBonusConnect::kPath).front(), "params");
    EXPECT_EQ(ServerResponse::getString(sentFlags, "last_login_update_flg", ""), "1");

    // Later that day: no check at all.
    m_clock.advance(3 * 3600);
    EXPECT_EQ(arrive(), End::None);
    EXPECT_EQ(httpLog(LoginBonusConnect::kPath).size(), 1u);

    // The next day the count goes on.
    LoginBonus::deleteLoginBonusData();
    serverDay(1);
    ASSERT_EQ(arrive(), End::Finished);
    EXPECT_EQ(normalCount(), 2);
}

TEST_F(LoginBonusConnectServerTest, ASecondCheckTheSameServerDayGrantsNothing)
{
    ASSERT_EQ(arrive(), End::Finished);
    ASSERT_EQ(normalCount(), 1);
    // A device that forgot its check date (or a retry) asks again.
    FileAsync::getInstance()->dropFile(LoginBonus::lastDateFileName(2001), true);
    ASSERT_EQ(arrive(), End::Finished);
    // The record still holds the first grant, not a second one.
    EXPECT_EQ(normalCount(), 1);
    EXPECT_EQ(httpLog(LoginBonusConnect::kPath).size(), 2u);
}

// A check whose answer is lost after the grant: the reconnect popup's resend
// is answered with the day's bonus again, so the lobby shows what the day
// gave, granted once.
TEST_F(LoginBonusConnectServerTest, ACheckWhoseAnswerIsLostStillShowsTheDaysBonus)
{
    std::function<void()> retry;
    ServerResponse::setOnReconnectPopup([&](std::function<void()> onYes, std::function<void()>) { retry = std::move(onYes); });
    addFault(R"({"path":"login_bonus/login_bonus_check.php","fault":"cut"})");
    bool finished = false;
    ASSERT_TRUE(LoginBonusConnect::startCheck(m_owner.get(), [&] { finished = true; }, [] {}));
    ASSERT_TRUE(waitFor([&] { return static_cast<bool>(retry); })) << "the answer was lost";
    ServerResponse::setOnReconnectPopup(nullptr);
    retry();
    ASSERT_TRUE(waitFor([&] { return finished; }));
    EXPECT_EQ(normalCount(), 1) << "the day's bonus, once";
    EXPECT_EQ(LoginBonusAnimStock::getInstance()->getLoginValData().size(), 2u);
    EXPECT_EQ(httpLog(LoginBonusConnect::kPath).size(), 2u);
    serverDay(1);
    ASSERT_EQ(arrive(), End::Finished);
    EXPECT_EQ(normalCount(), 2) << "the resend granted nothing more";
}

TEST_F(LoginBonusConnectServerTest, HostileAnswersStoreNoHalfRecord)
{
    const struct {
        const char* answer;
        End end;
        bool dateStored;
        std::size_t kinds;
    } cases[] = {
        { R"({"code":1})", End::Finished, true, 0 },
        { R"({"code":1,"last_login_date":["x"],"login_bonus":"none"})", End::Finished, true, 0 },
        { R"({"code":1,"login_bonus":{"login_bonus_normal":7,"login_bonus_other":{}}})", End::Finished, true, 1 },
        { R"({"code":1,"login_bonus":{"login_bonus_total":{"login_cnt":"many","reward_list":{"x":1,"-5":[]}}}})",
            End::Finished, true, 1 },
        { R"({"code":4242})", End::ErrorPopup, false, 0 },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.answer);
        support::wipeWritable();
        LoginBonusAnimStock::delInstance();
        addFault(std::string(R"({"path":"login_bonus/login_bonus_check.php","fault":"answer","answer":)") + test.answer
            + "}");
        EXPECT_EQ(arrive(), test.end);
        EXPECT_EQ(FileAsync::getInstance()->fileExists(LoginBonus::lastDateFileName(2001), true), test.dateStored);
        EXPECT_EQ(LoginBonusAnimStock::getInstance()->getLoginValData().size(), test.kinds);
        // None of them carries a readable date: the next arrival checks again.
        EXPECT_TRUE(LoginBonus::getLoginBonusConnectCheckFlg());
        control("POST", "reset", "{}");
        serverDay(0);
    }
}

} // namespace
