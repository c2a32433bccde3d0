// The transfer password against the stand-in server: a password the server
// takes comes back in the stored avatar data (kept in memory only); one it
// refuses opens the password error popup, other failures the communication
// error popup, and closing either ends the request with its error callback.

#include "LoginTestSupport.h"

#include "avatar/data/AvatarData.h"
#include "avatar/data/UserAvatar.h"
#include "data/DefineCode.h"
#include "login/requests/PassConnect.h"
#include "ui/MyScene.h"
#include "ui/PopupError.h"

#include "engine/RefPtr.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// Sends a password through a real request node on the screen and counts how it ends. A refusal is
// caught by a replaced popup hook that keeps the code and the close callback, so a test decides
// itself when the popup closes and can then look at the error callback and at the node.
class PassConnectServerTest : public logintest::LoginServerFixture {
protected:
    void SetUp() override
    {
        LoginServerFixture::SetUp();
        knownPlayer();
        ASSERT_NE(openDatabase(logintest::kKnownAvatarId), nullptr);
        // The hook returns a bare scene in place of the real popup. The close callback is moved
        // into the fixture because the test calls it later, after the hook has returned.
        PassConnect::setPassErrorPopup([this](std::int16_t code, std::function<void()> close) {
            refused.push_back(code);
            closePopup = std::move(close);
            return MyScene::create();
        });
    }
    void TearDown() override
    {
        // The hook captures this fixture, so it has to go before the fixture does. The password
        // lives in memory and would otherwise carry over into the next test.
        PassConnect::setPassErrorPopup(nullptr);
        AvatarData::clearPass();
        LoginServerFixture::TearDown();
    }
    // The callbacks are set before connect(), so no outcome can be missed. The returned pointer
    // owns nothing: a test that looks at the request after its end has to hold it in a RefPtr.
    PassConnect* send(const std::string& pass)
    {
        PassConnect* request = PassConnect::create();
        request->setPass(pass);
        request->setOnFinishedUpdate([this] { ++finished; });
        request->setOnErr([this] { ++errors; });
        screen()->addChild(request);
        request->connect();
        return request;
    }

    std::vector<std::int16_t> refused;
    std::function<void()> closePopup;
    int finished { 0 };
    int errors { 0 };
};

} // namespace

TEST_F(PassConnectServerTest, ATakenPasswordComesBackInTheAvatarData)
{
    send("abc123");
    ASSERT_TRUE(waitFor([&] { return finished > 0; }));
    EXPECT_EQ(ServerResponse::getString(postedParams(PassConnect::kPath), "pass", ""), "abc123");
    // The avatar is built after the answer, so it shows what was stored and not an older copy.
    engine::RefPtr<UserAvatar> avatar(UserAvatar::createWithNowAvatar());
    EXPECT_EQ(avatar->getPass(), "abc123");
    EXPECT_EQ(avatar->getAvatarName(), "ミナ") << "the whole avatar data came back";
}

TEST_F(PassConnectServerTest, RefusedPasswordsOpenTheirPopupAndClosingEndsTheRequest)
{
    // Two characters are too few (100), a quote and an apostrophe are not allowed (101), and
    // seventeen characters are too many (102).
    const struct {
        const char* pass;
        int code;
    } cases[] = { { "ab", 100 }, { "ab\"c'd", 101 }, { "abcdefghijklmnopq", 102 } };
    for (const auto& c : cases) {
        refused.clear();
        errors = 0;
        // Closing the popup takes the request off its parent, which could free it. This reference
        // keeps it alive for the getParent() check.
        engine::RefPtr<PassConnect> request(send(c.pass));
        ASSERT_TRUE(waitFor([&] { return !refused.empty(); })) << c.pass;
        EXPECT_EQ(refused.front(), c.code);
        closePopup();
        EXPECT_EQ(errors, 1);
        EXPECT_EQ(request->getParent(), nullptr);
        control("POST", "reset", "{}");
    }
    EXPECT_EQ(finished, 0);
}

// The server defines the codes: one past a byte reaches the popup whole.
TEST_F(PassConnectServerTest, ARefusalCodeBeyondAByteReachesThePopupWhole)
{
    // 358 is 256 + 102, so a code cut down to one byte would arrive as 102 and look like a
    // different refusal.
    DefineCodeUtil::getInstance()->setDefineContents(VariantMap { { "DEF_RETURN_CODE_SUCCESS", 1 },
        { "DEF_RETURN_CODE_ERROR_PASS_INPUT_NOT_ENOUGH", 100 }, { "DEF_RETURN_CODE_ERROR_PASS_INPUT_OTHER", 101 },
        { "DEF_RETURN_CODE_ERROR_PASS_INPUT_ALL", 358 } });
    scriptAnswer(PassConnect::kPath, R"({"code": 358})");
    engine::RefPtr<PassConnect> request(send("abcd"));
    ASSERT_TRUE(waitFor([&] { return !refused.empty(); }));
    EXPECT_EQ(refused, std::vector<std::int16_t> { 358 });
    closePopup();
}

TEST_F(PassConnectServerTest, HostileAnswersKeepTheStoredAvatarData)
{
    // Stored first, so that an answer with avatar data that is missing or no map has something it
    // could wrongly overwrite.
    AvatarData::writeAvatarData(VariantMap { { "name", "kept" } });
    for (const char* answer : { R"({"code": 1, "avatar_data": "none"})", R"({"code": 1})", R"({"code": 1, "avatar_data": [1]})" }) {
        scriptAnswer(PassConnect::kPath, answer);
        // The counter runs on through the loop, so each pass waits for it to rise above its value
        // from before the request.
        const int before = finished;
        send("abcd");
        ASSERT_TRUE(waitFor([&] { return finished > before; })) << answer;
        EXPECT_EQ(ServerResponse::getString(AvatarData::readAvatarData(), "name", ""), "kept") << answer;
    }
    // Another refusal than the password's gets the communication error popup.
    scriptAnswer(PassConnect::kPath, R"({"code": 30})");
    send("abcd");
    ASSERT_TRUE(waitFor([] { return topPopup<PopupError>() != nullptr; }));
    // Code 30 is none of the password codes, so the hook has not been called.
    EXPECT_TRUE(refused.empty());
}
