/*
 * Exercises the UserDefault store through what it answers and through the plist it leaves on disk.
 * The fixture points the WritableDir setting at a temporary directory and drops the shared
 * instance, so each test opens a store that has no file yet. Tests set values and then either call
 * reopen(), which makes a new instance read the file back, or look at the file with onDisk() while
 * the store is still open. The store takes its path when it is opened, so the setting has to
 * change before the first getInstance().
 */
#include "engine/FileUtils.h"
#include "engine/Plist.h"
#include "engine/UserDefault.h"

#include "settings/Settings.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

using engine::UserDefault;
using engine::Value;
using settings::Setting;
using settings::Settings;

namespace {

// Each test stores its defaults in a writable directory of its own.
class UserDefaultTest : public testing::Test {
protected:
    // The old directory is saved before it is overwritten. An instance left open from earlier
    // would go on using its old path, so it is dropped here.
    void SetUp() override
    {
        m_oldWritable = Settings::get(Setting::WritableDir);
        ASSERT_TRUE(Settings::set(Setting::WritableDir, m_dir.path()));
        UserDefault::delInstance();
    }
    // The store goes first, so the next getInstance() opens under the restored directory. m_dir is
    // a member and still exists at this point.
    void TearDown() override
    {
        UserDefault::delInstance();
        Settings::set(Setting::WritableDir, m_oldWritable);
    }
    // The two parts are joined as they are; no separator is added here.
    std::string filePath() const { return m_dir.path() + UserDefault::kFileName; }
    // Parses the file on each call and bypasses the open store, so it shows what was written and
    // not what is held in memory.
    engine::ValueMap onDisk() const { return engine::FileUtils::getInstance()->getValueMapFromFile(filePath()); }

