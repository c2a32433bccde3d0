// The avatar's battle rig: its skill sub-rigs and which one shows, its
// weapon classes and creation, the motion gate and the key frames it
// reports on the bus.

#include "battle/view/BattleAvatarAnim.h"

#include "BattleRigTestEnv.h"

#include "battle/engine/BattleEventName.h"
#include "battle/engine/BattleOccurredEffectBase.h"

#include "ui/TouchNode.h"

#include "anim/AnimNode.h"

#include "support/OggFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace battlerig;
using Names = std::vector<std::string>;

// Heard under the id 0, the names ending in "@32/0": the moments at which an effect or damage is
// due. SubjectDownEnd is in both lists because a fall is reported once under 0 and once under the
// avatar's own id.
const Names kAllyEvents = { "SubjectActionEffect", "SubjectActionDamage", "SubjectSkillEffect", "SubjectSkillDamage",
    "SubjectSkillEffectAll", "SubjectDownEnd" };
// Heard under the avatar's own id, here 30. A test that needs the end of another avatar's action
// has to listen for that id itself.
const Names kOwnEvents = { "SubjectActionEnd", "SubjectSkillEnd", "SubjectDownEnd" };

class BattleAvatarAnimTest : public BattleRigTestEnv {
protected:
    void SetUp() override
    {
        BattleRigTestEnv::SetUp();
        bus.listen(32, 0, kAllyEvents);
        bus.listen(32, 30, kOwnEvents);
    }
    void TearDown() override
    {
        // The staging functions are set on the class, and one test's function refers to a local
        // list of that test, so they must not outlive it.
        BattleSubjectAnim::setDefenceStaging(nullptr, nullptr);
        BattleRigTestEnv::TearDown();
    }
    BattleAvatar* avatar(std::uint32_t id) { return manager()->getAvatar(id); }
    // The rig of an armed avatar, in the scene at its home.
    BattleAvatarAnim* rig(std::uint32_t id, int weaponKind = kSword, int specialty = kVanguard,
        BattleSkill* weaponSkill = nullptr, BattleSkill* clothesSkill = nullptr)
    {
        // Arming comes first because creation reads the main weapon to choose the class and the
        // skills to make the sub-rigs. What is armed later does not reach this rig, which one test
        // below uses on purpose.
        arm(avatar(id), weaponKind, specialty, weaponSkill, clothesSkill);
        BattleAvatarAnim* made = BattleAvatarAnim::create(1.0f, avatar(id), manager());
        // create gives nullptr for an avatar it cannot make a rig for, and the caller then gets
        // that nullptr.
        if (made) {
            made->setPosition(100, 100);
            // Home and position are the same, so an action ends with no way to walk unless the
            // test moves the rig in the meantime.
            made->setNeutralPos(engine::Vec2(100, 100));
            scene->addChild(made);
            made->scheduleUpdate();
        }
        return made;
    }
    // Ends the sections of the motion shown, one a frame.
    static void endSections(BattleAvatarAnim* rig, int count)
    {
        for (int i = 0; i < count; ++i) {
            step();
            // Taken from the visible rig, since a skill plays on its sub-rig while the rig's own
            // animation stands still. The step before it lets the section start and report its
            // frame first.
            rig->getVisibleRig()->getAnimNode()->endSectionNow();
        }
    }
    // The section of the rig's own animation, even while a sub-rig is shown; for a skill it
    // therefore tells where the usual motion stopped.
    static std::string section(BattleAvatarAnim* rig) { return rig->getAnimNode()->getCurrentSection(); }
    // The present motion flag first, then the one before it.
    static std::vector<int> flags(BattleAvatarAnim* rig) { return { rig->motionFlg, rig->prevMotionFlg }; }
    // Outlives the avatars, whose effects point at it.
    std::unique_ptr<BattleOccurredEffectBase> revival;
    // Looks for the tag anywhere in the log, for tests in which the events around it do not
    // matter.
    static bool heard(const BusLog& log, const std::string& tag)
    {
        const Names names = log.names();
        return std::find(names.begin(), names.end(), tag) != names.end();
    }
};

