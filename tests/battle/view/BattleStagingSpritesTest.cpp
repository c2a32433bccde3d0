// The sprite swaps of the hit, recovery and status stagings: which
// placeholders each set-up repaints, when a repeated set-up repaints nothing,
// and that a fetch from the pool makes the next set-up repaint again.

#include "battle/view/BattleStagingEffectHit.h"
#include "battle/view/BattleStagingEffectStatus.h"
#include "battle/view/ObjectPool.h"

#include "ui/KitTest.h"

#include "core/SoundManager.h"
#include "core/qiv/AudioEngine.h"
#include "data/Define.h"

#include "anim/AnimNode.h"
#include "engine/RefPtr.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Fetches hit, release and status effects from pools and checks which placeholder sprites they
// repaint, by reading the animation node's record of replacements and restores. The two attribute
// numbers also appear as folder names in the expected paths, so fire's weak images lie under
// "Vfx/Weak/1". Tests call changes once to discard what the fetch painted, then again after a
// set-up to count its repaints. An effect remembers its last set-up and skips an equal one until
// init, the step of a fetch, makes it forget.
constexpr std::uint8_t kFire = 1, kWater = 2;

// Fixture that owns the pools behind the fetched effects and provides the defines they are tested
// with.
class BattleStagingSpritesTest : public kittest::KitTest {
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        // Ties the attribute defines to the same constants that the tests pass to setAttr.
        DefineUtil::getInstance()->setDefineContents(VariantMap { { "DEF_ATTR_FIRE", kFire },
            { "DEF_ATTR_WATER", kWater }, { "DEF_EQUIPMENT_WEAPON", 1 } });
    }
    void TearDown() override
    {
        // The pools are released first, while the scene, the defines and the sound singletons are
        // all still there.
        m_pools.clear();
        KitTest::TearDown();
        DefineUtil::delInstance();
        SoundManager::delInstance();
        qiv::AudioEngine::destroyInstance();
    }
    // Makes a new pool for the effect type and stores it before the object is taken, so the
    // returned pointer can be used until TearDown clears the list.
    template <typename Effect> Effect* fetch()
    {
        ObjectPool<Effect>* pool = ObjectPool<Effect>::create(0);
        m_pools.emplace_back(pool);
        return pool->getObject();
    }
    // Replacements and restores since the last call.
    static int changes(AnimBase* effect)
    {
        const auto& history = effect->getAnimNode()->getHistory();
        // The trailing space in both prefixes makes them match whole words at the start of a
        // record.
        const auto count = std::count_if(history.begin(), history.end(), [](const std::string& line) {
            return line.rfind("replace ", 0) == 0 || line.rfind("restore ", 0) == 0;
        });
        // Clearing comes after counting, since it empties the history just read. It makes the next
        // call count from here.
        effect->getAnimNode()->clearHistory();
        return static_cast<int>(count);
    }
    static std::string image(AnimBase* effect, const std::string& sprite)
    {
        return effect->getAnimNode()->getPartImage(sprite);
    }
    // Runs one status effect through painting, a second init and a full play. An empty sprite name
    // means there is no placeholder to check.
    template <typename Effect> void expectStatusEffect(const std::string& sprite, const std::string& picture)
    {
        engine::RefPtr<ObjectPool<Effect>> pool = ObjectPool<Effect>::create(0);
        Effect* effect = pool->getObject();
        ASSERT_NE(effect, nullptr);
        if (!sprite.empty()) {
            EXPECT_EQ(effect->getAnimNode()->getPartImage(sprite), picture) << sprite;
        }
        // Drawn at the animation's own size: no scale-down by the content scale.
        EXPECT_FLOAT_EQ(effect->getAnimNode()->getScale(), 1.0f);
        EXPECT_EQ(effect->getEffectSe(), "");
        anim::AnimNode* node = effect->getAnimNode();
        node->clearHistory();
        // Called directly in place of a second fetch. The unchanged node pointer shows that the
        // animation was kept, and the new records show that its images were painted again.
        EXPECT_TRUE(effect->init()); // a fetch: not loaded again, repainted
        EXPECT_EQ(effect->getAnimNode(), node);
        if (!sprite.empty()) {
            EXPECT_FALSE(node->getHistory().empty());
        }
        int calls = 0;
        scene->addChild(effect);
        EXPECT_FALSE(effect->isFree());
        // Within 90 frames the effect must report its end exactly once and become free for its
        // pool again.
        effect->playStart([&calls] { ++calls; });
        step(90);
        EXPECT_EQ(calls, 1);
        EXPECT_TRUE(effect->isFree());
    }

