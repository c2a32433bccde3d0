// The enemy side: waves from the battle data, the wave queries, the
// barriers of a wave's appearance and disappearance, downs and rare drops,
// the scene events, the raid boss's HP and the pooled effects it needs.

#include "BattleEnemyFixture.h"

#include "battle/engine/BattleEnemyManager.h"

#include "core/RapidJsonEx.h"
#include "core/ServerResponse.h"
#include "support/TempDir.h"

#include "engine/Director.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace enemytest;

// Drives a BattleEnemyManager built from wave data, partly by direct calls and partly through
// events on the root emitter. The enemies come from that data and not from the enemy helper, so
// m_allies stays empty here.
class BattleEnemyManagerTest : public BattleEnemyFixture {
protected:
    // The manager has to go first, because the base version deletes the emitter and releases the
    // quest the manager was created with.
    void TearDown() override
    {
        m_manager = nullptr;
        BattleEnemyFixture::TearDown();
    }
    // Waves of the given ids, each with these records by number.
    static VariantMap waves(const std::vector<int>& ids, const VariantMap& data, bool rareSecond = false)
    {
        // Every wave gets the same records. With rareSecond set, the list needs at least two ids,
        // since ids[1] is read; without it the && stops before that access, so a single id is
        // fine. waves({ 1, 2 }, two, true) gives wave "1" rare 0 and wave "2" rare 1.
        VariantMap out;
        for (const int id : ids)
            out[std::to_string(id)] = VariantMap { { "view_wave", id }, { "rare", rareSecond && id == ids[1] ? 1 : 0 },
                { "data", data } };
        return out;
    }
    // Each call replaces m_manager, so a pointer from an earlier build must not be used
    // afterwards. The new manager is created before the old reference is dropped. Without a quest
    // argument the fixture's main quest is used.
    BattleEnemyManager* build(const VariantMap& data, BattleQuest* quest = nullptr)
    {
        m_manager = BattleEnemyManager::create(data, quest != nullptr ? quest : m_quest.get(), nullptr);
        return m_manager.get();
    }
    // Ids come in the iteration order of getBattleEnemy, so comparing the result checks the order
    // as well as the members.
    std::vector<std::uint32_t> battleIds() const
    {
        std::vector<std::uint32_t> ids;
        for (const auto& [id, enemy] : m_manager->getBattleEnemy())
            ids.push_back(id);
        return ids;
    }
    // Sends with subject id 0; an event about one enemy names it in the payload instead, as the
    // text "subject_id".
    static void emit(const char* event, std::uint16_t filter, VariantMap payload = {})
    {
        BattleRootEmitter::getInstance()->emitListener(event, payload, filter, 0);
    }

    engine::RefPtr<BattleEnemyManager> m_manager;
};

