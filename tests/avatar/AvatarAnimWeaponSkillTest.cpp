/*
 * Builds weapon skill rigs for nine weapon kinds and five skill motions, then compares the images
 * they show and the sections they play with tables written out here. One motion index from 0 to 4
 * ties the tests together: it picks the factory, the table column, the expected file number and
 * the play method. Rigs that are shown or played come from make, which puts them into the scene;
 * the tests for missing rigs call the factories directly. Image checks read a placeholder by its
 * suffix, before and after an element is set. Section checks clear the play history, start a
 * motion and end its sections by hand.
 */
#include "AvatarRigTestEnv.h"

#include "avatar/AvatarAnimParts.h"
#include "avatar/AvatarAnimPartsManager.h"
#include "avatar/AvatarAnimWeaponSkillMotion.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace rigtest;
using Log = std::vector<std::string>;
using Maker = std::function<AvatarAnimWeaponSkill*(AvatarAnim::AnimKind, float)>;

// The position in this array is the motion index, so the order is fixed: single, three, five, all,
// support. The columns of the pattern table, kSkillMotions and the switch over the play methods
// count the same way, and swapping two entries would compare rigs with the wrong expectations.
const Maker kMakers[] = {
    [](AvatarAnim::AnimKind k, float s) { return AvatarAnimWeaponSkillSingle::create(k, s); },
    [](AvatarAnim::AnimKind k, float s) { return AvatarAnimWeaponSkillThree::create(k, s); },
    [](AvatarAnim::AnimKind k, float s) { return AvatarAnimWeaponSkillFive::create(k, s); },
    [](AvatarAnim::AnimKind k, float s) { return AvatarAnimWeaponSkillAll::create(k, s); },
    [](AvatarAnim::AnimKind k, float s) { return AvatarAnimWeaponSkillSupport::create(k, s); },
};

class AvatarAnimWeaponSkillTest : public AvatarRigTestEnv {
protected:
    // The kind is cast without a range check, and a null from the factory is handed on unchanged,
    // so callers assert the result before they use it.
    AvatarAnimWeaponSkill* make(int motion, int kind)
    {
        AvatarAnimWeaponSkill* rig = kMakers[motion](static_cast<AvatarAnim::AnimKind>(kind), 2);
        if (rig)
            scene->addChild(rig);
        return rig;
    }
};

// Each cell: the final part pattern, then the layers that take the element
// (U upper common, T topping, G ground, B ball) and a fixed set (m muzzle
// flash, s slashes).
TEST_F(AvatarAnimWeaponSkillTest, EveryLeafHasItsPatternChangersAndFixedSets)
{
    // Rows are the weapon kind minus one, columns the motion index. For example cells[2][3] is
    // "5UTG", the axe with the all skill: pattern 5, with the upper common, topping and ground
    // layers taking the element.
    const char* const cells[9][5] = {
        { "2U", "2U", "2U", "3U", "4" }, // sword
        { "2U", "2U", "2U", "5U", "4" }, // spear
        { "2U", "2U", "3U", "5UTG", "4" }, // axe
        { "2U", "2U", "2U", "8", "4" }, // bow
        { "2m", "2m", "2m", "7m", "4" }, // gun
        { "2U", "2U", "3U", "9TBs", "4" }, // throw
        { "15U", "2U", "5U", "10U", "4" }, // cane
        { "2U", "12U", "6U", "11", "4" }, // musical
        { "16U", "13U", "7U", "3TG", "4" }, // medicine
    };
    struct Layer {
        char letter;
        std::string suffix;
        std::string image; // for element 5
    };
    // In an image path the folder number is the element and the file number is the image:
    // "Vfx/Topping/5/4.png" is image 4 of element 5. A suffix without a number stands for image 1.
    // The upper common layer is listed twice, to cover its images 1 and 5.
    const Layer layers[] = { { 'U', "_700x500.png", "Vfx/Common/5/1.png" },
        { 'U', "_700x500_5.png", "Vfx/Common/5/5.png" }, { 'T', "_400x400_4.png", "Vfx/Topping/5/4.png" },
        { 'G', "_500x400_6.png", "Vfx/Ground/5/6.png" }, { 'B', "_400x300_5.png", "Vfx/Ball/5/5.png" } };
    AvatarAnimPartsManager* patterns = AvatarAnimPartsManager::getInstance();
    for (int kind = 1; kind <= 9; ++kind) {
        for (int motion = 0; motion < 5; ++motion) {
            const std::string cell = cells[kind - 1][motion];
            SCOPED_TRACE("kind " + std::to_string(kind) + " motion " + std::to_string(motion) + " " + cell);
            AvatarAnimWeaponSkill* rig = make(motion, kind);
            ASSERT_NE(rig, nullptr);
            // The file depends on the motion and not on the weapon: motion 0 gives
            // "Avatar/121/121.sam" for the nine kinds, motion 4 gives 125.
            const std::string file = std::to_string(121 + motion);
            EXPECT_EQ(rig->getFilePath(), "Avatar/" + file + "/" + file + ".sam");
            EXPECT_EQ(rig->getMotionKind(), kSkillMotions[motion]);
            EXPECT_EQ(rig->getAnimKind(), kind);
            // std::stoi stops at the first character that is not a digit, so "15U" yields 15 and
            // "4" yields 4. The number must therefore stand before the letters in a cell.
            EXPECT_EQ(rig->getPartPattern(), patterns->getWeaponPtn(std::stoi(cell)));
            // The weapon rig's general images come first.
            EXPECT_EQ(shown(rig, "_86x11.png"), "Flash/General/Shadow.png");
            const std::string own = rig->getMotionPath() + file;
            // Without an 'm' the rig must still show the image of its own motion folder, so a
            // muzzle flash set on the wrong kind fails here too.
            EXPECT_EQ(shown(rig, "_360x360.png"),
                cell.find('m') != std::string::npos ? "Flash/Avatar/MuzzleFlash/1.png" : own + "_360x360.png");
            // The support images depend on the motion alone, which is why the cells of the last
            // column carry no letter for them.
            EXPECT_EQ(shown(rig, "_512x512_14.png"),
                motion == 4 ? "Flash/Avatar/SupportSkill/14.png" : own + "_512x512_14.png");

            // The fixed sets above are read before an element is chosen; from here on the rig is
            // coloured with element 5.
            rig->changeEffect(5);
            for (const Layer& layer : layers) {
                std::string expected = cell.find(layer.letter) != std::string::npos ? layer.image : own + layer.suffix;
                // Slashes sit on the same placeholders as the upper common layer. For "9TBs" the
                // line above expects the rig's own image, since there is no 'U', and this replaces
                // it with slash 1 or 5: the element must leave the slashes alone while topping and
                // ball change.
                if (layer.letter == 'U' && cell.find('s') != std::string::npos)
                    expected = "Flash/Avatar/Slashing/" + std::string(layer.suffix == "_700x500.png" ? "1" : "5") + ".png";
                EXPECT_EQ(shown(rig, layer.suffix), expected) << layer.suffix;
            }
            // No leaf registers the lower common layer.
            EXPECT_FALSE(replaced(rig, "_700x500_6.png"));
        }
    }
}

