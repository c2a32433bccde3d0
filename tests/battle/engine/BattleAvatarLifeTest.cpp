// An avatar built from its entrant record: its starting SP, its action cool
// time and the request it makes when that runs out, SP regeneration and its
// energy gains, stepped with a fixed frame time.

#include "battle/engine/BattleAvatar.h"
#include "battle/engine/BattleEquipment.h"
#include "battle/engine/BattleEquipmentManager.h"
#include "battle/engine/BattleOccurredPool.h"
#include "battle/engine/BattleRootEmitter.h"
#include "battle/engine/BattleSetting.h"
#include "battle/engine/BattleSkill.h"
#include "BattleTestSubject.h"

#include "core/ServerResponse.h"
#include "data/Define.h"

#include "engine/AutoreleasePool.h"
#include "engine/Random.h"
#include "engine/RefPtr.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Names = std::vector<std::string>;

// These values only have to agree with the constants installed in SetUp, through which the code
// under test recognises a weapon and its specialty.
constexpr std::uint8_t kVanguard = 31, kRearguard = 32, kHealer = 33;
constexpr std::uint8_t kWeapon = 61;
constexpr float kFrame = 1.0f / 60;

// Gives each case an avatar without a battle scene around it. Time passes only through run(), and
// the requests that avatars send to their side are collected in m_requests, so a case can count
// frames and then look at what was asked for.
class BattleAvatarLifeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        DefineUtil::getInstance()->setDefineContents(VariantMap { { "DEF_SPECIALTY_VANGUARD", kVanguard },
            { "DEF_SPECIALTY_REARGUARD", kRearguard }, { "DEF_SPECIALTY_HEAL", kHealer },
            { "DEF_EQUIPMENT_WEAPON", kWeapon } });
        // Frames: SP every second.
        BattleSetting::getInstance()->setData(VariantMap {
            { "avatar",
                VariantMap { { "sp_heal_time", 60 }, { "energy_max", 1000 }, { "energy_add_max", 1000 },
                    { "npc_skill", 0 }, { "energy_add_combo_base", 2 }, { "energy_add_combo_cor", 2 } } },
        });
        m_requests = std::make_unique<BattleEventRecorder>(
            32, 0, Names { "SubjectAction", "SubjectFirstSkill", "SubjectSecondSkill" });
    }
    void TearDown() override
    {
        // The recorder and the avatars go before the emitter, the pools and the settings are
        // deleted, so nothing is released into singletons that are already gone.
        m_requests.reset();
        m_avatars.clear();
        engine::AutoreleasePool::getInstance()->clear();
        BattleOccurredPool::delInstance();
        BattleRootEmitter::delInstance();
        BattleSetting::delInstance();
        DefineUtil::delInstance();
    }

    BattleAvatar* avatar(std::uint32_t id, const VariantMap& status)
    {
        BattleAvatar* avatar = BattleAvatar::create(
            VariantMap { { "avatar_id", static_cast<int>(id) }, { "own_id", 900 }, { "sort_id", 2 },
                { "name", "rin" }, { "voice_id", 7 }, { "status", status } },
            nullptr, nullptr);
        // Holding a reference here keeps the returned raw pointer valid until TearDown, so cases
        // may pass avatars around without owning them.
        m_avatars.emplace_back(avatar);
        return avatar;
    }
    // A main weapon of that specialty and attack cool time in frames.
    static void arm(BattleAvatar* avatar, std::uint8_t specialty, std::int32_t cooltime)
    {
        BattleEquipmentManager* equipment = BattleEquipmentManager::create();
        BattleEquipment::Data weapon;
        weapon.equipKind = kWeapon;
        weapon.slotId = 1;
        weapon.specialty = specialty;
        weapon.atkCooltime = cooltime;
        equipment->addEquipment(BattleEquipment::create(weapon));
        avatar->setEquipment(equipment);
    }
    static void run(BattleAvatar* avatar, int frames)
    {
        // Sixty rounds make one second only up to float rounding. That is why cases check just
        // before a limit, at 29 or 59 frames, and then run two more instead of stopping on the
        // exact frame.
        for (int i = 0; i < frames; ++i) {
            avatar->updateCommon(kFrame);
            avatar->updateMyself(kFrame);
        }
    }

    std::vector<engine::RefPtr<BattleAvatar>> m_avatars;
    std::unique_ptr<BattleEventRecorder> m_requests;
};

