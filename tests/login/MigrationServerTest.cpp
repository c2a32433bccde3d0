// The account transfer's requests against the stand-in server: the check
// with the miss record, a refusal that resets the record, and a transfer
// that only a real success with an own id lets change the account and clear
// the resources; a success with own id 0 is still a success.

#include "LoginTestSupport.h"

#include "core/ObjCMyStd.h"
#include "login/data/MigrationData.h"
#include "login/requests/MigrationCheckConnect.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Takes the outcome of both requests into one log, so a test starts the check or the transfer on
// the same object, waits for an entry and compares it. The fixture below adds a database and a
// marker file among the resources, and the tests read the posted parameters, the miss record and
// the user's ids after each answer.
class Transfer final : public MigrationCheckConnect, public MigrationConnect {
public:
    void onErrorUpdate(const std::int16_t& code) override { log.push_back("error " + std::to_string(code)); }
    void onFinishedUpdate() override { log.emplace_back("done"); }
    std::vector<std::string> log;
};

class MigrationServerTest : public logintest::LoginServerFixture {
protected:
    void SetUp() override
    {
        LoginServerFixture::SetUp();
        ASSERT_NE(openDatabase(1), nullptr);
    }
    // Returns at once while an old entry is still in the log, so the log has to be cleared before
    // each further request.
    bool answered() { return waitFor([&] { return !m_transfer.log.empty(); }); }
    std::string marker() const { return writable() + "resources/kept.txt"; }
    // Puts a file where downloads are kept. Whether it still exists later tells if the resources
    // were cleared.
    void downloadedResource() const
    {
        std::filesystem::create_directories(writable() + "resources");
        std::ofstream(marker()) << "x";
    }

    Transfer m_transfer;
};

} // namespace

TEST_F(MigrationServerTest, TheCheckSendsTheMissRecordAndARefusalMayResetIt)
{
    // The record is stored before the check starts, because the request carries it along as
    // miss_cnt and miss_time.
    ASSERT_TRUE(MigrationData::setMigrationMissData(3, 1'700'000'000));
    static_cast<MigrationCheckConnect&>(m_transfer).migrationCheckConnect(1001, "velmora1");
    ASSERT_TRUE(answered());
    EXPECT_EQ(m_transfer.log.back(), "done");
    const VariantMap sent = postedParams(MigrationCheckConnect::kPath);
    EXPECT_EQ(ServerResponse::getString(sent, "id", ""), "1001");
    EXPECT_EQ(ServerResponse::getString(sent, "miss_cnt", ""), "3");
    EXPECT_EQ(ServerResponse::getString(sent, "miss_time", ""), "1700000000");
    EXPECT_EQ(ServerResponse::getString(sent, "user_agent", ""), ObjCMyStd::createUserAgent(1001));
    EXPECT_EQ(sent.count("own_id"), 0u);

    m_transfer.log.clear();
    static_cast<MigrationCheckConnect&>(m_transfer).migrationCheckConnect(1001, "wrong");
    ASSERT_TRUE(answered());
    EXPECT_EQ(m_transfer.log.back(), "error 103");
    // A refusal without reset_flg leaves both halves of the record as they were.
    EXPECT_EQ(MigrationData::getMigrationMissData(), (std::pair<std::uint8_t, long> { 3, 1'700'000'000 }));

    m_transfer.log.clear();
    // With reset_flg 1 the count and the time both go back to 0, although the answer is an error
    // and its server_time is no number.
    scriptAnswer(MigrationCheckConnect::kPath, R"({"code": 104, "reset_flg": 1, "server_time": "x"})");
    static_cast<MigrationCheckConnect&>(m_transfer).migrationCheckConnect(1001, "wrong");
    ASSERT_TRUE(answered());
    EXPECT_EQ(m_transfer.log.back(), "error 104");
    EXPECT_EQ(MigrationData::getMigrationMissData(), (std::pair<std::uint8_t, long> { 0, 0 }));
}

TEST_F(MigrationServerTest, OwnIdZeroSucceedsAndOnlyAMovedAccountChangesTheIdsAndClearsTheCache)
{
    UserData* user = UserData::getInstance();
    // These ids differ from the 1001 the transfer asks for, so a change made by a failing case
    // would show.
    user->setOwnId(100001);
    user->setAvatarId(500001);
    downloadedResource();
    // An own_id of 0, as number or text, or none at all ends in "done" but moves nothing. One that
    // is text, negative or a map gives error -1, and a code of its own such as 902 is handed on
    // unchanged.
    const struct {
        const char* scripted;
        const char* hook;
    } failures[] = {
        { nullptr, "error 103" }, // the server's own refusal of a wrong password
        { R"({"code": 1, "own_id": 0})", "done" },
        { R"({"code": 1, "own_id": "0"})", "done" },
        { R"({"code": 1})", "done" },
        { R"({"code": 1, "own_id": "x"})", "error -1" },
        { R"({"code": 1, "own_id": -3})", "error -1" },
        { R"({"code": 1, "own_id": {}})", "error -1" },
        { R"({"code": 902})", "error 902" },
    };
    for (const auto& c : failures) {
        SCOPED_TRACE(c.hook);
        m_transfer.log.clear();
        if (c.scripted)
            scriptAnswer(MigrationConnect::kPath, c.scripted);
        static_cast<MigrationConnect&>(m_transfer).migrationConnect(1001, "wrong");
        ASSERT_TRUE(answered());
        EXPECT_EQ(m_transfer.log.back(), c.hook);
        EXPECT_TRUE(std::filesystem::exists(marker()));
        EXPECT_EQ(user->getOwnId(), 100001u);
        EXPECT_EQ(user->getAvatarId(), 500001u);
    }

    m_transfer.log.clear();
    static_cast<MigrationConnect&>(m_transfer).migrationConnect(1001, "velmora1");
    ASSERT_TRUE(answered());
    EXPECT_EQ(m_transfer.log.back(), "done");
    // The loop above sent eight requests to this path, so this one has index 8, counted from zero.
    // It still names the old own id.
    EXPECT_EQ(ServerResponse::getString(postedParams(MigrationConnect::kPath, 8), "now_own_id", ""), "100001");
    EXPECT_FALSE(std::filesystem::exists(marker()));
    EXPECT_EQ(user->getOwnId(), 1001u);
    // The old avatar belongs to the account left behind, so its id falls back to 0 while the user
    // agent is built anew for 1001.
    EXPECT_EQ(user->getAvatarId(), 0u);
    EXPECT_EQ(user->getUserAgent(), ObjCMyStd::createUserAgent(1001));
}