// Sub-rigs are kept by motion kind: two skills of one kind share a sub-rig, and a single and a
// support skill give two, under kSkillMotions[0] and [4].
TEST_F(BattleAvatarAnimTest, SkillSubRigsAreMadeOncePerMotionKindAndHidden)
{
    BattleAvatarAnim* same = rig(30, kSword, kVanguard, fiveSkill(), fiveSkill());
    ASSERT_NE(same, nullptr);
    EXPECT_EQ(same->getMotionRigs().size(), 1u); // both skills share it
    BattleAvatarAnim* two = rig(31, kSword + 4, kVanguard, singleSkill(), supportSkill());
    ASSERT_EQ(two->getMotionRigs().size(), 2u);
    for (const auto& [kind, sub] : two->getMotionRigs()) {
        EXPECT_EQ(sub->getParent(), two);
        EXPECT_FALSE(sub->isVisible());
        // A sub-rig sits at the middle of its parent's content, so it follows the parent's place
        // without being moved itself.
        EXPECT_EQ(sub->getPosition(), engine::Vec2(two->getContentSize().width / 2, two->getContentSize().height / 2));
        EXPECT_EQ(sub->getAnimKind(), 5); // the gun's
    }
    EXPECT_EQ(two->getMotionRigs().count(kSkillMotions[0]), 1u);
    EXPECT_EQ(two->getMotionRigs().count(kSkillMotions[4]), 1u);
    // A kind that has its sub-rig already, the usual kind, which the rig plays itself, and an
    // unknown kind: none of them may add or replace an entry.
    for (int kind : { kSkillMotions[0], kUsual, 99 })
        two->addVisibleMotion(static_cast<std::uint8_t>(kind));
    EXPECT_EQ(two->getMotionRigs().size(), 2u);
    BattleAvatarAnim* none = rig(32, kSword, kVanguard);
    EXPECT_TRUE(none->getMotionRigs().empty());
    // Without a sub-rig in use the rig counts as its own visible rig, so callers need no check for
    // null.
    EXPECT_EQ(none->getVisibleRig(), none);
}

// Goes from the usual kind to a sub-rig, to the same kind again, to a kind without a sub-rig and
// back, since what is hidden, paused or resumed depends on the kind left as well as on the one
// asked for.
TEST_F(BattleAvatarAnimTest, ShowingAKindHidesAndPausesWhatWasShown)
{
    BattleAvatarAnim* r = rig(30, kSword, kVanguard, fiveSkill());
    AvatarAnim* five = r->getMotionRigs().at(kSkillMotions[2]);
    r->playBattleMotionWait();
    step(3);
    r->setVisibleMotion(kSkillMotions[2]);
    EXPECT_FALSE(r->getAnimNode()->isVisible());
    EXPECT_TRUE(r->getAnimNode()->isAnimationPaused());
    EXPECT_TRUE(five->isVisible());
    EXPECT_EQ(r->getVisibleRig(), five);
    EXPECT_EQ(section(r), "wait_weapon"); // kept where it stopped

    r->setVisibleMotion(kSkillMotions[2]); // the kind shown: nothing
    EXPECT_TRUE(five->isVisible());

    // No sub-rig for this kind: the old one is paused but shown again.
    five->playMotion("wait", true, AnimBase::AnimCallback());
    step();
    r->setVisibleMotion(kSkillMotions[1]);
    // The kind asked for is remembered although nothing can show it, so getVisibleMotion and
    // getVisibleRig do not match here.
    EXPECT_EQ(r->getVisibleMotion(), kSkillMotions[1]);
    EXPECT_EQ(r->getVisibleRig(), five);
    EXPECT_TRUE(five->isVisible());
    EXPECT_TRUE(five->getAnimNode()->isAnimationPaused());

    r->setVisibleMotion(kUsual);
    EXPECT_TRUE(r->getAnimNode()->isVisible());
    // Going back to the usual kind resumes the animation paused at the first switch; hiding and
    // showing alone would leave it standing still.
    EXPECT_FALSE(r->getAnimNode()->isAnimationPaused());
    EXPECT_FALSE(five->isVisible());
    EXPECT_EQ(r->getVisibleRig(), r);

    // From the usual kind to one without a sub-rig: the own animation stays hidden.
    BattleAvatarAnim* plain = rig(31);
    plain->setVisibleMotion(kSkillMotions[0]);
    EXPECT_FALSE(plain->getAnimNode()->isVisible());
    EXPECT_EQ(plain->getVisibleRig(), plain);
}

