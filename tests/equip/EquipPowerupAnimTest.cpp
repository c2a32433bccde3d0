// The power-up staging: the pictures it puts into the base card and the
// material places, the combined motion's sounds and steps for each success,
// the skip tap, the banners and the gauge made once, the level-up shown only
// for a level gained, and the one report that opens the result.

#include "equip/EquipScreensTestEnv.h"

#include "equip/data/EquipmentExpTable.h"
#include "equip/screens/EquipPowerupAnim.h"
#include "equip/screens/EquipPowerupAnimPlayScene.h"
#include "equip/screens/EquipPowerupStaging.h"

#include "core/SoundManager.h"
#include "ui/AnimBase.h"
#include "ui/MyScene.h"
#include "ui/Thum.h"
#include "ui/TouchAnim.h"

#include "anim/AnimNode.h"
#include "engine/Director.h"
#include "support/AudioHold.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Runs the power-up staging without waiting for its motion: show() builds the staging, hands it to
// its play scene and makes that the root, and the tests then end sections by hand or tap. Sounds,
// part pictures and section names are read back after each move. The fixture replaces the result
// opener with one that notes the item's uid in opened, so leaving the staging can be counted
// without building a result screen.
class EquipPowerupAnimTest : public equiptest::EquipScreensTestEnv {
protected:
    support::AudioHold m_audioHold;
    void SetUp() override
    {
        EquipScreensTestEnv::SetUp();
        // Each number is the total experience at which that level is left: 350 is past 100 and 300
        // but short of 600, which makes level 3, while 50 is still level 1.
        ASSERT_TRUE(EquipmentExpTable::writeData(json(R"({"1": {"1": 100, "2": 300, "3": 600, "4": 1000}})")));
        // The base as the answer wrote it: experience 350 (level 3 of 10).
        ASSERT_TRUE(EquipmentData::writeUserEquipment(json(R"({
            "0": {"u_id": 11, "equip_kind": 1, "kind": 2, "img_id": 7, "attr_id": 2, "rare_id": 3, "exp_table": 1,
                  "exp": 350, "lv": 3, "lv_max": 10, "name": "sword"}})")));
        // The opener captures this fixture but is set on the class, so TearDown must empty it
        // before the fixture is gone.
        EquipPowerupAnimPlayScene::setResultOpener(
            [this](engine::Node* below, const EquipPowerupBeforeBaseData& before) {
                opened.push_back(before.uid);
                EXPECT_TRUE(dynamic_cast<EquipPowerupAnimPlayScene*>(below));
            });
    }
    void TearDown() override
    {
        // Emptied before the base class tears down, so that nothing can call into a fixture that
        // is ending.
        EquipPowerupAnimPlayScene::setResultOpener({});
        EquipScreensTestEnv::TearDown();
    }

    static EquipPowerupBeforeBaseData before(std::uint32_t exp, std::uint16_t lv)
    {
        // The uid matches the item stored in SetUp, which supplies the state after the power-up.
        // Experience and level vary by test, and the fields not set here keep the struct's own
        // defaults.
        EquipPowerupBeforeBaseData data;
        data.uid = 11;
        data.exp = exp;
        data.lv = lv;
        data.lvMax = 10;
        return data;
    }
    static std::vector<MaterialImgInfo> materials(std::size_t count)
    {
        // The first picture changes with the index and the other five are the same for every
        // material, so a picture put into the wrong place shows up in the thumbnail.
        std::vector<MaterialImgInfo> list;
        for (std::size_t i = 0; i < count; ++i) {
            // Pictures the package has: the thumbnail tells the places apart.
            list.push_back({ "Flash/General/Fireworks/" + std::to_string(i + 1) + ".png", "Bg/BgEquipTop.png",
                "Flash/Npc/1/Stand.png", "Flash/Npc/1/Charge.png", "Flash/Npc/1/Jump.png", "Flash/Npc/11/Stand.png" });
        }
        return list;
    }
    // The staging shown on its screen, its motion started.
    EquipPowerupAnim* show(std::uint8_t success, const std::vector<std::uint8_t>& effects,
        const EquipPowerupBeforeBaseData& base, std::size_t materialCount = 2)
    {
        EquipPowerupAnim* anim = EquipPowerupAnim::create(success, 11, materials(materialCount), effects, {}, base);
        EXPECT_TRUE(anim);
        MyScene* scene = EquipPowerupAnimPlayScene::scene(anim, base);
        EXPECT_TRUE(scene);
        // EXPECT_TRUE does not leave the function, so a missing scene has to be caught here before
        // it becomes the root. The tests then stop at their ASSERT_TRUE on the null result.
        if (!scene)
            return nullptr;
        engine::Director::getInstance()->replaceRootScene(scene);
        step(2);
        return anim;
    }
    static std::string part(EquipPowerupAnim* anim, const std::string& name)
    {
        // The part is looked up by the path of its own sprite, and the answer is the picture now
        // shown in its place. A place without a material answers "Dot.png".
        return anim->getStaging()->getAnimNode()->getPartImage(std::string(EquipPowerupStaging::kSpritePrefix) + name + ".png");
    }
    static anim::AnimNode* motion(EquipPowerupAnim* anim) { return anim->getStaging()->getAnimNode(); }
    // Ends sections until the given one is playing (at most the whole motion).
    static void endUntil(EquipPowerupAnim* anim, const std::string& label)
    {
        // The bound of 20 keeps a wrong label from looping forever.
        for (int i = 0; i < 20 && anim->getStaging()->getCurrentSection() != label; ++i)
            motion(anim)->endSectionNow();
        // A failed ASSERT_EQ leaves this helper alone, and the calling test carries on from the
        // wrong section, so the first failure reported is the one to read.
        ASSERT_EQ(anim->getStaging()->getCurrentSection(), label);
    }
    static bool sounding(const char* path) { return SoundManager::getInstance()->isPlayingSe(path); }

    // One entry for each time the staging asks for its result, so the size tells a second report
    // from the first.
    std::vector<std::uint32_t> opened;
};

TEST_F(EquipPowerupAnimTest, TheBaseCardAndTheMaterialPlacesShowTheirPicturesAndEmptyPlacesNothing)
{
    // The last case gives 12 materials for 10 places: the first ten are shown and the other two
    // are left out without disturbing them.
    const struct {
        std::size_t materials;
        std::size_t filled;
    } cases[] = { { 0, 0 }, { 2, 2 }, { 12, 10 } };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.materials);
        EquipPowerupAnim* anim = show(0, {}, before(50, 1), row.materials);
        ASSERT_TRUE(anim);
        // These come from the item stored in SetUp: attribute 2, equipment kind 1 with kind 2, and
        // rarity 3.
        EXPECT_EQ(part(anim, "72x68"), Thum::getAttrIconPath(2));
        EXPECT_EQ(part(anim, "72x68_2"), Thum::getEquipKindIconPath(1, 2));
        EXPECT_EQ(part(anim, "125x124_2"), Thum::getRareBasePath(3));
        EXPECT_EQ(part(anim, "449x445_3"), "Flash/Npc/1/Jump.png");
        EXPECT_EQ(part(anim, "256x256_19"), "Flash/General/Fireworks/19.png");
        for (std::size_t place = 0; place < 10; ++place) {
            // The sprites do not follow the field order of the material's pictures: sprite 5 takes
            // the first field, sprite 0 the second, sprite 1 the third and sprite 4 the sixth.
            // Sprite 6 is the light, which must vanish with the material too.
            const std::vector<std::string> sprites = EquipPowerupStaging::materialSprites(place);
            // With two materials, places 0 and 1 are filled and places 2 to 9 must show the dot in
            // each checked sprite.
            const bool filled = place < row.filled;
            const std::string thumb = "Flash/General/Fireworks/" + std::to_string(place + 1) + ".png";
            EXPECT_EQ(part(anim, sprites[5]), filled ? thumb : "Dot.png") << place;
            EXPECT_EQ(part(anim, sprites[0]), filled ? "Bg/BgEquipTop.png" : "Dot.png") << place;
            EXPECT_EQ(part(anim, sprites[1]), filled ? "Flash/Npc/1/Stand.png" : "Dot.png") << place;
            EXPECT_EQ(part(anim, sprites[4]), filled ? "Flash/Npc/11/Stand.png" : "Dot.png") << place;
            EXPECT_EQ(part(anim, sprites[6]), filled ? "Flash/Equipment/WeaponPowerUp/light.png" : "Dot.png") << place;
        }
    }
}