TEST_F(BattleEnemyManagerTest, WaveIdsMakeTheSubjectIdsAndAnswerTheWaveQueries)
{
    const VariantMap two { { "0", record() }, { "1", record() } };
    BattleEnemyManager* manager = build(waves({ 1, 2 }, two, true));
    ASSERT_NE(manager, nullptr);
    std::vector<std::uint32_t> all;
    for (const auto& enemy : manager->getAllEnemy())
        all.push_back(enemy->getTheId());
    // An id is wave × 1000 + record number + 1: record "1" of wave 2 becomes 2002. Index 2 of the
    // whole list is therefore the first enemy of wave 2.
    EXPECT_EQ(all, (std::vector<std::uint32_t> { 1001, 1002, 2001, 2002 }));
    EXPECT_EQ(manager->getAllEnemy()[2]->getWave(), 2);
    // Two is the size of a single wave, not the four enemies of both waves together.
    EXPECT_EQ(manager->getMaxViewEnemy(), 2);
    EXPECT_EQ(manager->getThemselves(), 2);
    EXPECT_TRUE(manager->existsRareWave());

    manager->setBeginEnemy();
    EXPECT_EQ(battleIds(), (std::vector<std::uint32_t> { 1001, 1002 }));
    EXPECT_NE(manager->getSubject(1001), nullptr) << "the current wave's enemies are the side's";
    EXPECT_EQ(manager->getSubject(2001), nullptr);
    EXPECT_EQ(manager->getNowWaveId(), 1);
    EXPECT_FALSE(manager->isNowEnd());
    // Both queries look one wave ahead: from wave 1 the next is wave 2, which is the last one and
    // carries the rare flag. Once wave 2 is current nothing follows, and both turn false.
    EXPECT_TRUE(manager->isNextBoss());
    EXPECT_TRUE(manager->isNextRare());
    EXPECT_TRUE(manager->setNextEnemy());
    EXPECT_EQ(battleIds(), (std::vector<std::uint32_t> { 2001, 2002 }));
    EXPECT_TRUE(manager->isNowEnd());
    EXPECT_FALSE(manager->isNextBoss());
    EXPECT_FALSE(manager->isNextRare());
    // After the last wave the current one stays.
    EXPECT_FALSE(manager->setNextEnemy());
    EXPECT_EQ(manager->getNowWaveId(), 2);
    EXPECT_EQ(battleIds(), (std::vector<std::uint32_t> { 2001, 2002 }));
    manager->setNowEnemy(7);
    EXPECT_EQ(manager->getNowWaveId(), 1) << "an unknown wave is the first";

    // Waves 1, 2 and 4: there is no wave 3, so wave 2 ends the battle.
    BattleEnemyManager* gap = build(waves({ 1, 2, 4 }, two));
    // Wave 4 exists but is never reached from 2, because the successor is the wave numbered one
    // higher, not the next key in the data.
    gap->setNowEnemy(2);
    EXPECT_TRUE(gap->isNowEnd());
    EXPECT_FALSE(gap->existsRareWave());
}

TEST_F(BattleEnemyManagerTest, TheStandInServersBattleDataBuildsItsWaves)
{
    // Read from the source tree, so changing the enemies in that JSON means changing the ids, the
    // 150 HP and the rare drop expected below.
    std::ifstream file(support::sourceDir() + "/devserver/fixtures/battle/download.json");
    std::stringstream text;
    text << file.rdbuf();
    Variant answer;
    ASSERT_TRUE(RapidJsonEx::parseJson(text.str(), answer));
    ASSERT_TRUE(answer.isMap());
    BattleEnemyManager* manager = build(ServerResponse::getMap(answer.getMap(), "enemy_data"));
    // Stops the test on a wrong count, since the lines below index both entries.
    ASSERT_EQ(manager->getAllEnemy().size(), 2u);
    EXPECT_EQ(manager->getAllEnemy()[0]->getTheId(), 1001u);
    EXPECT_EQ(manager->getAllEnemy()[1]->getTheId(), 2001u);
    EXPECT_EQ(manager->getAllEnemy()[1]->getMaxHp(), 150u);
    EXPECT_EQ(manager->getAllEnemy()[1]->getDropRare(), 1);
    manager->setBeginEnemy();
    EXPECT_TRUE(manager->isNextBoss());
}

