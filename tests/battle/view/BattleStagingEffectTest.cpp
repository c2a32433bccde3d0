// The one-shot staging effects over the package's animations: the bases,
// the hit family and the all-target hits.

#include "battle/view/BattleStagingEffectAllSkill.h"
#include "battle/view/BattleStagingEffectBase.h"
#include "battle/view/BattleStagingEffectHit.h"
#include "battle/view/ObjectPool.h"

#include "ui/KitTest.h"

#include "core/SoundManager.h"
#include "core/qiv/AudioEngine.h"
#include "data/Define.h"

#include "anim/AnimNode.h"
#include "engine/RefPtr.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace {

// The ids the fixture registers as attribute constants. They are all different and none is 0 or
// 77, so the tests can use those two as ids that match no constant.
constexpr std::uint8_t kFire = 1, kWater = 2, kWood = 3, kShine = 4, kDark = 5;

// Counts its replacements.
class CountingAllSkill final : public BattleStagingEffectAllSkill {
public:
    // The caller gets a plain pointer it doesn't own, so the effect is only borrowed for the
    // length of a test.
    static CountingAllSkill* create()
    {
        auto* effect = new CountingAllSkill();
        return engine::autoreleaseIfInitialised(effect, effect->init());
    }
    // The parts of the animation carry this name as their prefix, which is why the tests below
    // look up "AllskillHitSword_400x300.png" and its siblings.
    std::string getSamFileName() const override { return "AllskillHitSword"; }
    // Counts first and then passes the call on, so the images really change. The counter tells a
    // skipped replacement from one that puts the same images on again, which the part images alone
    // can't show.
    void replaceAttr(const std::uint8_t& attr) override
    {
        ++replaced;
        BattleStagingEffectAllSkill::replaceAttr(attr);
    }
    int replaced { 0 };

private:
    CountingAllSkill() = default;
};

// Prepares what an effect needs to run: the base scene and the attribute constants. The tests
// fetch an effect from a pool or create it, put it on the scene, start it and step frames until
// its callback has run. An effect takes itself off the scene at its end, so no test has to remove
// one that has played through.
class BattleStagingEffectTest : public kittest::KitTest {
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        // An effect picks its sound by comparing its attribute with these constants, so they have
        // to be set before a test reads one.
        DefineUtil::getInstance()->setDefineContents(VariantMap { { "DEF_ATTR_FIRE", kFire },
            { "DEF_ATTR_WATER", kWater }, { "DEF_ATTR_WOOD", kWood }, { "DEF_ATTR_SHINE", kShine },
            { "DEF_ATTR_DARK", kDark } });
    }
    // The base fixture goes first, then the singletons the effects used. Constants or sound state
    // left behind would leak into the next test.
    void TearDown() override
    {
        KitTest::TearDown();
        DefineUtil::delInstance();
        SoundManager::delInstance();
        qiv::AudioEngine::destroyInstance();
    }
    // Plays "start" on the scene and counts the callback's runs.
    template <typename Effect> int playToEnd(Effect* effect, int frames = 60)
    {
        // The callback holds a reference to this local, so the given frames must cover the whole
        // animation: the callback has to run before the function returns.
        int calls = 0;
        scene->addChild(effect);
        effect->playStart([&calls] { ++calls; });
        step(frames);
        // A result of 1 shows two things: the animation ended within the frames, and its end was
        // reported once and not again in the frames after it.
        return calls;
    }
};

TEST_F(BattleStagingEffectTest, AnEffectLoadsOnceAndStartsEachFetchWithoutAnAttribute)
{
    engine::RefPtr<ObjectPool<BattleStagingEffectAttrHit>> pool = ObjectPool<BattleStagingEffectAttrHit>::create(0);
    BattleStagingEffectAttrHit* hit = pool->getObject();
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->getName(), "BattleStagingEffectBase");
    // Kept to compare by address: if the second init loaded the animation again, the effect would
    // have another node.
    anim::AnimNode* node = hit->getAnimNode();
    hit->setAttr(kWater);
    EXPECT_EQ(hit->getAttr(), kWater);
    EXPECT_TRUE(hit->init()); // as a fetch does
    EXPECT_EQ(hit->getAnimNode(), node); // not loaded again
    // A fetch clears the attribute of the last use, so a caller has to set it after getObject, not
    // before the effect goes back.
    EXPECT_EQ(hit->getAttr(), BattleStagingEffectAttrBase::kNoAttr);

    BattleStagingEffectRelease* cure = ObjectPool<BattleStagingEffectRelease>::create(0)->getObject();
    cure->setKind(BattleStagingEffectRelease::Buff);
    EXPECT_TRUE(cure->init());
    EXPECT_EQ(cure->getKind(), BattleStagingEffectRelease::None); // so the kind is set after fetching
}

