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
    void TearDown() override { engine::AutoreleasePool::getInstance()->clear(); }
};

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
    EXPECT_EQ(setting->getBaseSetting(), 90 | (30 << 8));
    const GuardianBattleSetting::CharSetting character = setting->getCharSetting();
    EXPECT_FLOAT_EQ(character.feaverSpCoef, 1.5f);
    EXPECT_EQ(character.spRecoverFormula, "2,3,5");
    EXPECT_EQ(character.spMax, 300);
    EXPECT_EQ(character.motivationDexCoef, (std::map<std::uint16_t, float> { { 1, 0.25f }, { 2, 0.5f }, { 10, 1.25f } }));
    EXPECT_EQ(setting->getCheerSetting().decisionFrame, 59);
    EXPECT_FLOAT_EQ(setting->getCheerSetting().coefHp, 3.0f);
    EXPECT_EQ(setting->getCheerSetting().coefSpBulrred, -4);
    EXPECT_FLOAT_EQ(setting->getGroupSetting().tagGageNum1, 2.5f);
    EXPECT_EQ(setting->getGroupSetting().tagChanceFrame, 45);
    EXPECT_FLOAT_EQ(setting->getSkillSetting().attrMatch, 1.2f);
    EXPECT_EQ(setting->getHelpSetting().helpPtMax, 5);
    EXPECT_EQ(setting->getHelpSetting().recoveryAmount, -1);
    EXPECT_EQ(setting->getHelpSetting().atkSupportCost, 2);
}

TEST_F(GuardianBattleSettingTest, missingOrHostileSectionsReadZero)
{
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

class GuardianBattleSettingFileTest : public support::DatabaseTestEnv { };

TEST_F(GuardianBattleSettingFileTest, everyReaderSeesTheStoredMap)
{
    Database* database = Database::createInstance(3001);
    ASSERT_TRUE(database);
    ASSERT_TRUE(createSimpleTable(database));
    ASSERT_TRUE(GuardianBattleSetting::writeFile(settingMap()));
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
        const GuardianBattleSetting::SharedRead outer;
        const engine::RefPtr<GuardianBattleSetting> first(GuardianBattleSetting::create());
        VariantMap changed = settingMap();
        changed["base"] = VariantMap { { "countInit", 7 } };
        ASSERT_TRUE(GuardianBattleSetting::writeFile(changed));
        {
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
