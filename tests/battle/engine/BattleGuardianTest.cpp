// The guardian in battle: its record, its support effect, the summon
// formulas (dog and bird spreads from battle_enemy_vectors.py) and the
// per-line agreement on a summon between the members of a line.

#include "BattleDebugLines.h"
#include "BattleEnemyFixture.h"
#include "BattleTestClient.h"

#include "battle/engine/BattleAvatar.h"
#include "battle/engine/BattleAvatarManager.h"
#include "battle/engine/BattleCharacter.h"
#include "battle/engine/BattleGuardian.h"
#include "battle/engine/BattleGuardianSummonManager.h"
#include "battle/engine/BattleGuardianSupport.h"
#include "battle/engine/MyRandomizer.h"

#include "core/ServerResponse.h"

#include <string>
#include <vector>

namespace {

using namespace enemytest;

// Tribe ids are whatever the defines say, so the values only have to differ from each other and
// from 99, which stands for an unknown tribe below.
constexpr std::uint8_t kHuman = 71, kDog = 72, kBird = 73, kFloat = 74;

// Loads the defines and settings the guardian formulas read, and builds guardians and a summoner
// with fixed stats, so that each expected number can be worked out by hand.
class BattleGuardianTest : public BattleEnemyFixture {
protected:
    void SetUp() override
    {
        BattleEnemyFixture::SetUp();
        // DEF_RARE_SR is 3, the same as the rare_id of the test guardians; this match is what
        // makes their support take the sr and sr_max values.
        VariantMap define { { "DEF_GUARDIAN_TRIBE_HUMAN", kHuman }, { "DEF_GUARDIAN_TRIBE_DOG", kDog },
            { "DEF_GUARDIAN_TRIBE_BIRD", kBird }, { "DEF_GUARDIAN_TRIBE_FLOAT", kFloat }, { "DEF_ATTR_FIRE", kFire },
            { "DEF_ATTR_WATER", kWater }, { "DEF_ATTR_WOOD", kWood }, { "DEF_RARE_SR", 3 } };
        DefineUtil::getInstance()->setDefineContents(define);
        // In the human and float formulas, entry 1 is the base factor, entry 2 divides the level
        // and entry 3 is the percentage the patron value is added to. Level 10 gives the factor 2
        // + 10 ÷ 5 = 4.
        BattleSetting::getInstance()->setData(VariantMap {
            { "guardian_summon",
                VariantMap { { "human_1", 2 }, { "human_2", 5 }, { "human_3", 50 }, { "dog_1", 2 }, { "dog_2", 5 },
                    { "dog_3", 50 }, { "bird_1", 2 }, { "bird_2", 5 }, { "bird_3", 50 }, { "float_1", 2 },
                    { "float_2", 5 }, { "float_3", 50 } } },
            { "guardian_support", VariantMap { { "sr", 1.1 }, { "sr_max", 1.3 } } } });
    }
    // Attack 100, HP 301, SP 53, level 10, fire, rarity 3.
    static BattleGuardian* guardian(std::uint8_t tribe, VariantMap extra = {})
    {
        VariantMap record { { "guardian_id", 9 }, { "tribe_id", tribe }, { "attr_id", kFire }, { "lv", 10 },
            { "lv_max", 50 }, { "rare_id", 3 }, { "atk", 100 }, { "hp", 301 }, { "sp", 53 }, { "summon_text", "いけっ" } };
        // Entries in extra replace the defaults of the same key, so a test names only what differs
        // from the standard guardian.
        for (auto& [key, value] : extra)
            record[key] = value;
        return BattleGuardian::create(record);
    }
    BattleTestSubject* summoner()
    {
        BattleTestSubject* user = avatar(10, 1, false);
        // The attack formula counts the patron twice, 50 + 2 × 25 = 100 percent, and the SP heal
        // once, 50 + 25 = 75 percent.
        user->patron = 25;
        return user;
    }
};

TEST_F(BattleGuardianTest, TheRecordGivesTheStatsAndTheSupportByTribe)
{
    // A guardian id of 0 means no guardian: create gives null, not an empty object.
    EXPECT_EQ(BattleGuardian::create(VariantMap { { "guardian_id", 0 } }), nullptr);
    BattleGuardian* dog = guardian(kDog);
    EXPECT_EQ(dog->getLv(), 10u);
    EXPECT_EQ(dog->getHp(), 301);
    EXPECT_EQ(dog->getSummonText(), "いけっ");
    EXPECT_TRUE(dog->isSummonAttack());
    EXPECT_FALSE(dog->isSummonHeal());
    struct Case {
        std::uint8_t tribe;
        OccEffectKind kind;
    };
    // The tribe alone picks the effect kind. An unknown tribe still gets a support object, with
    // kind None but the same source, timing and parameter as the others, so callers need no null
    // check for it.
    for (const Case& c : { Case { kHuman, OccEffectKind::MaxHpUp }, Case { kDog, OccEffectKind::AtkUp },
             Case { kBird, OccEffectKind::DefUp }, Case { kFloat, OccEffectKind::FloatGuardianSupport },
             Case { 99, OccEffectKind::None } }) {
        BattleGuardianSupport* support = guardian(c.tribe)->getSupport();
        ASSERT_NE(support, nullptr);
        EXPECT_EQ(support->getOccEffectKind(), c.kind) << int(c.tribe);
        EXPECT_EQ(support->getOccEffectSource(), OccEffectSource::GuardianSupport);
        EXPECT_EQ(support->getOccEffectTiming(), OccEffectTiming::BattleStart);
        EXPECT_FLOAT_EQ(support->getEffectParamFloat(), 1.1f) << "below the maximum level";
    }
    // At lv equal to lv_max the support changes from the sr value 1.1 to the sr_max value 1.3.
    EXPECT_FLOAT_EQ(guardian(kDog, VariantMap { { "lv", 50 } })->getSupport()->getEffectParamFloat(), 1.3f);
    EXPECT_TRUE(guardian(kBird)->isSummonHeal());

    // The avatar that brings it has its support from the start.
    BattleAvatar* owner = BattleAvatar::create(VariantMap { { "avatar_id", 10 },
        { "guardian", VariantMap { { "guardian_id", 9 }, { "tribe_id", kDog }, { "rare_id", 3 }, { "lv", 10 }, { "lv_max", 50 } } } },
        nullptr, nullptr);
    ASSERT_NE(owner, nullptr);
    m_keep.emplace_back(owner);
    // No step here adds or enables the effect by hand: creating the avatar with a guardian record
    // is enough for the attack factor to be 1.1.
    EXPECT_FLOAT_EQ(owner->getOccurredEffect()->getGuardianAtk(owner, owner, 0, 0), 1.1f);
    EXPECT_EQ(guardian(kBird)->createFullThum(), nullptr) << "no figure without its motion file";
}

TEST_F(BattleGuardianTest, SummonAmountsFollowTheWorkedExamplesAndTheGoldenVectors)
{
    BattleTestSubject* user = summoner();
    BattleEnemy* target = enemy(1001, VariantMap { { "def", 80 } });
    // 100 × (2 + 10 ÷ 5) = 400; 400 − 80 × 0.75 = 340; 340 × (50 + 2 × 25) × 0.01 = 340.
    EXPECT_EQ(guardian(kHuman)->calculateSummonAttack(user, target), 340u);
    // Against a weak or a resisting defence.
    EXPECT_EQ(guardian(kHuman, VariantMap { { "attr_id", kWater } })->calculateSummonAttack(user, target), 374u);
    // The attribute moves the plain 340 by a tenth either way: 340 × 1.1 = 374 for water above,
    // 340 × 0.9 = 306 for wood.
    EXPECT_EQ(guardian(kHuman, VariantMap { { "attr_id", kWood } })->calculateSummonAttack(user, target), 306u);

    // One golden vector: a seed, the dog's damage and the bird's heal drawn from it, and the value
    // the generator must give next.
    struct Case {
        int seed;
        std::uint32_t dog;
        std::uint32_t bird;
        int nextDraw;
    };
    for (const Case& c : { Case { 31337, 108, 489, 2011424367 }, Case { 424242, 105, 477, 427228453 } }) {
        MyRandomizer* random = user->getRandomizer();
        // The generator is started afresh with the same seed before each formula, so the bird's
        // result does not depend on what the dog drew.
        random->start(c.seed);
        EXPECT_EQ(guardian(kDog)->calculateSummonAttack(user, target), c.dog) << "113 and its spread, " << c.seed;
        // Comparing the following draw pins down how many numbers the formula used. The dog and
        // the bird must leave the generator at the same place; one draw more or less would shift
        // every later result from that seed.
        EXPECT_EQ(random->get(), c.nextDraw);
        random->end();
        random->start(c.seed);
        EXPECT_EQ(guardian(kBird)->calculateSummonHpHeal(user, target), c.bird) << "half of 301 is 150, " << c.seed;
        EXPECT_EQ(random->get(), c.nextDraw);
        random->end();
    }
    // 53 ÷ 5 = 10; 10 × 4 × (50 + 25) × 0.01 = 30, without a draw.
    EXPECT_EQ(guardian(kFloat)->calculateSummonSpHeal(user, target), 30u);

    // Every other case is 1: the wrong tribe, a defence above the attack,
    // a summoner or target missing.
    EXPECT_EQ(guardian(kBird)->calculateSummonAttack(user, target), 1u);
    EXPECT_EQ(guardian(kHuman)->calculateSummonHpHeal(user, target), 1u);
    EXPECT_EQ(guardian(kDog)->calculateSummonSpHeal(user, target), 1u);
    // 400 − 5000 × 0.75 = −3350 is below zero, and the result is held at 1 instead of wrapping to
    // a huge unsigned number.
    EXPECT_EQ(guardian(kHuman)->calculateSummonAttack(user, enemy(1002, VariantMap { { "def", 5000 } })), 1u);
    EXPECT_EQ(guardian(kHuman)->calculateSummonAttack(nullptr, target), 1u);
    // A guardian without HP still heals 1, so the floor covers the heal as well as the attack.
    EXPECT_EQ(guardian(kBird, VariantMap { { "hp", 0 } })->calculateSummonHpHeal(user, target), 1u);

    // A level divisor of 0 in the settings counts no level instead of faulting.
    BattleSetting::getInstance()->setData(VariantMap { { "guardian_summon",
        VariantMap { { "human_1", 2 }, { "human_2", 0 }, { "human_3", 50 }, { "float_1", 2 }, { "float_3", 50 } } } });
    // 100 × 2 − 60 = 140; 140 × 100 × 0.01 = 140.
    EXPECT_EQ(guardian(kHuman)->calculateSummonAttack(user, target), 140u);
    // float_2 is left out of these settings and works like a divisor of 0: the factor stays 2, so
    // 10 × 2 × 75 × 0.01 = 15, half of the 30 above.
    EXPECT_EQ(guardian(kFloat)->calculateSummonSpHeal(user, target), 15u);
}

TEST_F(BattleGuardianTest, ADebugAccountSeesEachSummonFormulasInputsAndResult)
{
    const BattleDebugLines debug;
    BattleTestSubject* user = summoner();
    BattleEnemy* target = enemy(1001, VariantMap { { "def", 80 } });
    // The lines come in a fixed order: the inputs, the formula before the patron percentage, then
    // the final amount. The test compares whole strings, so any change of wording, spacing or
    // decimals shows here.
    EXPECT_EQ(debug.of([&] { guardian(kHuman)->calculateSummonAttack(user, target); }),
        (std::vector<std::string> { "Lv:10 攻撃力:100 パトロン:25", "計算:(100 * (2 + (10 / 5))) - 80 * 0.750000", "最終ダメージ : 340" }));
    EXPECT_EQ(debug.of([&] { guardian(kFloat)->calculateSummonSpHeal(user, target); }),
        (std::vector<std::string> { "Lv:10 SP:53 パトロン:25", "最終回復値 : 30" }));
    // Only the bird's formula needs the generator started here, since its heal has a random
    // spread. The seed is that of the first golden vector, which is why the logged amount is again
    // 489.
    user->getRandomizer()->start(31337);
    EXPECT_EQ(debug.of([&] { guardian(kBird)->calculateSummonHpHeal(user, target); }),
        (std::vector<std::string> { "Lv:10 HP:301 パトロン:25", "最終回復値 : 489" }));
    user->getRandomizer()->end();
}

// Watches the summon manager from outside: m_ready counts its callback, and the two recorders
// collect the run and cancel events it sends.
class BattleGuardianSummonManagerTest : public BattleClientsTest {
protected:
    // Own avatar 10 with player 20 on line 1; player 30 with the computer's 40 on line 2.
    void SetUp() override
    {
        BattleClientsTest::SetUp();
        BattleTestClient& own = add(10, { 10, 20, 30 }, 10, battleTestLines({ 10, 20, 30 }, { 40 }), {});
        // The scope stays open for the whole test, so the manager and both recorders are made,
        // used and dropped while this client is the current one.
        m_scope = std::make_unique<BattleTestClient::Scope>(own);
        m_avatars = own.world()->getAvatarManager();
        m_summons = BattleGuardianSummonManager::create(m_avatars);
        m_summons->setCallbackSummonRun([this]() { ++m_ready; });
        m_run = std::make_unique<BattleEventRecorder>(2, 0, std::vector<std::string> { "AvatarSummonRun" });
        // The computer's partner of line 2.
        m_cancel = std::make_unique<BattleEventRecorder>(32, 40, std::vector<std::string> { "AvatarSummonCancel" });
    }
    void TearDown() override
    {
        // The recorders and the manager go before the scope they were created under, and the base
        // class, which holds the client, is torn down last.
        m_run.reset();
        m_cancel.reset();
        m_summons = nullptr;
        m_scope.reset();
        BattleClientsTest::TearDown();
    }
    BattleAvatar* at(std::uint32_t id) const { return m_avatars->getAvatar(id); }

