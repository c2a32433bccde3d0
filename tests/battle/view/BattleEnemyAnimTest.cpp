// The enemy rigs: the choice by animation type, the motion filter and lock,
// and what monsters, avatar-shaped and guardian-shaped enemies play and
// report.

#include "battle/view/BattleEnemyAnim.h"
#include "battle/view/BattleEnemyAnimTypeAvatar.h"
#include "battle/view/BattleEnemyAnimTypeEnemy.h"
#include "battle/view/BattleEnemyAnimTypeGuardian.h"

#include "BattleRigTestEnv.h"

#include "battle/engine/BattleEnemy.h"

#include "anim/AnimNode.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace battlerig;
using Names = std::vector<std::string>;

// The numbers only have to differ from one another, because SetUp hands these same constants to
// DefineBattleUtil. A test that wants an unknown type uses 99, so that value must stay free.
constexpr int kTypeEnemy = 1, kTypeAvatar = 2, kTypeGuardian = 3;
// The stand-in world names its monster files by these.
constexpr int kSmall = 1, kMiddle = 2, kLarge = 3;
constexpr int kHuman = 1; // the stand-in monsters are of kind 1, motion 1
// The tribe goes both into the path that writeGuardianMotion builds and into each enemy record.
// The two must match for a guardian rig to find its figure.
constexpr int kTribe = 4;
// Expected strings in the tests spell this id out, as in "SubjectActionEnd@64/501" and "enemy 501:
// no animation file". Changing it here means changing them too.
constexpr std::uint32_t kEnemyId = 501;

// Heard under the pair 64 and 0, so the tests see them as "Name@64/0". SubjectAppearEnd and
// SubjectDownEnd stand in the next list as well, which is why one appearance or fall gives two
// entries.
const Names kAllyEvents = { "SubjectAppearEnd", "SubjectActionEffect", "SubjectActionDamage", "SubjectSkillEffect",
    "SubjectSkillDamage", "SubjectSkillEffectAll", "SubjectDownEnd", "EnemyBurstEffect", "EnemyBurstDamage",
    "EnemyStampEffect", "EnemyStampDamage", "EnemyPulseEffect", "EnemyPulseDamage" };
const Names kOwnEvents = { "SubjectAppearEnd", "SubjectActionEnd", "SubjectSkillEnd", "SubjectDownEnd",
    "EnemyBurstEnd", "EnemyStampEnd", "EnemyPulseEnd" };

