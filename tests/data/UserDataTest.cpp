// The player data UserData: identity kept in the user
// preferences, room state and age in memory.

#include "data/UserData.h"
#include "core/DeviceClock.h"
#include "data/Define.h"
#include "data/DefineFieldReader.h"

#include "engine/UserDefault.h"
#include "settings/Settings.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

namespace {

using engine::UserDefault;

// Checks which values UserData keeps in UserDefault and which it holds in memory only. Both are
// singletons that outlive a test, so the fixture clears the preference keys and deletes the player
// data before and after each one. A value is then looked at through its getter, through the
// preference under its key, or in the text of the preferences file after restart() has dropped
// both objects. The age tests add a fixed clock, because an age depends on the current day.
class UserDataTest : public testing::Test {
protected:
    void SetUp() override
    {
        clearPreferences();
        UserData::delInstance();
        DefineUtil::delInstance();
        // A sink that discards its text keeps the reader's log lines out of the test output.
        DefineFieldReader::setLogSink([](const std::string&) {});
    }
    void TearDown() override
    {
        UserData::delInstance();
        DefineUtil::delInstance();
        DefineFieldReader::setLogSink(nullptr);
        clearPreferences();
    }

    static void clearPreferences()
    {
        // A further preference key of UserData has to be added to this list too, or its value
        // stays in the preferences and reaches the next test.
        for (const char* key :
            { UserData::kOwnIdKey, UserData::kAvatarIdKey, UserData::kUserAgentKey, UserData::kAvatarBattleSpeedKey }) {
            UserDefault::getInstance()->deleteValueForKey(key);
        }
    }

    // A new process: the preferences and the player data read from the file again.
    static UserData* restart()
    {
        // Both objects have to go, so that values come from the file and not from memory. Pointers
        // taken before this call are no longer valid; callers use the returned one.
        UserData::delInstance();
        UserDefault::delInstance();
        return UserData::getInstance();
    }

    static std::string preferencesFile()
    {
        // A file that cannot be opened gives an empty text, so the searches for a key then fail
        // instead of the helper.
        std::ifstream in(UserDefault::getInstance()->getFilePath());
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

TEST_F(UserDataTest, StartsEmptyWithoutPreferences)
{
    UserData* user = UserData::getInstance();
    EXPECT_EQ(UserData::getInstance(), user);
    EXPECT_EQ(user->getOwnId(), 0u);
    EXPECT_EQ(user->getAvatarId(), 0u);
    EXPECT_EQ(user->getUserAgent(), "");
    EXPECT_EQ(user->getLobbyId(), 0u);
    EXPECT_EQ(user->getInviteRoomId(), 0u);
    EXPECT_EQ(user->getBirthDay(), "");
    EXPECT_EQ(user->getAge(), 0);
    EXPECT_FALSE(user->getDisplayedChatWarning());
    EXPECT_EQ(user->getAvatarBattleSpeed(), 0);
}

TEST_F(UserDataTest, IdentitySurvivesARestart)
{
    UserData* user = UserData::getInstance();
    // The same 32 bits read as a signed integer are -294967296 (4000000000 - 4294967296), so the
    // getter has to turn the stored number back into an unsigned one.
    user->setOwnId(4000000000u); // beyond the signed range: stored by its bits
    user->setAvatarId(77);
    user->setUserAgent("Velmora/1.0 (test; 4000000000)");
    user->setAvatarBattleSpeed(2);
    user->setLobbyId(5);
    user->setInviteRoomId(6);
    user->setData(VariantMap { { "birthday", "2000-01-01" }, { "displayed_chat_warning", true } });

    user = restart();
    EXPECT_EQ(user->getOwnId(), 4000000000u);
    EXPECT_EQ(user->getAvatarId(), 77u);
    EXPECT_EQ(user->getUserAgent(), "Velmora/1.0 (test; 4000000000)");
    EXPECT_EQ(user->getAvatarBattleSpeed(), 2);
    // Memory only: empty again after a start.
    EXPECT_EQ(user->getLobbyId(), 0u);
    EXPECT_EQ(user->getInviteRoomId(), 0u);
    EXPECT_EQ(user->getBirthDay(), "");
    EXPECT_EQ(user->getAge(), 0);
    EXPECT_FALSE(user->getDisplayedChatWarning());

    // These spellings, with a small o in ownId and a capital A in AvatarId, are the stored format.
    // A renamed key would leave the identity saved under the old name unread.
    EXPECT_NE(preferencesFile().find("<key>ownId</key>"), std::string::npos);
    EXPECT_NE(preferencesFile().find("<key>AvatarId</key>"), std::string::npos);
    EXPECT_NE(preferencesFile().find("<key>userAgent</key>"), std::string::npos);
    EXPECT_NE(preferencesFile().find("<key>avatarBattleSpeed</key>"), std::string::npos);
}

TEST_F(UserDataTest, SettingTheCurrentValueWritesNothing)
{
    UserData* user = UserData::getInstance();
    user->setOwnId(12);
    user->setAvatarId(34);
    user->setUserAgent("agent");

    // Changed behind the object's back: a write of the same value would put
    // the object's value back, so the preference shows whether it wrote.
    UserDefault::getInstance()->setIntegerForKey(UserData::kOwnIdKey, 99);
    UserDefault::getInstance()->setIntegerForKey(UserData::kAvatarIdKey, 98);
    UserDefault::getInstance()->setStringForKey(UserData::kUserAgentKey, "other");
    user->setOwnId(12);
    user->setAvatarId(34);
    user->setUserAgent("agent");
    // The setters compare with the value held by the object, not with the preference: 12 equals
    // 12, so nothing is written although the preference says 99.
    EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey(UserData::kOwnIdKey), 99);
    EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey(UserData::kAvatarIdKey), 98);
    EXPECT_EQ(UserDefault::getInstance()->getStringForKey(UserData::kUserAgentKey), "other");

