/*
 * Checks how quest and bonus records become battle objects. The quest tests build a BattleQuest
 * from a map and look at its fields, its music paths and the raid, event and point answers, which
 * depend on the define values set in SetUp. The bonus test turns records into effects and
 * activates them in a BattleOccurredEffectManager. The defines, the effect pool and the audio
 * engine are singletons, so TearDown removes them after every test.
 */
#include "battle/engine/BattleOccurredEffectManager.h"
#include "battle/engine/BattleOccurredPool.h"
#include "battle/engine/BattlePartnerBonus.h"
#include "battle/engine/BattleQuest.h"
#include "battle/engine/BattleSpecialEventBonus.h"

#include "core/SoundManager.h"
#include "core/qiv/AudioEngine.h"
#include "data/Define.h"
#include "data/DefineBattle.h"
#include "data/DefinePath.h"

#include "engine/AutoreleasePool.h"
#include "engine/FileUtils.h"
#include "engine/RefPtr.h"
#include "support/OggFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

class BattleQuestTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The kinds are all different, and the raid flag is 2. The numbers in the test records
        // below have meaning only against these values.
        DefineUtil::getInstance()->setDefineContents(VariantMap { { "DEF_QUEST_FLG_RAID", 2 },
            { "DEF_QUEST_KIND_GUILD_BATTLE", 3 }, { "DEF_QUEST_KIND_SPECIAL_EVENT_EXTRA", 10 },
            { "DEF_QUEST_KIND_SPECIAL_EVENT_AREA_AGGRESSION", 11 }, { "DEF_QUEST_KIND_SPECIAL_EVENT_RAID", 12 },
            { "DEF_QUEST_KIND_SPECIAL_EVENT_DIFFICULTY_MULTI", 13 } });
        DefinePathUtil::getInstance()->setDefineContents(VariantMap { { "DEF_PATH_REFERENCE_SOUND_BATTLE_BGM",
            std::string("battleBgm/") } });
        DefineBattleUtil::getInstance()->setDefineContents(VariantMap { { "DEF_BATTLE_SPECIAL_EVENT_BONUS_ATK_UP", 1 },
            { "DEF_BATTLE_SPECIAL_EVENT_BONUS_DEF_UP", 2 }, { "DEF_BATTLE_SPECIAL_EVENT_BONUS_HP_UP", 3 } });
        m_bgmDir = engine::FileUtils::getInstance()->getWritablePath() + "battleBgm/";
    }
    void TearDown() override
    {
        // Comes first so that autoreleased quests and effects are released while the pool and the
        // sound singletons still exist.
        engine::AutoreleasePool::getInstance()->clear();
        BattleOccurredPool::delInstance();
        SoundManager::delInstance();
        qiv::AudioEngine::destroyInstance();
        // The directory exists only after the music test. With -f a missing one is no error, so
        // the other tests can run this too.
        std::system(("rm -rf '" + m_bgmDir + "'").c_str());
        DefineUtil::delInstance();
        DefinePathUtil::delInstance();
        DefineBattleUtil::delInstance();
    }

    std::string m_bgmDir;
};

TEST_F(BattleQuestTest, ReadsTheQuestAndPreloadsItsMusic)
{
    ASSERT_EQ(std::system(("mkdir -p '" + m_bgmDir + "'").c_str()), 0);
    // The file names are the music ids of the record below: "normal_bgm" 25 becomes "25.ogg" in
    // this directory. They must exist before the quest is created, as creating it loads them.
    oggfixture::makeOgg(m_bgmDir, "25", 0.2, 0.5);
    oggfixture::makeOgg(m_bgmDir, "7", 0.2, 0.5);
    // Numbers may come as text: "stage_id" is "12" here and reads as 12.
    engine::RefPtr<BattleQuest> quest = BattleQuest::create(VariantMap { { "quest_id", 501 }, { "stage_id", "12" },
        { "quest_flg", 2 }, { "quest_kind", 12 }, { "difficulty", 3 }, { "quest_lv", 40 }, { "field_id", 4 },
        { "wave", 5 }, { "normal_bgm", 25 }, { "boss_bgm", 7 }, { "bg", 9 }, { "room_name", std::string("r:1") },
        { "base_point", 1000 } });
    ASSERT_TRUE(quest);
    EXPECT_EQ(quest->getQuestId(), 501u);
    EXPECT_EQ(quest->getStageId(), 12u);
    EXPECT_EQ(quest->getWave(), 5);
    EXPECT_EQ(quest->getRoomName(), "r:1");
    EXPECT_EQ(quest->getNormalBgmPath(), m_bgmDir + "25.ogg");
    EXPECT_EQ(quest->getBossBgmPath(), m_bgmDir + "7.ogg");
    // The record names no rare music, so the path stays empty instead of pointing to a file named
    // after a zero id.
    EXPECT_EQ(quest->getRareBgmPath(), "");
    EXPECT_NE(qiv::AudioEngine::getInstance()->findMusicStream(m_bgmDir + "25.ogg"), nullptr);
    EXPECT_NE(qiv::AudioEngine::getInstance()->findMusicStream(m_bgmDir + "7.ogg"), nullptr);
    EXPECT_TRUE(quest->isRaid());
    EXPECT_TRUE(quest->isSpecialEvent());
    EXPECT_TRUE(quest->isPointAggregate());
}

