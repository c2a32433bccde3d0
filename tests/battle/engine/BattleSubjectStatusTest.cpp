/*
 * Checks the status object that holds a subject's HP, SP, energy, guard and time limit.
 * avatarStatus() creates a status from a data map and attaches two recorders, one for the
 * subject's own id and one for id 0, the whole side. The tests then change values and compare both
 * the resulting numbers and the recorded event names, because some setters report a change and
 * others are silent. Limits come partly from the status data and partly from the DefineUtil and
 * BattleSetting singletons filled in SetUp.
 */
#include "battle/engine/BattleSubjectStatus.h"

#include "BattleTestSubject.h"

#include "battle/engine/BattleRootEmitter.h"
#include "battle/engine/BattleSetting.h"

#include "core/ServerResponse.h"
#include "data/Define.h"

#include "engine/AutoreleasePool.h"
#include "engine/RefPtr.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Names = std::vector<std::string>;

constexpr std::uint32_t kAvatarId = 7;

class BattleSubjectStatusTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // This limit of 180 is the ceiling for changeTimeLimit() and the value a revival fills up
        // to.
        DefineUtil::getInstance()->setDefineContents(VariantMap { { "DEF_QUEST_SPECIAL_EVENT_RAID_BATTLE_TIME_LIMIT", 180 } });
        // Energy is capped twice: 100 in total and 20 for one addEnergy() call.
        BattleSetting::getInstance()->setData(VariantMap { { "avatar",
            VariantMap { { "energy_max", 100 }, { "energy_add_max", 20 } } } });
    }
    void TearDown() override
    {
        // The recorders are dropped while the emitter still exists; it is deleted further down.
        m_own.reset();
        m_side.reset();
        m_avatar = nullptr;
        engine::AutoreleasePool::getInstance()->clear();
        BattleRootEmitter::delInstance();
        BattleSetting::delInstance();
        DefineUtil::delInstance();
    }

    // Each call replaces the avatar, the recorders and the status, so event lists start empty. The
    // returned pointer is kept alive by m_status and stays usable until the next call. The
    // recorders are attached before setData(), so an event from loading would show up in the lists
    // too.
    BattleSubjectStatus* avatarStatus(const VariantMap& data)
    {
        m_avatar = BattleTestSubject::create(1, kAvatarId);
        m_own = std::make_unique<BattleEventRecorder>(BattleRootEmitter::kFilterAvatar, kAvatarId, kEvents);
        m_side = std::make_unique<BattleEventRecorder>(BattleRootEmitter::kFilterAvatar, 0, kEvents);
        engine::RefPtr<BattleSubjectStatus> status = BattleSubjectStatus::create(m_avatar.get());
        status->setData(data);
        m_status = status;
        return status.get();
    }

    // The recorders listen for these names only; an event outside the list would go unnoticed by
    // the checks.
    const Names kEvents { "SubjectStatusHp", "SubjectRevival", "AvatarStatusSp", "AvatarStatusEnergy",
        "AvatarStatusGuard", "AvatarStatusTimeLimit" };
    engine::RefPtr<BattleTestSubject> m_avatar;
    engine::RefPtr<BattleSubjectStatus> m_status;
    std::unique_ptr<BattleEventRecorder> m_own;
    std::unique_ptr<BattleEventRecorder> m_side;
};

TEST_F(BattleSubjectStatusTest, CreationBySideAndDefaults)
{
    struct Case {
        std::uint8_t themselves;
        VariantMap data;
        std::uint32_t hp;
        std::uint32_t sp;
        std::uint32_t atk;
    };
    // Without "hp" a status starts at its maximum. Without "sp" an avatar starts at half, 101 / 2
    // giving 50, while an enemy starts at 0. Attack is taken from the data for side 2 alone, so
    // 120 reads as 0 on side 3. A maximum that is no number reads as 0.
    const Case cases[] = {
        { 1, { { "hp_max", 3000 }, { "sp_max", 101 } }, 3000, 50, 0 },
        { 1, { { "hp_max", 3000 }, { "hp", 10 }, { "sp_max", 100 }, { "sp", 99 }, { "atk", 5 } }, 10, 99, 0 },
        { 2, { { "hp_max", 800 }, { "atk", 120 }, { "def", 30 }, { "sp_max", 100 } }, 800, 0, 120 },
        { 3, { { "hp_max", 5 }, { "atk", 120 } }, 5, 0, 0 },
        { 1, { { "hp_max", "x" }, { "sp", -1 } }, 0, 0xFFFFFFFFu, 0 },
    };
    for (const Case& c : cases) {
        engine::RefPtr<BattleTestSubject> subject = BattleTestSubject::create(c.themselves, 1);
        engine::RefPtr<BattleSubjectStatus> status = BattleSubjectStatus::create(subject.get());
        status->setData(c.data);
        // The subject's side number picks the class in create(): 1 gives the avatar status, 2 the
        // enemy status, 3 neither.
        EXPECT_EQ(dynamic_cast<BattleSubjectStatusAvatar*>(status.get()) != nullptr, c.themselves == 1);
        EXPECT_EQ(dynamic_cast<BattleSubjectStatusEnemy*>(status.get()) != nullptr, c.themselves == 2);
        EXPECT_EQ(status->getNowHp(), c.hp);
        EXPECT_EQ(status->getNowSp(), c.sp);
        EXPECT_EQ(status->getBaseAtk(), c.atk);
    }
    engine::RefPtr<BattleTestSubject> subject = BattleTestSubject::create(1, 1);
    // Calling the enemy class's own create() skips that choice, so even a subject of side 1 gets
    // an enemy status.
    EXPECT_NE(dynamic_cast<BattleSubjectStatusEnemy*>(BattleSubjectStatusEnemy::create(subject.get())), nullptr);
}