// Builds enemies from plain records, puts their rigs into the scene and listens to what they
// report. The fixture owns the enemies, so the raw pointers its helpers return stay usable until
// TearDown.
class BattleEnemyAnimTest : public BattleRigTestEnv {
protected:
    void SetUp() override
    {
        BattleRigTestEnv::SetUp();
        // The size and kind constants are added to a copy of the shared general set, so the rigs
        // find both kinds in one map.
        VariantMap general = generalConstants();
        general["DEF_ENEMY_SIZE_SMALL"] = kSmall;
        general["DEF_ENEMY_SIZE_MIDDLE"] = kMiddle;
        general["DEF_ENEMY_SIZE_LARGE"] = kLarge;
        general["DEF_ENEMY_KIND_HUMAN"] = kHuman;
        DefineUtil::getInstance()->setDefineContents(general);
        // The skill records are put together by bits() from the same kAttack and kConsecutive, so
        // a rig reads back from a record the kinds that are named here.
        DefineBattleUtil::getInstance()->setDefineContents(VariantMap { { "DEF_BATTLE_SKILL_EFFECT_BIT", 4 },
            { "DEF_BATTLE_SKILL_AFFECT_BIT", 4 }, { "DEF_BATTLE_SKILL_MAIN_ATTACK", kAttack },
            { "DEF_BATTLE_SKILL_SUB_ATTACK_CONSECTIVE", kConsecutive }, { "DEF_BATTLE_SKILL_AFFECT_RANGE_ALL", kAll },
            { "DEF_BATTLE_ENEMY_ANIM_TYPE_ENEMY", kTypeEnemy }, { "DEF_BATTLE_ENEMY_ANIM_TYPE_AVATAR", kTypeAvatar },
            { "DEF_BATTLE_ENEMY_ANIM_TYPE_GUARDIAN", kTypeGuardian } });
        DefinePathUtil::getInstance()->setDefineContents(VariantMap {
            { "DEF_PATH_REFERENCE_AVATAR_MOTION", "Avatar/" }, { "DEF_PATH_REFERENCE_ENEMY_MOTION", "Enemy/" },
            { "DEF_PATH_REFERENCE_SOUND_BATTLE_VOICE", "Sound/Voice/Battle/" } });
        // The monsters as the download leaves them.
        const std::string writable = engine::FileUtils::getInstance()->getWritablePath();
        // Without an overwrite option this copy throws when a file already exists at its target.
        // Each test therefore has to start with a writable directory that holds no monster files
        // yet.
        std::filesystem::copy(support::packageDir() + "Downloads/Enemy", writable + "Enemy",
            std::filesystem::copy_options::recursive);
        writeGuardianMotion();
        bus.listen(64, 0, kAllyEvents);
        // The second key is the enemy's own id, so only reports addressed to enemy 501 arrive
        // here. An enemy made with another id would not be heard by this listener.
        bus.listen(64, kEnemyId, kOwnEvents);
    }
    void TearDown() override
    {
        // The references go first, while the environment that the base class takes down is still
        // standing.
        m_enemies.clear();
        BattleRigTestEnv::TearDown();
    }
    // Writes a small guardian animation by hand. It has to run before a guardian rig is created,
    // and a label left out of the list is a section that rig cannot play.
    static void writeGuardianMotion()
    {
        const std::string dir = engine::FileUtils::getInstance()->getWritablePath() + "motion/guardian/Guardian"
            + std::to_string(kTribe) + "/";
        std::filesystem::create_directories(dir);
        std::string sections;
        // Each section lasts 15 frames at 30 a second, half a second, so it does not run out by
        // itself in the few frames a test steps before ending it. The separator is left off before
        // the first entry only.
        for (const char* label : { "wait", "walk", "log_in", "damage", "down", "down_repeat", "atk", "atk_hit_eff",
                 "atk_hit_dmg", "atk2", "atk2_hit_eff", "atk2_hit_dmg" })
            sections += std::string(sections.empty() ? "" : ", ") + "{ \"label\": \"" + label + "\", \"frames\": 15 }";
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the cache is purged and before a rig reads the file.
        std::ofstream(dir + "Guardian" + std::to_string(kTribe) + ".sam")
            << "{ \"size\": [120, 100], \"fps\": 30, \"sections\": [ " << sections << " ] }";
        // Drops the path lookups that FileUtils remembers, so that an earlier miss cannot hide the
        // file just written.
        engine::FileUtils::getInstance()->purgeCachedEntries();
    }
    // Makes a small monster with full HP unless extra says otherwise. Entries of extra replace
    // whole values: { "size_id", kLarge } changes only the size, while "skill_data" brings a
    // complete nested map.
    BattleEnemy* enemy(int type, VariantMap extra = {})
    {
        VariantMap record { { "enemy_id", 77 }, { "anim_type", type }, { "img_id", 9 }, { "attr_id", 0 },
            { "size_id", kSmall }, { "kind", kHuman }, { "motion_id", 1 }, { "hp_max", 100 }, { "hp", 100 },
            { "tribe_id", kTribe } };
        for (auto& [key, value] : extra)
            record[key] = value;
        BattleEnemy* made = BattleEnemy::create(kEnemyId, record, nullptr, nullptr);
        // This reference keeps the enemy alive for the whole test, also where the caller passes
        // the pointer straight on to rig() and keeps none itself.
        m_enemies.emplace_back(made);
        return made;
    }
    // Returns null when no rig could be made, so callers that go on to use the result assert it
    // first. Otherwise the rig is in the scene and updated by each step().
    BattleEnemyAnim* rig(BattleEnemy* of)
    {
        BattleEnemyAnim* made = BattleEnemyAnim::create(of);
        if (made) {
            made->setPosition(200, 100);
            // The neutral position is the home a figure returns to after an action. It equals the
            // starting position, so a rig that was not moved is already home and its end report
            // need not wait for a walk.
            made->setNeutralPos(engine::Vec2(200, 100));
            scene->addChild(made);
            made->scheduleUpdate();
        }
        return made;
    }
    // An avatar-shaped enemy with a bow and a five-hit skill.
    BattleEnemyAnimTypeAvatar* fiveHitArcher()
    {
        // param_sub_1 gives the number of hits, here 5, beside the consecutive effect in effect_1.
        // The cast yields null if another type of rig was chosen, which the tests check before
        // using it.
        return dynamic_cast<BattleEnemyAnimTypeAvatar*>(rig(enemy(kTypeAvatar,
            { { "weapon_kind", kSword + 3 },
                { "skill_data",
                    VariantMap { { "skill_id", 7 }, { "attr_id", 3 }, { "effect_1", bits(0, kConsecutive, kAttack) },
                        { "param_sub_1", 5 } } } })));
    }
    // Ends the sections of what the rig shows, one a frame.
    static void endSections(AnimBase* anim, int count)
    {
        // The step comes first because a requested section only shows on the next frame; ending
        // before it would end the section played previously. For an attack of three sections, two
        // rounds bring the effect and the damage, and the third ends the motion.
        for (int i = 0; i < count; ++i) {
            step();
            anim->getAnimNode()->endSectionNow();
        }
    }

private:
    std::vector<engine::RefPtr<BattleEnemy>> m_enemies;
};