TEST_F(BattleAvatarAnimTest, FlipsAndOutfitsReachHiddenSubRigs)
{
    BattleAvatarAnim* r = rig(30, kSword, kVanguard, fiveSkill(), supportSkill());
    // Each call has to reach the hidden sub-rigs at once, or a skill shown later would face the
    // other way than the avatar did.
    r->setFlipLeft();
    EXPECT_TRUE(r->isFlipX());
    for (const auto& [kind, sub] : r->getMotionRigs())
        EXPECT_TRUE(sub->isFlipX());
    // Reverse turns the present side round and is not a side of its own: after left it gives
    // unflipped, and two in a row cancel out.
    r->setFlipReverse();
    EXPECT_FALSE(r->isFlipX());
    r->setFlipReverse();
    r->setFlipReverse();
    EXPECT_FALSE(r->isFlipX()); // twice: as before
    r->setFlipLeft();
    r->setFlipUsual();
    EXPECT_FALSE(r->isFlipX());
    r->setFlipLeft();
    r->setFlipRight();
    EXPECT_FALSE(r->isFlipX());
    for (const auto& [kind, sub] : r->getMotionRigs())
        EXPECT_FALSE(sub->isFlipX());

    r->changeAppearance(nullptr); // no look yet: the loading look everywhere
    EXPECT_TRUE(r->isLoadingShown());
    for (const auto& [kind, sub] : r->getMotionRigs())
        EXPECT_TRUE(sub->isLoadingShown());
}

TEST_F(BattleAvatarAnimTest, EachWeaponHasItsClassSoundsAndFiveHitFinish)
{
    struct Case {
        int kind;
        const char* swing;
        const char* atk;
        int fiveSet;
    };
    const std::string swing = "Se/General/Battle/Swing.ogg";
    // Only kinds 1 and 3 have a swing sound, and the empty text means none. Kinds 7 and 9 share
    // one attack sound but not the finish, 7 against 11, so the sound does not identify the
    // weapon.
    const Case cases[] = { { 1, "Se/General/Battle/Swing.ogg", "Se/Avatar/Battle/AtkSword.ogg", 5 },
        { 2, "", "Se/Avatar/Battle/AtkSpear.ogg", 5 }, { 3, "Se/General/Battle/Swing.ogg", "Se/Avatar/Battle/AtkAx.ogg", 5 },
        { 4, "", "Se/Avatar/Battle/AtkBow.ogg", 8 }, { 5, "", "Se/Avatar/Battle/AtkGun.ogg", 6 },
        { 6, "", "Se/Avatar/Battle/AtkThrow.ogg", 9 }, { 7, "", "Se/Avatar/Battle/AtkHeel.ogg", 7 },
        { 8, "", "Se/Avatar/Battle/AtkGuitar.ogg", 10 }, { 9, "", "Se/Avatar/Battle/AtkHeel.ogg", 11 } };
    // One weapon from each end of the range and one from the middle: kSword is kind 1, so kSword +
    // 4 is kind 5 and kSword + 8 is kind 9.
    const bool leaves[] = { dynamic_cast<BattleAvatarAnimSword*>(rig(30, kSword)) != nullptr,
        dynamic_cast<BattleAvatarAnimGun*>(rig(31, kSword + 4)) != nullptr,
        dynamic_cast<BattleAvatarAnimMedicine*>(rig(32, kSword + 8)) != nullptr };
    EXPECT_EQ(std::count(std::begin(leaves), std::end(leaves), true), 3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // Turns the table's kind, counted from 1, into a weapon kind; kind 4 becomes kSword + 3.
        // Avatar 32 is armed anew in each round.
        BattleAvatarAnim* r = rig(32, kSword + c.kind - 1);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->getAnimKind(), c.kind);
        EXPECT_EQ(r->getSwingSe(), c.swing);
        EXPECT_EQ(r->getUsualAtkSe(), c.atk);
        EXPECT_EQ(r->getSkillAtkSe(), c.atk);
        EXPECT_EQ(r->getUsualHealSe(), "");
        EXPECT_EQ(r->getUsualGuardSe(), "Se/General/Battle/Guard.ogg");
        EXPECT_EQ(r->get5SkillSetEffect(), c.fiveSet);
    }
}

