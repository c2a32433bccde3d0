/*
 * Checks the battle rig of each weapon kind and the lobby rig: which shared effect images take the
 * place of the rig's own, and which sections a motion plays. Image tests read placeholders by
 * suffix and repeat the reading after an element or a new look is applied, since the effects have
 * to survive both. Motion tests go through playThrough, which starts a motion, ends a given number
 * of sections and returns what was played. A motion that holds its last section therefore shows
 * that section again for each further end.
 */
#include "AvatarRigTestEnv.h"

#include "avatar/AvatarAnimLobby.h"
#include "avatar/AvatarAnimParts.h"
#include "avatar/AvatarAnimPartsManager.h"
#include "avatar/AvatarAnimWeapon.h"
#include "avatar/data/AvatarAppearanceData.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace rigtest;
using Log = std::vector<std::string>;

class AvatarAnimWeaponTest : public AvatarRigTestEnv {
protected:
    // The template keeps the concrete rig type, so battle and lobby methods stay callable on the
    // result. Null passes through for the caller to assert.
    template <class Rig>
    Rig* added(Rig* rig)
    {
        if (rig)
            scene->addChild(rig);
        return rig;
    }
    // Starts a motion and ends its sections one by one: the sections played.
    static Log playThrough(AvatarAnim* rig, const std::function<void()>& play, std::size_t ends)
    {
        // The history is cleared before the motion starts, so one rig can be used for several
        // motions in a row without earlier sections showing up in the result.
        rig->getAnimNode()->clearHistory();
        play();
        // The start plays one section and an end can bring one more, so n ends give at most n + 1
        // entries: sitting with three ends returns four.
        for (std::size_t i = 0; i < ends; ++i)
            endSection(rig);
        return plays(rig);
    }
};

TEST_F(AvatarAnimWeaponTest, EachWeaponGetsItsPatternTheGeneralImagesAndItsFamilysEffects)
{
    enum Family { None, Slash, Muzzle, Heal };
    struct Case {
        int kind;
        Family family;
    };
    // Each family is probed with two placeholders. The number in the suffix is the number of the
    // image, and no number means 1, so "_700x500_5.png" must become "Slashing/5.png".
    const Log slash = { "_700x500.png", "_700x500_5.png" };
    const Log muzzle = { "_360x360.png", "_360x360_3.png" };
    const Log heal = { "_500x500.png", "_500x500_10.png" };
    AvatarAnimPartsManager* patterns = AvatarAnimPartsManager::getInstance();
    // Kind 4 belongs to no family and shows that such a rig keeps its own images in all three
    // places.
    for (const Case& c : { Case { 1, Slash }, Case { 2, Slash }, Case { 3, Slash }, Case { 4, None },
             Case { 5, Muzzle }, Case { 6, Slash }, Case { 7, Heal }, Case { 8, Heal }, Case { 9, Heal } }) {
        SCOPED_TRACE(c.kind);
        AvatarAnimWeapon* rig = added(AvatarAnimWeapon::create(static_cast<AvatarAnim::AnimKind>(c.kind), 2));
        ASSERT_NE(rig, nullptr);
        EXPECT_EQ(rig->getAnimKind(), c.kind);
        // The healing kinds 7 to 9 use pattern 14; the others, kind 4 included, use pattern 1.
        EXPECT_EQ(rig->getPartPattern(), c.family == Heal ? patterns->getWeaponPtn14() : patterns->getWeaponPtn1());
        EXPECT_EQ(shown(rig, "_86x11.png"), "Flash/General/Shadow.png");
        EXPECT_EQ(shown(rig, "_165x165.png"), "Flash/Avatar/WateryLight.png");
        EXPECT_EQ(shown(rig, "_170x206.png"), "Flash/Avatar/Signboard.png");
        EXPECT_EQ(shown(rig, "_694x694.png"), "Flash/Avatar/Ripple.png");

        // Folder plus sprite prefix is how the rig's own images begin, the expected result
        // wherever no shared effect applies.
        const std::string own = rig->getMotionPath() + rig->getSpritePrefix();
        EXPECT_EQ(shown(rig, slash[0]), c.family == Slash ? "Flash/Avatar/Slashing/1.png" : own + slash[0]);
        EXPECT_EQ(shown(rig, slash[1]), c.family == Slash ? "Flash/Avatar/Slashing/5.png" : own + slash[1]);
        // This also runs for the other families, where the placeholder must not have been
        // replaced; the exact path is compared just for the family that owns it.
        EXPECT_EQ(replaced(rig, muzzle[0]), c.family == Muzzle);
        if (c.family == Muzzle) {
            EXPECT_EQ(shown(rig, muzzle[1]), "Flash/Avatar/MuzzleFlash/3.png");
        }
        EXPECT_EQ(replaced(rig, heal[0]), c.family == Heal);
        if (c.family == Heal) {
            EXPECT_EQ(shown(rig, heal[1]), "Flash/Avatar/HealingLight/10.png");
        }

        // No element recolours a weapon rig.
        rig->changeEffect(5);
        // The same expectation as before the element was set, for slashing kinds and for the rest.
        EXPECT_EQ(shown(rig, slash[0]), c.family == Slash ? "Flash/Avatar/Slashing/1.png" : own + slash[0]);
    }
    // The values directly below and above the valid range 1 to 9, and one far above it.
    for (int kind : { 0, 10, 255 })
        EXPECT_EQ(AvatarAnimWeapon::create(static_cast<AvatarAnim::AnimKind>(kind), 2), nullptr) << kind;
}