TEST_F(BattleEnemyAnimTest, TheAnimationTypeChoosesTheRig)
{
    EXPECT_NE(dynamic_cast<BattleEnemyAnimTypeEnemySmall*>(rig(enemy(kTypeEnemy))), nullptr);
    EXPECT_NE(dynamic_cast<BattleEnemyAnimTypeEnemySmall*>(rig(enemy(99))), nullptr); // unknown: a monster
    EXPECT_NE(dynamic_cast<BattleEnemyAnimTypeEnemyMiddle*>(rig(enemy(kTypeEnemy, { { "size_id", kMiddle } }))),
        nullptr);
    EXPECT_NE(dynamic_cast<BattleEnemyAnimTypeEnemyLarge*>(rig(enemy(kTypeEnemy, { { "size_id", kLarge } }))),
        nullptr);
    EXPECT_NE(dynamic_cast<BattleEnemyAnimTypeGuardian*>(rig(enemy(kTypeGuardian))), nullptr);
    EXPECT_NE(dynamic_cast<BattleEnemyAnimTypeAvatarCane*>(rig(enemy(kTypeAvatar, { { "weapon_kind", kSword + 6 } }))),
        nullptr);

    // Outside the constants: a rig that draws nothing, not a failure.
    BattleEnemyAnimTypeEnemy* sizeless
        = dynamic_cast<BattleEnemyAnimTypeEnemy*>(rig(enemy(kTypeEnemy, { { "size_id", 5 } })));
    // A rig exists even though it has no animation node. Callers get an object to talk to and must
    // expect getAnimNode() to be null.
    ASSERT_NE(sizeless, nullptr);
    EXPECT_EQ(sizeless->getAnimNode(), nullptr);
    sizeless->playBattleMotionFirstAction(); // nothing to play, nothing breaks
    BattleEnemyAnim* unarmed = rig(enemy(kTypeAvatar, { { "weapon_kind", 99 } }));
    ASSERT_NE(unarmed, nullptr);
    unarmed->playBattleMotionWait();
    step();

    // A monster whose file is missing gets the rig that draws nothing, and the miss is told.
    testing::internal::CaptureStderr();
    // Motion 8 becomes the last number of the expected name Enemy1_1_8.sam. Kind and size keep
    // their defaults, so only the motion makes the lookup fail.
    auto* missing = dynamic_cast<BattleEnemyAnimTypeEnemy*>(rig(enemy(kTypeEnemy, { { "motion_id", 8 } })));
    const std::string told = testing::internal::GetCapturedStderr();
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->getAnimNode(), nullptr);
    EXPECT_NE(told.find("enemy 501: no animation file"), std::string::npos) << told;
    EXPECT_NE(told.find("Enemy1_1_8.sam"), std::string::npos) << told;
    // With no enemy at all there is no rig either. This differs from an enemy whose figure cannot
    // be found, which still gets one.
    EXPECT_EQ(BattleEnemyAnim::create(nullptr), nullptr);
    // So does one whose folder constant leads outside the writable directory.
    const std::string writable = engine::FileUtils::getInstance()->getWritablePath();
    // In spite of its name this folder lies inside the writable directory. It has to exist before
    // the copy, because a recursive copy creates its target directory but not the parents of it.
    std::filesystem::create_directories(writable + "Outside");
    std::filesystem::copy(writable + "Enemy", writable + "Outside/Enemy", std::filesystem::copy_options::recursive);
    // "Enemy/../../" begins with a folder that exists and only then climbs: into Enemy, back to
    // the writable directory, then above it. Looking at the start of the path alone would let it
    // through.
    for (const char* hostile : { "../", "/etc/", "Enemy/../../", "Enemy\\", "" }) {
        DefinePathUtil::getInstance()->setDefineContents(
            VariantMap { { "DEF_PATH_REFERENCE_ENEMY_MOTION", std::string(hostile) } });
        EXPECT_EQ(EnemyAnim::makeAnimFilePath(1, 1, 1).find(".."), std::string::npos) << hostile;
        auto* refused = dynamic_cast<BattleEnemyAnimTypeEnemy*>(rig(enemy(kTypeEnemy)));
        ASSERT_NE(refused, nullptr) << hostile;
        EXPECT_EQ(refused->getAnimNode(), nullptr) << hostile;
    }
    // A folder other than the usual one is accepted as long as it stays inside, so the refusals
    // above do not come from comparing with a fixed name.
    DefinePathUtil::getInstance()->setDefineContents(
        VariantMap { { "DEF_PATH_REFERENCE_ENEMY_MOTION", std::string("Outside/Enemy/") } });
    auto* inside = dynamic_cast<BattleEnemyAnimTypeEnemy*>(BattleEnemyAnim::create(enemy(kTypeEnemy)));
    ASSERT_NE(inside, nullptr);
    EXPECT_NE(inside->getAnimNode(), nullptr);
}

