/*
 * Builds one side of a battle room from test subjects and checks how its manager picks, looks up,
 * groups and updates them. The fixture's build() gives each subject to both the manager and
 * m_subjects, so a test can hold the manager's answer against the subject's own state. Random
 * picks are checked by replaying a seed, while side-wide orders and snapshots arrive through the
 * shared BattleRootEmitter. Whether the own avatar hosts the room decides if incoming snapshots
 * may change HP. The singletons would outlive a test, so teardown deletes them.
 */
#include "battle/engine/BattleSubjectManager.h"

#include "BattleTestSubject.h"

#include "battle/engine/BattleOccurredPool.h"
#include "battle/engine/BattleRoom.h"
#include "battle/engine/BattleRootEmitter.h"
#include "battle/engine/MyRandomizer.h"

#include "core/ServerResponse.h"
#include "data/Define.h"
#include "data/UserData.h"

#include "engine/AutoreleasePool.h"
#include "engine/RefPtr.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr std::uint32_t kOwnAvatar = 30;

// The avatar side of a room, with its listeners.
class TestSideManager final : public BattleSubjectManager {
public:
    static TestSideManager* create(BattleRoom* room)
    {
        // The constructor is private, so creation and init(room) happen together here and the
        // helper gets both the object and the result of init.
        auto* manager = new TestSideManager();
        return engine::autoreleaseIfInitialised(manager, manager->BattleSubjectManager::init(room));
    }
    std::uint8_t getThemselves() const override { return 1; }

private:
    TestSideManager() = default;
};

class BattleSubjectManagerTest : public ::testing::Test {
protected:
    // build() compares against this id: a room whose host_id is 30 is hosted by the own avatar,
    // one with 99 is not.
    void SetUp() override { UserData::getInstance()->setAvatarId(kOwnAvatar); }
    void TearDown() override
    {
        // The fixture's own references go first, then the pool's, and only then the singletons the
        // subjects worked with.
        m_subjects.clear();
        m_manager = nullptr;
        engine::AutoreleasePool::getInstance()->clear();
        BattleOccurredPool::delInstance();
        BattleRootEmitter::delInstance();
        DefineUtil::delInstance();
        UserData::delInstance();
    }
    // Subjects of these ids with that HP (max 100), on line id % 2.
    void build(bool host, const std::vector<std::pair<std::uint32_t, std::uint32_t>>& subjects)
    {
        m_room = BattleRoom::create(VariantMap { { "host_id", host ? kOwnAvatar : 99 } });
        m_room->joinEntrant(1, kOwnAvatar);
        m_room->joinEntrant(2, 99);
        m_manager = TestSideManager::create(m_room.get());
        // The data carries no "hp", so a subject starts full at 100 and changeHp then brings it to
        // the wanted value without an event. An entry { 7, 0 } therefore joins the side already
        // down.
        for (const auto& [id, hp] : subjects) {
            engine::RefPtr<BattleTestSubject> subject = BattleTestSubject::create(1, id);
            subject->init(nullptr, m_room.get());
            subject->getStatus()->setData(VariantMap { { "hp_max", 100 }, { "line", static_cast<int>(id % 2) } });
            subject->getStatus()->changeHp(hp);
            subject->initListenerEvent();
            m_manager->addChild(subject.get());
            m_manager->addSubject(subject.get());
            m_subjects.push_back(subject);
        }
    }
    // Searches the test's own list rather than the manager, so it also finds subjects that the
    // manager's getSubject() leaves out, such as one at 0 HP. Returns null for an unknown id.
    BattleTestSubject* subject(std::uint32_t id) const
    {
        for (const auto& s : m_subjects) {
            if (s->getSubjectId() == id)
                return s.get();
        }
        return nullptr;
    }
    static std::vector<std::uint32_t> ids(const std::vector<BattleSubject*>& subjects)
    {
        std::vector<std::uint32_t> result;
        for (BattleSubject* s : subjects)
            result.push_back(s->getSubjectId());
        return result;
    }

