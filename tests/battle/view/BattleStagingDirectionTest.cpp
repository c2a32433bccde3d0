// The battle's title banners: the wave digits in their slots, the boss
// warning's two looks, and the events that let the battle go on.

#include "BattleRigTestEnv.h"

#include "battle/view/BattleStagingDirection.h"

#include "battle/engine/BattleCharacter.h"
#include "battle/engine/BattleQuest.h"
#include "battle/engine/BattleRoom.h"

#include "engine/TextureCache.h"

#include "anim/AnimNode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using battlerig::BattleRigTestEnv;

// Marks a part that still shows the animation's own picture, as opposed to a replaced one.
constexpr char kOwn[] = "own";

// Builds a title banner from a small quest and world, plays its motions, and checks the parts'
// pictures and the events caught by the rig's bus. The bus must be listening before a banner ends,
// so SetUp subscribes first. Most checks follow one path: make a banner, play a motion, wait with
// untilHidden, then compare the recorded names.
class BattleStagingDirectionTest : public BattleRigTestEnv {
protected:
    void SetUp() override
    {
        BattleRigTestEnv::SetUp();
        bus.listen(128, 0, { "StagingDirectionQuestStartEnd" });
        // The wave end is listened for on channel 4 only, while the quest start is heard on both
        // 128 and 4.
        bus.listen(4, 0, { "StagingDirectionQuestStartEnd", "StagingDirectionWaveEnd" });
    }
    void TearDown() override
    {
        // The quest, room and world are let go while the rig is still up, before the base class
        // takes it down.
        m_keep.clear();
        BattleRigTestEnv::TearDown();
    }
    // A quest of that many waves; the second wave rare when asked.
    BattleStagingDirection* make(int waves, bool rare = false)
    {
        BattleQuest* quest = BattleQuest::create(VariantMap { { "wave", waves } });
        BattleRoom* room = BattleRoom::create(VariantMap { { "host_id", 30 } });
        VariantMap enemyWaves;
        // There are two enemy waves whatever number is asked for; the waves argument reaches only
        // the quest, which gives the total its digits. With rare set, wave 2 alone is marked.
        for (int wave = 1; wave <= 2; ++wave)
            enemyWaves[std::to_string(wave)] = VariantMap { { "view_wave", wave }, { "rare", rare && wave == 2 ? 1 : 0 },
                { "data", VariantMap { { "0", VariantMap { { "enemy_id", 1 }, { "hp_max", 10 } } } } } };
        BattleCharacter* world = BattleCharacter::create(quest, room, VariantMap {}, enemyWaves);
        // The banner is made from these objects, and the references keep them alive over the
        // frames a test runs.
        m_keep.emplace_back(quest);
        m_keep.emplace_back(room);
        m_keep.emplace_back(world);
        BattleStagingDirection* direction = BattleStagingDirection::create(quest, world);
        // A failed creation is passed on as null, so that the calling test can report it.
        if (direction != nullptr)
            scene->addChild(direction);
        return direction;
    }
    static std::vector<std::string> shown(BattleStagingDirection* direction, std::vector<std::string> parts)
    {
        anim::AnimNode* node = direction->getAnimNode();
        // Each name is overwritten by its answer, so the results keep the order of the parts asked
        // for.
        for (std::string& part : parts)
            part = node->isPartReplaced(part) ? node->getPartImage(part) : kOwn;
        return parts;
    }
    static std::vector<std::string> slots(BattleStagingDirection* direction)
    {
        // The first two slots belong to the current wave and the last two to the total.
        return shown(direction,
            { "Direction_52x86.png", "Direction_52x86_2.png", "Direction_52x86_3.png", "Direction_52x86_4.png" });
    }
    static std::vector<std::string> boss(BattleStagingDirection* direction)
    {
        return shown(direction,
            { "Direction_258x258.png", "Direction_258x258_2.png", "Direction_258x258_3.png", "Direction_367x93.png" });
    }
    // Frames until the banner has gone (at most three seconds).
    static void untilHidden(BattleStagingDirection* direction)
    {
        // Reaching the limit raises no failure here; the visibility or event checks after the call
        // have to catch it.
        for (int frame = 0; frame < 180 && direction->isVisible(); ++frame)
            step();
    }

private:
    std::vector<engine::RefPtr<engine::Ref>> m_keep;
};

std::string digit(int d) { return "Num/BattleTension/BattleTension" + std::to_string(d) + ".png"; }

