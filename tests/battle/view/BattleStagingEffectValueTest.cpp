// The floating numbers over the package's animation: digits by family and
// limit, correction labels, sizes, and the end that frees a pooled number.

#include "battle/view/BattleStagingEffectValue.h"
#include "battle/view/ObjectPool.h"

#include "ui/KitTest.h"

#include "data/Define.h"

#include "anim/AnimNode.h"
#include "engine/RefPtr.h"
#include "engine/TextureCache.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// kNone is a registered constant with digits of its own, the white ones. That differs from an id
// no constant has, such as 200 in the digit cases.
constexpr std::uint8_t kNone = 6, kFire = 1, kWater = 2, kWood = 3, kShine = 4, kDark = 5;

// Each test works on one pooled number that is already on the scene and usually plays it several
// times. The helpers read back which image each sprite of the animation shows, so a test can
// compare whole rows of digits or labels. Because the number is reused, a case also shows whether
// the images of the case before it were put back.
class BattleStagingEffectValueTest : public kittest::KitTest {
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        DefineUtil::getInstance()->setDefineContents(VariantMap { { "DEF_ATTR_NONE", kNone },
            { "DEF_ATTR_FIRE", kFire }, { "DEF_ATTR_WATER", kWater }, { "DEF_ATTR_WOOD", kWood },
            { "DEF_ATTR_SHINE", kShine }, { "DEF_ATTR_DARK", kDark } });
        // The pool is held by the fixture because the number returns to it at its end and a test
        // fetches a second one from it.
        pool = ObjectPool<BattleStagingEffectValue>::create(0);
        value = pool->getObject();
        ASSERT_NE(value, nullptr);
        scene->addChild(value);
    }
    // The number is a plain pointer without ownership, so it is cleared before the pool is let go.
    void TearDown() override
    {
        value = nullptr;
        pool = nullptr;
        KitTest::TearDown();
        DefineUtil::delInstance();
    }
    // What the sprite shows: the image put on it, or "-" for its own.
    std::string image(const std::string& sprite) const
    {
        const std::string name = "Battle/Damage/" + sprite;
        anim::AnimNode* node = value->getAnimNode();
        // A sprite that was never replaced, or was put back, reads as "-", so a leftover image
        // can't pass for an unused place.
        return node->isPartReplaced(name) ? node->getPartImage(name) : "-";
    }
    // The five digit places, ones first.
    std::vector<std::string> digits(const std::string& prefix) const
    {
        std::vector<std::string> out;
        // The ones place has no suffix and the others count from 2: "Damage_27x27.png",
        // "Damage_27x27_2.png" and so on up to "_5".
        for (int place = 1; place <= 5; ++place)
            out.push_back(image(prefix + (place == 1 ? "" : "_" + std::to_string(place)) + ".png"));
        return out;
    }
    std::vector<std::string> labels() const
    {
        return { image("Damage_110x20.png"), image("Damage_110x20_2.png"), image("Damage_110x20_3.png") };
    }

    engine::RefPtr<ObjectPool<BattleStagingEffectValue>> pool;
    BattleStagingEffectValue* value = nullptr;
};

// Builds the row that digits() should return. For 407 the shown digits are 7, 0, 4, -1, -1: three
// paths ending in "7.png", "0.png" and "4.png", then "-" twice.
std::vector<std::string> family(const std::string& path, const std::vector<int>& shown)
{
    std::vector<std::string> out;
    for (int digit : shown)
        out.push_back(digit < 0 ? "-" : path + std::to_string(digit) + ".png");
    return out;
}

