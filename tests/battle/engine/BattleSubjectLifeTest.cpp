// Hits received, timed effects, going down, revival and the host's
// snapshots of a battle subject.

#include "battle/engine/BattleSubject.h"

#include "BattleTestSubject.h"

#include "battle/engine/BattleAffect.h"
#include "battle/engine/BattleAffectManager.h"
#include "battle/engine/BattleAffectPool.h"
#include "battle/engine/BattleAilment.h"
#include "battle/engine/BattleOccurredPool.h"
#include "battle/engine/BattleRoom.h"
#include "battle/engine/BattleRootEmitter.h"
#include "battle/engine/BattleSetting.h"

#include "core/ServerResponse.h"
#include "data/Define.h"
#include "data/DefineBattle.h"
#include "data/UserData.h"

#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/RefPtr.h"
#include "engine/Scene.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Names = std::vector<std::string>;

constexpr std::uint32_t kId = 11;
constexpr std::uint32_t kOwnAvatar = 30;

// A base of one kind, timed with a tick, as a skill effect would be.
class TimedBase final : public BattleOccurredEffectBase {
public:
    TimedBase(OccEffectKind kind, float factor)
    {
        setOccEffectSource(OccEffectSource::Skill);
        setOccEffectKind(kind);
        setWithDeadline(true);
        setOccEffectTime(10.0f);
        setOccEffectInterval(1.0f);
        setEffectParamFloat(factor);
        setCanOverlap(true);
    }
};

class BattleSubjectLifeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(m_scene.get());
        engine::Director::getInstance()->mainLoop(0.0f);
        UserData::getInstance()->setAvatarId(kOwnAvatar);
        m_subject = make(kId);
        m_giver = make(12);
        m_events = std::make_unique<BattleEventRecorder>(32, kId,
            Names { "SubjectDown", "SubjectReceiveDamage", "SubjectReceiveHeal", "SubjectReceiveSlipDamage",
                "SubjectSyncParam", "SubjectSyncPeriodic", "SubjectUpdateAilment" });
    }
    void TearDown() override
    {
        m_events.reset();
        m_subject = nullptr;
        m_giver = nullptr;
        engine::Director::delInstance();
        engine::AutoreleasePool::getInstance()->clear();
        BattleAffectPool::delInstance();
        BattleOccurredPool::delInstance();
        BattleRootEmitter::delInstance();
        BattleSetting::delInstance();
        DefineBattleUtil::delInstance();
        DefineUtil::delInstance();
        UserData::delInstance();
    }

    engine::RefPtr<BattleTestSubject> make(std::uint32_t id, BattleRoom* room = nullptr)
    {
        engine::RefPtr<BattleTestSubject> subject = BattleTestSubject::create(1, id);
        subject->init(nullptr, room);
        subject->getStatus()->setData(VariantMap { { "hp_max", 1000 } });
        subject->initListenerEvent();
        m_scene->addChild(subject.get());
        return subject;
    }
    // A room of two players; this client is the host or a guest.
    static engine::RefPtr<BattleRoom> multiPlay(bool host)
    {
        engine::RefPtr<BattleRoom> room = BattleRoom::create(VariantMap { { "host_id", host ? kOwnAvatar : 99 } });
        room->joinEntrant(1, kOwnAvatar);
        room->joinEntrant(2, 99);
        return room;
    }
    // The subject again, in that room.
    void enterRoom(BattleRoom* room)
    {
        m_subject->removeFromParent();
        m_subject = make(kId, room);
    }
    static BattleAffect* hit(SubjectEffect effect, SubjectFocus focus, std::uint32_t param, std::uint8_t flags)
    {
        BattleAffect* affect = BattleAffect::create();
        affect->setEffectKind(effect);
        affect->setFocusKind(focus);
        affect->setParam(param);
        affect->setCorrectionFlg(flags);
        // Held by a list, as the world holds an action's hits.
        m_list->setData(affect);
        return affect;
    }
    int count(const std::string& name) const
    {
        int n = 0;
        for (const std::string& seen : m_events->names())
            n += seen == name ? 1 : 0;
        return n;
    }
    static VariantMap snapshot(int counter, int revivals, int hp, int sp = 0, int energy = 0)
    {
        return VariantMap { { "0", std::to_string(counter) }, { "1", std::to_string(revivals) },
            { "2", std::to_string(hp) }, { "3", std::to_string(sp) }, { "4", std::to_string(energy) } };
    }
    static void step(float dt) { engine::Director::getInstance()->mainLoop(dt); }

    engine::RefPtr<engine::Scene> m_scene;
    engine::RefPtr<BattleTestSubject> m_subject;
    engine::RefPtr<BattleTestSubject> m_giver;
    std::unique_ptr<BattleEventRecorder> m_events;
    static inline engine::RefPtr<BattleAffectManager> m_list;
};