TEST_F(EquipPowerupAnimTest, EachSuccessRunsItsSectionsAndOnlyTheGreatOnePlaysFireworksOnce)
{
    // Both outcomes share the way up to the light circle and part there: 0 goes on to "success", 1
    // to "great_success".
    for (const std::uint8_t success : { std::uint8_t { 0 }, std::uint8_t { 1 } }) {
        SCOPED_TRACE(int(success));
        const bool great = success == 1;
        EquipPowerupAnim* anim = show(success, { 2 }, before(350, 3));
        ASSERT_TRUE(anim);
        EXPECT_EQ(anim->getStaging()->getCurrentSection(), "start");
        endUntil(anim, "sound_materiallight");
        EXPECT_TRUE(sounding(EquipPowerupAnim::kShineSound));
        endUntil(anim, "sound_lightcircle");
        // Banners and gauge must not exist yet while the light circle plays, since it is the end
        // of that section that makes them.
        EXPECT_EQ(anim->getBanner(), nullptr);
        EXPECT_EQ(anim->getGauge(), nullptr);
        motion(anim)->endSectionNow();
        ASSERT_TRUE(anim->getBanner()) << "the light circle's end brings the banners";
        EXPECT_TRUE(anim->getGauge());
        EXPECT_EQ(anim->getStaging()->getCurrentSection(), great ? "great_success" : "success");
        EXPECT_FALSE(anim->isSkipped());
        EXPECT_EQ(anim->getIndicator(), nullptr);
        // Ending the success section does what a skip tap would have done: it sets the skipped
        // state, brings the indicator and starts the jingle. From here on a tap means leaving.
        motion(anim)->endSectionNow();
        EXPECT_TRUE(anim->isSkipped()) << "the success's end closes the skip";
        EXPECT_TRUE(anim->getIndicator());
        EXPECT_TRUE(sounding(EquipPowerupAnim::kLevelUpJingle));
        endUntil(anim, great ? "great_success_repeat" : "success_repeat");
        EXPECT_EQ(anim->isFireworksPlayed(), great);
        EXPECT_EQ(sounding(EquipPowerupAnim::kFireworksSound), great);
        // Silenced first, so that the fireworks can sound again only if one of the next two
        // section ends starts them anew.
        SoundManager::getInstance()->stopSe();
        motion(anim)->endSectionNow();
        motion(anim)->endSectionNow();
        EXPECT_EQ(anim->getStaging()->getCurrentSection(), great ? "great_success_repeat" : "success_repeat");
        EXPECT_FALSE(sounding(EquipPowerupAnim::kFireworksSound)) << "the repeat plays the fireworks once";

        // Comparing the pointer before and after the tap shows that the banners were not built a
        // second time.
        AnimBase* banner = anim->getBanner();
        press(anim);
        EXPECT_EQ(anim->getBanner(), banner) << "a tap after the success skips nothing";
        step(2);
        // The same tap that skips nothing leaves the staging, and the opener receives uid 11.
        EXPECT_EQ(opened, std::vector<std::uint32_t> { 11 });
        press(anim);
        step(2);
        EXPECT_EQ(opened.size(), 1u) << "the indicator answers one tap";
        // The list belongs to the fixture and lasts through both rounds, so the second must begin
        // with it empty.
        opened.clear();
    }
}