TEST_F(BattleEnemyManagerTest, HostileBattleDataBuildsOnlyTheWellFormedEnemies)
{
    // In turn: no waves at all, a wave key that is no number, a negative one, one that is too
    // large, a wave that is text, records that are text, and a wave whose every record has a bad
    // number or a bad body. Record number 1000 would make the id 1 × 1000 + 1000 + 1 = 2001, which
    // belongs to the first enemy of wave 2.
    const std::vector<VariantMap> cases = {
        {},
        { { "x", VariantMap { { "data", VariantMap { { "0", record() } } } } } },
        { { "-1", VariantMap { { "data", VariantMap { { "0", record() } } } } } },
        { { "70000", VariantMap { { "data", VariantMap { { "0", record() } } } } } },
        { { "1", "text" } },
        { { "1", VariantMap { { "data", "text" } } } },
        { { "1", VariantMap { { "data", VariantMap { { "a", record() }, { "-2", record() }, { "0", "text" },
                                            { "1000", record() }, { "", record() } } } } } },
    };
    for (const VariantMap& data : cases) {
        BattleEnemyManager* manager = build(data);
        ASSERT_NE(manager, nullptr);
        EXPECT_TRUE(manager->getAllEnemy().empty()) << cases.size();
        // Starting and advancing must also work when there is nobody to place: the calls leave the
        // current side empty and report no next wave.
        manager->setBeginEnemy();
        EXPECT_FALSE(manager->setNextEnemy());
        EXPECT_TRUE(manager->getBattleEnemy().empty());
    }
    // A wave without well-formed enemies still counts as a wave.
    BattleEnemyManager* manager
        = build(VariantMap { { "3", VariantMap { { "view_wave", "x" }, { "data", VariantMap { { "5", record() } } } } } });
    manager->setBeginEnemy();
    // The battle begins at the lowest wave present, here 3, and record "5" gives 3 × 1000 + 5 + 1
    // = 3006. Neither waves nor records have to start at a fixed number.
    EXPECT_EQ(battleIds(), (std::vector<std::uint32_t> { 3006 }));
    // A view_wave that is not a number reads as 0 and does not cost the wave its enemies.
    EXPECT_EQ(manager->getNowWaveData()->viewWave, 0);
}

TEST_F(BattleEnemyManagerTest, ADropWaitsForTheTreasureBeforeTheWaveCountsAsGone)
{
    // 1001 carries a drop and 1002 does not; the rest of the test follows these two different ways
    // out of the battle.
    BattleEnemyManager* manager = build(waves({ 1 }, VariantMap { { "0", record(VariantMap { { "drop", 1 } }) }, { "1", record() } }));
    manager->setBeginEnemy();
    // Both recorders must exist before the first emit. The side recorder hears what the manager
    // sends and also the events of its own kinds that the test emits, which matters for the counts
    // at the end.
    BattleEventRecorder scene(2, 0, { "EnemyDrop" });
    BattleEventRecorder side(64, 0, { "SubjectDisappear", "SubjectDownEndAll", "SubjectAppearEndAll" });

    // Every enemy's appearance, each once, releases the appearance barrier.
    for (const char* id : { "1001", "1001", "1002" })
        emit("SubjectAppearEnd", 64, VariantMap { { "subject_id", id } });
    EXPECT_EQ(side.names(), (std::vector<std::string> { "SubjectAppearEndAll" }));
    // Empties the record so that the checks on the downs start from nothing.
    side.clear();

    // Without a drop, the end of the down leads straight to the enemy's SubjectDisappear.
    emit("SubjectDownEnd", 64, VariantMap { { "subject_id", "1002" } });
    EXPECT_EQ(side.names(), (std::vector<std::string> { "SubjectDisappear" }));
    emit("SubjectDownEnd", 64, VariantMap { { "subject_id", "1001" } });
    EXPECT_EQ(scene.names(), (std::vector<std::string> { "EnemyDrop" }));
    EXPECT_EQ(ServerResponse::getString(scene.events()[0].second, "subject_id", ""), "1001");
    EXPECT_EQ(side.names(), (std::vector<std::string> { "SubjectDisappear" })) << "no disappearance of its own";
    // Both enemies have left the battle list although SubjectDownEndAll has not been sent: being
    // out of the battle and being gone from the wave are tracked separately.
    EXPECT_TRUE(manager->getBattleEnemy().empty());
    // Unknown or repeated downs change nothing.
    for (const char* id : { "1001", "999", "abc" })
        emit("SubjectDownEnd", 64, VariantMap { { "subject_id", id } });
    EXPECT_EQ(scene.events().size(), 1u);
    // The scene's report after the treasure completes the wave.
    emit("SubjectDisappear", 64, VariantMap { { "subject_id", "1001" } });
    const std::vector<std::string> names = side.names();
    EXPECT_EQ(std::count(names.begin(), names.end(), "SubjectDownEndAll"), 1);
    // One is the manager's for 1002, the other is the test's own report for 1001. The order
    // relative to SubjectDownEndAll is left open, hence counts and not a list.
    EXPECT_EQ(std::count(names.begin(), names.end(), "SubjectDisappear"), 2);
}