TEST_F(BattleStagingEffectValueTest, DigitsComeOnesFirstInTheFamilyOfTheAttributeAndStopAtTheLimit)
{
    EXPECT_EQ(value->getName(), BattleStagingEffectValue::kNodeName);
    // The miss label is already on its sprite before anything is played.
    EXPECT_EQ(image("Damage_51x30.png"), "Parts/Battle/DamageMiss.png");
    struct Case {
        std::uint32_t value;
        std::uint8_t attr;
        std::string path;
        std::vector<int> shown; // ones first; -1 the animation's own image
    };
    // 123456 is held at 99999 and shows five nines, not its last five digits. 0 still shows one
    // digit, and coming right after it also shows that the upper four places are put back. An
    // unknown attribute falls back to the "GradRed" digits.
    const Case cases[] = {
        { 123456, kNone, "Num/DamageNumWhite/DamageNumWhite", { 9, 9, 9, 9, 9 } },
        { 0, kFire, "Num/DamageNumRed/DamageNumRed", { 0, -1, -1, -1, -1 } },
        { 407, kWater, "Num/DamageNumBlue/DamageNumBlue", { 7, 0, 4, -1, -1 } },
        { 12, kWood, "Num/DamageNumGreen/DamageNumGreen", { 2, 1, -1, -1, -1 } },
        { 5, kShine, "Num/DamageNumYellow/DamageNumYellow", { 5, -1, -1, -1, -1 } },
        { 99999, kDark, "Num/DamageNumPurple/DamageNumPurple", { 9, 9, 9, 9, 9 } },
        { 31, 200, "Num/GradRed/DamageNumRed", { 1, 3, -1, -1, -1 } },
    };
    for (const Case& c : cases) {
        value->playDamage(c.value, c.attr);
        EXPECT_EQ(digits("Damage_27x27"), family(c.path, c.shown)) << c.value;
        EXPECT_EQ(value->getCurrentSection(), "none");
    }
    // Slip damage is held at the limit too: five places cannot show more.
    value->playSlipDamage(123456);
    EXPECT_EQ(digits("Damage_27x27"), family("Num/PoisonNum/PoisonNum", { 9, 9, 9, 9, 9 }));
    // Heals use other sprites than damage, 30x38 in place of 27x27, but the same limit.
    value->playHeal(123456, false, 2);
    EXPECT_EQ(digits("Damage_30x38"), family("Num/HealNum/HealNum", { 9, 9, 9, 9, 9 }));
    value->playHealSp(80);
    // Recovered SP borrows the blue damage digits on the heal sprites. The heal before it filled
    // all five places, so the three "-" show that the unused ones were put back.
    EXPECT_EQ(digits("Damage_30x38"), family("Num/DamageNumBlue/DamageNumBlue", { 0, 8, -1, -1, -1 }));
    EXPECT_EQ(value->getCurrentSection(), "heal");
}

TEST_F(BattleStagingEffectValueTest, CompatibilitiesChooseTheSectionAndTheLabels)
{
    const std::string attrBonus = "Parts/Battle/DamageComAttrBonus.png";
    const std::string attrGuard = "Parts/Battle/DamageComAttrGuard.png";
    const std::string typeBonus = "Parts/Battle/DamageComTypeBonus.png";
    const std::string typeGuard = "Parts/Battle/DamageComTypeGuard.png";
    struct Case {
        // For both values 1 is guard, 2 is neutral and 3 is bonus.
        std::uint8_t attr, type;
        std::string section;
        std::vector<std::string> labels; // on _110x20, _2, _3
    };
    // With one value off neutral, its label goes on the first sprite. With both, the first is left
    // bare, the second takes the type and the third the attribute: attribute 1 and type 3 give
    // "-", type bonus, attribute guard. The order matters, as the check after the loop relies on
    // the labels of the last case.
    const Case cases[] = {
        { 3, 2, "single", { attrBonus, "-", "-" } },
        { 1, 2, "single", { attrGuard, "-", "-" } },
        { 2, 1, "single", { typeGuard, "-", "-" } },
        { 2, 3, "single", { typeBonus, "-", "-" } },
        { 1, 3, "double", { "-", typeBonus, attrGuard } },
        { 3, 1, "double", { "-", typeGuard, attrBonus } },
    };
    for (const Case& c : cases) {
        value->playDamage(10, kNone, false, c.attr, c.type);
        // The casts are for the failure message only: a uint8_t would be printed as a character.
        EXPECT_EQ(value->getCurrentSection(), c.section) << int(c.attr) << "/" << int(c.type);
        EXPECT_EQ(labels(), c.labels) << int(c.attr) << "/" << int(c.type);
    }
    // A critical hit plays its own section and leaves the labels as they were.
    value->playDamage(10, kNone, true, 3, 3);
    EXPECT_EQ(value->getCurrentSection(), "critical");
    EXPECT_EQ(labels(), (std::vector<std::string> { "-", typeGuard, attrBonus }));
    value->playDamage(10, kNone, false, 2, 2);
    EXPECT_EQ(value->getCurrentSection(), "none");

    // Critical comes before bonus here too: the value is 3 in this call and the next, and only the
    // flag differs.
    value->playHeal(10, true, 3);
    EXPECT_EQ(value->getCurrentSection(), "heal_critical");
    value->playHeal(10, false, 3);
    EXPECT_EQ(value->getCurrentSection(), "heal_bonus");
    // A heal has no section for guard, so 1 plays the plain one.
    value->playHeal(10, false, 1);
    EXPECT_EQ(value->getCurrentSection(), "heal");
    value->playMiss();
    EXPECT_EQ(value->getCurrentSection(), "miss");
}