// A size the constants do not name, or a monster whose animation file is
// missing, has nothing to play; the battle waits for its motions' reports
// all the same (its appearance above all).
TEST_F(BattleEnemyAnimTest, AMonsterWithoutAnimationStillReportsItsMotions)
{
    using Play = void (BattleSubjectAnim::*)();
    // The effect and damage to every enemy, then the end to the monster.
    auto moments = [](const std::string& motion) {
        // For "SubjectAction" this gives SubjectActionEffect@64/0, SubjectActionDamage@64/0 and
        // SubjectActionEnd@64/501, in the order in which they must arrive.
        return Names { motion + "Effect@64/0", motion + "Damage@64/0", motion + "End@64/501" };
    };
    // Each case pairs a motion with the full list of its reports. First and second action share
    // one list, since the events do not tell which of the two was played.
    const struct {
        Play play;
        Names heard;
    } cases[] = {
        { &BattleSubjectAnim::playBattleMotionAppear, { "SubjectAppearEnd@64/0", "SubjectAppearEnd@64/501" } },
        { &BattleSubjectAnim::playBattleMotionFirstAction, moments("SubjectAction") },
        { &BattleSubjectAnim::playBattleMotionSecondAction, moments("SubjectAction") },
        { &BattleSubjectAnim::playBattleMotionFirstSkill, moments("SubjectSkill") },
        { &BattleSubjectAnim::playBattleMotionBurst, moments("EnemyBurst") },
        { &BattleSubjectAnim::playBattleMotionStamp, moments("EnemyStamp") },
        { &BattleSubjectAnim::playBattleMotionPulse, moments("EnemyPulse") },
        { &BattleSubjectAnim::playBattleMotionDown, { "SubjectDownEnd@64/0", "SubjectDownEnd@64/501" } },
    };
    // The first record has a size outside the constants, the second a valid size whose animation
    // file does not exist. Both must end in the same silent behaviour.
    for (const VariantMap& record : { VariantMap { { "size_id", 5 } }, VariantMap { { "size_id", kMiddle }, { "motion_id", 8 } } }) {
        BattleEnemyAnim* silent = rig(enemy(kTypeEnemy, record));
        ASSERT_NE(silent, nullptr);
        for (const auto& c : cases) {
            // The comparison below is of the complete list, so reports of the previous case have
            // to be gone before the next motion starts.
            bus.clear();
            (silent->*c.play)();
            EXPECT_TRUE(bus.heard.empty()); // after the engine's event, not inside it
            step(3);
            EXPECT_EQ(bus.names(), c.heard) << c.heard.front();
            // A lock left behind would hold back the next motion in the table, and its reports
            // with it.
            EXPECT_FALSE(silent->getMotionLock()) << c.heard.front();
        }
        silent->removeFromParent();
    }
}

TEST_F(BattleEnemyAnimTest, EachKindFacesItsOwnWay)
{
    // (rig, flipped when facing its usual way): avatars' art faces the other way.
    const std::pair<BattleEnemyAnim*, bool> rigs[] = { { rig(enemy(kTypeEnemy)), false },
        { rig(enemy(kTypeGuardian)), false }, { rig(enemy(kTypeAvatar, { { "weapon_kind", kSword } })), true } };
    // Left is the usual side for all three kinds. An avatar shape thus goes from flipped to
    // unflipped on setFlipReverse and setFlipRight, while a monster and a guardian go from
    // unflipped to flipped.
    for (const auto& [r, usual] : rigs) {
        auto* figure = dynamic_cast<AnimBase*>(r);
        r->setFlipUsual();
        EXPECT_EQ(figure->isFlipX(), usual);
        r->setFlipReverse();
        EXPECT_EQ(figure->isFlipX(), !usual);
        r->setFlipReverse();
        r->setFlipRight();
        EXPECT_EQ(figure->isFlipX(), !usual);
        r->setFlipLeft();
        EXPECT_EQ(figure->isFlipX(), usual);
    }
}