    engine::RefPtr<BattleRoom> m_room;
    engine::RefPtr<TestSideManager> m_manager;
    std::vector<engine::RefPtr<BattleTestSubject>> m_subjects;
};

TEST_F(BattleSubjectManagerTest, RandomChoicesTakeTheDrawModuloTheCandidatesInIdOrder)
{
    build(false, { { 12, 100 }, { 4, 100 }, { 9, 50 }, { 7, 0 } });
    engine::RefPtr<MyRandomizer> randomizer = MyRandomizer::create();
    for (std::int32_t seed : { 1, 2, 3, 4, 5, 6 }) {
        randomizer->start(seed);
        // The same seed is started twice: once to learn the raw draw, once for the manager to make
        // that draw itself. With a draw of 7, 7 % 3 is 1 and the pick is 9, although the subjects
        // were added as 12, 4, 9, 7.
        const int draw = randomizer->get();
        randomizer->end();
        const std::uint32_t expected[] = { 4, 9, 12 }; // 7 is down
        randomizer->start(seed);
        EXPECT_EQ(m_manager->getRandSubjectId(randomizer.get()), expected[draw % 3]) << seed;
        randomizer->end();
    }
    // The only injured one is chosen; at full HP nothing is drawn.
    randomizer->start(8);
    // Subject 9 has 50 of 100 HP. Subject 7 has lost HP too, but at 0 it is down and does not
    // count as injured.
    EXPECT_EQ(m_manager->getRandSubjectIdInjury(randomizer.get()), 9u);
    randomizer->end();
    subject(9)->getStatus()->changeHp(100);
    randomizer->start(8);
    // Keeps the first draw of seed 8. If the manager drew anything below, the next get() would
    // return the second draw instead.
    const int before = randomizer->get();
    randomizer->end();
    randomizer->start(8);
    EXPECT_EQ(m_manager->getRandSubjectIdInjury(randomizer.get()), 0u);
    EXPECT_EQ(randomizer->get(), before);
    randomizer->end();
}

TEST_F(BattleSubjectManagerTest, LinesCountTheFallenAndLookupsCountAPendingRevival)
{
    build(false, { { 4, 100 }, { 9, 0 }, { 12, 0 }, { 5, 30 } });
    // Subjects 9 and 12 are both at 0 HP; the revival mark alone makes 12 findable while 9 gives
    // null.
    subject(12)->markToRevival();
    EXPECT_EQ(m_manager->getSubject(9), nullptr);
    EXPECT_EQ(m_manager->getSubject(12), subject(12));
    EXPECT_EQ(m_manager->getSubject(77), nullptr);
    const BattleSubjectManager::LineMap lines = m_manager->getSubjectLineAll();
    ASSERT_EQ(lines.size(), 2u);
    // The key is the line, id % 2 in this fixture, and each list is in id order: 5 comes before 9
    // although 9 was added first. The fallen 9 is still listed.
    EXPECT_EQ(ids(lines.at(0)), (std::vector<std::uint32_t> { 4, 12 }));
    EXPECT_EQ(ids(lines.at(1)), (std::vector<std::uint32_t> { 5, 9 }));
    EXPECT_TRUE(m_manager->getSubjectLine(3).empty());
    EXPECT_EQ(m_manager->getSubjectVanguard().size(), 3u); // a subject without lines stands in both
    EXPECT_FALSE(m_manager->isAllDead());
}

TEST_F(BattleSubjectManagerTest, TheSideWideKillDownsEveryCountingSubject)
{
    build(false, { { 4, 100 }, { 5, 30 } });
    // Sent with id 0, the order is not addressed to a single subject, so both must drop to 0 HP.
    BattleRootEmitter::getInstance()->emitListener("SubjectAllKill", {}, 32, 0);
    EXPECT_EQ(subject(4)->getNowHp(), 0u);
    EXPECT_EQ(subject(5)->getNowHp(), 0u);
    EXPECT_TRUE(m_manager->isAllDead());
    // A side without subjects counts as all dead. This build replaces the manager, but the earlier
    // subjects stay in m_subjects.
    build(false, {});
    EXPECT_TRUE(m_manager->isAllDead());
}