    // A different value is written.
    user->setOwnId(13);
    user->setAvatarId(35);
    user->setUserAgent("agent 2");
    EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey(UserData::kOwnIdKey), 13);
    EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey(UserData::kAvatarIdKey), 35);
    EXPECT_EQ(UserDefault::getInstance()->getStringForKey(UserData::kUserAgentKey), "agent 2");
}

TEST_F(UserDataTest, AnEmptyUserAgentOverAnEmptyOneIsWritten)
{
    UserData* user = UserData::getInstance();
    ASSERT_FALSE(UserDefault::getInstance()->hasKey(UserData::kUserAgentKey));
    // An empty agent is the exception to the rule that an unchanged value is not written. The key
    // is created although the text stays empty, so hasKey tells an agent set to empty from one
    // never set.
    user->setUserAgent("");
    EXPECT_TRUE(UserDefault::getInstance()->hasKey(UserData::kUserAgentKey));
    EXPECT_EQ(user->getUserAgent(), "");
}

TEST_F(UserDataTest, UserAgentCreateMakesOneOnlyWhileNoneIsStored)
{
    UserData* user = UserData::getInstance();
    user->setOwnId(321);
    // The desktop Java layer's agent: "Velmora/<version> (<device>; <own id>)".
    const std::string made = user->getUserAgentCreate();
    // rfind with position 0 can match only at the start of the text, which makes this a prefix
    // test.
    EXPECT_EQ(made.rfind("Velmora/", 0), 0u) << made;
    // The separator and the closing bracket belong to the search, so a longer id such as 3210 or
    // 1321 would not pass for 321.
    EXPECT_NE(made.find("; 321)"), std::string::npos) << made;
    EXPECT_EQ(user->getUserAgent(), ""); // not stored
    EXPECT_FALSE(UserDefault::getInstance()->hasKey(UserData::kUserAgentKey));

    user->setUserAgent("stored agent");
    // A stored agent is returned as it is, without the own id being worked into it.
    EXPECT_EQ(user->getUserAgentCreate(), "stored agent");
}

// 2024-06-15 12:00 on a device in UTC.
class UserDataAgeTest : public UserDataTest {
protected:
    UserDataAgeTest() { m_clock.setNow(1718452800); }