TEST_F(BattleEnemyAnimTest, TheLockAndZeroHpHoldBackEveryMotionButTheDown)
{
    BattleEnemy* monster = enemy(kTypeEnemy);
    BattleEnemyAnimTypeEnemy* r = dynamic_cast<BattleEnemyAnimTypeEnemy*>(rig(monster));
    r->playBattleMotionWait();
    step(3);
    // The wait is already running by now. With the history emptied, a restart through the second
    // request would leave an entry.
    r->getAnimNode()->clearHistory();
    r->playBattleMotionWait(); // playing: not restarted
    step();
    EXPECT_TRUE(r->getAnimNode()->getHistory().empty());

    r->playBattleMotionFirstAction();
    // The lock is set inside the call, before the frame that shows "atk", so a request made in the
    // same frame is already refused.
    EXPECT_TRUE(r->getMotionLock());
    step();
    r->playBattleMotionDamage(); // locked
    r->playBattleMotionWait();
    step();
    EXPECT_EQ(r->getCurrentSection(), "atk");
    r->getAnimNode()->endSectionNow(); // a section end frees it
    EXPECT_FALSE(r->getMotionLock());

    // All 100 HP go. The lock was freed just above, so it is the zero HP alone that holds back the
    // two motions that follow.
    monster->getStatus()->subHp(100);
    r->playBattleMotionDamage();
    r->playBattleMotionWait();
    step();
    EXPECT_NE(r->getCurrentSection(), "wait");
    EXPECT_NE(r->getCurrentSection(), "damage");
    // The fall has to pass at zero HP, since that is when it is needed and the battle waits for
    // its end report.
    r->playBattleMotionDown();
    step();
    EXPECT_EQ(r->getCurrentSection(), "down");
}

TEST_F(BattleEnemyAnimTest, AMonstersMotionsReportTheirFrames)
{
    BattleEnemyAnimTypeEnemy* r = dynamic_cast<BattleEnemyAnimTypeEnemy*>(rig(enemy(kTypeEnemy)));
    r->playBattleMotionAppear();
    endSections(r, 1);
    EXPECT_EQ(bus.names(), (Names { "SubjectAppearEnd@64/0", "SubjectAppearEnd@64/501" }));
    EXPECT_TRUE(SoundManager::getInstance()->isPlayingSe("Se/General/Battle/GhostAppear.ogg"));

    // The long attack has its own sections.
    bus.clear();
    r->playBattleMotionSecondAction();
    endSections(r, 2);
    EXPECT_EQ(bus.names(), (Names { "SubjectActionEffect@64/0", "SubjectActionDamage@64/0" }));
    EXPECT_TRUE(SoundManager::getInstance()->isPlayingSe("Se/General/Battle/AtkGhostWeak.ogg"));
    // The rig is now 80 points from its home at x 200. The third section end therefore starts the
    // way back instead of reporting, and the count stays at two until it has arrived.
    r->setPosition(120, 100); // it ran to its target
    endSections(r, 1);
    EXPECT_EQ(bus.heard.size(), 2u);
    step(20);
    EXPECT_EQ(bus.names().back(), "SubjectActionEnd@64/501"); // only once home
    EXPECT_EQ(r->getCurrentSection(), "wait");

    // A small monster has no specials: nothing plays, yet it locks.
    bus.clear();
    // What ends below is a section already running, and that is enough to free the lock. No burst
    // report is sent here, whereas a monster without an animation node does send them.
    r->playBattleMotionBurst();
    EXPECT_TRUE(r->getMotionLock());
    EXPECT_TRUE(SoundManager::getInstance()->isPlayingSe("Se/Avatar/Battle/EnemyBurst.ogg"));
    endSections(r, 1);
    EXPECT_FALSE(r->getMotionLock());
    EXPECT_TRUE(bus.heard.empty());
}