TEST_F(BattleSubjectLifeTest, AThreeHitAttackDownsTheSubjectOnceAtItsLastHit)
{
    m_list = BattleAffectManager::create();
    m_subject->getStatus()->changeHp(5);
    const std::uint8_t flags[] = { 0x40, 0x40, 0xC0 };
    for (int i = 0; i < 3; ++i) {
        m_subject->reflectEffect(hit(SubjectEffect::Damage, SubjectFocus::Hp, 3, flags[i]), m_giver.get(), nullptr);
        if (i < 2) {
            // Held: at 0 HP it still takes the action's hits and is not down yet.
            EXPECT_TRUE(m_subject->canReceive()) << i;
            EXPECT_EQ(count("SubjectDown"), 0) << i;
        }
    }
    EXPECT_EQ(m_subject->getNowHp(), 0u);
    EXPECT_FALSE(m_subject->canReceive());
    EXPECT_EQ(count("SubjectDown"), 1); // to itself (and once to its whole side)
    EXPECT_EQ(count("SubjectReceiveDamage"), 3);
    EXPECT_EQ(m_giver->getKillCount(), 1); // only the hit that took the last HP
    EXPECT_EQ(m_subject->getViewHp(), 0u);
    EXPECT_EQ(m_subject->getStatus()->getDamagedNum(), 3u);
    m_list = nullptr;
}

TEST_F(BattleSubjectLifeTest, HealAndSpHitsAndUnknownFocusKinds)
{
    m_list = BattleAffectManager::create();
    m_subject->getStatus()->changeHp(400);
    m_subject->reflectEffect(hit(SubjectEffect::Heal, SubjectFocus::Hp, 250, 0xC0), m_giver.get(), nullptr);
    EXPECT_EQ(m_subject->getNowHp(), 650u);
    ASSERT_EQ(count("SubjectReceiveHeal"), 1);
    const VariantMap& payload = m_events->events().back().second;
    EXPECT_EQ(ServerResponse::getString(payload, "param", ""), "250");
    EXPECT_EQ(ServerResponse::getString(payload, "correction", ""), "192");
    EXPECT_TRUE(payload.contains("attr_comp"));

    m_events->clear();
    for (SubjectFocus focus : { SubjectFocus::Sp, SubjectFocus::None, static_cast<SubjectFocus>(9) })
        m_subject->reflectEffect(hit(SubjectEffect::Damage, focus, 100, 0xC0), m_giver.get(), nullptr);
    m_subject->reflectEffect(nullptr, m_giver.get(), nullptr);
    EXPECT_EQ(m_subject->getNowHp(), 650u);
    EXPECT_TRUE(m_events->names().empty());
    m_list = nullptr;
}