TEST_F(BattleStagingEffectTest, AStartCallsBackHidesAndFreesTheEffectInItsPool)
{
    // Held for the whole test, because the effect goes back to this pool and is fetched from it
    // again after the frames have been stepped.
    engine::RefPtr<ObjectPool<BattleStagingEffectRecover>> pool = ObjectPool<BattleStagingEffectRecover>::create(0);
    BattleStagingEffectRecover* heal = pool->getObject();
    scene->addChild(heal);
    EXPECT_TRUE(BattleStagingEffectBase::isChildStagingEffectBase(scene));
    EXPECT_FALSE(heal->isFree());
    int first = 0;
    int second = 0;
    heal->playStart([&first] { ++first; });
    // Starting again before the end neither queues nor adds a callback: the pending one is dropped
    // and never runs, which gives 0 for the first and 1 for the second.
    heal->playStart([&second] { ++second; }); // replaces the first
    EXPECT_TRUE(heal->isVisible());
    // Sixty frames are more than the animation needs, so the checks below see the state after its
    // end.
    step(60);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_FALSE(heal->isVisible());
    // Leaving the parent goes together with becoming free: the effect was not free while it was on
    // the scene.
    EXPECT_EQ(heal->getParent(), nullptr);
    EXPECT_TRUE(heal->isFree());
    EXPECT_FALSE(BattleStagingEffectBase::isChildStagingEffectBase(scene));
    // A null parent is accepted and counts as having no effect on it.
    EXPECT_FALSE(BattleStagingEffectBase::isChildStagingEffectBase(nullptr));

    // Fetched again, it plays again.
    BattleStagingEffectRecover* again = pool->getObject();
    // playToEnd adds the effect to the scene itself, which works only because the first run took
    // it off its parent.
    EXPECT_EQ(playToEnd(again), 1);
}

TEST_F(BattleStagingEffectTest, TheSoundOfEachMember)
{
    BattleStagingEffectAttrHit* attrHit = ObjectPool<BattleStagingEffectAttrHit>::create(0)->getObject();
    EXPECT_EQ(attrHit->getEffectSe(), "");
    EXPECT_EQ(attrHit->getEffectStrongSe(), "");
    const std::pair<std::uint8_t, std::string> sounds[] = { { kFire, "Fire" }, { kWater, "Water" },
        { kWood, "Wood" }, { kShine, "Shine" }, { kDark, "Dark" } };
    // The name goes into one pattern for both forms: kFire gives "AllskillHitFire.ogg" and, for
    // the strong form, "AllskillHitFireStrong.ogg".
    for (const auto& [attr, name] : sounds) {
        attrHit->setAttr(attr);
        EXPECT_EQ(attrHit->getEffectSe(), "Se/Avatar/Battle/AllskillHit" + name + ".ogg");
        EXPECT_EQ(attrHit->getEffectStrongSe(), "Se/Avatar/Battle/AllskillHit" + name + "Strong.ogg");
    }
    // The loop ended on kDark, so the empty name shows that an unknown id clears the sound and
    // doesn't keep the last one.
    attrHit->setAttr(77);
    EXPECT_EQ(attrHit->getEffectSe(), "");
    // These three have no sound of their own and answer with an empty name, as an attribute hit
    // does without an attribute.
    EXPECT_EQ(ObjectPool<BattleStagingEffectNormalHit>::create(0)->getObject()->getEffectSe(), "");
    EXPECT_EQ(ObjectPool<BattleStagingEffectArrowHit>::create(0)->getObject()->getEffectSe(), "");
    EXPECT_EQ(ObjectPool<BattleStagingEffectScope>::create(0)->getObject()->getEffectSe(), "");
    // The three share one sound, and it needs neither an attribute nor a kind to be set.
    for (const std::string& se : { ObjectPool<BattleStagingEffectRecover>::create(0)->getObject()->getEffectSe(),
             ObjectPool<BattleStagingEffectAbsorb>::create(0)->getObject()->getEffectSe(),
             ObjectPool<BattleStagingEffectRelease>::create(0)->getObject()->getEffectSe() })
        EXPECT_EQ(se, "Se/General/Battle/Heel.ogg");

    // "last" plays silently without an attribute and calls back too.
    BattleStagingEffectAttrHit* last = ObjectPool<BattleStagingEffectAttrHit>::create(0)->getObject();
    scene->addChild(last);
    int calls = 0;
    last->playLast([&calls] { ++calls; });
    EXPECT_EQ(last->getCurrentSection(), "last");
    step(60);
    EXPECT_EQ(calls, 1);
    // An empty list and an unknown id among known ones are both accepted. Nothing is compared
    // here; the calls only have to return.
    BattleStagingEffectBase::preloadSe({});
    BattleStagingEffectBase::preloadSe({ kFire, 77, kDark });
}

