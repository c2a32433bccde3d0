// The story characters on the avatar rigs of the package: which rig a
// motion uses, the still picture that replaces the last one, a weapon
// motion without a weapon, turning with the emote, and the kind keywords.

#include "avatar/AvatarRigTestEnv.h"

#include "story/screens/AdvChara.h"
#include "story/screens/AdvEmotes.h"

#include "avatar/AvatarAnimLobby.h"
#include "avatar/AvatarAnimWeapon.h"
#include "avatar/data/AvatarAppear.h"

#include "engine/RefPtr.h"

using namespace rigtest;

namespace {

// Puts avatars into the scene of the rig environment. The appearance holds just a weapon kind,
// which decides whether a weapon rig is made: kSword gives one and 0 gives none.
class AdvCharaTest : public AvatarRigTestEnv {
protected:
    AdvCharaAvatar* avatar(int weaponKind)
    {
        const engine::RefPtr<AvatarAppear> appear(AvatarAppear::create(VariantMap { { "weapon_kind", weaponKind } }));
        AdvCharaAvatar* chara = AdvCharaAvatar::create("hero", appear.get());
        if (chara)
            scene->addChild(chara);
        return chara;
    }
};

TEST_F(AdvCharaTest, anArmedAvatarShowsEachMotionOnItsRigAsANewStillPicture)
{
    AdvCharaAvatar* chara = avatar(kSword);
    ASSERT_NE(chara, nullptr);
    ASSERT_NE(chara->getWeaponRig(), nullptr);
    EXPECT_EQ(chara->getKind(), 2);
    EXPECT_EQ(chara->getAdvTag(), "hero");

    // setMotion picks the rig that fits the motion and shows it. setView then puts a still picture
    // under kViewTag and hides the rig, so the next motion has to make its rig visible again.
    chara->setMotion("wait_smile");
    EXPECT_EQ(chara->getRig(), AdvCharaAvatar::Lobby);
    EXPECT_FALSE(chara->getWeaponRig()->isVisible());
    chara->setView();
    engine::Node* first = chara->getChildByTag(AdvChara::kViewTag);
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(chara->getLobbyRig()->isVisible());

    chara->setMotion("attack");
    EXPECT_EQ(chara->getRig(), AdvCharaAvatar::Weapon);
    EXPECT_FALSE(chara->getLobbyRig()->isVisible());
    EXPECT_TRUE(chara->getWeaponRig()->isVisible());
    // This reference keeps the first picture alive after setView takes it out. Otherwise the
    // checks below could read a freed node, or find the new picture at the same address.
    const engine::RefPtr<engine::Node> kept(first);
    chara->setView();
    engine::Node* second = chara->getChildByTag(AdvChara::kViewTag);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_FALSE(chara->getWeaponRig()->isVisible());
}

TEST_F(AdvCharaTest, anUnarmedAvatarAskedForAWeaponMotionKeepsItsLobbyRig)
{
    AdvCharaAvatar* chara = avatar(0);
    ASSERT_NE(chara, nullptr);
    EXPECT_EQ(chara->getWeaponRig(), nullptr);
    chara->setMotion("wait");
    // With no weapon rig to switch to, the avatar stays on the lobby rig and remains visible.
    chara->setMotion("attack");
    EXPECT_EQ(chara->getRig(), AdvCharaAvatar::Lobby);
    EXPECT_TRUE(chara->getLobbyRig()->isVisible());
    // Without both rigs no still picture is taken: the live rig stays.
    chara->setView();
    EXPECT_EQ(chara->getChildByTag(AdvChara::kViewTag), nullptr);
}

TEST_F(AdvCharaTest, aTurnedAvatarTurnsBothRigsAndItsEmote)
{
    AdvCharaAvatar* chara = avatar(kSword);
    ASSERT_NE(chara, nullptr);
    const engine::RefPtr<AdvEmotePool> pool(AdvEmotePool::create(AdvEmotes::kPoolCapacity));
    ASSERT_TRUE(pool);
    AdvEmotes* emote = pool->getObject();
    ASSERT_NE(emote, nullptr);
    // This links the emote to the character, which is enough for it to turn along. The emote knows
    // its character only after setAdvChara further down, and the choice of section depends on that
    // second link.
    chara->setEmote(emote);
    EXPECT_EQ(chara->getEmote(), emote);
    EXPECT_FALSE(emote->isFlipX());
    // Facing right is the unflipped state, so isFlipRight is the opposite of the flip set on the
    // rigs.
    EXPECT_TRUE(chara->isFlipRight());

    chara->setFlipX(true);
    EXPECT_TRUE(chara->getLobbyRig()->isFlipX());
    EXPECT_TRUE(chara->getWeaponRig()->isFlipX());
    EXPECT_TRUE(emote->isFlipX());
    EXPECT_FALSE(chara->isFlipRight());

    // Unlinked, an emote plays the section named; linked to a character
    // that faces right, the reversed one.
    emote->playStart("note");
    EXPECT_EQ(emote->getPlaying(), "note");
    chara->setFlipX(false);
    emote->setAdvChara(chara);
    emote->playStart("question");
    EXPECT_EQ(emote->getPlaying(), "question_reverse");
    // The link and the facing are the same as for "question", yet "sweat" plays under its own
    // name, so the reversal does not apply to every section.
    emote->playStart("sweat");
    EXPECT_EQ(emote->getPlaying(), "sweat");

    // Removing clears the character's pointer and also takes the emote out of its parent.
    chara->removeEmote();
    EXPECT_EQ(chara->getEmote(), nullptr);
    EXPECT_EQ(emote->getParent(), nullptr);
}

TEST_F(AdvCharaTest, kindKeywordsMapToTheirCodes)
{
    // Keywords must match exactly, including case: "npc" gives 1 but "NPC" gives 0, the code for
    // anything unknown or empty.
    const struct {
        const char* keyword;
        int kind;
    } cases[] { { "npc", 1 }, { "avatar", 2 }, { "guardian", 3 }, { "enemy", 4 }, { "NPC", 0 }, { "", 0 },
        { "monster", 0 } };
    for (const auto& c : cases)
        EXPECT_EQ(AdvChara::checkKind(c.keyword), c.kind) << c.keyword;
}

} // namespace