TEST_F(BattleSubjectLifeTest, APoisonTickCannotBeHeldAndDownsTheSubject)
{
    TimedBase poison(OccEffectKind::Poison, 0.5f);
    m_subject->getStatus()->changeHp(10);
    m_subject->setOverlapState(SubjectOverlapState::Hold);
    BattleOccurredEffectManager* effects = m_subject->getOccurredEffect();
    effects->setAble(&poison, 10);
    ASSERT_EQ(effects->getActive().size(), 1u);
    m_subject->callbackOccuredEffectRegular(effects->getActive().front().get());
    EXPECT_EQ(m_subject->getNowHp(), 0u);
    EXPECT_EQ(count("SubjectReceiveSlipDamage"), 1);
    EXPECT_EQ(count("SubjectDown"), 1);
    EXPECT_TRUE(effects->getActive().empty()); // the down ends skill effects
}

// A gradual heal carries its whole heal as the hit's parameter; every tick
// heals that amount, also where its low byte is 0.
TEST_F(BattleSubjectLifeTest, AGradualHealTicksForItsWholeAmount)
{
    m_list = BattleAffectManager::create();
    TimedBase regeneration(OccEffectKind::Regeneration, 0.01f);
    m_subject->getStatus()->setData(VariantMap { { "hp_max", 100000 } });
    for (const std::uint32_t heal : { 1500u, 512u, 256u }) {
        m_subject->getStatus()->changeHp(1);
        m_subject->reflectEffect(
            hit(SubjectEffect::None, SubjectFocus::OccurredEffect, heal, 0xC0), m_giver.get(), &regeneration);
        BattleOccurredEffectManager* effects = m_subject->getOccurredEffect();
        ASSERT_EQ(effects->getActive().size(), 1u) << heal;
        effects->update(1.0f);
        EXPECT_EQ(m_subject->getNowHp(), 1 + heal) << heal;
        effects->setDisable(&regeneration);
    }
    // Without an amount the tick is max HP times the factor.
    m_subject->getStatus()->changeHp(1);
    m_subject->getOccurredEffect()->setAble(&regeneration, 0);
    m_subject->getOccurredEffect()->update(1.0f);
    EXPECT_EQ(m_subject->getNowHp(), 1001u);
    m_list = nullptr;
}

TEST_F(BattleSubjectLifeTest, ARevivalEffectBringsTheSubjectBackAfterItsDownAnimation)
{
    TimedBase revival(OccEffectKind::Revival, 0.5f);
    revival.setEffectParamInt(300);
    m_subject->setTargetEnemy(7);
    m_subject->getOccurredEffect()->setAble(&revival, 0);
    m_subject->getStatus()->subHp(1000);
    EXPECT_TRUE(m_subject->getToRevival());
    EXPECT_TRUE(m_subject->isWaitDead());
    EXPECT_EQ(count("SubjectDown"), 1);
    EXPECT_EQ(m_subject->getTargetEnemy(), 7u); // kept for the revival

    m_subject->runWaitDeadFunc();
    EXPECT_FALSE(m_subject->isWaitDead());
    step(0.1f);
    EXPECT_EQ(m_subject->getNowHp(), 0u);
    step(0.2f);
    EXPECT_EQ(m_subject->getNowHp(), 300u);
    EXPECT_EQ(m_subject->getRevivalCount(), 1);
    EXPECT_FALSE(m_subject->getToRevival());
    EXPECT_EQ(m_subject->getNowState(), SubjectState::None);
    EXPECT_TRUE(m_subject->getOccurredEffect()->getActive().empty());
    EXPECT_EQ(count("SubjectSyncPeriodic"), 1);

    // A kill without a revival effect leaves the subject down, its targets cleared.
    BattleRootEmitter::getInstance()->emitListener("SubjectKill", {}, 32, kId);
    EXPECT_EQ(m_subject->getNowHp(), 0u);
    EXPECT_FALSE(m_subject->getToRevival());
    EXPECT_FALSE(m_subject->isWaitDead());
    EXPECT_EQ(m_subject->getTargetEnemy(), 0u);
}