TEST_F(BattleAvatarAnimTest, CreationNeedsAKnownMainWeaponAndGivesEachAvatarItsVoiceKind)
{
    // No equipment, no main weapon, or a weapon of no known kind: no rig.
    EXPECT_EQ(BattleAvatarAnim::create(1.0f, avatar(30), manager()), nullptr);
    // An equipment manager with nothing in it is a case apart from having none at all, and both
    // have to be turned down.
    avatar(30)->setEquipment(BattleEquipmentManager::create());
    EXPECT_EQ(BattleAvatarAnim::create(1.0f, avatar(30), manager()), nullptr);
    // The skill is a good one, so the unknown weapon kind is what creation fails on.
    arm(avatar(30), 99, kVanguard, fiveSkill());
    EXPECT_EQ(BattleAvatarAnim::create(1.0f, avatar(30), manager()), nullptr);
    EXPECT_EQ(BattleAvatarAnim::create(1.0f, nullptr, manager()), nullptr);

    // 30 is the player's own avatar, 31 its partner and 32 neither, and the voice class follows
    // from that. The checks for nullptr show that the special classes are not given to the wrong
    // avatar.
    BattleAvatarAnim* own = rig(30);
    BattleAvatarAnim* pair = rig(31);
    BattleAvatarAnim* other = rig(32);
    ASSERT_TRUE(own && pair && other);
    EXPECT_NE(dynamic_cast<BattleAvatarVoiceMy*>(own->getVoiceManager()), nullptr);
    EXPECT_NE(dynamic_cast<BattleAvatarVoicePair*>(pair->getVoiceManager()), nullptr);
    EXPECT_EQ(dynamic_cast<BattleAvatarVoiceMy*>(pair->getVoiceManager()), nullptr);
    EXPECT_EQ(dynamic_cast<BattleAvatarVoicePair*>(other->getVoiceManager()), nullptr);
    EXPECT_NE(own->getTouchNode(), nullptr);
    EXPECT_EQ(own->getAnchorPoint(), engine::Vec2(0.5f, 0.0f));
    EXPECT_EQ(own->getAvatar(), avatar(30));
    // Before a first motion both flags are 0, which is none of the values the motions set in the
    // tests below.
    EXPECT_EQ(flags(own), (std::vector<int> { 0, 0 }));
}

TEST_F(BattleAvatarAnimTest, AtZeroHpOnlyTheFallenMotionsPass)
{
    BattleAvatarAnim* r = rig(30, kSword, kVanguard, fiveSkill());
    r->playBattleMotionWait();
    step();
    // Takes all the HP away, after which the same call that gave the waiting motion gives the
    // fallen one: the gate swaps the motion and sets its flag, 7 for lying and 8 for being moved.
    avatar(30)->getStatus()->subHp(100);
    r->playBattleMotionWait();
    step();
    EXPECT_EQ(section(r), "down_repeat");
    EXPECT_EQ(flags(r), (std::vector<int> { 7, 1 }));
    r->playBattleMotionRun();
    step();
    EXPECT_EQ(section(r), "down_move_out");
    EXPECT_EQ(flags(r), (std::vector<int> { 8, 7 }));
    // Goes through the refused motions by member pointer. Each has to leave both the section and
    // the flag alone, as a flag left changed would no longer fit the motion on show.
    for (auto motion : { &BattleAvatarAnim::playBattleMotionDamage, &BattleAvatarAnim::playBattleMotionFirstAction,
             &BattleAvatarAnim::playBattleMotionAbnormalState, &BattleAvatarAnim::playBattleMotionClearJoy }) {
        (r->*motion)();
        step();
        EXPECT_EQ(r->motionFlg, 8); // refused: the flag before it is back
        EXPECT_EQ(section(r), "down_move_out");
    }
    r->playBattleMotionWait();
    r->playBattleMotionFirstSkill(); // while down: nothing
    step();
    EXPECT_EQ(r->motionFlg, 7);
    // The refused skill must not leave its sub-rig on show in place of the lying avatar.
    EXPECT_EQ(r->getVisibleRig(), r);
    EXPECT_TRUE(bus.heard.empty());
}