TEST_F(BattleEnemyAnimTest, EachSizeOffersItsSpecialsAndItsPlaces)
{
    BattleEnemyAnim* middle = rig(enemy(kTypeEnemy, { { "size_id", kMiddle } }));
    auto* middleAnim = dynamic_cast<AnimBase*>(middle);
    // The middle size plays its stamp on the sections named "burst", but the reports carry the
    // name of the requested motion, EnemyStamp.
    middle->playBattleMotionStamp();
    endSections(middleAnim, 3); // "burst", "burst_hit_eff", "burst_hit_dmg"
    EXPECT_EQ(bus.names(), (Names { "EnemyStampEffect@64/0", "EnemyStampDamage@64/0", "EnemyStampEnd@64/501" }));

    bus.clear();
    BattleEnemyAnim* large = rig(enemy(kTypeEnemy, { { "size_id", kLarge } }));
    auto* largeAnim = dynamic_cast<AnimBase*>(large);
    large->playBattleMotionWait();
    step();
    // Neither request has a section to play at this size. They must leave the running wait alone
    // and must not lock, or the pulse below would not start.
    large->playBattleMotionRun();
    large->playBattleMotionDamage();
    step();
    EXPECT_EQ(largeAnim->getCurrentSection(), "wait"); // no walk, no damage
    large->playBattleMotionPulse();
    endSections(largeAnim, 3);
    EXPECT_EQ(bus.names(), (Names { "EnemyPulseEffect@64/0", "EnemyPulseDamage@64/0", "EnemyPulseEnd@64/501" }));
    EXPECT_FLOAT_EQ(dynamic_cast<BattleEnemyAnimTypeEnemy*>(large)->getBaseScale(), 2.0f);

    engine::RefPtr<engine::Node> icon = engine::Node::create();
    icon->setContentSize(engine::Size(20, 40));
    const engine::Size body = large->getContentSize();
    EXPECT_FLOAT_EQ(large->getPointStatusIcon(icon.get()).x, 0.0f);
    EXPECT_FLOAT_EQ(large->getPointActionEffect(icon.get()).y, body.height * 0.5f - 20);
    // The same icon is placed differently by size: for the large monster the point is 20 below the
    // top of the body, for the middle one in the last check 20 above it.
    EXPECT_FLOAT_EQ(large->getPointCommentBalloon(icon.get()).y, body.height - 20);
    EXPECT_FLOAT_EQ(large->getPointStatusIconGrant(icon.get()).y, body.height + 10);
    EXPECT_FLOAT_EQ(middle->getPointCommentBalloon(icon.get()).y, middle->getContentSize().height + 20);
}

TEST_F(BattleEnemyAnimTest, AnAvatarShapedEnemyMovesLikeItsWeapon)
{
    // A cane heals: its first action is the heal motion; the second attacks.
    BattleEnemyAnim* healer = rig(enemy(kTypeAvatar, { { "weapon_kind", kSword + 6 } }));
    auto* healerAnim = dynamic_cast<AvatarAnim*>(healer);
    // The usual action follows from the weapon kind in the record. If it were not healing, the
    // first action would be an attack and the rest of the test would say nothing about the heal
    // motion.
    ASSERT_EQ(healer->getEnemy()->getUsualAction(), SubjectAction::UsualHeal);
    healer->playBattleMotionFirstAction();
    EXPECT_TRUE(healer->getMotionLock());
    endSections(healerAnim, 3);
    EXPECT_EQ(bus.names(), (Names { "SubjectActionEffect@64/0", "SubjectActionDamage@64/0" }));
    step(2);
    EXPECT_EQ(bus.names().back(), "SubjectActionEnd@64/501");
    // A usual action of this rig is locked only up to its first section end, not until
    // SubjectActionEnd. A skill behaves differently and stays locked to its end.
    EXPECT_FALSE(healer->getMotionLock()); // the first section end cleared it
    healerAnim->getAnimNode()->clearHistory();
    healer->playBattleMotionSecondAction();
    step();
    EXPECT_EQ(plays(healerAnim), Names { "atk" });
    healerAnim->getAnimNode()->endSectionNow();

    // Busy: no damage motion.
    healer->getEnemy()->setNowState(SubjectState::UsualAction, true);
    healerAnim->getAnimNode()->clearHistory();
    healer->playBattleMotionDamage();
    step();
    EXPECT_TRUE(plays(healerAnim).empty());
}