TEST_F(BattleSubjectStatusTest, HpLimitsRatiosAndEvents)
{
    BattleSubjectStatus* status = avatarStatus({ { "hp_max", 1000 }, { "hp", 800 } });
    EXPECT_FLOAT_EQ(status->getNowHpRatio(), 0.8f);
    // A change moves the current ratio to the previous one: 800 of 1000 becomes the old 0.8, and
    // 500 the new 0.5.
    status->subHp(300);
    EXPECT_FLOAT_EQ(status->getPrevHpRatio(), 0.8f);
    EXPECT_FLOAT_EQ(status->getNowHpRatio(), 0.5f);
    status->subHp(600); // more than there is
    EXPECT_EQ(status->getNowHp(), 0u);
    status->addHp(0xFFFFFFFFu); // would wrap
    EXPECT_EQ(status->getNowHp(), 1000u);
    // A change that is cut off at 0 or at the maximum still reports once, so three calls give
    // three events.
    EXPECT_EQ(m_own->names(), (Names { "SubjectStatusHp", "SubjectStatusHp", "SubjectStatusHp" }));
    EXPECT_EQ(m_own->events()[0].second.at("subject_id").getString(), "7");
    EXPECT_TRUE(m_side->events().empty());

    // changeHp: silent, held at the maximum, ratios reset; the same value
    // touches nothing, not even the ratios.
    m_own->clear();
    status->subHp(500);
    // After subHp(500) the previous ratio is 1.0 and the current one 0.5. Had this call reset the
    // ratios, the previous one would read 0.5.
    status->changeHp(500);
    EXPECT_FLOAT_EQ(status->getPrevHpRatio(), 1.0f);
    status->changeHp(5000);
    EXPECT_EQ(status->getNowHp(), 1000u);
    EXPECT_FLOAT_EQ(status->getPrevHpRatio(), 1.0f);
    EXPECT_EQ(m_own->names(), Names { "SubjectStatusHp" });
}

TEST_F(BattleSubjectStatusTest, MaximumChanges)
{
    struct Case {
        std::uint32_t max;
        std::uint32_t now;
        std::int32_t add;
        std::uint32_t expectedMax;
        std::uint32_t expectedNow;
    };
    // Current HP follows the new maximum only when it was full: 3000 of 3000 becomes 3500 of 3500,
    // but 2000 stays 2000. A cut of exactly the maximum leaves 0, unlike a larger cut, which
    // leaves 1.
    const Case adds[] = {
        { 3000, 3000, -5000, 1, 1 }, // a cut past the maximum leaves 1, full stays full
        { 3000, 1000, -5000, 1, 1000 },
        { 3000, 3000, -3000, 0, 0 },
        { 3000, 2000, 500, 3500, 2000 },
        { 3000, 3000, 500, 3500, 3500 },
    };
    for (const Case& c : adds) {
        BattleSubjectStatus* status = avatarStatus({ { "hp_max", static_cast<std::int32_t>(c.max) },
            { "hp", static_cast<std::int32_t>(c.now) } });
        status->setMaxHpAdd(c.add);
        EXPECT_EQ(status->getMaxHp(), c.expectedMax) << c.add;
        EXPECT_EQ(status->getNowHp(), c.expectedNow) << c.add;
    }

    BattleSubjectStatus* status = avatarStatus({ { "hp_max", 1001 }, { "sp_max", 200 } });
    status->setMaxHpCorrection(1.5f);
    // 1001 * 1.5 is 1501.5, and the fraction is dropped. Current HP was full, so it moves along.
    EXPECT_EQ(status->getMaxHp(), 1501u);
    EXPECT_EQ(status->getNowHp(), 1501u);
    // A negative factor ends at 0 rather than wrapping round to a huge unsigned maximum.
    status->setMaxHpCorrection(-2.0f);
    EXPECT_EQ(status->getMaxHp(), 0u);
    // No maximum: the ratios read 0 instead of failing.
    EXPECT_FLOAT_EQ(status->getNowHpRatio(), 0.0f);
    status->setMaxSpCorrection(0.5f);
    EXPECT_EQ(status->getMaxSp(), 100u);
    // SP follows the same rule as HP: 100 - 150 leaves 1. The current 100 is the half of 200 the
    // avatar started with.
    status->setMaxSpAdd(-150);
    EXPECT_EQ(status->getMaxSp(), 1u);
    EXPECT_EQ(status->getNowSp(), 100u); // now SP untouched
}

