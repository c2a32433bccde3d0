// The registration and login-check mix-ins against the stand-in server:
// what each sends, what it stores, and every hostile answer ending in the
// failure hook with nothing stored.

#include "LoginTestSupport.h"

#include "core/ObjCMyStd.h"
#include "login/requests/LoginCheck.h"
#include "login/requests/RegistAvatar.h"
#include "login/requests/RegistUser.h"
#include "login/requests/RegistUserAgent.h"

#include "engine/FileUtils.h"
#include "engine/Plist.h"
#include "engine/RecordFileWriter.h"
#include "engine/UserDefault.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

namespace {

// Plays the part of a login screen by inheriting all four mix-ins at once. Each hook adds one line
// to the log, so a test can check which hook ran, in what order and how often. Failures are logged
// by code alone: "error 33" does not tell which request failed.
class Owner final : public RegistUser, public RegistAvatar, public RegistUserAgent, public LoginCheck {
public:
    void onErrorUserRegist(const std::int16_t& code) override { fail(code); }
    void onFinishedUserRegist() override { done("user"); }
    void onErrorAvatarRegist(const std::int16_t& code) override { fail(code); }
    void onFinishedAvatarRegist() override { done("avatar"); }
    void onErrorUARegist(const std::int16_t& code) override { fail(code); }
    void onFinishedUARegist() override { done("ua"); }
    void onErrorLoginAvatarCheck(const std::int16_t& code) override { fail(code); }
    void onFinishedLoginAvatarCheck() override { done("avatar_check"); }
    void onErrorAppliResource(const std::int16_t& code) override { fail(code); }
    void onFinishedAppliResource() override { done("resource"); }
    void onErrorLoginCheck(const std::int16_t& code) override { fail(code); }
    void onFinishedLoginCheck(LoginKind kind) override
    {
        done(kind == LoginKind::Usual ? "usual" : "tutorial");
    }

    std::vector<std::string> log;

private:
    void fail(std::int16_t code) { log.push_back("error " + std::to_string(code)); }
    void done(const char* what) { log.emplace_back(what); }
};

class LoginRequestServerTest : public logintest::LoginServerFixture {
protected:
    // Waits for any entry at all, so the log must be cleared before the next request; otherwise an
    // older entry ends the wait at once.
    bool answered() { return waitFor([&] { return !m_owner.log.empty(); }); }
    // The user agent the server saw with the n-th request of the path.
    static std::string sentAgent(const std::string& path, std::size_t index = 0)
    {
        // An index beyond the logged requests gives an empty string instead of reading out of
        // range.
        const std::vector<VariantMap> log = httpLog(path);
        return index < log.size() ? ServerResponse::getString(log[index], "user_agent", "") : "";
    }

    Owner m_owner;
};

} // namespace