TEST_F(BattleEnemyAnimTest, AnAvatarShapedEnemyWalksInFromTheSide)
{
    BattleEnemyAnim* r = rig(enemy(kTypeAvatar, { { "weapon_kind", kSword } }));
    auto* figure = dynamic_cast<AvatarAnim*>(r);
    // Turned the wrong way on purpose: appearing has to restore the usual direction by itself,
    // whatever was set before.
    r->setFlipRight();
    r->playBattleMotionAppear();
    // The start is home plus half the screen's width, 200 + 160 = 360, and it is taken inside the
    // call, before a frame has passed.
    EXPECT_FLOAT_EQ(r->getPositionX(), 360.0f); // half the screen further out
    EXPECT_TRUE(figure->isFlipX()); // facing its usual way, towards the avatars
    EXPECT_TRUE(SoundManager::getInstance()->isPlayingSe("Se/Avatar/Battle/AvatarMove.ogg"));
    step();
    EXPECT_EQ(figure->getAnimNode()->getCurrentSection(), "run");
    // 51 frames have passed after this and the figure is still walking; 12 more bring it home. The
    // report must not come before the arrival, because the battle waits for it.
    step(50);
    EXPECT_TRUE(bus.heard.empty());
    step(12);
    EXPECT_EQ(bus.names(), (Names { "SubjectAppearEnd@64/0", "SubjectAppearEnd@64/501" }));
    EXPECT_FLOAT_EQ(r->getPositionX(), 200.0f);
    step();
    EXPECT_EQ(figure->getAnimNode()->getCurrentSection(), "wait_weapon");
}

TEST_F(BattleEnemyAnimTest, AnAvatarShapedEnemysSkillLocksUntilItEnds)
{
    BattleEnemyAnimTypeAvatar* r = fiveHitArcher();
    ASSERT_NE(r, nullptr);
    // The motion rigs are looked up by motion kind. Each is a separate figure with its own
    // animation node, shown in place of the main one while its skill plays.
    AvatarAnim* five = r->getMotionRigs().at(kSkillMotions[2]);
    r->playBattleMotionFirstSkill();
    // The swap happens within the call. From here on the sections to end are those of the sub-rig,
    // not those of r.
    EXPECT_EQ(r->getVisibleRig(), five);
    EXPECT_TRUE(r->getMotionLock());
    step();
    five->getAnimNode()->endSectionNow();
    EXPECT_TRUE(r->getMotionLock()); // a sub-rig's section end does not free it
    // A request meanwhile neither plays nor takes the skill's rig away.
    r->playBattleMotionWait();
    r->playBattleMotionRun();
    EXPECT_EQ(r->getVisibleRig(), five);
    EXPECT_FALSE(five->getAnimNode()->isAnimationPaused());
    // One section was already ended above, so as many rounds as there are labels reach the end of
    // the skill with one to spare.
    endSections(five, static_cast<int>(five->getSectionLabels().size()));
    step(2);
    EXPECT_FALSE(r->getMotionLock());
    Names kinds;
    // A message without an effect_kind shows up as "-". Dropping those leaves the kinds in the
    // order in which they were sent.
    for (const std::string& kind : bus.values("SubjectSkillEffect@64/0", "effect_kind"))
        if (kind != "-")
            kinds.push_back(kind);
    EXPECT_EQ(kinds, (Names { "8", "4" }));
    EXPECT_EQ(bus.names().back(), "SubjectSkillEnd@64/501");
    // At rest the rig names itself as the visible one, so getVisibleRig() can be used without a
    // null check for "no skill playing".
    EXPECT_EQ(r->getVisibleRig(), r);

    // After the fall started no skill shows.
    r->getEnemy()->getStatus()->subHp(100);
    r->playBattleMotionDown();
    EXPECT_TRUE(r->isDownStarted());
    r->playBattleMotionFirstSkill();
    EXPECT_EQ(r->getVisibleRig(), r);
    // The end of "down" both clears the started flag and sends the report. Until then the flag is
    // what turns skills away.
    endSections(r, 1);
    EXPECT_FALSE(r->isDownStarted());
    EXPECT_EQ(bus.names().back(), "SubjectDownEnd@64/501");
}

