#pragma once

// The guardian requests against the stand-in server: the known avatar's
// guardian table, and a request run to its end as the player sees it.

#include "data/DataFlowServerFixture.h"
#include "guardian/GuardianTestEnv.h"

#include "core/ConnectBase.h"
#include "core/ServerResponse.h"
#include "data/Database.h"
#include "data/UserData.h"
#include "ui/PopupError.h"

#include "engine/Director.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace guardian_test {

class GuardianServerFixture : public datatest::DataFlowServerFixture {
public:
    static constexpr std::uint32_t kOwnId = 1001;
    static constexpr std::uint32_t kAvatarId = 2001;

protected:

    void SetUp() override
    {
        DataFlowServerFixture::SetUp();
        loadCodes();
        UserData::getInstance()->setOwnId(kOwnId);
        UserData::getInstance()->setAvatarId(kAvatarId);
        Database* database = Database::createInstance(static_cast<int>(kAvatarId));
        ASSERT_TRUE(database);
        ASSERT_TRUE(database->execQuery(userGuardianTableSql()));
        ServerResponse::setOnReconnectPopup([this](std::function<void()> onYes, std::function<void()>) { m_resend = std::move(onYes); });
    }
    void TearDown() override
    {
        m_resend = nullptr;
        DataFlowServerFixture::TearDown();
    }

    // Runs the request until it ends: "s" success, "e" the error popup
    // (closed), "r" the reconnect popup, "" nothing sent.
    std::string run(ConnectBase* request, bool expectSend = true)
    {
        std::string seen;
        m_resend = nullptr;
        request->setOnFinishedUpdate([&] { seen += "s"; });
        if (!request->getParent())
            screen()->addChild(request);
        request->connect();
        if (expectSend) {
            EXPECT_TRUE(waitFor([&] { return !seen.empty() || topPopup<PopupError>() || m_resend; }));
        }
        step(3);
        if (m_resend)
            seen += "r";
        closeError(seen);
        return seen;
    }
    // The reconnect popup's "yes" after a cut, for a resend the server
    // refuses: "e" once its error popup is closed.
    std::string resendRefused()
    {
        std::string seen;
        std::function<void()> again = std::move(m_resend);
        m_resend = nullptr;
        if (!again)
            return seen;
        again();
        EXPECT_TRUE(waitFor([&] { return topPopup<PopupError>() != nullptr; }));
        step(3);
        closeError(seen);
        return seen;
    }

    std::function<void()> m_resend;

private:
    void closeError(std::string& seen)
    {
        if (topPopup<PopupError>()) {
            seen += "e";
            engine::Director::getInstance()->popScene();
            step(2);
        }
    }
};

} // namespace guardian_test