TEST_F(BattleQuestTest, QuestKindsAndHostileRecords)
{
    struct Case {
        VariantMap data;
        bool raid;
        bool specialEvent;
        bool aggregate;
    };
    // Kind 3 collects points without being a special event, and flag 1 is no raid because the raid
    // flag is 2. In the last row 256 + 3 = 259 has 3 in its low eight bits, the kind of the first
    // row, and the text "2" counts as the raid flag.
    const Case cases[] = {
        { { { "quest_kind", 3 } }, false, false, true },
        { { { "quest_kind", 10 }, { "quest_flg", 1 } }, false, true, true },
        { { { "quest_kind", 13 } }, false, true, true },
        { { { "quest_kind", 1 } }, false, false, false },
        { {}, false, false, false },
        { { { "quest_kind", 256 + 3 }, { "quest_flg", "2" }, { "normal_bgm", -1 }, { "room_name", 5 } }, true, false, true },
    };
    for (const Case& c : cases) {
        engine::RefPtr<BattleQuest> quest = BattleQuest::create(c.data);
        // Even an empty record or one with values of the wrong type gives a quest, with the
        // unusable fields left without effect.
        ASSERT_TRUE(quest);
        EXPECT_EQ(quest->isRaid(), c.raid);
        EXPECT_EQ(quest->isSpecialEvent(), c.specialEvent);
        EXPECT_EQ(quest->isPointAggregate(), c.aggregate);
    }
}

TEST_F(BattleQuestTest, BonusesBecomeBattleStartEffects)
{
    // A partner bonus needs a number other than zero: a missing "param", 0 and plain text all give
    // null.
    EXPECT_EQ(BattlePartnerBonus::create({}), nullptr);
    EXPECT_EQ(BattlePartnerBonus::create({ { "param", 0 } }), nullptr);
    EXPECT_EQ(BattlePartnerBonus::create({ { "param", "x" } }), nullptr);
    engine::RefPtr<BattlePartnerBonus> partner = BattlePartnerBonus::create({ { "param", 1.1 } });
    ASSERT_TRUE(partner);
    EXPECT_EQ(partner->getOccEffectSource(), OccEffectSource::PartnerBonus);
    EXPECT_EQ(partner->getOccEffectKind(), OccEffectKind::PartnerBonus);
    EXPECT_EQ(partner->getOccEffectTiming(), OccEffectTiming::BattleStart);
    EXPECT_FLOAT_EQ(partner->getEffectParamFloat(), 1.1f);

    EXPECT_EQ(BattleSpecialEventBonus::create({}), nullptr);
    engine::RefPtr<BattleSpecialEventBonus> event = BattleSpecialEventBonus::create(VariantMap {
        { "0", VariantMap { { "effect_id", 1 }, { "param", 1.2 } } },
        { "1", VariantMap { { "effect_id", 3 }, { "param", 1.5 } } },
        { "2", VariantMap { { "effect_id", 9 }, { "param", 2.0 } } },
        { "3", std::string("text") } });
    ASSERT_TRUE(event);
    // Every entry keeps its place, including the unknown effect id 9 and the one that is text.
    // Those two become effects of kind None, so the positions still match the record's keys.
    ASSERT_EQ(event->getEffect().size(), 4u);
    EXPECT_EQ(event->getEffect()[0]->getOccEffectKind(), OccEffectKind::AtkUp);
    EXPECT_EQ(event->getEffect()[1]->getOccEffectKind(), OccEffectKind::MaxHpUp);
    EXPECT_EQ(event->getEffect()[2]->getOccEffectKind(), OccEffectKind::None); // modifies nothing
    EXPECT_EQ(event->getEffect()[3]->getOccEffectKind(), OccEffectKind::None);

    // Activated at the avatar's set-up: each once, none on a clock.
    engine::RefPtr<BattleOccurredEffectManager> manager = BattleOccurredEffectManager::create();
    // The same effect is set twice on purpose; the second call must add nothing.
    manager->setAble(partner.get(), 0);
    manager->setAble(partner.get(), 0);
    for (const auto& effect : event->getEffect())
        manager->setAble(effect.get(), 0);
    // One partner bonus and four event effects make five. The two of kind None count as active
    // too, although they change nothing.
    EXPECT_EQ(manager->getActive().size(), 5u);
    EXPECT_TRUE(manager->getTimed().empty());
    EXPECT_TRUE(manager->isActivePartnerBonus());
    EXPECT_TRUE(manager->isActiveSpecialEventBonus());
}

} // namespace