    std::unique_ptr<BattleTestClient::Scope> m_scope;
    BattleAvatarManager* m_avatars { nullptr };
    engine::RefPtr<BattleGuardianSummonManager> m_summons;
    std::unique_ptr<BattleEventRecorder> m_run;
    std::unique_ptr<BattleEventRecorder> m_cancel;
    // Counts up through a test without being set back, so each expectation is the total so far; an
    // unchanged number means the callback did not run.
    int m_ready { 0 };
};

TEST_F(BattleGuardianSummonManagerTest, BothPlayersStartThenBothRunAndTheLineIsCleared)
{
    ASSERT_TRUE(m_summons->requestSummonStart(at(10)));
    EXPECT_EQ(m_ready, 0) << "one request alone";
    EXPECT_TRUE(m_summons->isSummon(at(10)));
    ASSERT_TRUE(m_summons->requestSummonStart(at(20)));
    EXPECT_EQ(m_ready, 1);
    // A membership change checks the waiting line again.
    BattleRootEmitter::getInstance()->emitListener("PlayerUpdate", VariantMap {}, 4, 0);
    EXPECT_EQ(m_ready, 2);

    // A run from outside the starters is ignored; one human starter alone waits.
    EXPECT_TRUE(m_summons->requestSummonRun(at(30)));
    // The result only tells that the request was taken: it is true here as well, although no run
    // event follows until 20 has asked too.
    EXPECT_TRUE(m_summons->requestSummonRun(at(10)));
    EXPECT_TRUE(m_run->events().empty());
    EXPECT_TRUE(m_summons->requestSummonRun(at(20)));
    ASSERT_EQ(m_run->events().size(), 1u);
    const VariantMap& payload = m_run->events()[0].second;
    EXPECT_EQ(ServerResponse::getString(payload, "line", ""), "1");
    EXPECT_EQ(ServerResponse::getString(payload, "summon_id_1", ""), "10");
    EXPECT_EQ(ServerResponse::getString(payload, "summon_id_2", ""), "20");
    // The run names the player whose request completed the pair, here 20, while the two summon ids
    // list both members of the line.
    EXPECT_EQ(ServerResponse::getString(payload, "run_subject_id", ""), "20");
    EXPECT_FALSE(m_summons->isSummon(at(10)));
    EXPECT_FALSE(m_summons->isSummon(at(20)));

    EXPECT_FALSE(m_summons->requestSummonStart(nullptr));
    EXPECT_FALSE(m_summons->requestSummonTimeout(nullptr));
    EXPECT_FALSE(m_summons->requestSummonRun(nullptr));
}

TEST_F(BattleGuardianSummonManagerTest, ATimeOutCountsAsTheSecondRequestAndACancelUndoesAStart)
{
    // A time-out needs a start already waiting in the line; without one it is refused and leaves
    // no agreement behind.
    EXPECT_FALSE(m_summons->requestSummonTimeout(at(20))) << "nothing to time out yet";
    m_summons->requestSummonStart(at(10));
    EXPECT_TRUE(m_summons->requestSummonTimeout(at(20)));
    EXPECT_TRUE(m_summons->isTimeout(at(20)));
    // One start and one time-out make the pair, so the callback runs as it would after two starts.
    EXPECT_EQ(m_ready, 1);
    m_summons->cancelSummon(at(10));
    EXPECT_FALSE(m_summons->isSummon(at(10)));
    BattleRootEmitter::getInstance()->emitListener("PlayerUpdate", VariantMap {}, 4, 0);
    // After the cancel only the time-out of 20 is left, so the membership change finds no complete
    // pair and the count stays at 1.
    EXPECT_EQ(m_ready, 1);

    // Another line's agreement never lets the own side go on.
    m_summons->requestSummonStart(at(30));
    m_summons->requestSummonStart(at(40));
    EXPECT_EQ(m_ready, 1);
}

TEST_F(BattleGuardianSummonManagerTest, APlayerWithAComputerPartnerRunsAloneAndThePartnerIsCancelled)
{
    m_summons->requestSummonStart(at(30));
    m_summons->requestSummonStart(at(40));
    // Avatar 40 belongs to the computer and sends no run request, so the one from 30 is enough to
    // start the summon.
    EXPECT_TRUE(m_summons->requestSummonRun(at(30)));
    ASSERT_EQ(m_run->events().size(), 1u);
    const VariantMap& payload = m_run->events()[0].second;
    EXPECT_EQ(ServerResponse::getString(payload, "line", ""), "2");
    EXPECT_EQ(ServerResponse::getString(payload, "summon_id_1", ""), "30");
    // The key of the second summoner is absent altogether, not present with an empty or zero
    // value.
    EXPECT_EQ(payload.count("summon_id_2"), 0u);
    ASSERT_EQ(m_cancel->events().size(), 1u);
    EXPECT_EQ(ServerResponse::getString(m_cancel->events()[0].second, "subject_id", ""), "40");
}

} // namespace