TEST_F(BattleAvatarLifeTest, TheEntrantRecordGivesIdsNameAndHalfTheMaximumSp)
{
    // Created before the avatar, because the SP event expected below is sent while the avatar is
    // being built.
    BattleEventRecorder sp(32, 41, Names { "AvatarStatusSp" });
    // Half of 301 is 150 after rounding down, and the 7 in the record is ignored. No hp is given,
    // so the HP shown starts at the maximum of 500.
    BattleAvatar* built = avatar(41, VariantMap { { "hp_max", 500 }, { "sp_max", 301 }, { "sp", 7 }, { "line", 2 } });
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(built->getSubjectId(), 41u);
    EXPECT_EQ(built->getOwnId(), 900u);
    EXPECT_EQ(built->getSortId(), 2);
    EXPECT_EQ(built->getAvatarName(), "rin");
    EXPECT_EQ(built->getVoiceId(), 7u);
    EXPECT_EQ(built->getLine(), 2);
    // Whatever SP the record carried, the battle starts at half, rounded down.
    EXPECT_EQ(built->getNowSp(), 150u);
    EXPECT_EQ(built->getViewHp(), 500u);
    EXPECT_EQ(sp.names(), Names { "AvatarStatusSp" });

    // An empty record is not refused: ids and SP become 0 and the name stays empty.
    engine::RefPtr<BattleAvatar> bare = BattleAvatar::create(VariantMap {}, nullptr, nullptr);
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->getAvatarId(), 0u);
    EXPECT_EQ(bare->getAvatarName(), "");
    EXPECT_EQ(bare->getNowSp(), 0u);
}

TEST_F(BattleAvatarLifeTest, TheActionCoolTimeIsTheWeaponsPlusTheSpreadOrTheWeaponsAlone)
{
    struct Case {
        std::int32_t weapon, spread;
        float seconds;
    };
    // Times are frames at 60 a second: 60 + 30 = 90 gives 1.5 seconds, 60 - 30 = 30 gives 0.5.
    // When the sum is not above 0, the spread is dropped: 60 - 90 = -30 falls back to 60 frames,
    // and 90 - 90 = 0 falls back to 90. Only a weapon of 0 with no spread gives 0 seconds.
    for (const Case c : { Case { 60, 30, 1.5f }, Case { 60, -30, 0.5f }, Case { 60, -90, 1.0f }, Case { 90, -90, 1.5f },
             Case { 0, 0, 0.0f } }) {
        BattleAvatar* subject = avatar(5, VariantMap { { "hp_max", 10 } });
        arm(subject, kRearguard, c.weapon);
        // A fixed spread takes the place of the drawn one, which makes the expected seconds exact.
        subject->setCooltimeRand([&c]() { return c.spread; });
        subject->initActionCooltime();
        EXPECT_FLOAT_EQ(subject->getActionTimeTotal(), c.seconds) << c.weapon << " " << c.spread;
        EXPECT_FLOAT_EQ(subject->getActionTimeLeft(), c.seconds);
    }
}

TEST_F(BattleAvatarLifeTest, ARunOutCoolTimeAsksTheSideForTheActionAndStopsItsTimer)
{
    BattleAvatar* subject = avatar(8, VariantMap { { "hp_max", 10 } });
    // 30 frames are half a second, the value the timer shows again after its restart.
    arm(subject, kRearguard, 30);
    subject->setCooltimeRand([]() { return 0; });
    subject->startActionUpdate(true);
    ASSERT_NE(subject->getUpdateFlags() & BattleSubject::kUpdateAction, 0);
    run(subject, 29);
    EXPECT_TRUE(m_requests->events().empty());
    run(subject, 2);
    ASSERT_EQ(m_requests->names(), Names { "SubjectAction" });
    // Ids travel in events as text, so the subject's 8 arrives as "8".
    EXPECT_EQ(ServerResponse::getString(m_requests->events()[0].second, "subject_id", ""), "8");
    // The remaining time is already reset but the timer stands still, so no second request can go
    // out before the action has ended.
    EXPECT_EQ(subject->getUpdateFlags() & BattleSubject::kUpdateAction, 0);
    EXPECT_FLOAT_EQ(subject->getActionTimeLeft(), 0.5f) << "restarted for the next action";

    // The action's end starts the timer again.
    subject->emitListenerMyself("SubjectActionEnd");
    EXPECT_NE(subject->getUpdateFlags() & BattleSubject::kUpdateAction, 0);
}

