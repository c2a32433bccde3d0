/*
 * Checks how GuardianBattleSetting turns a nested map of sections into typed settings, and which
 * maps isDataInRange accepts. Most tests hand create a map directly and read it back through the
 * section getters, with good values, absent or wrongly typed ones, and ones beyond their bounds.
 * The two views of a bad value differ: isDataInRange refuses it, while create still yields an
 * object with a value its readers can hold. The last two tests go through the database, where
 * writeFile stores the map and create without an argument reads it; the instance and its table
 * must exist before writeFile.
 */
#include "guardian_battle/engine/GuardianBattleSetting.h"

#include "support/DatabaseTestEnv.h"

#include "data/Database.h"

#include "engine/AutoreleasePool.h"
#include "engine/RefPtr.h"

#include <gtest/gtest.h>

namespace {

// Each test's settings are autoreleased; the pool is emptied after it.
class GuardianBattleSettingTest : public ::testing::Test {
protected:
    // Runs once the test body has returned, so the RefPtr locals are gone before the pool is
    // emptied.
    void TearDown() override { engine::AutoreleasePool::getInstance()->clear(); }
};

// The good map the tests share. Some values come in another form than their reader's: coefHp is a
// whole number read as a float, tagChanceFrame a fraction read as a whole number, and the
// motivationDexCoef keys are text out of numeric order.
VariantMap settingMap()
{
    return VariantMap {
        { "base", VariantMap { { "countInit", 90 }, { "countFeaver", 30 } } },
        { "char", VariantMap { { "feaverSpCoef", 1.5 }, { "spRecoveryFrame", 60 }, { "standMax", 2 }, { "spMax", 300 },
                      { "spRecoverBase", 10 }, { "spRecoverFormula", "2,3,5" }, { "coolTimeRand", 30 },
                      { "motivationDexCoef", VariantMap { { "10", 1.25 }, { "2", 0.5 }, { "1", 0.25 } } } } },
        { "cheer", VariantMap { { "decisionFrame", 59 }, { "coefHp", 3 }, { "coefSpBulrred", -4 } } },
        { "group", VariantMap { { "tagGageNum1", 2.5 }, { "tagAtkCoef", 1.0 }, { "tagChanceFrame", 45.7 } } },
        { "skill", VariantMap { { "attrMatch", 1.2 }, { "strongTypeCoef", 0.0 } } },
        { "help", VariantMap { { "helpPtMax", 5 }, { "recoveryInterval", 60 }, { "recoveryAmount", -1 }, { "atkSupportCost", 2 } } },
    };
}

TEST_F(GuardianBattleSettingTest, readsEverySectionFromItsKeys)
{
    const engine::RefPtr<GuardianBattleSetting> setting(GuardianBattleSetting::create(settingMap()));
    // Two settings share one number, countInit in the low byte and countFeaver in the next: 30 <<
    // 8 is 7680, and with 90 that makes 7770. Each has to stay within 0 to 255, or it would spill
    // out of its byte.
    EXPECT_EQ(setting->getBaseSetting(), 90 | (30 << 8));
    const GuardianBattleSetting::CharSetting character = setting->getCharSetting();
    EXPECT_FLOAT_EQ(character.feaverSpCoef, 1.5f);
    EXPECT_EQ(character.spRecoverFormula, "2,3,5");
    EXPECT_EQ(character.spMax, 300);
    // The text keys become numbers, so std::map orders them 1, 2, 10; as text, 10 would come
    // before 2.
    EXPECT_EQ(character.motivationDexCoef, (std::map<std::uint16_t, float> { { 1, 0.25f }, { 2, 0.5f }, { 10, 1.25f } }));
    EXPECT_EQ(setting->getCheerSetting().decisionFrame, 59);
    EXPECT_FLOAT_EQ(setting->getCheerSetting().coefHp, 3.0f);
    // The sign has to survive the reading, here and for recoveryAmount below.
    EXPECT_EQ(setting->getCheerSetting().coefSpBulrred, -4);
    EXPECT_FLOAT_EQ(setting->getGroupSetting().tagGageNum1, 2.5f);
    // The fraction is cut, not rounded: 45.7 would round to 46.
    EXPECT_EQ(setting->getGroupSetting().tagChanceFrame, 45);
    EXPECT_FLOAT_EQ(setting->getSkillSetting().attrMatch, 1.2f);
    EXPECT_EQ(setting->getHelpSetting().helpPtMax, 5);
    EXPECT_EQ(setting->getHelpSetting().recoveryAmount, -1);
    EXPECT_EQ(setting->getHelpSetting().atkSupportCost, 2);
}

TEST_F(GuardianBattleSettingTest, missingOrHostileSectionsReadZero)
{
    // Three kinds of unusable input: no section at all, a section that is not a map, and a key
    // whose value has the wrong type. Each has to end in 0 or an empty map, not in an exception or
    // an unset field.
    const VariantMap cases[] = {
        {},
        { { "base", "text" }, { "char", 5 }, { "help", VariantMap { { "helpPtMax", "many" } } } },
        { { "char", VariantMap { { "motivationDexCoef", "x" }, { "spRecoverFormula", 7 } } } },
    };
    for (const VariantMap& map : cases) {
        const engine::RefPtr<GuardianBattleSetting> setting(GuardianBattleSetting::create(map));
        EXPECT_EQ(setting->getBaseSetting(), 0);
        EXPECT_TRUE(setting->getCharSetting().motivationDexCoef.empty());
        const GuardianBattleSetting::HelpSetting help = setting->getHelpSetting();
        EXPECT_EQ(help.helpPtMax, 0);
        EXPECT_EQ(help.recoveryInterval, 0);
        EXPECT_EQ(help.defSupportCost, 0);
        EXPECT_FLOAT_EQ(help.startCoef, 0.0f);
    }
}

// Every whole value within the range its readers hold it in, every
// coefficient a finite number; a missing key passes.
TEST_F(GuardianBattleSettingTest, valuesOutOfTheirReadersRangesAreRefused)
{
    // Builds a map of one section with one key, so that a refusal can come from that value alone;
    // the absent keys pass, as the empty map below shows.
    const auto with = [](const char* section, const char* key, Variant value) {
        return VariantMap { { section, VariantMap { { key, std::move(value) } } } };
    };
    EXPECT_TRUE(GuardianBattleSetting::isDataInRange(settingMap()));
    EXPECT_TRUE(GuardianBattleSetting::isDataInRange(VariantMap {}));
    const struct {
        const char* section;
        const char* key;
        // low and high are the last values accepted, below and above the first ones refused.
        // Variant lets the rows mix ints, doubles and text; the doubles carry bounds that lie
        // outside an int.
        Variant low, high, below, above;
    } wholes[] = {
        { "base", "countInit", 0, 255, -1, 256 },
        { "char", "standMax", 0, 127, -1, 128 },
        { "char", "spMax", 0, 65535, -1, 65536 },
        { "char", "spRecoveryFrame", 0, 127, -1, 128 },
        { "char", "coolTimeRand", 0, 255, -1, 256 },
        { "cheer", "cheerOutputFrame", 0, 32767, -1, 32768 },
        { "cheer", "coefSpBulrred", -2147483648.0, 2147483647, -2147483649.0, 2147483648.0 },
        { "help", "helpPtMax", 0, 127, -1, 128 },
        { "help", "recoveryInterval", 0, 127, -1, 128 },
        { "help", "recoveryAmount", -128, 127, -129, 128 },
        { "help", "atkSupportCost", 0, 127, -1, 128 },
        { "help", "defSupportCost", "0", "127", "-1", "255" },
    };
    for (const auto& c : wholes) {
        SCOPED_TRACE(std::string(c.section) + "." + c.key);
        EXPECT_TRUE(GuardianBattleSetting::isDataInRange(with(c.section, c.key, c.low)));
        EXPECT_TRUE(GuardianBattleSetting::isDataInRange(with(c.section, c.key, c.high)));
        EXPECT_FALSE(GuardianBattleSetting::isDataInRange(with(c.section, c.key, c.below)));
        EXPECT_FALSE(GuardianBattleSetting::isDataInRange(with(c.section, c.key, c.above)));
        // Neither text without a number nor a fraction counts as a whole value, although numeric
        // text such as the 127 of the last row passes.
        EXPECT_FALSE(GuardianBattleSetting::isDataInRange(with(c.section, c.key, "many")));
        EXPECT_FALSE(GuardianBattleSetting::isDataInRange(with(c.section, c.key, 1.5)));
    }
    // 1e40 is a finite double but exceeds the largest float, about 3.4e38; 1e999 exceeds even a
    // double. In the maps of coefficients the key is checked as well as the value: 70000 and -1
    // are refused beside a numeric value, 100 beside a text one.
    const VariantMap refused[] = {
        with("char", "feaverDamageCoef", 1e40),
        with("skill", "critical", "fast"),
        with("group", "tagAtkCoef", VariantMap {}),
        with("group", "tagChanceFrame", 256),
        with("group", "tagChanceFrame", -1),
        with("help", "startCoef", "1e999"),
        with("help", "atkSupportCoef", VariantMap { { "70000", 1.2 } }),
        with("help", "defSupportCoef", VariantMap { { "100", "x" } }),
        with("char", "motivationDexCoef", VariantMap { { "-1", 1.0 } }),
    };
    for (const VariantMap& map : refused)
        EXPECT_FALSE(GuardianBattleSetting::isDataInRange(map));
    // Unlike the whole values in the table, this frame count may carry a fraction, because only
    // the part before the point is read.
    EXPECT_TRUE(GuardianBattleSetting::isDataInRange(with("group", "tagChanceFrame", 45.7)));
    EXPECT_TRUE(GuardianBattleSetting::isDataInRange(with("help", "startCoef", "0.25")));
}

// A stored map is read back within the same ranges: nothing wraps on its way
// to a reader that casts it (a cost of 200 would turn negative in a signed byte).
TEST_F(GuardianBattleSettingTest, aStoredMapOutOfRangeIsHeldAtItsBounds)
{
    // create needs no range check beforehand: it takes this map and moves a value to the nearest
    // bound, so 300 reads as 127, -1 as 0 and 1e9 as 255.
    const VariantMap map {
        { "char", VariantMap { { "spMax", -1 }, { "standMax", 255 }, { "spRecoveryFrame", 200 } } },
        { "cheer", VariantMap { { "cheerOutputFrame", 40000 } } },
        { "group", VariantMap { { "tagChanceFrame", 1e9 } } },
        { "help", VariantMap { { "helpPtMax", -1 }, { "atkSupportCost", 200 }, { "defSupportCost", 128 },
                      { "recoveryInterval", 255 }, { "recoveryAmount", 300 } } },
    };
    const engine::RefPtr<GuardianBattleSetting> setting(GuardianBattleSetting::create(map));
    const GuardianBattleSetting::CharSetting character = setting->getCharSetting();
    EXPECT_EQ(character.spMax, 0);
    EXPECT_EQ(character.standMax, 127);
    EXPECT_EQ(character.spRecoveryFrame, 127);
    // Kept in a signed 16-bit number without the bound, 40000 would wrap to -25536.
    EXPECT_EQ(setting->getCheerSetting().cheerOutputFrame, 32767);
    EXPECT_EQ(setting->getGroupSetting().tagChanceFrame, 255);
    const GuardianBattleSetting::HelpSetting help = setting->getHelpSetting();
    EXPECT_EQ(help.helpPtMax, 0);
    EXPECT_EQ(help.atkSupportCost, 127);
    EXPECT_EQ(help.defSupportCost, 127);
    EXPECT_EQ(help.recoveryInterval, 127);
    EXPECT_EQ(help.recoveryAmount, 127);
}

class GuardianBattleSettingFileTest : public support::DatabaseTestEnv { };

TEST_F(GuardianBattleSettingFileTest, everyReaderSeesTheStoredMap)
{
    Database* database = Database::createInstance(3001);
    ASSERT_TRUE(database);
    ASSERT_TRUE(createSimpleTable(database));
    ASSERT_TRUE(GuardianBattleSetting::writeFile(settingMap()));
    // Two objects are made one after the other, since reading the stored map must not use it up
    // for the next reader.
    const engine::RefPtr<GuardianBattleSetting> first(GuardianBattleSetting::create());
    const engine::RefPtr<GuardianBattleSetting> second(GuardianBattleSetting::create());
    EXPECT_EQ(first->getBaseSetting(), 90 | (30 << 8));
    EXPECT_EQ(second->getCharSetting().spRecoverFormula, "2,3,5");
    EXPECT_EQ(second->getHelpSetting().helpPtMax, 5);
}

TEST_F(GuardianBattleSettingFileTest, objectsMadeDuringASharedReadShareOneReadingOfTheStoredMap)
{
    Database* database = Database::createInstance(3001);
    ASSERT_TRUE(database);
    ASSERT_TRUE(createSimpleTable(database));
    ASSERT_TRUE(GuardianBattleSetting::writeFile(settingMap()));
    {
        // As long as this object lives, create hands out the object of the first read. It needs a
        // name: a temporary would be destroyed at the end of its own statement and the scope with
        // it.
        const GuardianBattleSetting::SharedRead outer;
        const engine::RefPtr<GuardianBattleSetting> first(GuardianBattleSetting::create());
        VariantMap changed = settingMap();
        // This replaces the whole section, so countFeaver is gone and reads 0. That is why the
        // last check expects plain 7 and not 7 | (30 << 8).
        changed["base"] = VariantMap { { "countInit", 7 } };
        // From here on the store differs from what first holds, so a fresh read inside the scope
        // would show up as 7 instead of 7770.
        ASSERT_TRUE(GuardianBattleSetting::writeFile(changed));
        {
            // Scopes nest: the end of the inner one must not drop the shared object while the
            // outer one is still open.
            const GuardianBattleSetting::SharedRead inner;
            EXPECT_EQ(GuardianBattleSetting::create(), first.get());
        }
        EXPECT_EQ(GuardianBattleSetting::create(), first.get()) << "the outer scope still lives";
        EXPECT_EQ(first->getBaseSetting(), 90 | (30 << 8));
    }
    // Without a scope every object reads the stored map as it is now.
    const engine::RefPtr<GuardianBattleSetting> after(GuardianBattleSetting::create());
    EXPECT_EQ(after->getBaseSetting(), 7);
}

} // namespace