    // Pointers from an earlier getInstance() must not be used after this, which is why tests
    // assign the result to their own pointer again.
    static UserDefault* reopen()
    {
        UserDefault::delInstance();
        return UserDefault::getInstance();
    }

private:
    support::TempDir m_dir { "userdefault" };
    std::string m_oldWritable;
};

TEST_F(UserDefaultTest, MissingKeysAnswerTheDefault)
{
    auto* defaults = UserDefault::getInstance();
    EXPECT_EQ(defaults->getIntegerForKey("bgmVolume", 5), 5);
    EXPECT_EQ(defaults->getIntegerForKey("lRoBt"), 0);
    EXPECT_FALSE(defaults->getBoolForKey("udkdf"));
    EXPECT_TRUE(defaults->getBoolForKey("udkdf", true));
    EXPECT_EQ(defaults->getFloatForKey("f", 1.5f), 1.5f);
    EXPECT_EQ(defaults->getDoubleForKey("d", 2.5), 2.5);
    EXPECT_EQ(defaults->getStringForKey("userAgent", "none"), "none");
    EXPECT_EQ(defaults->getDataForKey("blob", { 1, 2 }), (std::vector<std::uint8_t> { 1, 2 }));
    // Asking with a default of 5 above did not store that 5.
    EXPECT_FALSE(defaults->hasKey("bgmVolume"));
    // Reading alone writes nothing.
    EXPECT_FALSE(std::filesystem::exists(filePath()));
    // A flush with nothing to write counts as success.
    EXPECT_TRUE(defaults->flush());
}

TEST_F(UserDefaultTest, ValuesPersistAcrossInstances)
{
    // Every byte value from 0 to 255, including those that are not valid text, has to survive the
    // text format.
    std::vector<std::uint8_t> blob;
    for (int i = 0; i < 256; ++i)
        blob.push_back(static_cast<std::uint8_t>(i));
    {
        auto* defaults = UserDefault::getInstance();
        defaults->setIntegerForKey("ownId", 123456);
        defaults->setIntegerForKey("AvatarId", -7);
        // Markup characters, a quote and non-ASCII text check escaping and encoding together.
        defaults->setStringForKey("userAgent", "Velmora/1.0 (テスト) <&>\"");
        defaults->setIntegerForKey("bgmVolume", 10);
        defaults->setBoolForKey("udkdf", true);
        // Neither 0.1f nor 1.0 / 3.0 is exact in short decimal form. They are compared with plain
        // equality below, so the file must hold enough digits.
        defaults->setFloatForKey("speed", 0.1f);
        defaults->setDoubleForKey("ratio", 1.0 / 3.0);
        defaults->setDataForKey("blob", blob);
        defaults->setStringForKey("empty", "");
        EXPECT_TRUE(defaults->flush());
    }
    auto* defaults = reopen();
    EXPECT_EQ(defaults->getIntegerForKey("ownId"), 123456);
    EXPECT_EQ(defaults->getIntegerForKey("AvatarId"), -7);
    EXPECT_EQ(defaults->getStringForKey("userAgent"), "Velmora/1.0 (テスト) <&>\"");
    EXPECT_EQ(defaults->getIntegerForKey("bgmVolume", 5), 10);
    EXPECT_TRUE(defaults->getBoolForKey("udkdf"));
    EXPECT_EQ(defaults->getFloatForKey("speed"), 0.1f);
    EXPECT_EQ(defaults->getDoubleForKey("ratio"), 1.0 / 3.0);
    EXPECT_EQ(defaults->getDataForKey("blob"), blob);
    EXPECT_TRUE(defaults->hasKey("empty"));
    // A stored empty string is a value, so the default is not used.
    EXPECT_EQ(defaults->getStringForKey("empty", "default"), "");

    // The file is a plist in the writable directory, each value of its kind.
    EXPECT_EQ(defaults->getFilePath(), filePath());
    auto map = onDisk();
    EXPECT_EQ(map.at("ownId"), Value(123456));
    EXPECT_EQ(map.at("udkdf"), Value(true));
    EXPECT_EQ(map.at("ratio"), Value(1.0 / 3.0));
    // The float comes back from the plist as a Double; getFloatForKey narrows it to 0.1f again.
    EXPECT_EQ(map.at("speed").getType(), Value::Type::Double);
    EXPECT_EQ(map.at("userAgent").getType(), Value::Type::String);
}

TEST_F(UserDefaultTest, ChangesReachTheFileWithoutFlush)
{
    UserDefault::getInstance()->setIntegerForKey("seVolume", 3);
    // The store is still open and flush() was not called, so the setter itself wrote the file.
    EXPECT_EQ(onDisk().at("seVolume"), Value(3));
    UserDefault::getInstance()->setIntegerForKey("seVolume", 4);
    EXPECT_EQ(onDisk().at("seVolume"), Value(4));
}

TEST_F(UserDefaultTest, DeleteRemovesTheKeyForGood)
{
    auto* defaults = UserDefault::getInstance();
    defaults->setIntegerForKey("lRoBt", 2);
    defaults->setIntegerForKey("keep", 1);
    defaults->deleteValueForKey("lRoBt");
    // Deleting an unknown key has no effect on the others: "keep" is still there after the reopen.
    defaults->deleteValueForKey("never-set");
    EXPECT_EQ(defaults->getIntegerForKey("lRoBt", 0), 0);
    defaults = reopen();
    EXPECT_FALSE(defaults->hasKey("lRoBt"));
    EXPECT_EQ(defaults->getIntegerForKey("lRoBt", 0), 0);
    EXPECT_EQ(defaults->getIntegerForKey("keep"), 1);
}

TEST_F(UserDefaultTest, OtherKindsConvertByValueRules)
{
    auto* defaults = UserDefault::getInstance();
    defaults->setStringForKey("text", "12");
    defaults->setIntegerForKey("number", 0);
    defaults->setBoolForKey("flag", true);
    defaults->setDoubleForKey("real", 2.75);
    defaults = reopen();
    EXPECT_EQ(defaults->getIntegerForKey("text"), 12);
    EXPECT_EQ(defaults->getDoubleForKey("text"), 12.0);
    // The stored 0 counts as present, so it answers false and the default of true is ignored.
    EXPECT_FALSE(defaults->getBoolForKey("number", true));
    EXPECT_EQ(defaults->getStringForKey("number"), "0");
    EXPECT_EQ(defaults->getIntegerForKey("flag"), 1);
    EXPECT_EQ(defaults->getStringForKey("flag"), "true");
    // 2.75 is cut to 2, not rounded to 3.
    EXPECT_EQ(defaults->getIntegerForKey("real"), 2);
    EXPECT_EQ(defaults->getStringForKey("real"), "2.75");
}

TEST_F(UserDefaultTest, AMalformedFileReadsAsEmptyAndIsReplaced)
{
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // reopen() reads it. The complete ownId entry in it is not salvaged: the default -1 is
    // answered.
    std::ofstream(filePath()) << "<plist><dict><key>ownId</key><integer>1</integer>"; // truncated
    auto* defaults = reopen();
    EXPECT_EQ(defaults->getIntegerForKey("ownId", -1), -1);
    defaults->setIntegerForKey("ownId", 9);
    defaults = reopen();
    EXPECT_EQ(defaults->getIntegerForKey("ownId", -1), 9);
}

TEST_F(UserDefaultTest, KeysThatCannotBeStoredAreIgnored)
{
    auto* defaults = UserDefault::getInstance();
    // The explicit length 7 keeps the zero byte and "key" in the string; the bare literal would
    // end at "bad".
    defaults->setIntegerForKey(std::string("bad\0key", 7), 1);
    defaults->setIntegerForKey("bad\rkey", 1);
    defaults->setIntegerForKey("good", 1);
    EXPECT_FALSE(defaults->hasKey("bad\rkey"));
    defaults = reopen();
    // Reading "good" back shows that the refused keys did not spoil the file for the others.
    EXPECT_EQ(defaults->getIntegerForKey("good"), 1);
}

TEST_F(UserDefaultTest, TheFileFollowsTheWritableDirectoryAtFirstUse)
{
    support::TempDir other("userdefault-other");
    UserDefault::getInstance()->setIntegerForKey("where", 1);
    ASSERT_TRUE(Settings::set(Setting::WritableDir, other.path()));
    // The open store keeps its file...
    UserDefault::getInstance()->setIntegerForKey("where", 2);
    EXPECT_EQ(onDisk().at("where"), Value(2));
    // ...and a new one reads the new directory's.
    auto* defaults = reopen();
    // The value 2 stayed in the first directory, so the new store finds no key and answers 0.
    EXPECT_EQ(defaults->getIntegerForKey("where", 0), 0);
    EXPECT_EQ(defaults->getFilePath(), other.path() + UserDefault::kFileName);
}

} // namespace