TEST_F(BattleAvatarLifeTest, WithoutAUsualActionAPlayerNeverStartsAndTheComputerAsksNothing)
{
    // A front-line weapon in the rear line has no usual action.
    BattleAvatar* player = avatar(3, VariantMap { { "hp_max", 10 }, { "guard", 1 } });
    arm(player, kVanguard, 30);
    player->startActionUpdate(true);
    // For a player the timer is not even started, so there is no run-out to handle later.
    EXPECT_EQ(player->getUpdateFlags() & BattleSubject::kUpdateAction, 0);

    BattleAvatar* npc = avatar(4, VariantMap { { "hp_max", 10 }, { "guard", 1 }, { "npc_flg", 1 } });
    arm(npc, kVanguard, 30);
    npc->setCooltimeRand([]() { return 0; });
    npc->startActionUpdate(true);
    ASSERT_NE(npc->getUpdateFlags() & BattleSubject::kUpdateAction, 0);
    // 40 frames go past the 30-frame cool time, so the timer has run out at least once and still
    // nothing was asked for.
    run(npc, 40);
    EXPECT_TRUE(m_requests->events().empty());
    EXPECT_NE(npc->getUpdateFlags() & BattleSubject::kUpdateAction, 0) << "the timer goes on";
}

TEST_F(BattleAvatarLifeTest, SpRegeneratesAPercentOfTheMaximumAndAtLeastOnePointUntilFull)
{
    struct Case {
        int maxSp;
        std::uint32_t step;
    };
    // One percent is cut to whole points and then raised to at least 1: 50 gives 0.5 and so 1, 99
    // gives 0.99 and so 1, 250 gives 2.5 and so 2, 1000 gives 10.
    for (const Case c : { Case { 50, 1 }, Case { 99, 1 }, Case { 250, 2 }, Case { 1000, 10 } }) {
        BattleAvatar* subject = avatar(6, VariantMap { { "hp_max", 10 }, { "sp_max", c.maxSp } });
        // A new avatar is at half its maximum, which leaves room for the step in each row.
        const std::uint32_t start = subject->getNowSp();
        subject->startSpUpdate();
        // The settings put one step every 60 frames, so after 59 nothing may have changed yet.
        run(subject, 59);
        EXPECT_EQ(subject->getNowSp(), start) << c.maxSp;
        run(subject, 2);
        EXPECT_EQ(subject->getNowSp(), start + c.step) << c.maxSp;
    }

    BattleAvatar* nearlyFull = avatar(7, VariantMap { { "hp_max", 10 }, { "sp_max", 20 } });
    nearlyFull->changeSp(19);
    nearlyFull->startSpUpdate();
    // One percent of 20 is 0.2, so this step is the one-point minimum.
    run(nearlyFull, 61);
    EXPECT_EQ(nearlyFull->getNowSp(), 20u);
    EXPECT_EQ(nearlyFull->getUpdateFlags() & BattleAvatar::kUpdateSp, 0) << "full SP stops regeneration";
    // The SP is taken from the status directly, not through the avatar, and the avatar must still
    // notice it and start regeneration again.
    nearlyFull->getStatus()->subSp(5);
    EXPECT_NE(nearlyFull->getUpdateFlags() & BattleAvatar::kUpdateSp, 0) << "and spending it starts it again";
}

TEST_F(BattleAvatarLifeTest, EnergyGainsSkipSmallCombosAndStopDuringASummon)
{
    BattleAvatar* subject = avatar(9, VariantMap { { "hp_max", 10 } });
    // Combos of 0 and 1 add nothing; by the formula alone, a combo of 1 would already give some
    // energy.
    subject->addEnergyCombo(0);
    subject->addEnergyCombo(1);
    EXPECT_EQ(subject->getNowEnergy(), 0);
    // (2 x 2) ^ 2 = 16.
    subject->addEnergyCombo(2);
    EXPECT_EQ(subject->getNowEnergy(), 16);
    subject->addEnergyBonus(0);
    EXPECT_EQ(subject->getNowEnergy(), 16);

    // From this event until the summon reports success, gains are thrown away, not saved up:
    // afterwards the 100 is added to the old 16 and gives 116.
    subject->emitListenerMyself("AvatarSummonReady");
    subject->addEnergyCombo(3);
    subject->addEnergy(100);
    EXPECT_EQ(subject->getNowEnergy(), 16);
    subject->emitListenerMyself("AvatarSummonRunSuccess");
    subject->addEnergy(100);
    EXPECT_EQ(subject->getNowEnergy(), 116);
}