TEST_F(BattleAvatarAnimTest, UnderTheBurstGuardTheAvatarOnlyGuardsAndRuns)
{
    BattleAvatarAnim* r = rig(30, kSword, kVanguard, singleSkill());
    // In this state waiting becomes guarding, flag 6, while running still passes with flag 3; the
    // three calls after that are refused and change nothing.
    avatar(30)->setOverlapState(SubjectOverlapState::HeldStill);
    r->playBattleMotionWait();
    step();
    EXPECT_EQ(section(r), "defence");
    EXPECT_EQ(r->motionFlg, 6);
    r->playBattleMotionRun();
    step();
    EXPECT_EQ(section(r), "run");
    EXPECT_EQ(r->motionFlg, 3);
    r->playBattleMotionDamage();
    r->playBattleMotionFirstAction();
    r->playBattleMotionFirstSkill();
    step();
    EXPECT_EQ(r->motionFlg, 3);
    EXPECT_EQ(section(r), "run");
    EXPECT_TRUE(bus.heard.empty()); // idle: nothing to end
}

TEST_F(BattleAvatarAnimTest, ARefusedActionOrSkillStillEndsTheActionState)
{
    // A peer's action can reach a client whose copy is already guarding.
    BattleAvatarAnim* r = rig(30, kSword, kVanguard, singleSkill());
    // The avatar counts as acting while its motion is refused. Without an end event the state
    // would never be left, so the refusal has to report the end itself.
    avatar(30)->setNowState(SubjectState::UsualAction, true);
    avatar(30)->setOverlapState(SubjectOverlapState::HeldStill);
    r->playBattleMotionFirstAction();
    EXPECT_TRUE(bus.heard.empty()); // not while the engine is still starting it
    // The end is put off to the next frame, so that it does not arrive inside the call that starts
    // the action.
    step();
    EXPECT_EQ(bus.names(), Names { "SubjectActionEnd@32/30" });

    bus.clear();
    // Leaves the usual action before the skill begins, so the end expected next is the skill's.
    avatar(30)->setNowState(SubjectState::None, true);
    avatar(30)->setNowState(SubjectState::Skill, true);
    r->playBattleMotionFirstSkill();
    step();
    EXPECT_EQ(bus.names(), Names { "SubjectSkillEnd@32/30" });
    EXPECT_EQ(r->getSkillEquipment(), nullptr);
    EXPECT_EQ(r->getVisibleRig(), r); // the sub-rig shown for it is gone again

    // A usual action without an animation (rear vanguard: kind 5) ends too.
    bus.clear();
    avatar(31)->setNowState(SubjectState::UsualAction, true);
    bus.listen(32, 31, { "SubjectActionEnd" });
    BattleAvatarAnim* rear = rig(31, kSword, kVanguard);
    // Makes sure of the case under test: with any other usual action there would be an animation
    // and the end would come from that.
    ASSERT_EQ(avatar(31)->getUsualAction(), SubjectAction::UsualNone);
    rear->playBattleMotionFirstAction();
    step();
    EXPECT_EQ(bus.names(), Names { "SubjectActionEnd@32/31" });
}

// A skill of a motion kind no figure was made for (armed after the rig was
// built, as when its file is missing) has nowhere to play; the controller
// still needs its damage and its end, or the avatar never acts again, and a
// five-hit skill a damage moment for each of its five hits, each landing
// its own group of hits as the figure's five damage sections do elsewhere.
TEST_F(BattleAvatarAnimTest, ASkillWithoutItsFigureStillReportsItsMomentsAndEnds)
{
    // Each row gives the skill, the event its effect is reported by and the number of hits; an
    // all-target skill uses an event of its own.
    const struct {
        BattleSkill* (*make)();
        const char* effect;
        int hits;
    } cases[] = { { singleSkill, "SubjectSkillEffect@32/0", 1 }, { fiveSkill, "SubjectSkillEffect@32/0", 5 },
        { allSkill, "SubjectSkillEffectAll@32/0", 1 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.effect);
        bus.clear();
        BattleAvatarAnim* r = rig(30);
        // The rig was made before the skill was armed, so it has no sub-rig. If creation ever came
        // second, this test would no longer cover the case.
        ASSERT_TRUE(r->getMotionRigs().empty());
        arm(avatar(30), kSword, kVanguard, c.make());
        avatar(30)->setNowState(SubjectState::Skill, true);
        r->playBattleMotionFirstSkill();
        EXPECT_TRUE(bus.heard.empty()); // not while the engine is still starting it
        step(3);
        // An effect and its damage for each hit in turn, then one end: three events for the single
        // skill and eleven for the five-hit one.
        Names expected;
        for (int hit = 0; hit < c.hits; ++hit) {
            expected.push_back(c.effect);
            expected.push_back("SubjectSkillDamage@32/0");
        }
        expected.push_back("SubjectSkillEnd@32/30");
        EXPECT_EQ(bus.names(), expected);
        EXPECT_EQ(r->getVisibleRig(), r);
        EXPECT_EQ(r->getSkillEquipment(), nullptr);
        EXPECT_EQ(r->motionFlg, BattleAvatarAnimMotionFlg::WeaponWait);
        // Avatar 30 is used again in the next round, so its state and its rig have to be cleared
        // away here.
        avatar(30)->setNowState(SubjectState::None, true);
        r->removeFromParent();
    }
}

