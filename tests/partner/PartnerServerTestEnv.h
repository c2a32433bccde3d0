#pragma once

// The partner requests and screens against the stand-in server: the codes
// and general constants, the server's worlds back at their start, the
// process playing one player at a time (his ids and his database, where he
// has taken the partnered home's tour as the stand-in's players have), and
// every partner record dropped afterwards; the runners of a request to its
// end, and the variant whose runner answers a cut's reconnect question yes.

#include "data/DataFlowServerFixture.h"

#include "core/ConnectBase.h"
#include "core/ServerResponse.h"

#include "partner/data/PartnerMainData.h"
#include "partner/data/PartnerNotEntryData.h"
#include "partner/data/PartnerScoutData.h"
#include "partner/data/UserPartner.h"
#include "partner/screens/PartnerErrorPopup.h"

#include "support/FixtureCodes.h"

#include "data/Database.h"
#include "data/Define.h"
#include "data/UserData.h"
#include "tutorial/data/UserTutorialData.h"
#include "ui/PopupError.h"

#include "engine/Director.h"
#include "engine/RefPtr.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

namespace partnertest {

struct Player {
    std::uint32_t ownId;
    std::uint32_t avatarId;
};
constexpr Player kSingle { 1001, 2001 }; // holds a request from kOther
constexpr Player kOther { 1101, 2101 }; // single
constexpr Player kPaired { 1002, 2002 }; // the request member of pair 7001
constexpr Player kPartnerOfPaired { 1003, 3003 }; // its invite member

// The process plays the player: his ids and his database.
inline void playAs(const Player& player)
{
    UserData::getInstance()->setOwnId(player.ownId);
    UserData::getInstance()->setAvatarId(player.avatarId);
    Database::delInstance();
    Database* database = Database::createInstance(static_cast<int>(player.avatarId));
    ASSERT_TRUE(database);
    database->execQuery("create table if not exists simple_table (file_name text primary key, data text)");
    ASSERT_TRUE(UserTutorialData::writeData(VariantMap { { "tutorial_each_flg",
        static_cast<std::int32_t>(DefineUtil::getDefine().DEF_TUTORIAL_EACH_PARTNER_ENTRY7) } }));
}

inline void dropPartnerRecords()
{
    UserPartner::delInstance();
    PartnerMainData::delInstance();
    PartnerNotEntryInviteData::delInstance();
    PartnerNotEntryRequestData::delInstance();
    PartnerNotEntryRequestSearchData::delInstance();
    PartnerScoutData::delInstance();
    PartnerScoutGuardianData::delInstance();
    PartnerScoutLogsData::delInstance();
    PartnerScoutNpcData::delInstance();
}

class PartnerServerTest : public datatest::DataFlowServerFixture {
protected:
    void SetUp() override
    {
        DataFlowServerFixture::SetUp();
        loadCodes();
        support::loadFixtureGeneral();
        control("POST", "reset", R"({"state":true})");
        playAs(kSingle);
    }
    void TearDown() override
    {
        dropPartnerRecords();
        DataFlowServerFixture::TearDown();
    }

    static void playAs(const Player& player) { partnertest::playAs(player); }

    // This director's screens gone: the pushed ones popped, the root emptied.
    static void clearScreens()
    {
        engine::Director::getInstance()->popToRootScene();
        step(2);
        if (engine::Scene* running = runningScene())
            running->removeAllChildren();
    }

    // Runs the request to its end; true when it finished (not when it failed
    // or a popup came over the screen).
    bool finishes(ConnectBase* request)
    {
        EXPECT_TRUE(request);
        if (!request)
            return false;
        bool finished = false;
        bool failed = false;
        request->setEndRemoveFlg(true);
        request->setOnFinishedUpdate([&] { finished = true; });
        request->setOnErr([&] { failed = true; });
        screen()->addChild(request);
        const std::size_t depth = engine::Director::getInstance()->getSceneStackDepth();
        request->connect();
        EXPECT_TRUE(waitFor([&] { return finished || failed || engine::Director::getInstance()->getSceneStackDepth() > depth; }));
        step(2);
        return finished;
    }

    // Runs the request from the screen until it ends: "s" success, "p" the
    // partner notice (its code and kind kept in m_notice; the request gone
    // before it), "e" the shared error popup (given up).
    std::string run(ConnectBase* request)
    {
        std::string seen;
        const engine::RefPtr<ConnectBase> keep(request);
        request->setEndRemoveFlg(true);
        request->setOnFinishedUpdate([&] { seen += "s"; });
        request->setOnErr([&] { seen += "x"; });
        screen()->addChild(request);
        request->connect();
        EXPECT_TRUE(waitFor([&] { return !seen.empty() || topPopup<PopupError>() || topPopup<PartnerErrorPopup>(); }));
        step(2);
        if (auto* notice = topPopup<PartnerErrorPopup>()) {
            seen += "p";
            m_notice = { notice->getCode(), notice->getKind() };
            EXPECT_EQ(request->getParent(), nullptr) << "the request left before its notice";
            engine::Director::getInstance()->popScene();
            step(2);
        }
        if (topPopup<PopupError>()) {
            seen += "e";
            engine::Director::getInstance()->popScene();
            step(2);
        }
        return seen;
    }

    std::pair<std::int16_t, std::uint8_t> m_notice { 0, 0 };
};

// For the requests that meet cuts: the reconnect question is kept and the
// runner answers it yes, so the request is sent again.
class PartnerResendServerTest : public PartnerServerTest {
protected:
    void SetUp() override
    {
        PartnerServerTest::SetUp();
        ServerResponse::setOnReconnectPopup(
            [this](std::function<void()> onYes, std::function<void()>) { m_resend = std::move(onYes); });
    }
    void TearDown() override
    {
        m_resend = nullptr;
        ServerResponse::setOnReconnectPopup(nullptr);
        PartnerServerTest::TearDown();
    }
    // The request run to its end: "s" success, "r" the reconnect question
    // after a cut (answered yes: the resend follows), "e" the shared error
    // popup (closed); own gives the request its own callbacks, which add
    // their letters to the text it is handed.
    std::string runResending(ConnectBase* request, const std::function<void(ConnectBase*, std::string&)>& own = {})
    {
        std::string seen;
        const engine::RefPtr<ConnectBase> keep(request);
        request->setOnFinishedUpdate([&] { seen += "s"; });
        if (own)
            own(request, seen);
        screen()->addChild(request);
        request->connect();
        for (int round = 0; round < 2; ++round) {
            EXPECT_TRUE(waitFor([&] { return !seen.empty() || topPopup<PopupError>() || m_resend; }));
            step(2);
            if (!m_resend)
                break;
            seen += "r";
            std::function<void()> again = std::move(m_resend);
            m_resend = nullptr;
            again();
        }
        if (topPopup<PopupError>()) {
            seen += "e";
            engine::Director::getInstance()->popScene();
            step(2);
        }
        request->removeFromParent();
        return seen;
    }

    std::function<void()> m_resend;
};

} // namespace partnertest