TEST_F(BattleEnemyManagerTest, SceneEventsStartEndAndRestartTheEnemiesClocks)
{
    BattleEnemyManager* manager = build(waves({ 1 }, VariantMap { { "0", record() }, { "1", record() } }));
    manager->setBeginEnemy();
    BattleEnemy* first = manager->getBattleEnemy(1001);
    BattleEnemy* second = manager->getBattleEnemy(1002);
    EXPECT_EQ(first->getUpdateFlags() & BattleSubject::kUpdateAction, 0) << "idle until the battle section";
    emit("SceneBattle", 0xFFFE);
    EXPECT_NE(first->getUpdateFlags() & BattleSubject::kUpdateAction, 0);
    // The record's cool_time of 120 frames at 60 per second gives 2 s.
    EXPECT_FLOAT_EQ(first->getActionCooldown(), 2.0f);
    // A restart draws afresh for the idle ones only.
    first->stopActionUpdate();
    second->stopActionUpdate();
    // Makes the second enemy busy while its clock is stopped, so the restart finds one idle and
    // one acting enemy and must leave the acting one alone.
    second->setNowState(SubjectState::UsualAction, false);
    emit("SceneRestart", 130);
    EXPECT_NE(first->getUpdateFlags() & BattleSubject::kUpdateAction, 0);
    EXPECT_EQ(second->getUpdateFlags() & BattleSubject::kUpdateAction, 0);
    emit("SceneRetire", 0xFFFE);
    // Retiring ends both enemies, including the one still in the middle of an action.
    EXPECT_TRUE(first->updateEndCheck());
    EXPECT_TRUE(second->updateEndCheck());
}

TEST_F(BattleEnemyManagerTest, ARaidsLastWaveSendsTheBossHpEveryFourSeconds)
{
    // The sends depend on two conditions, and each of the last two cases breaks one: a quest
    // without the raid flag, and a raid whose current wave 1 is followed by wave 2.
    struct Case {
        int questFlg;
        std::vector<int> waves;
        int sends;
    };
    // 9 s of host frames: the timer passes 4 s twice in the raid's last wave.
    const Case cases[] = { { kQuestFlgRaid, { 1 }, 2 }, { 0, { 1 }, 0 }, { kQuestFlgRaid, { 1, 2 }, 0 } };
    for (const Case& c : cases) {
        engine::RefPtr<BattleQuest> quest = BattleQuest::create(VariantMap { { "quest_flg", c.questFlg } });
        BattleEnemyManager* manager
            = build(waves(c.waves, VariantMap { { "0", record(VariantMap { { "hp_max", 5000 }, { "hp", 4321 } }) } }),
                quest.get());
        // The current HP of 4321 differs from the maximum of 5000, so the value checked below can
        // only be the current one.
        manager->setBeginEnemy();
        BattleEventRecorder channel(1, 0, { "ConnectSetBossHp" });
        // Ninety steps of 0.1 s: sends fall near 4 s and 8 s, and a third would need 12 s. The end
        // lies a full second from the nearest send, so rounding in the added floats cannot change
        // the count.
        for (int frame = 0; frame < 90; ++frame)
            manager->updateHost(0.1f);
        ASSERT_EQ(static_cast<int>(channel.events().size()), c.sends) << c.questFlg << " " << c.waves.size();
        if (c.sends > 0) {
            EXPECT_EQ(ServerResponse::getString(channel.events()[0].second, "boss_hp", ""), "4321");
        }
    }
}