private:
    // Held through the common base, so pools of different effect types fit into one list.
    std::vector<engine::RefPtr<engine::Ref>> m_pools;
};

TEST_F(BattleStagingSpritesTest, AttributeSetsFollowTheAttributeAndZeroRepaintsOnlyTheWeakSet)
{
    BattleStagingEffectAttrHit* hit = fetch<BattleStagingEffectAttrHit>();
    ASSERT_NE(hit, nullptr);
    // Throws away the records left by the fetch, so they don't add to the first count.
    changes(hit);
    hit->setAttr(kFire);
    // Six weak and eight strong images, 14 in all.
    EXPECT_EQ(changes(hit), 6 + 8);
    EXPECT_EQ(image(hit, "AttributeHit_250x174.png"), "Vfx/Weak/1/1.png");
    EXPECT_EQ(image(hit, "AttributeHit_250x174_6.png"), "Vfx/Weak/1/6.png");
    EXPECT_EQ(image(hit, "AttributeHit_500x500_8.png"), "Vfx/Strong/1/8.png");
    hit->setAttr(kFire);
    EXPECT_EQ(changes(hit), 0);
    hit->setAttr(0);
    // Attribute 0 paints the six weak images and touches no strong one, so the strong set still
    // shows the previous attribute.
    EXPECT_EQ(changes(hit), 6);
    EXPECT_EQ(image(hit, "AttributeHit_250x174_2.png"), "Vfx/Weak/0/2.png");
    EXPECT_EQ(image(hit, "AttributeHit_500x500.png"), "Vfx/Strong/1/1.png"); // kept from fire
    // A fetch forgets the attribute: the same one repaints again.
    hit->init();
    hit->setAttr(0);
    EXPECT_EQ(changes(hit), 6);

    // The single skill hit (also the sword, spear and axe "5skill" set) has
    // topping and weak sets and no strong one.
    BattleStagingEffectSkillHit* skill = fetch<BattleStagingEffectSkillHit>();
    changes(skill);
    skill->setAttr(kWater);
    // Four topping and six weak images, ten in all.
    EXPECT_EQ(changes(skill), 4 + 6);
    EXPECT_EQ(image(skill, "SkillHitEff_200x200_4.png"), "Vfx/Topping/2/4.png");
    EXPECT_EQ(image(skill, "SkillHitEff_250x174_3.png"), "Vfx/Weak/2/3.png");

    // The five-target sets are named after their set.
    BattleStagingEffect5BowSet* bow = fetch<BattleStagingEffect5BowSet>();
    changes(bow);
    bow->setAttr(kWater);
    // This set has all three groups: six weak, four topping and eight strong images, 18 in all.
    EXPECT_EQ(changes(bow), 6 + 4 + 8);
    EXPECT_EQ(image(bow, "5skillArrowHitEffSet_250x174.png"), "Vfx/Weak/2/1.png");
    EXPECT_EQ(image(bow, "5skillArrowHitEffSet_200x200_2.png"), "Vfx/Topping/2/2.png");
    EXPECT_EQ(image(bow, "5skillArrowHitEffSet_500x500_7.png"), "Vfx/Strong/2/7.png");
    bow->setAttr(0);
    EXPECT_EQ(changes(bow), 6);
}