TEST_F(EquipPowerupAnimTest, ASkipTapBringsTheEndBannersGaugeAndIndicatorAtOnce)
{
    // Four effects: the file's motions show at most three banners.
    EquipPowerupAnim* anim = show(1, { 1, 2, 3, 9 }, before(350, 3));
    ASSERT_TRUE(anim);
    // The tap comes while the motion is still near its beginning, so the staging jumps straight to
    // the repeat section and has to make up for what the passed sections would have brought.
    press(anim);
    EXPECT_TRUE(anim->isSkipped());
    EXPECT_EQ(anim->getStaging()->getCurrentSection(), "great_success_repeat");
    EXPECT_TRUE(sounding(EquipPowerupAnim::kLevelUpJingle));
    ASSERT_TRUE(anim->getBanner());
    anim::AnimNode* banner = anim->getBanner()->getAnimNode();
    // The keys are the pictures the banner motion comes with and the values are what was put in
    // their place. Both use the same three names in a different order, so a part left unreplaced
    // would answer with its own name and fail.
    EXPECT_EQ(banner->getPartImage("Equipment/LimitBreak/LimitBreak_420x70_3.png"),
        "Equipment/LimitBreak/LimitBreak_420x70_2.png");
    EXPECT_EQ(banner->getPartImage("Equipment/LimitBreak/LimitBreak_420x70_2.png"),
        "Equipment/LimitBreak/LimitBreak_420x70.png");
    EXPECT_EQ(banner->getPartImage("Equipment/LimitBreak/LimitBreak_420x70.png"),
        "Equipment/LimitBreak/LimitBreak_420x70_3.png");
    // The section is named by the number of banners shown, so four effects still play "3".
    EXPECT_EQ(anim->getBanner()->getCurrentSection(), "3");
    ExpGauge* gauge = anim->getGauge();
    EXPECT_TRUE(gauge);
    ASSERT_TRUE(anim->getIndicator());
    EXPECT_TRUE(opened.empty()) << "the skip tap does not leave";

    // Called again by hand, as a late section end would do; the gauge already made must stay.
    anim->addEffectAnimation();
    EXPECT_EQ(anim->getGauge(), gauge) << "no second gauge";
    for (int i = 0; i < 3; ++i)
        motion(anim)->endSectionNow();
    EXPECT_EQ(anim->getStaging()->getCurrentSection(), "great_success_repeat") << "the skip's loop has no callbacks";
    // The first tap was used up by the skip, so it takes this second one to open the result.
    press(anim);
    step(2);
    EXPECT_EQ(opened, std::vector<std::uint32_t> { 11 });
}