TEST_F(BattleAvatarAnimTest, TheSectionPlayingIsNotRestartedButTheFlagsFollow)
{
    BattleAvatarAnim* r = rig(30);
    r->playBattleMotionWait();
    step(5);
    // From here on plays lists new starts only, so an empty list means that the second wait did
    // not start its section again.
    r->getAnimNode()->clearHistory();
    r->playBattleMotionWait();
    step();
    EXPECT_EQ(plays(r), Names {});
    r->playBattleMotionRun();
    step();
    r->playBattleMotionRun();
    // The second run moves the flags on, so the flag before is 3 as well, yet the history below
    // shows a single start of "run".
    EXPECT_EQ(flags(r), (std::vector<int> { 3, 3 }));
    step();
    EXPECT_EQ(plays(r), Names { "run" });
}

TEST_F(BattleAvatarAnimTest, AHitDuringAnActionShowsNoDamageButTheGuardStillShows)
{
    std::vector<std::string> marks;
    // The first function supplies the node for the staging, the second notes each mark as text, so
    // that the list can be compared as a whole.
    BattleSubjectAnim::setDefenceStaging([] { return engine::Node::create(); },
        [&marks](engine::Node*, BattleSubjectAnim::DefenceMark what) { marks.push_back(std::to_string(int(what))); });
    const std::string dir = engine::FileUtils::getInstance()->getWritablePath() + "Sound/Voice/Battle/12/";
    std::filesystem::create_directories(dir);
    // Two real sound files, because the check asks whether a voice is playing. Either may be
    // picked, so damageVoice accepts both.
    oggfixture::makeOgg(dir, "12_7_1", 0.5, 0.5);
    oggfixture::makeOgg(dir, "12_7_2", 0.5, 0.5);
    // Lookups are cached, and a miss from before the files were written would hide them.
    engine::FileUtils::getInstance()->purgeCachedEntries();
    const std::string voiceDir = dir + "12_7_";
    auto damageVoice = [&] {
        return SoundManager::getInstance()->isPlayingVoice(voiceDir + "1.ogg")
            || SoundManager::getInstance()->isPlayingVoice(voiceDir + "2.ogg");
    };

    // A front-line healer's usual action is 4: it shows its guard when hit.
    BattleAvatarAnim* r = rig(30, kSword, kHealer);
    ASSERT_EQ(avatar(30)->getUsualAction(), SubjectAction::UsualAttackSecond);
    r->playBattleMotionWait();
    step();
    // The first hit comes during a usual action: guard mark and guard sound, but neither damage
    // motion nor voice. The same call in the state None below plays all of the damage.
    avatar(30)->setNowState(SubjectState::UsualAction, true);
    r->playBattleMotionDamage();
    step();
    EXPECT_EQ(marks, Names { "0" });
    EXPECT_TRUE(SoundManager::getInstance()->isPlayingSe("Se/General/Battle/Guard.ogg"));
    EXPECT_EQ(section(r), "defence"); // no damage motion
    EXPECT_FALSE(damageVoice());

    avatar(30)->setNowState(SubjectState::None, true);
    r->playBattleMotionDamage();
    step();
    EXPECT_EQ(section(r), "damage");
    EXPECT_EQ(r->motionFlg, 9);
    EXPECT_TRUE(damageVoice());
    r->getAnimNode()->endSectionNow();
    step();
    EXPECT_EQ(section(r), "defence"); // back to its wait
    // One mark more than after the first hit, so the guard is also shown when the damage motion
    // plays.
    EXPECT_EQ(marks.size(), 2u);
}