TEST_F(BattleStagingSpritesTest, PlainHitsWearTheUsualImagesAndTheArrowFallsBackToItsOwn)
{
    BattleStagingEffectNormalHit* normal = fetch<BattleStagingEffectNormalHit>();
    ASSERT_NE(normal, nullptr);
    // These images are in place straight after the fetch, without any set-up call.
    EXPECT_EQ(image(normal, "NormalHit_250x250.png"), "Flash/Battle/Effect/Hit/Usual/1.png");
    EXPECT_EQ(image(normal, "NormalHit_250x250_4.png"), "Flash/Battle/Effect/Hit/Usual/4.png");

    BattleStagingEffectArrowHit* arrow = fetch<BattleStagingEffectArrowHit>();
    EXPECT_EQ(image(arrow, "ArrowHit_250x250_3.png"), "Flash/Battle/Effect/Hit/Usual/3.png");
    EXPECT_EQ(arrow->getArrow(), BattleStagingEffectArrowHit::kNoArrow);
    changes(arrow);
    // No sheet of weapon image 7 on this device: the arrow shows its own image.
    arrow->setArrow(7);
    EXPECT_EQ(arrow->getArrow(), 7u);
    // The one change is a restore and not a replacement, as the next check shows.
    EXPECT_EQ(changes(arrow), 1);
    EXPECT_FALSE(arrow->getAnimNode()->isPartReplaced("ArrowHit_296x160.png"));
    arrow->setArrow(7);
    // The number is remembered even though no sheet was found for it, so asking again does
    // nothing.
    EXPECT_EQ(changes(arrow), 0);
    arrow->init(); // a fetch
    EXPECT_EQ(arrow->getArrow(), BattleStagingEffectArrowHit::kNoArrow);
    changes(arrow);
    arrow->setArrow(7);
    EXPECT_EQ(changes(arrow), 1);
}

TEST_F(BattleStagingSpritesTest, TheReleaseKindChoosesAilmentOrBuffImages)
{
    BattleStagingEffectRelease* release = fetch<BattleStagingEffectRelease>();
    ASSERT_NE(release, nullptr);
    release->setKind(BattleStagingEffectRelease::Ailment);
    EXPECT_EQ(image(release, "Release_256x256.png"), "Flash/Battle/Effect/Hit/Release/Ailment/1.png");
    EXPECT_EQ(image(release, "Release_256x256_15.png"), "Flash/Battle/Effect/Hit/Release/Ailment/15.png");
    changes(release);
    // A value that matches neither kind used here is stored, but no image changes and the ailment
    // set stays.
    release->setKind(static_cast<BattleStagingEffectRelease::Kind>(7));
    EXPECT_EQ(release->getKind(), 7);
    EXPECT_EQ(changes(release), 0);
    EXPECT_EQ(image(release, "Release_256x256_15.png"), "Flash/Battle/Effect/Hit/Release/Ailment/15.png");
    release->setKind(BattleStagingEffectRelease::Buff);
    // The folder is spelled "Buf", unlike the enumerator.
    EXPECT_EQ(image(release, "Release_256x256_2.png"), "Flash/Battle/Effect/Hit/Release/Buf/2.png");
}

TEST_F(BattleStagingSpritesTest, StatusEffectsRepaintOnEveryFetchAndPlaySilently)
{
    // A sprite's suffix matches its image number, so "_24" wears 24.png, while the name without a
    // suffix wears 1.png.
    expectStatusEffect<BattleStagingEffectStatusUp>(
        "AttackUp_256x256_24.png", "Flash/Battle/Effect/StatusSkill/Up/24.png");
    expectStatusEffect<BattleStagingEffectStatusDown>(
        "AttackDown_256x256.png", "Flash/Battle/Effect/StatusSkill/Down/1.png");
    // No placeholder is named for this effect, so just its scale, silence, node reuse and play are
    // checked.
    expectStatusEffect<BattleStagingEffectStatusHate>("", "");
    expectStatusEffect<BattleStagingEffectStatusCharge>(
        "Charge_400x500_5.png", "Flash/Battle/Effect/StatusSkill/Charge/5.png");
    expectStatusEffect<BattleStagingEffectStatusEnergyUp>(
        "LumoEnergyUp_137x55.png", "Flash/Battle/Effect/LumoEnergyUp/1.png");
}

} // namespace