// Runs the three registrations in the order they depend on each other: the user's id comes first,
// the avatar next, and the agent is built from that id. The last part then goes through the agent
// states: none stored, the fresh one stored, and a different one stored.
TEST_F(LoginRequestServerTest, AFreshDeviceRegistersItsUserAndAvatarAndBindsItsAgent)
{
    UserData* user = UserData::getInstance();
    ASSERT_EQ(user->getOwnId(), 0u);
    m_owner.startUserRegist();
    ASSERT_TRUE(answered());
    EXPECT_EQ(m_owner.log.back(), "user");
    const std::uint32_t ownId = user->getOwnId();
    EXPECT_NE(ownId, 0u);
    const VariantMap sent = postedParams(RegistUser::kPath);
    // There is no id yet, so the field has to be absent, not sent as 0; for the same reason the
    // agent is the one made for id 0.
    EXPECT_EQ(sent.count("own_id"), 0u);
    EXPECT_EQ(ServerResponse::getIVal(sent, "last_login_update_flg", -1), 1);
    EXPECT_EQ(sentAgent(RegistUser::kPath), ObjCMyStd::createUserAgent(0));

    m_owner.log.clear();
    m_owner.startAvatarRegist(1);
    ASSERT_TRUE(answered());
    EXPECT_EQ(m_owner.log.back(), "avatar");
    EXPECT_NE(user->getAvatarId(), 0u);
    EXPECT_EQ(ServerResponse::getString(postedParams(RegistAvatar::kPath), "slot_id", ""), "1");

    // Nothing stored: the request identifies with the fresh agent and asks
    // for no other; the answer's agent is stored.
    ASSERT_TRUE(user->getUserAgent().empty());
    m_owner.log.clear();
    m_owner.startUARegist();
    ASSERT_TRUE(answered());
    EXPECT_EQ(m_owner.log.back(), "ua");
    const std::string fresh = ObjCMyStd::createUserAgent(ownId);
    // The default "?" tells a missing field from an empty one: the field must be sent, and be
    // empty.
    EXPECT_EQ(ServerResponse::getString(postedParams(RegistUserAgent::kPath), "new_user_agent", "?"), "");
    EXPECT_EQ(sentAgent(RegistUserAgent::kPath), fresh);
    EXPECT_EQ(user->getUserAgent(), fresh);

    // The stored agent equals the fresh one: nothing goes out.
    m_owner.log.clear();
    m_owner.startUARegist();
    // No wait here: with nothing to send, the finished hook runs inside the call. The request
    // count below stays at 1.
    EXPECT_EQ(m_owner.log, (std::vector<std::string> { "ua" }));
    EXPECT_EQ(httpLog(RegistUserAgent::kPath).size(), 1u);

    // Another agent stored: it identifies the request, which asks for the fresh one.
    user->setUserAgent("old agent");
    m_owner.log.clear();
    // The granted agent differs from both the old and the fresh one, so finding it stored proves
    // that it came from the answer.
    scriptAnswer(RegistUserAgent::kPath, R"({"code": 1, "new_user_agent": "granted agent"})");
    m_owner.startUARegist();
    ASSERT_TRUE(answered());
    // Index 1 is the second request of this path; index 0 was the one sent when no agent was
    // stored.
    EXPECT_EQ(sentAgent(RegistUserAgent::kPath, 1), "old agent");
    EXPECT_EQ(ServerResponse::getString(postedParams(RegistUserAgent::kPath, 1), "new_user_agent", ""), fresh);
    EXPECT_EQ(user->getUserAgent(), "granted agent");
}

// A new id is on the disk before the game goes on from it: a kill between
// would leave the server's account with no device that knows it.
TEST_F(LoginRequestServerTest, RegistrationGoesOnOnlyOnceTheNewIdIsOnTheDisk)
{
    // Static so that the lambda below can read it without a capture, and atomic because the sync
    // waits on another thread while the test's thread sets it.
    static std::atomic<bool> held { false };
    // Replaces the file writer's sync with one that blocks while held is true. The destructor
    // undoes this even when an ASSERT leaves the test early.
    struct HeldSyncs {
        engine::RecordFileWriter::SyncFunction previous = engine::RecordFileWriter::setSyncFunction([](int fd) {
            while (held.load())
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return ::fsync(fd);
        });
        ~HeldSyncs()
        {
            // Released before the old function is put back, so that a writer still waiting in the
            // loop can finish.
            held = false;
            engine::RecordFileWriter::setSyncFunction(previous);
        }
    } syncs;
    const std::string file = engine::UserDefault::getInstance()->getFilePath();
    // The file as it stands, without waiting for the writer as readFile does.
    const auto onDisk = [&file](const char* key) {
        std::ifstream in(file, std::ios::binary);
        return engine::plist::parseMap(std::string(std::istreambuf_iterator<char>(in), {}))[key].asInt();
    };
    // The order counts: the avatar is registered for the user created by the first step.
    const struct {
        const char* key;
        const char* hook;
        std::function<void()> start;
    } steps[] = {
        { UserData::kOwnIdKey, "user", [this] { m_owner.startUserRegist(); } },
        { UserData::kAvatarIdKey, "avatar", [this] { m_owner.startAvatarRegist(1); } },
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.hook);
        m_owner.log.clear();
        held = true;
        step.start();
        // The id shows up in memory first. With the sync held, the hook must stay silent and the
        // file must still read 0; after the release the hook runs once and the file has the id.
        ASSERT_TRUE(waitFor([&] { return engine::UserDefault::getInstance()->getIntegerForKey(step.key) != 0; }));
        // Qualified because the loop variable named step hides the fixture's function.
        DataFlowServerFixture::step(5);
        EXPECT_TRUE(m_owner.log.empty());
        EXPECT_EQ(onDisk(step.key), 0);
        held = false;
        ASSERT_TRUE(answered());
        EXPECT_EQ(m_owner.log, (std::vector<std::string> { step.hook }));
        EXPECT_NE(onDisk(step.key), 0);
    }
}