TEST_F(AvatarAnimWeaponTest, TheBattleMotionsPlayTheirSectionsInOrder)
{
    AvatarAnimWeapon* rig = added(AvatarAnimWeapon::create(4, 2));
    ASSERT_NE(rig, nullptr);
    Log ends;
    AnimBase::CallbackMap endCallbacks;
    // Two of the three attack sections get a callback, so "atk" is played but does not appear in
    // ends. The lambda holds ends by reference, which must outlive the playing.
    for (const char* label : { "atk_hit_eff", "atk_hit_dmg" })
        endCallbacks[label] = [&ends](engine::Node*, std::string section) { ends.push_back(section); };
    // The third end closes "atk_hit_dmg" itself; with two ends its callback would not have run.
    EXPECT_EQ(playThrough(rig, [&] { rig->playMotionAttack(false, {}, endCallbacks); }, 3),
        (Log { "atk", "atk_hit_eff", "atk_hit_dmg" }));
    EXPECT_EQ(ends, (Log { "atk_hit_eff", "atk_hit_dmg" }));

    EXPECT_EQ(playThrough(rig, [&] { rig->playMotionHeal(false, {}, {}); }, 3),
        (Log { "heal", "heal_hit_eff", "heal_hit_dmg" }));
    EXPECT_EQ(playThrough(rig, [&] { rig->playMotionDownMove(false, {}, {}); }, 2),
        (Log { "down_move_out", "down_move_in" }));
    // Down holds its last section.
    EXPECT_EQ(playThrough(rig, [&] { rig->playMotionDown(true, {}, {}); }, 3),
        (Log { "down", "down_board", "down_repeat", "down_repeat" }));
}

TEST_F(AvatarAnimWeaponTest, TheLobbyRigShowsItsEffectsThroughLaterLooks)
{
    AvatarAnimLobby* rig = added(AvatarAnimLobby::create(2));
    ASSERT_NE(rig, nullptr);
    // Called after creation, after a look with a new eye and after a null look, because a change
    // of appearance must not take the login effects away.
    auto expectEffects = [&] {
        EXPECT_EQ(shown(rig, "_86x11.png"), "Flash/General/Shadow.png");
        EXPECT_EQ(shown(rig, "_400x400.png"), "Flash/General/Loginont/1.png");
        EXPECT_EQ(shown(rig, "_400x400_2.png"), "Flash/General/Loginont/2.png");
        EXPECT_EQ(shown(rig, "_400x400_15.png"), "Flash/General/Loginont/15.png");
    };
    expectEffects();
    // The part has to be written before changeAppearance asks for eye 301.
    writePart(kEye, 301, { 1 });
    AvatarAppearanceData data;
    data.eye = 301;
    rig->changeAppearance(data);
    EXPECT_EQ(shown(rig, "_74x34.png"), "avatar_301_1.png");
    expectEffects();
    // The cast selects the overload that takes a pointer.
    rig->changeAppearance(static_cast<AvatarAppear*>(nullptr));
    expectEffects();
}

TEST_F(AvatarAnimWeaponTest, LobbyEmotesPlayTheirFirstSectionOnceAndHoldTheRepeat)
{
    AvatarAnimLobby* rig = added(AvatarAnimLobby::create(2));
    ASSERT_NE(rig, nullptr);
    int ends = 0;
    // Three ends: the first closes "sit", the other two close "sit_repeat", which starts anew each
    // time.
    EXPECT_EQ(playThrough(rig, [&] { rig->playMotionSit(true, [&] { ++ends; }); }, 3),
        (Log { "sit", "sit_repeat", "sit_repeat", "sit_repeat" }));
    // The callback ran twice for three ends, matching the two ends of the repeat section and not
    // that of the opening one.
    EXPECT_EQ(ends, 2);

    // Played once, it stops after the repeat section.
    EXPECT_EQ(playThrough(rig, [&] { rig->playMotionPose(false, nullptr); }, 3), (Log { "dance2", "dance2_repeat" }));
    // Two ends give three entries here, and the emote is looped without a callback.
    EXPECT_EQ(playThrough(rig, [&] { rig->playMotionAwkward(true, nullptr); }, 2),
        (Log { "awkward", "awkward_repeat", "awkward_repeat" }));
}

} // namespace