TEST_F(BattleEnemyManagerTest, ThePooledEffectsAreTheLargestNeedOfOneWave)
{
    // The special attack value is a mask with the single bit kBurstOne, 1 << 1 = 2, so these
    // monsters have no pulse.
    const VariantMap burster = record(VariantMap { { "special_attack", 1 << kBurstOne } });
    const VariantMap data = waves({ 1 }, VariantMap { { "0", burster }, { "1", burster }, { "2", burster } });
    VariantMap all = data;
    // A second, smaller wave with a bow, a cane and a treasure.
    all["2"] = VariantMap { { "data",
        VariantMap { { "0", record(VariantMap { { "anim_type", kAnimAvatar }, { "weapon_kind", kBow } }) },
            { "1", record(VariantMap { { "anim_type", kAnimAvatar }, { "weapon_kind", kCane }, { "drop", 1 } }) } } } };
    const UseShareEffectMap map = build(all)->getUseShareEffectMap();
    // A kind that no wave needs may be absent from the map; it counts as 0 here, which lets the
    // checks name any kind.
    const auto count = [&map](ShareEffect kind) {
        const auto it = map.find(kind);
        return it == map.end() ? 0 : static_cast<int>(it->second);
    };
    // Three identical bursting monsters: one normal hit (set, not added up).
    EXPECT_EQ(count(ShareEffect::EnemySpAction), 3);
    EXPECT_EQ(count(ShareEffect::BurstEffect), 3);
    EXPECT_EQ(count(ShareEffect::NormalHit), 1);
    // Wave 1 has three enemies and wave 2 has two. The expected 3 is the larger need, where adding
    // the waves would give 5.
    for (const ShareEffect kind : { ShareEffect::Value, ShareEffect::StatusIcon, ShareEffect::StatusIconGrant })
        EXPECT_EQ(count(kind), 3);
    EXPECT_EQ(count(ShareEffect::EnemyPulse), 0);
    // These three come from the second wave alone: the bow, the cane and the drop. A smaller wave
    // still decides the count for kinds the larger one does not use, as the maximum is taken kind
    // by kind.
    EXPECT_EQ(count(ShareEffect::ArrowHit), 1);
    EXPECT_EQ(count(ShareEffect::Recover), 1);
    EXPECT_EQ(count(ShareEffect::Treasure), 1);
}

TEST_F(BattleEnemyManagerTest, NeighboursSkipTheFallenAndThePreloadEnds)
{
    // Ids 1001 to 1003 with the middle one at 0 HP. Records without "hp" count as standing.
    BattleEnemyManager* manager = build(
        waves({ 1 }, VariantMap { { "0", record() }, { "1", record(VariantMap { { "hp", 0 } }) }, { "2", record() } }));
    manager->setBeginEnemy();
    // Down walks towards higher ids and up towards lower ones, both stepping over the fallen 1002.
    // At either end, and for an id that is not in the battle, the answer is null.
    EXPECT_EQ(manager->getSubjectDown(1001), manager->getBattleEnemy(1003));
    EXPECT_EQ(manager->getSubjectUp(1003), manager->getBattleEnemy(1001));
    EXPECT_EQ(manager->getSubjectUp(1001), nullptr);
    EXPECT_EQ(manager->getSubjectDown(1003), nullptr);
    EXPECT_EQ(manager->getSubjectDown(42), nullptr);

    // Captured by reference, so it must outlive the callback. The loop leaves as soon as the
    // callback has run and gives up after ten frames, so a preload that never finishes fails the
    // check and does not hang the test.
    bool done = false;
    manager->preload([&done]() { done = true; });
    for (int frame = 0; frame < 10 && !done; ++frame)
        engine::Director::getInstance()->mainLoop(1.0f / 60);
    EXPECT_TRUE(done);
}

} // namespace