TEST_F(BattleAvatarLifeTest, BurstWarningsAreAnsweredMoreOftenAsThePartnersHpFalls)
{
    // Outlives the rounds of the loop, so it has to be cleared at the start of each.
    BattleEventRecorder responses(32, 0, Names { "AvatarResponseBurstWarning" });
    struct Case {
        int pairHp; // of 100
        bool paired;
        std::size_t least, most; // answers to 1000 warnings
    };
    // The chance to answer depends on the partner's share of HP: about a quarter at 100 of 100,
    // half at 49, three quarters at 24. Without a partner there are no answers at all, and the
    // avatar's own 5 HP play no part in the first three rows, where they are the same.
    for (const Case c : { Case { 100, true, 200, 300 }, Case { 49, true, 450, 550 }, Case { 24, true, 700, 800 },
             Case { 10, false, 0, 0 } }) {
        // A fixed seed gives every run the same draws, so the counts cannot drift out of their
        // bands by chance.
        engine::Random::shared().seed(3);
        responses.clear();
        BattleAvatar* subject = avatar(20, VariantMap { { "hp_max", 100 }, { "hp", 5 } });
        BattleAvatar* pair = avatar(21, VariantMap { { "hp_max", 100 }, { "hp", c.pairHp } });
        if (c.paired)
            subject->setPairAvatar(pair);
        // Each warning names a different enemy, so the thousand stay separate entries, each with
        // its own draw.
        for (std::uint32_t enemy = 1; enemy <= 1000; ++enemy)
            subject->startBurstWarningResponseUpdate(enemy);
        // Answers are held back for about half a second: none after 29 frames, all that were drawn
        // after 31.
        run(subject, 29);
        EXPECT_TRUE(responses.events().empty()) << c.pairHp;
        run(subject, 2);
        EXPECT_GE(responses.events().size(), c.least) << c.pairHp;
        EXPECT_LE(responses.events().size(), c.most) << c.pairHp;
        // Answered or not, every warning is gone.
        EXPECT_EQ(subject->getUpdateFlags() & BattleAvatar::kUpdateBurstWarning, 0);
    }
}

TEST_F(BattleAvatarLifeTest, ABurstGuardHoldsOnlyForAnAnnouncedBurstWithItsEntry)
{
    BattleAvatar* subject = avatar(22, VariantMap { { "hp_max", 100 } });
    const VariantMap guard { { "enemy_id", "5" }, { "reduce", "3" } };
    // The entry for enemy 5 exists before anything is announced, which shows that the entry alone
    // does not let a guard through.
    subject->setBurstState(5);
    subject->emitListenerMyself("AvatarRunBurstDefense", guard);
    EXPECT_EQ(subject->getBurstReduce(5), 0) << "no announcement";
    subject->setOverlapState(SubjectOverlapState::BurstAnnounced);
    // A guard for an enemy without an entry is dropped whole: it neither creates the entry nor
    // holds the avatar still.
    subject->emitListenerMyself("AvatarRunBurstDefense", VariantMap { { "enemy_id", "6" }, { "reduce", "3" } });
    EXPECT_FALSE(subject->isExistsBurstState(6)) << "no entry for that enemy";
    EXPECT_FALSE(subject->isOverlapState(SubjectOverlapState::HeldStill));
    // The same event that failed before the announcement succeeds now. It stores the reduction for
    // enemy 5 and holds the avatar still.
    subject->emitListenerMyself("AvatarRunBurstDefense", guard);
    EXPECT_EQ(subject->getBurstReduce(5), 3);
    EXPECT_TRUE(subject->isOverlapState(SubjectOverlapState::HeldStill));
}

TEST_F(BattleAvatarLifeTest, AChangeStepRunsInTheChangeStateOrWaitsForTheNextIdleMoment)
{
    BattleAvatar* subject = avatar(23, VariantMap { { "hp_max", 100 } });
    std::vector<SubjectState> seen;
    // The step records the state it runs in, so the list shows both how often it ran and that it
    // ran in Change.
    const auto step = [&]() {
        seen.push_back(subject->getNowState());
        return false;
    };
    subject->passageChange(step, nullptr);
    EXPECT_EQ(seen, std::vector<SubjectState> { SubjectState::Change });
    // The step has returned false, and the avatar is idle again by the time passageChange returns.
    EXPECT_EQ(subject->getNowState(), SubjectState::None);

    // Busy: a sealed avatar drops the plain change, the forced one waits.
    subject->setNowState(SubjectState::Busy, false);
    subject->setOverlapState(SubjectOverlapState::ChangeSealed);
    subject->passageChange(step, nullptr);
    subject->passageForcingChange(step, nullptr);
    EXPECT_EQ(seen.size(), 1u);
    // Going idle runs the waiting step at once, within this call. Just one entry is added, so only
    // the forced change was kept, and the seal that is still set does not stop it.
    subject->setNowState(SubjectState::None, false);
    EXPECT_EQ(seen, (std::vector<SubjectState> { SubjectState::Change, SubjectState::Change }));
    EXPECT_EQ(subject->getNowState(), SubjectState::None);
}

