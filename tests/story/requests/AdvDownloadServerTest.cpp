// The story script request against the stand-in server: both forms, the
// received script, and hostile answers ending in the error hook.

#include "story/requests/AdvDownload.h"

#include "core/ServerResponse.h"
#include "data/DefineCode.h"
#include "support/ConnectServerFixture.h"
#include "support/FixtureCodes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

// Stores what the two closing hooks of the request receive. The finished hook is counted and not
// just flagged, so a second call for one request would show.
class Recorder : public AdvDownload {
public:
    void onErrorAdvDownload(std::int16_t code) override { errors.push_back(code); }
    void onFinishedAdvDownload(const VariantMap& answer) override
    {
        ++finished;
        last = answer;
    }
    std::vector<std::int16_t> errors;
    int finished = 0;
    VariantMap last;
};

class AdvDownloadServerTest : public coretest::ConnectServerFixture {
protected:
    void SetUp() override
    {
        coretest::ConnectServerFixture::SetUp();
        support::loadFixtureCodes();
        // The popup is replaced by a counter that calls neither of the functions it is given, so a
        // failed connection is not tried again and the test can see how it ended.
        ServerResponse::setOnReconnectPopup([this](std::function<void()>, std::function<void()>) { ++m_reconnects; });
    }
    void TearDown() override
    {
        DefineCodeUtil::delInstance();
        coretest::ConnectServerFixture::TearDown();
    }
    // A request can end in three ways, and all of them must end the wait. Without the reconnect
    // count, a failed connection would keep the test waiting until waitFor gives up.
    bool answered(const Recorder& recorder)
    {
        return waitFor(
            [this, &recorder]() { return recorder.finished > 0 || !recorder.errors.empty() || m_reconnects > 0; });
    }
    int m_reconnects = 0;

    VariantMap sentParams()
    {
        // The last logged request is the one the test has just made. If nothing was logged, the
        // empty map makes every lookup return its default.
        const std::vector<VariantMap> log = httpLog(AdvDownload::kPath);
        return log.empty() ? VariantMap() : ServerResponse::getMap(log.back(), "params");
    }
};

TEST_F(AdvDownloadServerTest, aStoryByKindAndIdBringsItsScript)
{
    Recorder recorder;
    recorder.startAdvDownload(1, 1);
    ASSERT_TRUE(answered(recorder));
    EXPECT_TRUE(recorder.errors.empty()) << (recorder.errors.empty() ? 0 : recorder.errors[0]);
    EXPECT_NE(recorder.getReceivedScript().find("<shot tag=\"start\">"), std::string::npos);
    EXPECT_TRUE(recorder.last.count("resource_data"));
    const VariantMap params = sentParams();
    // The ids go in as numbers but are compared as text, the form in which the log returns them.
    EXPECT_EQ(ServerResponse::getString(params, "adv_kind", ""), "1");
    EXPECT_EQ(ServerResponse::getString(params, "adv_id", ""), "1");
    // The two forms exclude each other: a request by kind and id carries no script, and the text
    // form below carries neither id.
    EXPECT_FALSE(params.count("script"));
}

TEST_F(AdvDownloadServerTest, theTextFormSendsTheScriptAndItsPathInstead)
{
    Recorder recorder;
    recorder.startAdvDownload("", "1/2.xml");
    ASSERT_TRUE(answered(recorder));
    EXPECT_NE(recorder.getReceivedScript().find("<shot>"), std::string::npos);
    const VariantMap params = sentParams();
    EXPECT_EQ(ServerResponse::getString(params, "script_path", "?"), "1/2.xml");
    // The default "?" tells an empty parameter from an absent one: the empty script must really be
    // sent.
    EXPECT_EQ(ServerResponse::getString(params, "script", "?"), "");
    EXPECT_FALSE(params.count("adv_kind"));
    EXPECT_FALSE(params.count("adv_id"));
}

TEST_F(AdvDownloadServerTest, hostileAnswersEndInTheErrorHookOrAnEmptyScript)
{
    // What each answer ends in: the finished hook, the error hook, or the
    // shared reconnect popup of a failed connection.
    enum Outcome { Finished, Error, Reconnect };
    struct Case {
        const char* fault;
        Outcome outcome;
    };
    // An HTTP failure reaches neither hook and goes to the popup alone. An answer with code 77
    // goes to the error hook. Code 1 counts as finished even when the script is absent or is a
    // list, and the received script is then empty.
    const Case cases[] = {
        {R"({"host": "api", "path": "adv/download_adv.php", "fault": "http500"})", Reconnect},
        {R"({"host": "api", "path": "adv/download_adv.php", "fault": "answer", "answer": {"code": 77}})", Error},
        {R"({"host": "api", "path": "adv/download_adv.php", "fault": "answer", "answer": {"code": 1}})", Finished},
        {R"({"host": "api", "path": "adv/download_adv.php", "fault": "answer", "answer": {"code": 1, "script": [1]}})", Finished},
    };
    for (const Case& item : cases) {
        // The reset removes the fault of the case before. The reconnect count must be cleared too,
        // because it belongs to the fixture and lasts through the loop, while each case has a
        // Recorder of its own.
        control("POST", "reset", "{}");
        addFault(item.fault);
        m_reconnects = 0;
        Recorder recorder;
        recorder.startAdvDownload(1, 1);
        ASSERT_TRUE(answered(recorder)) << item.fault;
        EXPECT_EQ(recorder.finished, item.outcome == Finished ? 1 : 0) << item.fault;
        EXPECT_EQ(recorder.errors.size(), item.outcome == Error ? 1u : 0u) << item.fault;
        EXPECT_EQ(m_reconnects, item.outcome == Reconnect ? 1 : 0) << item.fault;
        EXPECT_EQ(recorder.getReceivedScript(), "") << item.fault;
    }
}

TEST_F(AdvDownloadServerTest, anUnknownStoryIsAnError)
{
    Recorder recorder;
    recorder.startAdvDownload(9, 9);
    ASSERT_TRUE(answered(recorder));
    // The wait has already succeeded, so a zero here means that the request ended in the error
    // hook or the popup.
    EXPECT_EQ(recorder.finished, 0);
}

} // namespace