TEST_F(BattleStagingEffectTest, EveryPooledMemberLoadsItsAnimation)
{
    // Each effect comes from a pool of its own. The 1 shows that its animation was found, has a
    // "start" section and ends within the default 60 frames.
    EXPECT_EQ(playToEnd(ObjectPool<BattleStagingEffectNormalHit>::create(0)->getObject()), 1);
    EXPECT_EQ(playToEnd(ObjectPool<BattleStagingEffectArrowHit>::create(0)->getObject()), 1);
    EXPECT_EQ(playToEnd(ObjectPool<BattleStagingEffectAbsorb>::create(0)->getObject()), 1);
    EXPECT_EQ(playToEnd(ObjectPool<BattleStagingEffectSkillHit>::create(0)->getObject()), 1);
    EXPECT_EQ(playToEnd(ObjectPool<BattleStagingEffectScope>::create(0)->getObject()), 1);
    EXPECT_EQ(playToEnd(ObjectPool<BattleStagingEffect5BowSet>::create(0)->getObject()), 1);
    EXPECT_EQ(playToEnd(ObjectPool<BattleStagingEffect5GunSet>::create(0)->getObject()), 1);
    EXPECT_EQ(playToEnd(ObjectPool<BattleStagingEffect5ThrowSet>::create(0)->getObject()), 1);
    EXPECT_EQ(playToEnd(ObjectPool<BattleStagingEffect5CaneSet>::create(0)->getObject()), 1);
    EXPECT_EQ(playToEnd(ObjectPool<BattleStagingEffect5MusicalSet>::create(0)->getObject()), 1);
    EXPECT_EQ(playToEnd(ObjectPool<BattleStagingEffect5MedicineSet>::create(0)->getObject()), 1);
    EXPECT_EQ(playToEnd(ObjectPool<BattleStagingEffectAllMedicineStrong>::create(0)->getObject()), 1);
    EXPECT_EQ(playToEnd(ObjectPool<BattleStagingEffectAllAxe>::create(0)->getObject()), 1);
    // The animation is spelled "Ax" although the class says "Axe". The string names the asset, so
    // it must not be adapted to the class.
    EXPECT_EQ(ObjectPool<BattleStagingEffectAllAxe>::create(0)->getObject()->getAnimationName(), "AllskillHitAx");
}

TEST_F(BattleStagingEffectTest, TheGuardianVariantsLoadEachTimeAndAreNotNamed)
{
    GuardianBattleStagingEffectAttrHit* hit = GuardianBattleStagingEffectAttrHit::create();
    ASSERT_NE(hit, nullptr);
    GuardianBattleStagingEffectRecover* heal = GuardianBattleStagingEffectRecover::create();
    ASSERT_NE(heal, nullptr);
    anim::AnimNode* node = hit->getAnimNode();
    hit->setAttr(kFire);
    EXPECT_TRUE(hit->init());
    // Unlike the pooled effects, these build a new node on each init, so a node pointer taken
    // before init must not be used after it.
    EXPECT_NE(hit->getAnimNode(), node);
    EXPECT_EQ(hit->getAttr(), BattleStagingEffectAttrBase::kNoAttr);
    scene->addChild(hit);
    scene->addChild(heal);
    // Both effects are children of the scene and still aren't counted, so code that waits for
    // staging effects through this check passes over the guardian ones.
    EXPECT_FALSE(BattleStagingEffectBase::isChildStagingEffectBase(scene));
}