TEST_F(BattleAvatarLifeTest, ASkillCostsItsSpAndCoolsDownWithItsRefusalTexts)
{
    BattleAvatar* subject = avatar(24, VariantMap { { "hp_max", 100 }, { "sp_max", 100 } });
    BattleSkill* skill = BattleSkill::create(501);
    skill->setSp(30);
    skill->setCooltime(120);
    // Built by hand because arm() gives its weapon no skill.
    BattleEquipmentManager* equipment = BattleEquipmentManager::create();
    BattleEquipment::Data weapon;
    weapon.equipKind = kWeapon;
    weapon.slotId = 1;
    weapon.specialty = kRearguard;
    equipment->addEquipment(BattleEquipment::create(weapon, skill));
    subject->setEquipment(equipment);
    // Half of the maximum of 100, enough for the skill's 30 but not for a second use.
    ASSERT_EQ(subject->getNowSp(), 50u);
    EXPECT_TRUE(subject->canCommandFirstSkill());
    EXPECT_FALSE(subject->canCommandSecondSkill());
    EXPECT_EQ(subject->getCannotSecondSkillReason(), "スキル不可") << "no clothes, no skill";

    // The event carries the cost as text, and starting the skill pays it: 50 - 30 = 20. It also
    // starts the cool time.
    subject->emitListenerMyself("SubjectFirstSkillStart", VariantMap { { "use_sp", "30" } });
    EXPECT_EQ(subject->getNowSp(), 20u);
    EXPECT_FALSE(subject->canCommandFirstSkill());
    // Two things stand in the way now, the cool time and 20 SP against a cost of 30; the cool time
    // is the one reported. The shortage shows only after it has run out.
    EXPECT_EQ(subject->getCannotFirstSkillReason(), "クールタイム中");
    run(subject, 60);
    // 60 of 120 frames have passed, which is 50 percent; the tolerance of one point allows for
    // summed frame times.
    EXPECT_NEAR(subject->getFirstSkillCooltimePercentage(), 50.0f, 1.0f);
    // Brings the total to 121 frames, one past the cool time, so that rounding cannot leave it
    // unfinished.
    run(subject, 61);
    EXPECT_FLOAT_EQ(subject->getFirstSkillCooltimePercentage(), 100.0f);
    EXPECT_EQ(subject->getUpdateFlags() & BattleAvatar::kUpdateSkillCool, 0);
    EXPECT_EQ(subject->getCannotFirstSkillReason(), "精神不足");
    subject->changeSp(30);
    EXPECT_TRUE(subject->canCommandFirstSkill());
    subject->setOverlapState(SubjectOverlapState::HeldStill);
    // SP and cool time would both allow the skill here, so being held still is a reason of its
    // own.
    EXPECT_EQ(subject->getCannotFirstSkillReason(), "行動中");
}

TEST_F(BattleAvatarLifeTest, ThePeriodicSyncSendsTheSnapshotMarkedWithTheAvatarId)
{
    BattleEventRecorder channel(1, 0, Names { "ConnectSyncPeriodicAvatar" });
    // The id is above the largest signed 32-bit value, 2147483647, so it shows what happens when
    // an id is written as signed.
    BattleAvatar* subject = avatar(3000000000u, VariantMap { { "hp_max", 10 } });
    subject->emitListenerMyself("SubjectSyncPeriodic");
    ASSERT_EQ(channel.events().size(), 1u);
    // Written as every subject id travels ("%d"), and read back whole.
    EXPECT_EQ(ServerResponse::getString(channel.events()[0].second, "__0", ""), "-1294967296");
    // 3000000000 - 4294967296 = -1294967296 is what travels; the cast to unsigned adds 4294967296
    // again. A reader that leaves out the cast gets a negative id.
    EXPECT_EQ(static_cast<std::uint32_t>(ServerResponse::getIVal(channel.events()[0].second, "__0", 0)), 3000000000u);
}

} // namespace