TEST_F(BattleSubjectStatusTest, SpEnergyGuardAndTimeLimit)
{
    BattleSubjectStatus* status = avatarStatus({ { "hp_max", 100 }, { "sp_max", 50 }, { "sp", 40 }, { "energy", 90 } });
    status->addSp(30);
    EXPECT_EQ(status->getNowSp(), 50u);
    status->subSp(60);
    EXPECT_EQ(status->getNowSp(), 0u);
    status->changeSp(80); // silent, held at the maximum
    EXPECT_EQ(status->getNowSp(), 50u);
    // 90 + 20 would be 110 and is held at 100. After the 95 are taken, 5 + 20 gives 25.
    status->addEnergy(50); // at most 20 a time, up to 100
    EXPECT_EQ(status->getNowEnergy(), 100u);
    status->subEnergy(95);
    status->addEnergy(50);
    EXPECT_EQ(status->getNowEnergy(), 25u);
    status->changeEnergy(25); // the same: nothing
    status->changeEnergy(500);
    EXPECT_EQ(status->getNowEnergy(), 100u);
    status->setGuard(true);
    EXPECT_TRUE(status->getGuard());
    status->changeTimeLimit(500);
    EXPECT_EQ(status->getTimeLimit(), 180);
    // Two SP events for addSp and subSp, none for changeSp. Energy differs: changeEnergy(500)
    // reports, which makes four with the two additions and the subtraction, while setting 25 again
    // does not. Changing the time limit is silent here.
    EXPECT_EQ(m_own->names(), (Names { "AvatarStatusSp", "AvatarStatusSp", "AvatarStatusEnergy", "AvatarStatusEnergy",
                                  "AvatarStatusEnergy", "AvatarStatusEnergy", "AvatarStatusGuard" }));
}

TEST_F(BattleSubjectStatusTest, RevivalFillsTheTimeLimitAndTellsTheSide)
{
    BattleSubjectStatus* status = avatarStatus({ { "hp_max", 100 }, { "hp", 0 }, { "sp_max", 50 }, { "sp", 0 },
        { "time_limit", 40 } });
    status->revive(60, 20);
    EXPECT_EQ(status->getNowHp(), 60u);
    EXPECT_EQ(status->getNowSp(), 20u);
    EXPECT_EQ(status->getTimeLimit(), 180);
    // HP and SP are filled without their own events. The time limit event comes first and carries
    // the difference, 180 - 40 = 140.
    EXPECT_EQ(m_own->names(), (Names { "AvatarStatusTimeLimit", "SubjectRevival" }));
    const VariantMap& payload = m_own->events()[0].second;
    EXPECT_EQ(ServerResponse::getString(payload, "add_time_limit", ""), "140");
    EXPECT_EQ(ServerResponse::getString(payload, "anim_flg", ""), "1");
    // The revival goes out to the subject's id and to the side as a whole, whereas the time limit
    // reaches the subject's own listeners only.
    EXPECT_EQ(m_side->names(), Names { "SubjectRevival" });

    // An enemy's revival has no SP or time limit to fill.
    engine::RefPtr<BattleTestSubject> enemy = BattleTestSubject::create(2, 1001);
    // It also listens for the time limit event, so the single name expected below proves that an
    // enemy sends none.
    BattleEventRecorder enemySide(BattleRootEmitter::kFilterEnemy, 0, { "SubjectRevival", "AvatarStatusTimeLimit" });
    engine::RefPtr<BattleSubjectStatus> enemyStatus = BattleSubjectStatus::create(enemy.get());
    enemyStatus->setData({ { "hp_max", 10 }, { "hp", 0 } });
    enemyStatus->revive(10, 5);
    EXPECT_EQ(enemyStatus->getNowHp(), 10u);
    EXPECT_EQ(enemySide.names(), Names { "SubjectRevival" });
}

} // namespace