    // The clock has to be declared before the scope that takes it: members are built in this order
    // and destroyed in reverse, so the clock is there for the scope's whole life.
    ManualDeviceClock m_clock;
    ScopedDeviceClock m_scope { m_clock };
};

TEST_F(UserDataAgeTest, SetDataReadsTheBirthdayWithoutDashes)
{
    UserData* user = UserData::getInstance();
    user->setData(VariantMap { { "birthday", "2001-03-15" }, { "displayed_chat_warning", 1 } });
    EXPECT_EQ(user->getBirthDay(), "2001-03-15");
    // 2024 - 2001 is 23, and 15 March is already past on 15 June, so no year is taken off.
    EXPECT_EQ(user->getAge(), 23);
    EXPECT_TRUE(user->getDisplayedChatWarning());

    user->setData(VariantMap { { "birthday", "20100101" } });
    // The text is kept as it was sent, with or without dashes; both forms give an age.
    EXPECT_EQ(user->getBirthDay(), "20100101");
    EXPECT_EQ(user->getAge(), 14);
    // A missing "displayed_chat_warning" clears the flag.
    EXPECT_FALSE(user->getDisplayedChatWarning());

    // A birthday sent as a number is read as its text.
    user->setData(VariantMap { { "birthday", 19991231 }, { "displayed_chat_warning", false } });
    EXPECT_EQ(user->getBirthDay(), "19991231");
    // 2024 - 1999 is 25, less one because 31 December has not come yet this year.
    EXPECT_EQ(user->getAge(), 24);

    // No birthday: empty, age 0.
    user->setData(VariantMap { { "displayed_chat_warning", true } });
    EXPECT_EQ(user->getBirthDay(), "");
    EXPECT_EQ(user->getAge(), 0);
    EXPECT_TRUE(user->getDisplayedChatWarning());
}

TEST_F(UserDataAgeTest, ChatLimitComparesTheAgeWithTheServerConstant)
{
    UserData* user = UserData::getInstance();
    // Before any download the limit is 0: nobody is limited.
    EXPECT_FALSE(user->isChatLimit());

    // The player is limited while the age is below the constant. With 13 an unknown birthday
    // counts as age 0 and is limited; with the earlier limit of 0 the same age was not, as 0 is
    // not below 0.
    DefineUtil::getInstance()->setDefineContents(VariantMap { { "DEF_USER_AGE_LIMIT_CHAT", 13 } });
    // Before setData the age is 0.
    EXPECT_TRUE(user->isChatLimit());

    user->setData(VariantMap { { "birthday", "1990-01-01" } });
    EXPECT_FALSE(user->isChatLimit());

    // Thirteen today (the birthday counts on its day), twelve until tomorrow.
    user->setData(VariantMap { { "birthday", "2011-06-15" } });
    // An age equal to the limit is allowed: 13 is not below 13, while the 12 of the next case is.
    EXPECT_EQ(user->getAge(), 13);
    EXPECT_FALSE(user->isChatLimit());
    user->setData(VariantMap { { "birthday", "2011-06-16" } });
    EXPECT_EQ(user->getAge(), 12);
    EXPECT_TRUE(user->isChatLimit());
}

TEST_F(UserDataTest, RoomInitiraizeForgetsTheLobbyOnly)
{
    UserData* user = UserData::getInstance();
    user->setLobbyId(9);
    user->setInviteRoomId(10);
    // A caller that wants the invited room forgotten as well has to reset it with setInviteRoomId.
    user->roomInitiraize();
    EXPECT_EQ(user->getLobbyId(), 0u);
    EXPECT_EQ(user->getInviteRoomId(), 10u);
}

TEST_F(UserDataTest, BattleSpeedIsAPreferenceOnly)
{
    UserData* user = UserData::getInstance();
    user->setAvatarBattleSpeed(3);
    // The setter writes through at once; no separate save call is needed before the preference
    // shows 3.
    EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey(UserData::kAvatarBattleSpeedKey), 3);
    EXPECT_EQ(user->getAvatarBattleSpeed(), 3);
    EXPECT_EQ(restart()->getAvatarBattleSpeed(), 3);
}

} // namespace