TEST_F(BattleAvatarAnimTest, AUsualAttackReportsItsFramesAndEndsAtHome)
{
    BattleAvatarAnim* r = rig(30);
    r->playBattleMotionFirstAction();
    EXPECT_EQ(r->motionFlg, 4);
    endSections(r, 1); // "atk", then "atk_hit_eff" starts
    // Key frames report as a section starts and not as it ends: the effect is heard with
    // "atk_hit_eff" while the damage has to wait for the next section.
    EXPECT_EQ(bus.names(), Names { "SubjectActionEffect@32/0" });
    EXPECT_TRUE(SoundManager::getInstance()->isPlayingSe("Se/Avatar/Battle/AtkSword.ogg"));
    EXPECT_TRUE(SoundManager::getInstance()->isPlayingSe("Se/General/Battle/Swing.ogg"));
    endSections(r, 1);
    EXPECT_EQ(bus.names(), (Names { "SubjectActionEffect@32/0", "SubjectActionDamage@32/0" }));
    // 80 to the right of its home. The sections end here, but the action does not: the count stays
    // at two until the avatar has walked back, and only then does the end follow.
    r->setPosition(180, 100); // it ran to its target meanwhile
    endSections(r, 1);
    EXPECT_EQ(bus.heard.size(), 2u);
    step(20); // the walk home
    EXPECT_EQ(bus.names().back(), "SubjectActionEnd@32/30");
    EXPECT_EQ(section(r), "wait_weapon");

    // A rear healer heals, silently.
    bus.clear();
    // SetUp listens for the ends of avatar 30 alone, so 31 needs its own entry.
    bus.listen(32, 31, { "SubjectActionEnd" });
    BattleAvatarAnim* healer = rig(31, kSword + 6, kHealer);
    healer->playBattleMotionFirstAction();
    endSections(healer, 3);
    // Two frames are enough, as this avatar never left its home and has no way to walk.
    step(2);
    EXPECT_EQ(bus.names(),
        (Names { "SubjectActionEffect@32/0", "SubjectActionDamage@32/0", "SubjectActionEnd@32/31" }));
}

TEST_F(BattleAvatarAnimTest, FiveHitSkillsReportTheirFinishingStagings)
{
    struct Case {
        int kind;
        std::vector<std::string> effectKinds; // of every "SubjectSkillEffect" with one
    };
    // Each weapon's five-hit file has its own sections: the sword's no set,
    // the gun's no last.
    const Case cases[] = { { kSword, { "4" } }, { kSword + 4, { "6" } }, { kSword + 3, { "8", "4" } } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        bus.clear();
        BattleAvatarAnim* r = rig(30, c.kind, kVanguard, fiveSkill());
        r->playBattleMotionFirstSkill();
        ASSERT_EQ(r->getVisibleRig(), r->getMotionRigs().at(kSkillMotions[2]));
        EXPECT_EQ(r->motionFlg, 5);
        // The number of sections differs from weapon to weapon, so it is read from the figure and
        // not written into the table.
        const int sections = static_cast<int>(r->getVisibleRig()->getSectionLabels().size());
        endSections(r, sections);
        step();
        std::vector<std::string> kinds;
        // "-" is the log's entry for an event without that value, which the ordinary hits have;
        // what remains are the finishing ones, in order.
        for (const std::string& value : bus.values("SubjectSkillEffect@32/0", "effect_kind"))
            if (value != "-")
                kinds.push_back(value);
        EXPECT_EQ(kinds, c.effectKinds);
        EXPECT_EQ(bus.names().back(), "SubjectSkillEnd@32/30");
        EXPECT_EQ(r->getSkillEquipment(), nullptr);
        EXPECT_EQ(r->getVisibleRig(), r);
        r->removeFromParent();
    }
}