TEST_F(BattleSubjectLifeTest, ParalysisDropsThePreparedActionUntilItEnds)
{
    DefineBattleUtil::getInstance()->setDefineContents(VariantMap { { "DEF_BATTLE_AILMENT_PARAILYSIS", 2 } });
    engine::RefPtr<BattleAilment> paralysis = BattleAilment::create(
        VariantMap { { "ailment_id", 1 }, { "kind", 2 }, { "param", 500 }, { "eff_frame", 600 } });
    m_subject->canAct = true;
    m_subject->startUpdate();
    m_subject->passageUsualAction(SubjectAction::UsualAttack, [] { return true; }, nullptr);
    ASSERT_EQ(m_subject->getNowState(), SubjectState::UsualAction);
    m_subject->setReadyActionAffect(SubjectAction::UsualAttack, BattleAffectManager::create());
    ASSERT_NE(m_subject->getReadyActionAffect(SubjectAction::UsualAttack), nullptr);

    m_subject->getOccurredEffect()->setAble(paralysis.get(), 0);
    EXPECT_EQ(m_subject->getNowAilment(), OccEffectKind::Paralysis);
    EXPECT_EQ(count("SubjectUpdateAilment"), 1);
    EXPECT_EQ(m_subject->getReadyActionAffect(SubjectAction::UsualAttack), nullptr);
    EXPECT_EQ(m_subject->getCurrentAction(), SubjectAction::None);
    EXPECT_EQ(m_subject->getNowState(), SubjectState::None);
    EXPECT_EQ(m_subject->getUpdateFlags() & BattleSubject::kUpdate, 0);

    m_subject->getOccurredEffect()->setDisable(paralysis.get());
    EXPECT_EQ(m_subject->getNowAilment(), OccEffectKind::None);
    EXPECT_EQ(m_subject->getUpdateFlags() & (BattleSubject::kUpdate | BattleSubject::kUpdateAction),
        BattleSubject::kUpdate | BattleSubject::kUpdateAction);
}

TEST_F(BattleSubjectLifeTest, AGuestAppliesTheHostsSnapshotWhenItReachesTheSameStep)
{
    engine::RefPtr<BattleRoom> room = multiPlay(false);
    enterRoom(room.get());
    for (int i = 0; i < 3; ++i)
        m_subject->getStatus()->subHp(10);
    ASSERT_EQ(m_subject->getInternalSnapshotId(), 3u);

    m_subject->setSnapshot(snapshot(5, 0, 900));
    EXPECT_EQ(m_subject->getNowHp(), 970u); // stored, not due
    m_subject->getStatus()->subHp(10);
    EXPECT_EQ(m_subject->getNowHp(), 960u);
    m_subject->getStatus()->subHp(10); // the fifth change takes the host's HP
    EXPECT_EQ(m_subject->getNowHp(), 900u);
    EXPECT_EQ(m_subject->getSnapshotId(), 5u);
    EXPECT_EQ(count("SubjectSyncParam"), 1);

    // Behind this client's count and not stopped in a fall: kept, never applied.
    m_subject->getStatus()->subHp(10);
    m_subject->getStatus()->subHp(10);
    m_subject->setSnapshot(snapshot(6, 0, 500));
    EXPECT_EQ(m_subject->getNowHp(), 880u);
    m_subject->setSnapshot(snapshot(7, 0, 700));
    EXPECT_EQ(m_subject->getNowHp(), 700u);
    EXPECT_EQ(count("SubjectSyncPeriodic"), 0); // a guest sends none
}

TEST_F(BattleSubjectLifeTest, ASnapshotOfALaterRevivalRevivesTheGuestsSubject)
{
    engine::RefPtr<BattleRoom> room = multiPlay(false);
    enterRoom(room.get());
    m_subject->getStatus()->subHp(1000); // counter 1, down
    ASSERT_EQ(m_subject->getNowHp(), 0u);
    m_subject->setSnapshot(snapshot(2, 1, 400, 30, 5));
    EXPECT_EQ(m_subject->getNowHp(), 0u); // not due yet
    m_subject->overwriteSnapshot(snapshot(1, 1, 400, 30, 5));
    EXPECT_EQ(m_subject->getNowHp(), 400u);
    EXPECT_EQ(m_subject->getRevivalCount(), 1);

    // One from before that revival changes nothing.
    m_subject->getStatus()->subHp(100);
    m_subject->setSnapshot(snapshot(3, 0, 999));
    EXPECT_EQ(m_subject->getNowHp(), 300u);
}