TEST_F(LoginRequestServerTest, TheLoginKindIsUsualOnlyAtTheEndOfTheBeginTutorial)
{
    knownPlayer();
    // 99 and 101 surround the one value that means usual, so a comparison by less or greater would
    // fail. The last row also sends a multi flag of 7 and expects 1: a non-zero flag is reduced to
    // 1, and a missing one reads as 0.
    const struct {
        const char* flag;
        const char* kind;
        std::int32_t multi;
    } cases[] = {
        { "100", "usual", 0 },
        { "101", "tutorial", 0 },
        { "99", "tutorial", 0 },
        { "0", "tutorial", 1 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flag);
        m_owner.log.clear();
        // For the last row this builds {"code": 1, "tutorial_flg_new": 0, "tutorial_multi_flg":
        // 7}; the other rows close the object right after the first flag.
        scriptAnswer(LoginCheck::kLoginCheckPath,
            std::string(R"({"code": 1, "tutorial_flg_new": )") + c.flag
                + (c.multi ? R"(, "tutorial_multi_flg": 7})" : "}"));
        m_owner.startLoginCheck();
        ASSERT_TRUE(answered());
        EXPECT_EQ(m_owner.log.back(), c.kind);
        EXPECT_EQ(m_owner.getTutorialFlg(), std::stoi(c.flag));
        EXPECT_EQ(m_owner.getTutorialMultiFlg(), c.multi);
    }
}

// The first answer has no date, so the stored time must survive, and it is also the time the
// request sent. The second request gets the server's own answer, whose date replaces it.
TEST_F(LoginRequestServerTest, TheApplicationResourceAnswerKeepsTheLastUpdateTimeWithoutADate)
{
    knownPlayer();
    ResourceManager* catalogue = ResourceManager::getInstance();
    catalogue->setResourceLastUpdateTime("2026-01-01 00:00:00");
    scriptAnswer(LoginCheck::kAppliResourcePath, R"({"code": 1, "resource_data": {}})");
    m_owner.startAppliResource();
    ASSERT_TRUE(answered());
    EXPECT_EQ(m_owner.log.back(), "resource");
    EXPECT_EQ(catalogue->getResourceLastUpdateTime(), "2026-01-01 00:00:00");
    EXPECT_EQ(ServerResponse::getString(postedParams(LoginCheck::kAppliResourcePath), "resource_last_update_date", ""),
        "2026-01-01 00:00:00");

    m_owner.log.clear();
    m_owner.startAppliResource();
    ASSERT_TRUE(answered());
    EXPECT_EQ(m_owner.log.back(), "resource");
    EXPECT_EQ(catalogue->getResourceLastUpdateTime(), "2026-12-20 04:00:00");
}