TEST_F(AvatarAnimWeaponSkillTest, TheSkillMotionsPlayTheirSections)
{
    // The five lists share the damage sections 1 to 5 in order and differ in the effects between
    // them. Here each hit has its own effect section, the fifth being "eff_last".
    const Log five1 = { "5skill", "5skill_hit_eff1", "5skill_hit_dmg1", "5skill_hit_eff2", "5skill_hit_dmg2",
        "5skill_hit_eff3", "5skill_hit_dmg3", "5skill_hit_eff4", "5skill_hit_dmg4", "5skill_hit_eff_last",
        "5skill_hit_dmg5" };
    // One "eff_set" covers hits 1 to 4, and "eff_last" precedes the fifth.
    const Log five2 = { "5skill", "5skill_hit_eff_set", "5skill_hit_dmg1", "5skill_hit_dmg2", "5skill_hit_dmg3",
        "5skill_hit_dmg4", "5skill_hit_eff_last", "5skill_hit_dmg5" };
    // Hits 1 and 2 have their own effects, then one "eff_set" covers hits 3 to 5.
    const Log five3 = { "5skill", "5skill_hit_eff1", "5skill_hit_dmg1", "5skill_hit_eff2", "5skill_hit_dmg2",
        "5skill_hit_eff_set", "5skill_hit_dmg3", "5skill_hit_dmg4", "5skill_hit_dmg5" };
    // Three single effects, then hits 4 and 5 follow without a further effect section.
    const Log five4 = { "5skill", "5skill_hit_eff1", "5skill_hit_dmg1", "5skill_hit_eff2", "5skill_hit_dmg2",
        "5skill_hit_eff3", "5skill_hit_dmg3", "5skill_hit_dmg4", "5skill_hit_dmg5" };
    // One single effect, then one "eff_set" covers hits 2 to 5.
    const Log five5 = { "5skill", "5skill_hit_eff1", "5skill_hit_dmg1", "5skill_hit_eff_set", "5skill_hit_dmg2",
        "5skill_hit_dmg3", "5skill_hit_dmg4", "5skill_hit_dmg5" };
    struct Case {
        int motion;
        int kind;
        Log sections;
    };
    // The five-hit skill is listed for the nine kinds because its sections vary by weapon; the
    // other four motions are sampled with one kind each.
    const Case cases[] = {
        { 0, 1, { "skill", "skill_hit_eff", "skill_hit_dmg" } },
        { 1, 9, { "3skill", "3skill_hit_eff1", "3skill_hit_dmg1", "3skill_hit_eff2", "3skill_hit_dmg2",
                    "3skill_hit_eff3", "3skill_hit_dmg3" } },
        { 3, 6, { "allskill", "allskill_hit_eff", "allskill_hit_dmg" } },
        { 4, 5, { "support", "support_eff", "support_dmg" } },
        { 2, 1, five1 }, { 2, 2, five1 }, { 2, 3, five1 }, { 2, 4, five2 }, { 2, 5, five3 }, { 2, 7, five3 },
        { 2, 6, five4 }, { 2, 8, five5 }, { 2, 9, five5 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("kind " + std::to_string(c.kind) + " motion " + std::to_string(c.motion));
        AvatarAnimWeaponSkill* rig = make(c.motion, c.kind);
        ASSERT_NE(rig, nullptr);
        // Whatever was played while the rig was built must not count towards the sections compared
        // below.
        rig->getAnimNode()->clearHistory();
        switch (c.motion) {
        case 0:
            rig->playMotionSkill(false, {}, {});
            break;
        case 1:
            rig->playMotion3Skill(false, {}, {});
            break;
        case 2:
            rig->playMotion5Skill(false, {}, {});
            break;
        case 3:
            rig->playMotionAllSkill(false, {}, {});
            break;
        default:
            rig->playMotionSupport(false, {}, {});
            break;
        }
        // A list of n sections needs n - 1 ends to reach its last one. With three sections four
        // ends are sent, so the last two show that the motion neither repeats nor goes on.
        for (std::size_t i = 0; i < c.sections.size() + 1; ++i)
            endSection(rig);
        EXPECT_EQ(plays(rig), c.sections);
        // The weapon rig's motions stay.
        rig->playMotionAttack(false, {}, {});
        step();
        EXPECT_EQ(rig->getCurrentSection(), "atk");
    }
}

TEST_F(AvatarAnimWeaponSkillTest, ElementsRecolourAgainAndTheLowerLayerHasItsOwnPlaceholders)
{
    // Motion 3 with kind 3 is the cell "5UTG", a rig whose common, topping and ground layers all
    // take an element. The second change has to find the placeholders again although the first has
    // already replaced their images.
    AvatarAnimWeaponSkill* axe = make(3, 3);
    ASSERT_NE(axe, nullptr);
    axe->changeEffect(5);
    axe->changeEffect(2);
    EXPECT_EQ(shown(axe, "_700x500.png"), "Vfx/Common/2/1.png");
    EXPECT_EQ(shown(axe, "_400x400.png"), "Vfx/Topping/2/1.png");
    EXPECT_EQ(shown(axe, "_500x400_6.png"), "Vfx/Ground/2/6.png");
    // The lower layer starts five numbers later: suffix _6 shows image 1 and _10 shows image 5.
    // The upper layer must stay at element 2.
    axe->changeEffectCommonLower(3);
    EXPECT_EQ(shown(axe, "_700x500_6.png"), "Vfx/Common/3/1.png");
    EXPECT_EQ(shown(axe, "_700x500_10.png"), "Vfx/Common/3/5.png");
    EXPECT_EQ(shown(axe, "_700x500.png"), "Vfx/Common/2/1.png");
}

TEST_F(AvatarAnimWeaponSkillTest, NoWeaponOrNoSkillFileMakesNoRig)
{
    for (int motion = 0; motion < 5; ++motion) {
        // 0 and 10 lie directly outside the valid kinds 1 to 9, and 255 lies far outside.
        for (int kind : { 0, 10, 255 })
            EXPECT_EQ(kMakers[motion](static_cast<AvatarAnim::AnimKind>(kind), 2), nullptr) << motion << " " << kind;
    }
    // The spear has no row for the five-hit skill: that rig alone is missing.
    ASSERT_TRUE(database->execQuery("delete from avatar_motion_master where weapon_kind = 12 and motion_kind = 34"));
    // Kind 2 here is weapon_kind 12 in the table. The kind itself is valid, so the null comes from
    // the deleted row; the next two lines show that another weapon and another motion are
    // unaffected.
    EXPECT_EQ(AvatarAnimWeaponSkillFive::create(2, 2), nullptr);
    EXPECT_NE(AvatarAnimWeaponSkillFive::create(1, 2), nullptr);
    EXPECT_NE(AvatarAnimWeaponSkillSingle::create(2, 2), nullptr);
    // The factory must return the class made for the kind, not merely some five-hit rig.
    EXPECT_NE(dynamic_cast<AvatarAnimWeaponSkillFiveSword*>(AvatarAnimWeaponSkillFive::create(1, 2)), nullptr);
}

} // namespace