TEST_F(BattleSubjectLifeTest, AnOverwriteThatReportsTheSubjectDeadAppliesAtOnce)
{
    engine::RefPtr<BattleRoom> room = multiPlay(false);
    enterRoom(room.get());
    m_subject->getStatus()->subHp(10);
    m_subject->overwriteSnapshot(snapshot(9, 0, 0));
    EXPECT_EQ(m_subject->getNowHp(), 0u);
    EXPECT_EQ(m_subject->getInternalSnapshotId(), 9u);
    EXPECT_EQ(count("SubjectDown"), 1);
}

// The host's state at a wave's end. A hit the guest landed as an enemy fell
// and the host did not puts the guest's count one ahead; one the host landed
// and the guest did not, behind. Either way the guest takes the host's HP and
// count, so that the host's next snapshots apply again.
TEST_F(BattleSubjectLifeTest, TheWaveEndStateIsTakenAtOnceWhateverTheCount)
{
    engine::RefPtr<BattleRoom> room = multiPlay(false);
    enterRoom(room.get());
    struct Case {
        const char* what;
        int hitsHere; // of 10 HP each, before the host's state comes
        std::uint32_t hostCount;
        std::uint32_t hostHp;
        // A snapshot the host sent before, for a count that is not to come
        // here: taking the state drops it (0: none).
        std::uint32_t stale;
    };
    // In turn on one subject of 1000 HP: three hits here against the host's
    // two; then, after one more each, none here against the host's two.
    const Case cases[] = { { "one ahead", 3, 2, 980, 0 }, { "two behind", 0, 5, 900, 6 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int hit = 0; hit < c.hitsHere; ++hit)
            m_subject->getStatus()->subHp(10);
        if (c.stale != 0)
            m_subject->setSnapshot(snapshot(c.stale, 0, 1));
        m_subject->takeSnapshot(snapshot(c.hostCount, 0, c.hostHp));
        EXPECT_EQ(m_subject->getNowHp(), c.hostHp);
        EXPECT_EQ(m_subject->getInternalSnapshotId(), c.hostCount);
        // The next hit here and the host's snapshot of the same hit meet again.
        m_subject->getStatus()->subHp(10);
        EXPECT_EQ(m_subject->getNowHp(), c.hostHp - 10);
        m_subject->setSnapshot(snapshot(c.hostCount + 1, 0, c.hostHp - 15));
        EXPECT_EQ(m_subject->getNowHp(), c.hostHp - 15);
    }
}

// A hit that landed here and not on the host felled the guest's subject; the
// host's state at the wave's end has it standing with the same revival count.
// The guest's subject gets up with the host's numbers and counts no revival,
// whether it lay still or a revival effect was about to bring it back here.
TEST_F(BattleSubjectLifeTest, AWaveEndStateThatHasTheSubjectStandingBringsItUpWithoutARevival)
{
    engine::RefPtr<BattleRoom> room = multiPlay(false);
    for (const bool pendingRevival : { false, true }) {
        SCOPED_TRACE(pendingRevival ? "a revival effect pending here" : "down for good here");
        enterRoom(room.get());
        TimedBase revival(OccEffectKind::Revival, 0.5f);
        revival.setEffectParamInt(300);
        if (pendingRevival)
            m_subject->getOccurredEffect()->setAble(&revival, 0);
        m_subject->getStatus()->subHp(1000);
        ASSERT_EQ(m_subject->getNowHp(), 0u);
        ASSERT_EQ(m_subject->getToRevival(), pendingRevival);
        if (pendingRevival)
            m_subject->runWaitDeadFunc();

        m_subject->takeSnapshot(snapshot(0, 0, 700, 40, 3));
        EXPECT_EQ(m_subject->getNowHp(), 700u);
        EXPECT_EQ(m_subject->getRevivalCount(), 0);
        EXPECT_FALSE(m_subject->getToRevival());
        EXPECT_EQ(m_subject->getInternalSnapshotId(), 0u);
        step(0.5f);
        EXPECT_EQ(m_subject->getNowHp(), 700u) << "no revival of this client's own runs later";
        EXPECT_EQ(m_subject->getRevivalCount(), 0);

        // The host's next snapshots meet this client's hits again.
        m_subject->getStatus()->subHp(10);
        m_subject->setSnapshot(snapshot(1, 0, 650));
        EXPECT_EQ(m_subject->getNowHp(), 650u);
    }
}