TEST_F(EquipPowerupAnimTest, TheLevelUpShowsOnlyForALevelGainedAndLeavesWithTheGaugesEnd)
{
    // The stored item has 350 experience. From 50 the gauge passes 100 and 300, two level ends;
    // from 340 it stays between 300 and 600 and passes none.
    const struct {
        const char* name;
        std::uint32_t exp;
        std::uint16_t lv;
        bool gained;
    } cases[] = { { "from level 1 to 3", 50, 1, true }, { "within level 3", 340, 3, false } };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        EquipPowerupAnim* anim = show(0, {}, before(row.exp, row.lv));
        ASSERT_TRUE(anim);
        ASSERT_TRUE(anim->getLevelUp());
        // The level-up motion exists from the start and is hidden, so a null check alone cannot
        // tell whether it was shown.
        EXPECT_FALSE(anim->getLevelUp()->isVisible());
        // Skipping brings the gauge at once, without running through the sections first.
        press(anim);
        EXPECT_EQ(anim->getBanner(), nullptr) << "no effects, no banners";
        ExpGauge* gauge = anim->getGauge();
        ASSERT_TRUE(gauge) << "the gauge shows without effects";
        // The gauge fills frame by frame, so the test steps until it reaches the item's 350, with
        // a bound in case it never does.
        for (int i = 0; i < 2000 && gauge->getTotal() < 350; ++i)
            step();
        // Two more frames let the gauge's end take effect before the level-up is checked.
        step(2);
        EXPECT_EQ(gauge->getTotal(), 350u);
        EXPECT_EQ(anim->isLevelUpPlayed(), row.gained);
        if (!row.gained) {
            ASSERT_TRUE(anim->getLevelUp());
            EXPECT_FALSE(anim->getLevelUp()->isVisible());
            EXPECT_NE(anim->getLevelUp()->getCurrentSection(), "lvup_stop");
            continue;
        }
        ASSERT_TRUE(anim->getLevelUp());
        EXPECT_TRUE(anim->getLevelUp()->isVisible());
        EXPECT_EQ(anim->getLevelUp()->getCurrentSection(), "lvup_stop");
        // Ending the stop section lets the level-up remove itself on the next step, so the pointer
        // must be fetched again and not kept.
        anim->getLevelUp()->getAnimNode()->endSectionNow();
        step();
        EXPECT_EQ(anim->getLevelUp(), nullptr) << "removed after its stop";
    }
}

} // namespace