TEST_F(BattleEnemyAnimTest, AnAvatarShapedEnemysSkillWithoutItsFigureStillEnds)
{
    // No five-hit file for any weapon: the skill has no figure to play on.
    ASSERT_TRUE(database->execQuery(
        "delete from avatar_motion_master where motion_kind = " + std::to_string(kSkillMotions[2])));
    // The rows have to be deleted before this, because the rig collects its motion figures while
    // it is created; the empty map checked next shows it.
    BattleEnemyAnimTypeAvatar* r = fiveHitArcher();
    ASSERT_NE(r, nullptr);
    ASSERT_TRUE(r->getMotionRigs().empty());
    r->playBattleMotionFirstSkill();
    EXPECT_TRUE(bus.heard.empty());
    step(3);
    // A damage moment for each of the five hits.
    Names expected;
    // The count is param_sub_1 of the archer's skill: five pairs of effect and damage and then one
    // end, eleven reports in all. The battle receives every hit although nothing is drawn.
    for (int hit = 0; hit < 5; ++hit) {
        expected.push_back("SubjectSkillEffect@64/0");
        expected.push_back("SubjectSkillDamage@64/0");
    }
    expected.push_back("SubjectSkillEnd@64/501");
    EXPECT_EQ(bus.names(), expected);
    EXPECT_FALSE(r->getMotionLock());
    EXPECT_EQ(r->getVisibleRig(), r);
    EXPECT_FALSE(r->getAnimNode()->isAnimationPaused()); // its usual figure goes on
}

TEST_F(BattleEnemyAnimTest, AllTargetAndSupportSkillsOfAvatarShapedEnemies)
{
    BattleEnemyAnim* all = rig(enemy(kTypeAvatar,
        { { "weapon_kind", kSword },
            { "skill_data",
                VariantMap { { "skill_id", 7 }, { "attr_id", 3 }, { "staging_lv", 2 },
                    { "effect_1", bits(0, 0, kAttack) }, { "affect_1", std::string("10000000") } } } }));
    all->playBattleMotionFirstSkill();
    // Asked for after the skill was started, since starting it may change which figure is visible.
    // Ending sections on the main figure would then not advance the skill.
    auto* allAnim = dynamic_cast<BattleAvatarAnimBase*>(all)->getVisibleRig();
    endSections(allAnim, 3);
    step();
    // The message for a skill on all targets carries what its receiver needs to draw the effect:
    // the flip, the weapon kind and the staging level 2 from the record.
    EXPECT_EQ(bus.values("SubjectSkillEffectAll@64/0", "flip"), Names { "1" });
    EXPECT_EQ(bus.values("SubjectSkillEffectAll@64/0", "weapon_kind"), Names { std::to_string(kSword) });
    EXPECT_EQ(bus.values("SubjectSkillEffectAll@64/0", "staging_lv"), Names { "2" });

    bus.clear();
    BattleEnemyAnim* support = rig(enemy(kTypeAvatar,
        { { "weapon_kind", kSword + 7 },
            { "skill_data", VariantMap { { "skill_id", 8 }, { "effect_1", bits(0, 0, 2) } } } }));
    support->playBattleMotionFirstSkill();
    EXPECT_TRUE(SoundManager::getInstance()->isPlayingSe("Se/Avatar/Battle/ClothesSkill.ogg"));
    endSections(dynamic_cast<BattleAvatarAnimBase*>(support)->getVisibleRig(), 2);
    // A support skill still reports its effect, exactly once here, but the message carries no
    // effect_kind.
    EXPECT_EQ(bus.values("SubjectSkillEffect@64/0", "effect_kind"), Names { "-" });
}

TEST_F(BattleEnemyAnimTest, AGuardianShapedEnemyPlaysItsFiguresLabels)
{
    BattleEnemyAnim* r = rig(enemy(kTypeGuardian));
    auto* figure = dynamic_cast<AnimBase*>(r);
    r->playBattleMotionFirstAction();
    endSections(figure, 2);
    EXPECT_EQ(bus.names(), (Names { "SubjectActionEffect@64/0", "SubjectActionDamage@64/0" }));
    // The third end finishes the attack, and the end report follows with the next frame, so the
    // step is needed even though the figure never left its place.
    endSections(figure, 1);
    step();
    EXPECT_EQ(bus.names().back(), "SubjectActionEnd@64/501");

    // Its specials do nothing at all.
    bus.clear();
    r->playBattleMotionBurst();
    // Unlike a small monster, which locks on a special it has no sections for, a guardian does not
    // lock, so motions requested next are not held back.
    EXPECT_FALSE(r->getMotionLock());

    r->getEnemy()->getStatus()->subHp(100);
    r->playBattleMotionDamage();
    step();
    EXPECT_NE(figure->getCurrentSection(), "damage");
    r->playBattleMotionDown();
    step();
    EXPECT_EQ(figure->getCurrentSection(), "down");
    // No step follows: both fall reports are sent from within the section end itself, first to
    // 64/0 and then to the enemy's own id.
    figure->getAnimNode()->endSectionNow(); // the end of "down" reports the fall
    EXPECT_EQ(bus.names(), (Names { "SubjectDownEnd@64/0", "SubjectDownEnd@64/501" }));
}

} // namespace