TEST_F(BattleStagingEffectTest, AllTargetHitsTakeTheAttributesImages)
{
    CountingAllSkill* effect = CountingAllSkill::create();
    ASSERT_NE(effect, nullptr);
    // Used up to the last check on this effect. The init further down keeps the node, so the
    // pointer stays good.
    anim::AnimNode* node = effect->getAnimNode();
    effect->setAttr(BattleStagingEffectAttrBase::kNoAttr); // a fresh effect: nothing to do
    EXPECT_EQ(effect->replaced, 0);
    effect->setAttr(kWood);
    EXPECT_EQ(effect->replaced, 1);
    // The attribute's id is the folder and the sprite's suffix is the image number, where no
    // suffix means 1. With kWood = 3, the plain 400x300 sprite shows "Ball/3/1.png" and "_8" shows
    // "Ball/3/8.png". The size in the sprite's name picks Ball, Ground or Topping.
    EXPECT_EQ(node->getPartImage("AllskillHitSword_400x300.png"), "Vfx/Ball/3/1.png");
    EXPECT_EQ(node->getPartImage("AllskillHitSword_400x300_8.png"), "Vfx/Ball/3/8.png");
    EXPECT_EQ(node->getPartImage("AllskillHitSword_500x400_6.png"), "Vfx/Ground/3/6.png");
    EXPECT_EQ(node->getPartImage("AllskillHitSword_400x400_4.png"), "Vfx/Topping/3/4.png");
    EXPECT_FALSE(node->isPartReplaced("AllskillHitSword_400x400_5.png")); // the strong form's smoke
    effect->setAttr(kWood);
    // Setting the attribute it already has is skipped, so the count stays at 1.
    EXPECT_EQ(effect->replaced, 1);
    // A fetch forgets the attribute, so the same one replaces again.
    effect->init();
    effect->setAttr(kWood);
    EXPECT_EQ(effect->replaced, 2);
    // No attribute constant: the sprites still follow the id, but no sound.
    effect->setAttr(0);
    EXPECT_EQ(node->getPartImage("AllskillHitSword_400x300.png"), "Vfx/Ball/0/1.png");
    EXPECT_EQ(effect->getEffectSe(), "");

    BattleStagingEffectAllSwordStrong* strong = ObjectPool<BattleStagingEffectAllSwordStrong>::create(0)->getObject();
    strong->setAttr(kDark);
    anim::AnimNode* strongNode = strong->getAnimNode();
    EXPECT_EQ(strongNode->getPartImage("AllskillHitSwordStrong_400x400_4.png"), "Vfx/Topping/5/4.png");
    // In the strong form the 400x400 sprites from "_5" on are smoke with a numbering of its own:
    // the image is the suffix less 4, so 5 gives 1 and 10 gives 6. "_4" still belongs to Topping
    // and keeps its number.
    EXPECT_EQ(strongNode->getPartImage("AllskillHitSwordStrong_400x400_5.png"), "Vfx/Smog/5/1.png");
    EXPECT_EQ(strongNode->getPartImage("AllskillHitSwordStrong_400x400_10.png"), "Vfx/Smog/5/6.png");
    EXPECT_EQ(strong->getEffectSe(), "Se/Avatar/Battle/AllskillHitDark.ogg"); // the normal sound
}

TEST_F(BattleStagingEffectTest, PreloadersCallBackOnceTheirImagesAreLoaded)
{
    int normal = 0;
    int strong = 0;
    int hits = 0;
    // Seven preloads are started at once. These two get a counter each and the other five share
    // one, which makes 7 the sum the loop waits for.
    BattleStagingEffectAllSkill::preload(kFire, [&normal] { ++normal; });
    BattleStagingEffectAllSkillStrong::preload(kFire, [&strong] { ++strong; });
    BattleStagingEffectNormalHit::preload([&hits] { ++hits; });
    BattleStagingEffectAttrHit::preload(kFire, [&hits] { ++hits; });
    BattleStagingEffectSkillHit::preload(kFire, [&hits] { ++hits; });
    BattleStagingEffect5Set::preload(kFire, [&hits] { ++hits; });
    BattleStagingEffectRelease::preload(BattleStagingEffectRelease::Ailment, [&hits] { ++hits; });
    // The loads run in the background; their callbacks come in frames.
    for (int i = 0; i < 2000 && (normal + strong + hits) < 7; ++i) {
        step();
        // The short sleep gives the background loads real time, since stepping frames alone could
        // use up all 2000 rounds before a file is read.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // One call per preload, however many images it asked for.
    EXPECT_EQ(normal, 1);
    EXPECT_EQ(strong, 1);
    EXPECT_EQ(hits, 5);
}

} // namespace
