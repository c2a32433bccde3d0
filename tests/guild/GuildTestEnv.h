/*
 * Gives record tests a common starting state of clock, database, avatar and constants, so what a
 * test sees comes from what it sets itself. SetUp builds that state in order on top of the
 * database fixture, and TearDown drops the process-wide singletons before handing over to the
 * base. In between, a test moves server time with serverAt, feeds records with maps parsed from
 * literal JSON, and may load the constants again with other values.
 */
#pragma once

// The guild records' tests: the avatar's database with simple_table (where
// the guild battle's stores live), the own avatar 2001, the fixture's
// constant records, a device clock the test sets, and every guild record
// dropped afterwards.

#include "support/DatabaseTestEnv.h"
#include "support/FixtureCodes.h"

#include "guild/data/GuildMainData.h"
#include "guild/data/GuildNotEntryData.h"
#include "guild/data/GuildRequestData.h"
#include "guild/data/UserGuild.h"
#include "guild/data/UserGuildTallies.h"

#include "core/DateTime.h"
#include "core/DeviceClock.h"
#include "core/RapidJsonEx.h"
#include "core/ServerResponse.h"
#include "core/ServerTime.h"
#include "data/Define.h"
#include "data/DefineCode.h"
#include "data/UserData.h"

#include <gtest/gtest.h>

#include <string>

namespace guildtest {

constexpr std::uint32_t kOwnAvatar = 2001;

class GuildTest : public support::DatabaseTestEnv {
protected:
    void SetUp() override
    {
        DatabaseTestEnv::SetUp();
        // A fixed instant keeps results that depend on the device clock the same on any day the
        // tests run.
        m_clock.setNow(1700000000);
        Database* database = Database::createInstance(static_cast<int>(kOwnAvatar));
        ASSERT_TRUE(database);
        ASSERT_TRUE(createSimpleTable(database));
        UserData::getInstance()->setAvatarId(kOwnAvatar);
        // A fatal assertion inside a helper returns from that helper alone, so the wrapper is what
        // stops SetUp here.
        ASSERT_NO_FATAL_FAILURE(support::loadFixtureGeneral());
        ASSERT_NO_FATAL_FAILURE(support::loadFixtureCodes());
    }
    void TearDown() override
    {
        // Singletons outlive the fixture object, so a record left here would still be filled when
        // the next test starts.
        UserGuild::delInstance();
        UserGuildBattle::delInstance();
        UserGuildThank::delInstance();
        UserGuildTrade::delInstance();
        GuildMainData::delInstance();
        GuildChatData::delInstance();
        GuildNotEntryInviteData::delInstance();
        GuildNotEntryRequestData::delInstance();
        GuildNotEntryRequestSearchData::delInstance();
        GuildEntryInviteData::delInstance();
        GuildEntryRequestData::delInstance();
        GuildEntryInviteSearchData::delInstance();
        ServerTime::delInstance();
        UserData::delInstance();
        DefineUtil::delInstance();
        DefineCodeUtil::delInstance();
        DatabaseTestEnv::TearDown();
    }

    // The server clock at a Japan wall time ("2026-12-01 10:00:00").
    static void serverAt(const std::string& japanTime)
    {
        // The text is read as Japan time, nine hours ahead of UTC: 10:00:00 becomes the instant
        // 01:00:00 UTC.
        ServerTime::getInstance()->setServerTime(DateTime::toUnixTime(japanTime, DateTime::TimeDiff::Japan));
    }
    static void serverAt(std::int32_t t) { ServerTime::getInstance()->setServerTime(t); }

    static VariantMap json(const std::string& text)
    {
        Variant parsed;
        // EXPECT, because ASSERT needs a function returning void. The failing text is printed and
        // the test goes on.
        EXPECT_TRUE(RapidJsonEx::parseJson(text, parsed)) << text;
        return parsed.getMap();
    }

    ManualDeviceClock m_clock;
    // Declared after m_clock, which it is built from. Members are destroyed in reverse, so the
    // scope ends while the clock still exists.
    ScopedDeviceClock m_scope { m_clock };
};

} // namespace guildtest
