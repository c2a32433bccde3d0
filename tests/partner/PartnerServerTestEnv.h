#pragma once

// The partner requests and screens against the stand-in server: the codes
// and general constants, the server's worlds back at their start, the
// process playing one player at a time (his ids and his database, where he
// has taken the partnered home's tour as the stand-in's players have), and
// every partner record dropped afterwards.

#include "data/DataFlowServerFixture.h"

#include "core/ConnectBase.h"

#include "partner/data/PartnerMainData.h"
#include "partner/data/PartnerNotEntryData.h"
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
#include <string>
#include <utility>

namespace partnertest {

struct Player {
    std::uint32_t ownId;
    std::uint32_t avatarId;
};
constexpr Player kSingle { 1001, 2001 }; // holds a request from kOther
constexpr Player kOther { 1101, 2101 }; // single
constexpr Player kPaired { 1002, 2002 };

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

} // namespace partnertest