TEST_F(BattleStagingDirectionTest, TheWaveDigitsFillTheirSlots)
{
    BattleStagingDirection* twelve = make(12);
    ASSERT_NE(twelve, nullptr);
    EXPECT_FALSE(twelve->isVisible());
    // No current wave has been set yet, so its two slots keep their own pictures while the total
    // 12 is already filled in.
    EXPECT_EQ(slots(twelve), (std::vector<std::string> { kOwn, kOwn, digit(1), digit(2) }));
    twelve->setNowWave(10);
    EXPECT_EQ(slots(twelve), (std::vector<std::string> { digit(1), digit(0), digit(1), digit(2) }));
    twelve->setNowWave(7);
    // Going from 10 to 7 must clear the tens slot again. A single digit sits in the second of the
    // two slots.
    EXPECT_EQ(slots(twelve), (std::vector<std::string> { kOwn, digit(7), digit(1), digit(2) }));

    BattleStagingDirection* three = make(3);
    ASSERT_NE(three, nullptr);
    // The total is placed the other way round: a single digit goes into the first of its two slots
    // and the last stays unreplaced.
    EXPECT_EQ(slots(three), (std::vector<std::string> { kOwn, kOwn, digit(3), kOwn }));
    // The fireworks take their pictures in order.
    EXPECT_EQ(shown(three, { "Direction_256x256.png", "Direction_256x256_19.png" }),
        (std::vector<std::string> { "Flash/General/Fireworks/1.png", "Flash/General/Fireworks/19.png" }));
}

TEST_F(BattleStagingDirectionTest, TheStartAndTheWaveBannersTellTheBattleToGoOnWhenTheyEnd)
{
    BattleStagingDirection* direction = make(3);
    ASSERT_NE(direction, nullptr);
    direction->playMotionStart();
    EXPECT_TRUE(direction->isVisible());
    EXPECT_TRUE(SoundManager::getInstance()->isPlayingSe("Se/General/Battle/BattleStart.ogg"));
    // Nothing may be sent while the banner still plays; the battle would otherwise go on
    // underneath it.
    EXPECT_TRUE(bus.heard.empty());
    untilHidden(direction);
    EXPECT_FALSE(direction->isVisible());
    // One event on the world's and the controller's channels alike.
    EXPECT_EQ(bus.names(), (std::vector<std::string> { "StagingDirectionQuestStartEnd@128/0",
                               "StagingDirectionQuestStartEnd@4/0" }));

    bus.clear();
    direction->setNowWave(2);
    direction->playMotionWave();
    untilHidden(direction);
    // The boss banner closes with the same event as the wave banner. The bus is not cleared
    // between them, so two equal entries are expected.
    direction->playMotionBoss();
    untilHidden(direction);
    EXPECT_EQ(bus.names(),
        (std::vector<std::string> { "StagingDirectionWaveEnd@4/0", "StagingDirectionWaveEnd@4/0" }));

    // The victory stays.
    bus.clear();
    direction->playMotionClear();
    // After three full seconds the victory is still on "win" and has sent nothing, unlike the
    // banners that hand control back.
    step(180);
    EXPECT_TRUE(direction->isVisible());
    EXPECT_EQ(direction->getAnimNode()->getCurrentSection(), "win");
    EXPECT_TRUE(bus.heard.empty());
}

TEST_F(BattleStagingDirectionTest, ARareBossWarningUsesThePreloadedPicturesAndALaterBossItsOwn)
{
    BattleStagingDirection* direction = make(3, true);
    ASSERT_NE(direction, nullptr);
    engine::TextureCache* textures = engine::TextureCache::getInstance();
    // The texture is in the cache right after creation, before any boss motion has been played.
    EXPECT_NE(textures->getTextureForKey("Flash/Battle/Direction/1.png"), nullptr);
    direction->playMotionRareBoss();
    EXPECT_EQ(boss(direction),
        (std::vector<std::string> { "Flash/Battle/Direction/1.png", "Flash/Battle/Direction/2.png",
            "Flash/Battle/Direction/3.png", "Flash/Battle/Direction/4.png" }));
    untilHidden(direction);
    direction->playMotionBoss();
    // The same banner showed the rare pictures a moment ago, so an ordinary boss has to take all
    // four replacements off again.
    EXPECT_EQ(boss(direction), (std::vector<std::string> { kOwn, kOwn, kOwn, kOwn }));
    // Only the rare warning has ended at this point. The ordinary one has just begun, which is why
    // there is one event and not two.
    EXPECT_EQ(bus.values("StagingDirectionWaveEnd@4/0", "subject_id").size(), 1u);
}

} // namespace
