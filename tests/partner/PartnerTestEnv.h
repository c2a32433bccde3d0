/*
 * Gives each test a fixed clock, its own database, known player ids and loaded constants, and
 * drops the singletons afterwards so that no record carries over into the next test. SetUp works
 * from the base environment upwards, and TearDown drops the records before it hands back to the
 * base. Between the two, a test typically turns JSON text into a map, writes it to a store or
 * record, places the server clock and reads the result.
 */
#pragma once

// The partner records' tests: the avatar's database with simple_table
// (where the value-map stores live), the own account 1002 with avatar
// 2001, the fixture's constant records, a device clock the test sets, and
// every partner record dropped afterwards.

#include "support/DatabaseTestEnv.h"
#include "support/FixtureCodes.h"

#include "partner/data/PartnerBattleData.h"
#include "partner/data/PartnerBattleRankingManager.h"
#include "partner/data/PartnerBattleStores.h"
#include "partner/data/PartnerMainData.h"
#include "partner/data/PartnerNotEntryData.h"
#include "partner/data/PartnerTradeData.h"
#include "partner/data/UserPartner.h"

#include "core/DateTime.h"
#include "core/DeviceClock.h"
#include "core/RapidJsonEx.h"
#include "core/ServerTime.h"
#include "data/Define.h"
#include "data/DefineCode.h"
#include "data/UserData.h"

#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/Event.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerCustom.h"

#include <gtest/gtest.h>

#include <string>

namespace partnertest {

constexpr std::uint32_t kOwnAccount = 1002;
constexpr std::uint32_t kOwnAvatar = 2001;

class PartnerTest : public support::DatabaseTestEnv {
protected:
    void SetUp() override
    {
        DatabaseTestEnv::SetUp();
        m_clock.setNow(1700000000);
        Database* database = Database::createInstance(static_cast<int>(kOwnAvatar));
        ASSERT_TRUE(database);
        ASSERT_TRUE(createSimpleTable(database));
        UserData::getInstance()->setOwnId(kOwnAccount);
        UserData::getInstance()->setAvatarId(kOwnAvatar);
        // A fatal failure inside a helper ends only that helper, so the macro is what stops SetUp
        // here as well.
        ASSERT_NO_FATAL_FAILURE(support::loadFixtureGeneral());
        ASSERT_NO_FATAL_FAILURE(support::loadFixtureCodes());
    }
    void TearDown() override
    {
        // Autoreleased objects go first, while the singletons dropped below still exist.
        engine::AutoreleasePool::getInstance()->clear();
        UserPartner::delInstance();
        PartnerMainData::delInstance();
        PartnerNotEntryInviteData::delInstance();
        PartnerNotEntryRequestData::delInstance();
        PartnerNotEntryRequestSearchData::delInstance();
        PartnerBattleRuleData::delInstance();
        PartnerBattleRankingManager::delInstance();
        PartnerBattlePrivateRanking::delInstance();
        PartnerBattleTopRanking::delInstance();
        UserPartnerTrade::delInstance();
        ServerTime::delInstance();
        UserData::delInstance();
        DefineUtil::delInstance();
        DefineCodeUtil::delInstance();
        DatabaseTestEnv::TearDown();
    }

    static void serverAt(std::int32_t t) { ServerTime::getInstance()->setServerTime(t); }
    // Reads the text as Japanese time, nine hours ahead of UTC: "2026-12-07 23:59:59" is 14:59:59
    // UTC on that day.
    static std::int32_t japan(const char* text) { return DateTime::toUnixTime(text, DateTime::TimeDiff::Japan); }

    static VariantMap json(const std::string& text)
    {
        Variant parsed;
        // The check is not fatal, as ASSERT macros need a function returning void; after bad text
        // the test goes on with whatever the variant holds.
        EXPECT_TRUE(RapidJsonEx::parseJson(text, parsed)) << text;
        return parsed.getMap();
    }

    // Must stay declared before m_scope, which takes it when constructed and is destroyed before
    // it.
    ManualDeviceClock m_clock;
    ScopedDeviceClock m_scope { m_clock };
};

} // namespace partnertest