TEST_F(LoginRequestServerTest, HostileAnswersEndInTheFailureHookWithNothingStored)
{
    knownPlayer();
    UserData* user = UserData::getInstance();
    // The values index the paths array below, so both must keep the same order.
    enum Request { User, Avatar, AvatarCheck, Check, Agent };
    // The bad ids cover zero, negative, fractional, wrongly typed and too large values:
    // 99999999999 does not fit in 32 bits. A failure code wins over a valid field, as with 777
    // beside own_id 5. The flag 356 is 256 + 100 and would pass for 100 if cut to eight bits. An
    // unusable agent still ends in "ua", but the stored agent stays.
    const struct {
        Request request;
        const char* answer;
        const char* hook;
    } cases[] = {
        { User, R"({"code": 1})", "error -1" },
        { User, R"({"code": 1, "own_id": 0})", "error -1" },
        { User, R"({"code": 1, "own_id": -5})", "error -1" },
        { User, R"({"code": 1, "own_id": "-5"})", "error -1" },
        { User, R"({"code": 1, "own_id": 1.5})", "error -1" },
        { User, R"({"code": 1, "own_id": 99999999999})", "error -1" },
        { User, R"({"code": 1, "own_id": "abc"})", "error -1" },
        { User, R"({"code": 1, "own_id": {}})", "error -1" },
        { User, R"({"code": 777, "own_id": 5})", "error 777" },
        { Avatar, R"({"code": 1, "avatar_id": "x"})", "error -1" },
        { Avatar, R"({"code": 1, "avatar_id": 0})", "error -1" },
        { Avatar, R"({"code": 33})", "error 33" },
        { AvatarCheck, R"({"code": 1})", "error -1" },
        { AvatarCheck, R"({"code": 1, "avatar_id": []})", "error -1" },
        { Check, R"({"code": 1})", "error -1" },
        { Check, R"({"code": 1, "tutorial_flg_new": "100"})", "error -1" },
        { Check, R"({"code": 1, "tutorial_flg_new": null})", "error -1" },
        { Check, R"({"code": 1, "tutorial_flg_new": 356})", "error -1" },
        { Check, R"({"code": 1, "tutorial_flg_new": -1})", "error -1" },
        { Check, R"({"code": 1, "tutorial_flg_new": 3.5})", "error -1" },
        { Agent, R"({"code": 1, "new_user_agent": 5})", "ua" },
        { Agent, R"({"code": 1})", "ua" },
        { Agent, R"({"code": 14, "new_user_agent": "stolen"})", "error 14" },
    };
    const char* paths[] = { RegistUser::kPath, RegistAvatar::kPath, LoginCheck::kAvatarCheckPath,
        LoginCheck::kLoginCheckPath, RegistUserAgent::kPath };
    // Differs from the fresh agent on purpose: if they were equal, the agent cases would finish
    // without sending anything and the scripted answers would go unused.
    user->setUserAgent("kept agent");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        m_owner.log.clear();
        scriptAnswer(paths[c.request], c.answer);
        switch (c.request) {
        case User:
            m_owner.startUserRegist();
            break;
        case Avatar:
            m_owner.startAvatarRegist(2);
            break;
        case AvatarCheck:
            m_owner.startLoginAvatarCheck();
            break;
        case Check:
            m_owner.startLoginCheck();
            break;
        case Agent:
            m_owner.startUARegist();
            break;
        }
        ASSERT_TRUE(answered());
        // Compares the whole log, so a second hook for the same answer fails too.
        EXPECT_EQ(m_owner.log, (std::vector<std::string> { c.hook }));
        EXPECT_EQ(user->getOwnId(), static_cast<std::uint32_t>(logintest::kKnownOwnId));
        EXPECT_EQ(user->getAvatarId(), static_cast<std::uint32_t>(logintest::kKnownAvatarId));
        EXPECT_EQ(user->getUserAgent(), "kept agent");
    }
}

TEST_F(LoginRequestServerTest, ARequestThatCannotBeSentReportsItsCode)
{
    knownPlayer();
    // Without the envelope's key nothing can be sealed.
    engine::FileUtils::getInstance()->setSearchPaths({});
    // Files found earlier are remembered, so emptying the search paths is not enough. The client
    // is dropped as well, so that the requests below go through one created without the key.
    engine::FileUtils::getInstance()->purgeCachedEntries();
    Connect::delInstance();
    m_owner.startAvatarRegist(1);
    m_owner.startUserRegist();
    m_owner.startLoginCheck();
    // Checked without waiting, since each failure is reported inside its start call. The codes
    // follow the call order: the avatar registration gives -2, the other two -1.
    EXPECT_EQ(m_owner.log, (std::vector<std::string> { "error -2", "error -1", "error -1" }));
}

TEST_F(LoginRequestServerTest, ARequestInFlightKeepsItsAnswerWhenAnotherStepAsks)
{
    knownPlayer();
    m_owner.startLoginCheck();
    // Asked while the check is on its way: refused, and the check goes on.
    m_owner.startLoginAvatarCheck();
    EXPECT_EQ(m_owner.log, (std::vector<std::string> { "error -1" }));
    // Counts to two because the refusal is already in the log, which would make answered() return
    // at once.
    ASSERT_TRUE(waitFor([&] { return m_owner.log.size() == 2; }));
    EXPECT_EQ(m_owner.log.back(), "usual");
    // The refused request must never have reached the server.
    EXPECT_TRUE(httpLog(LoginCheck::kAvatarCheckPath).empty());

    // A client left in its error state by a failed request takes the next one.
    addFault(R"({"path":"login/check.php","fault":"http500"})");
    m_owner.log.clear();
    m_owner.startLoginCheck();
    // The common reaction takes the failure over: no hook hears of it.
    ASSERT_TRUE(waitFor([] { return Connect::getInstance()->getStatus() == Connect::ConnectStatus::Error; }));
    m_owner.log.clear();
    m_owner.startLoginAvatarCheck();
    ASSERT_TRUE(answered());
    // The client was in its error state when this request started, yet exactly one hook runs, and
    // it is the success hook.
    EXPECT_EQ(m_owner.log, (std::vector<std::string> { "avatar_check" }));
}