TEST_F(BattleAvatarAnimTest, AllTargetAndSupportSkillsReportWhatTheyShow)
{
    // The all-target skill belongs to the weapon and is the first skill, the support skill belongs
    // to the clothes and is the second.
    BattleAvatarAnim* r = rig(30, kSword + 2, kVanguard, allSkill(), supportSkill());
    r->playBattleMotionFirstSkill();
    endSections(r, 3);
    step();
    ASSERT_TRUE(heard(bus, "SubjectSkillEffectAll@32/0"));
    // The all-target event carries what its listener needs to pick the staging: weapon kind, level
    // and attribute. No flip is set for this avatar, which shows as "-".
    EXPECT_EQ(bus.values("SubjectSkillEffectAll@32/0", "weapon_kind"), Names { std::to_string(kSword + 2) });
    EXPECT_EQ(bus.values("SubjectSkillEffectAll@32/0", "staging_lv"), Names { "2" });
    EXPECT_EQ(bus.values("SubjectSkillEffectAll@32/0", "attr_id"), Names { "3" });
    EXPECT_EQ(bus.values("SubjectSkillEffectAll@32/0", "flip"), Names { "-" });
    EXPECT_EQ(bus.names().back(), "SubjectSkillEnd@32/30");

    bus.clear();
    r->playBattleMotionSecondSkill();
    EXPECT_TRUE(SoundManager::getInstance()->isPlayingSe("Se/Avatar/Battle/ClothesSkill.ogg"));
    EXPECT_EQ(r->getVisibleRig(), r->getMotionRigs().at(kSkillMotions[4]));
    endSections(r, 3);
    step();
    // The support skill reports by the ordinary effect event, with no effect_kind, and goes
    // through the same effect, damage and end as an attack.
    EXPECT_EQ(bus.names(), (Names { "SubjectSkillEffect@32/0", "SubjectSkillDamage@32/0", "SubjectSkillEnd@32/30" }));
    EXPECT_EQ(bus.values("SubjectSkillEffect@32/0", "effect_kind"), Names { "-" });
}

TEST_F(BattleAvatarAnimTest, TheDownReportsAtOnceAndAtItsEnd)
{
    BattleAvatarAnim* r = rig(30);
    avatar(30)->getStatus()->subHp(100);
    avatar(30)->callbackAppearEnd(nullptr, {});
    int taps = 0;
    // Counts taps, so that the tap right after the fall shows whether the avatar can still be
    // chosen.
    r->setTouchFunc([&taps] { ++taps; });
    r->playBattleMotionDown();
    tap(centreOf(r));
    EXPECT_EQ(taps, 0); // no longer a target
    // The first report, under id 0, comes from the call itself before a frame has passed; the
    // second, under the avatar's own id, waits for the "down" section to end.
    EXPECT_EQ(bus.names(), Names { "SubjectDownEnd@32/0" });
    endSections(r, 1); // "down"
    EXPECT_EQ(bus.names(), (Names { "SubjectDownEnd@32/0", "SubjectDownEnd@32/30" }));
    step();
    EXPECT_EQ(section(r), "down_repeat");
    EXPECT_EQ(r->motionFlg, 7);
}

TEST_F(BattleAvatarAnimTest, AFallThatARevivalAwaitsReportsNothingAndHandsOverToIt)
{
    BattleAvatarAnim* r = rig(30);
    scene->addChild(manager()); // the revival runs on the avatar's own clock
    revival = std::make_unique<BattleOccurredEffectBase>();
    revival->init();
    revival->setOccEffectSource(OccEffectSource::Ability);
    revival->setOccEffectKind(OccEffectKind::Revival);
    // The strength of the revival. The test does not depend on the amount it gives back, only on
    // the HP being above 0 in the end.
    revival->setEffectParamFloat(0.5f);
    revival->setCanOverlap(true);
    // Has to be in place before the HP is taken away: the avatar then counts as waiting for its
    // revival, which the assertion below makes sure of, and not as dead.
    avatar(30)->getOccurredEffect()->setAble(revival.get(), 0);
    avatar(30)->getStatus()->subHp(100);
    ASSERT_TRUE(avatar(30)->isWaitDead());
    avatar(30)->callbackAppearEnd(nullptr, {});
    int taps = 0;
    r->setTouchFunc([&taps] { ++taps; });

    r->playBattleMotionDown();
    // Neither of the two reports of an ordinary fall may come, not now and not when the section
    // ends, since the avatar is about to stand up again.
    EXPECT_TRUE(bus.heard.empty());
    tap(centreOf(r));
    EXPECT_EQ(taps, 1); // still a target
    endSections(r, 1);
    EXPECT_TRUE(bus.heard.empty());
    EXPECT_FALSE(avatar(30)->isWaitDead()); // the revival took over
    // Gives the revival frames to run in; it takes effect over time and not in the call that
    // starts it.
    step(30);
    EXPECT_GT(avatar(30)->getNowHp(), 0u);
}

} // namespace