TEST_F(BattleSubjectLifeTest, TheHostAndASinglePlayIgnoreSnapshots)
{
    engine::RefPtr<BattleRoom> host = multiPlay(true);
    enterRoom(host.get());
    m_subject->getStatus()->subHp(10);
    EXPECT_EQ(m_subject->getInternalSnapshotId(), 1u);
    EXPECT_EQ(count("SubjectSyncPeriodic"), 1); // the host sends its own
    m_subject->setSnapshot(snapshot(1, 0, 5));
    m_subject->overwriteSnapshot(snapshot(1, 0, 5));
    m_subject->takeSnapshot(snapshot(0, 0, 5));
    EXPECT_EQ(m_subject->getNowHp(), 990u);
    EXPECT_EQ(m_subject->getInternalSnapshotId(), 1u);

    DefineUtil::getInstance()->setDefineContents(VariantMap { { "DEF_QUEST_KIND_SPECIAL_EVENT_RAID", 5 } });
    engine::RefPtr<BattleRoom> single = BattleRoom::create(VariantMap { { "host_id", 99 } });
    enterRoom(single.get());
    m_subject->getStatus()->subHp(10);
    EXPECT_EQ(m_subject->getInternalSnapshotId(), 0u);
}

TEST_F(BattleSubjectLifeTest, MalformedSnapshotsChangeNothing)
{
    engine::RefPtr<BattleRoom> room = multiPlay(false);
    enterRoom(room.get());
    m_subject->getStatus()->subHp(10);
    VariantMap noCounter = snapshot(1, 0, 0);
    noCounter.erase("0");
    VariantMap noHp = snapshot(1, 0, 0);
    noHp.erase("2");
    VariantMap negative = snapshot(1, 0, 0);
    negative["0"] = -5;
    VariantMap huge = snapshot(1, 0, 0);
    huge["2"] = "4294967296";
    const VariantMap hostile[] = { VariantMap {}, noCounter, noHp, negative, huge,
        VariantMap { { "0", "x" }, { "1", "0" }, { "2", "0" }, { "3", "0" }, { "4", "0" } },
        VariantMap { { "0", "1" }, { "1", "0" }, { "2", " 0" }, { "3", "0" }, { "4", "0" } },
        VariantMap { { "0", "1" }, { "1", "0" }, { "2", 0.5 }, { "3", "0" }, { "4", "0" } },
        VariantMap { { "0", "1" }, { "1", "-1" }, { "2", "0" }, { "3", "0" }, { "4", "0" } } };
    for (const VariantMap& message : hostile) {
        m_subject->setSnapshot(message);
        m_subject->overwriteSnapshot(message);
        EXPECT_EQ(m_subject->getNowHp(), 990u);
    }
    EXPECT_EQ(m_subject->getSnapshotId(), 0u);
    EXPECT_EQ(m_subject->getInternalSnapshotId(), 1u);
    m_subject->overwriteSnapshot(snapshot(1, 0, 0)); // the same, well formed
    EXPECT_EQ(m_subject->getNowHp(), 0u);
}

} // namespace