TEST_F(BattleSubjectManagerTest, PeriodicSnapshotsReachTheSubjectTheyName)
{
    build(false, { { 4, 100 }, { 5, 100 } });
    subject(4)->getStatus()->subHp(10); // its first change
    // "__0" names the subject and "2" carries its HP as text, the way a snapshot message holds its
    // numbers.
    const auto message = [](const Variant& named, int hp) {
        return VariantMap { { "__0", named }, { "0", "1" }, { "1", "0" }, { "2", std::to_string(hp) }, { "3", "0" },
            { "4", "0" } };
    };
    // Each of these names must match nobody: plain text, a negative, a number with a tail, one too
    // large for 32 bits, a map and an unknown id. A loose parse of "4x" would hit subject 4 and
    // set its HP to 1 instead of leaving 90.
    for (const Variant& hostile : { Variant("x"), Variant("-4"), Variant("4x"), Variant("99999999999"),
             Variant(VariantMap {}), Variant("77") })
        BattleRootEmitter::getInstance()->emitListener("ConnectSyncPeriodicAvatar", message(hostile, 1), 32, 0);
    EXPECT_EQ(subject(4)->getNowHp(), 90u);
    BattleRootEmitter::getInstance()->emitListener("ConnectSyncPeriodicAvatar", message(Variant("4"), 60), 32, 0);
    EXPECT_EQ(subject(4)->getNowHp(), 60u);
    EXPECT_EQ(subject(5)->getNowHp(), 100u);

    // The whole side's snapshot, by id.
    const VariantMap all = m_manager->getSnapshot();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(ServerResponse::getString(ServerResponse::getMap(all, "4"), "2", ""), "60");
}

TEST_F(BattleSubjectManagerTest, TheHostKeepsItsOwnNumbers)
{
    build(true, { { 4, 100 } });
    subject(4)->getStatus()->subHp(10);
    const VariantMap snapshot { { "0", "1" }, { "1", "0" }, { "2", "5" }, { "3", "0" }, { "4", "0" } };
    // All three ways in are tried with an HP of 5: setting, overwriting and the periodic event. On
    // the host, the subject must stay at 90 after each.
    m_manager->setSnapshot(VariantMap { { "4", snapshot } });
    m_manager->overwriteSnapshot(VariantMap { { "4", snapshot } });
    VariantMap periodic = snapshot;
    periodic["__0"] = "4";
    BattleRootEmitter::getInstance()->emitListener("ConnectSyncPeriodicAvatar", periodic, 32, 0);
    EXPECT_EQ(subject(4)->getNowHp(), 90u);
}

TEST_F(BattleSubjectManagerTest, AllTargetPoolKindsByWeapon)
{
    // The kinds are matched through this define table, so 4 gives the bow effect and 9 the
    // medicine one. The number 40 is not in the table and yields None from both lookups.
    DefineUtil::getInstance()->setDefineContents(VariantMap { { "DEF_WEAPON_KIND_SWORD", 1 },
        { "DEF_WEAPON_KIND_SPEAR", 2 }, { "DEF_WEAPON_KIND_AXE", 3 }, { "DEF_WEAPON_KIND_BOW", 4 },
        { "DEF_WEAPON_KIND_GUN", 5 }, { "DEF_WEAPON_KIND_THROW", 6 }, { "DEF_WEAPON_KIND_CANE", 7 },
        { "DEF_WEAPON_KIND_MUSICAL", 8 }, { "DEF_WEAPON_KIND_MEDICINE", 9 } });
    EXPECT_EQ(BattleSubjectManager::getUseShareEffectMapAllStrong(4), ShareEffect::AllBowStrong);
    EXPECT_EQ(BattleSubjectManager::getUseShareEffectMapAll(9), ShareEffect::AllMedicine);
    EXPECT_EQ(BattleSubjectManager::getUseShareEffectMapAll(40), ShareEffect::None);
    EXPECT_EQ(BattleSubjectManager::getUseShareEffectMapAllStrong(40), ShareEffect::None);
}

} // namespace