TEST_F(BattleStagingEffectValueTest, TheStrongestSizeBitWins)
{
    // 0x08 gives 0.9, 0x10 gives 1.5 and 0x20 gives 2.0, and the highest bit set decides. 0x18
    // holds the first two and gives 1.5; 0x38 holds all three and gives 2.0. The low bits in 0x03
    // don't concern the size, so it stays at 1.0.
    const std::pair<std::uint8_t, float> cases[] = { { 0x00, 1.0f }, { 0x08, 0.9f }, { 0x18, 1.5f }, { 0x30, 2.0f },
        { 0x38, 2.0f }, { 0x03, 1.0f } };
    for (const auto& [flags, scale] : cases) {
        // The scale is set outright and not multiplied onto the last one: 0x03 follows 0x38 and
        // brings the number back from 2.0 to 1.0.
        value->setViewScale(flags);
        EXPECT_FLOAT_EQ(value->getScale(), scale) << int(flags);
    }
}

TEST_F(BattleStagingEffectValueTest, ANumberLeavesItsParentAtItsEndAndIsFreeAgain)
{
    EXPECT_FALSE(value->isFree());
    EXPECT_EQ(BattleStagingEffectValue::getAddedNode(scene), value);
    BattleStagingEffectValue* second = pool->getObject();
    // The first number is still on the scene and so not free, which makes the pool hand out
    // another.
    ASSERT_NE(second, value);
    scene->addChild(second);
    EXPECT_EQ(BattleStagingEffectValue::getAddedNode(scene), second); // the last one added
    // Taken off again so that the later search, which expects null, depends on the first number
    // alone.
    second->removeFromParent();

    value->playDamage(10, kNone);
    EXPECT_TRUE(value->isVisible());
    step(60);
    EXPECT_EQ(value->getParent(), nullptr);
    EXPECT_FALSE(value->isVisible());
    EXPECT_TRUE(value->isFree());
    EXPECT_EQ(BattleStagingEffectValue::getAddedNode(scene), nullptr);
    EXPECT_EQ(BattleStagingEffectValue::getAddedNode(nullptr), nullptr);

    // Back on a rig it plays again.
    scene->addChild(value);
    // The number was put back on the scene without a fetch, so playing again doesn't depend on
    // going through the pool.
    value->playMiss();
    step(60);
    EXPECT_EQ(value->getParent(), nullptr);
}

TEST_F(BattleStagingEffectValueTest, ThePreloadPutsEveryLabelAndDigitInTheCacheBeforeItCallsBack)
{
    auto* cache = engine::TextureCache::getInstance();
    int done = 0;
    BattleStagingEffectValue::preload([&done] { ++done; });
    for (int frame = 0; frame < 300 && done == 0; ++frame) {
        // Waiting finishes the loads, and the step after it lets their callbacks be delivered. The
        // frame limit turns a callback that never comes into a failed check, not an endless loop.
        cache->waitForAsyncLoads();
        step();
    }
    ASSERT_EQ(done, 1);
    // Missing files are gathered first, so one absent image doesn't end the search through the
    // others.
    std::vector<std::string> missing;
    for (const char* family : { "HealNum/HealNum", "PoisonNum/PoisonNum", "DamageNumBlue/DamageNumBlue",
             "DamageNumRed/DamageNumRed", "DamageNumGreen/DamageNumGreen", "DamageNumYellow/DamageNumYellow",
             "DamageNumPurple/DamageNumPurple", "DamageNumWhite/DamageNumWhite", "GradRed/DamageNumRed" }) {
        for (int digit = 0; digit <= 9; ++digit) {
            const std::string path = std::string("Num/") + family + std::to_string(digit) + ".png";
            if (cache->getTextureForKey(path) == nullptr)
                missing.push_back(path);
        }
    }
    for (const char* label : { "Parts/Battle/DamageMiss.png", "Parts/Battle/DamageCritical.png",
             "Parts/Battle/DamageComBalloon.png", "Parts/Battle/DamageComAttrGuard.png",
             "Parts/Battle/DamageComAttrBonus.png", "Parts/Battle/DamageComTypeGuard.png",
             "Parts/Battle/DamageComTypeBonus.png" }) {
        if (cache->getTextureForKey(label) == nullptr)
            missing.push_back(label);
    }
    // The message is evaluated only when the check fails, so front() isn't called on an empty
    // list.
    EXPECT_TRUE(missing.empty()) << missing.front();
}

} // namespace
