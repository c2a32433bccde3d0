// The party's skill combo: the chain and its length, the countdown that
// asks for the end once, and the end that waits for a majority of the
// players, on the world of one client.

#include "BattleTestClient.h"
#include "BattleTestSubject.h"

#include "battle/engine/BattleSetting.h"
#include "battle/engine/BattleSkillComboManager.h"

#include "core/ServerResponse.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class BattleSkillComboManagerTest : public BattleClientsTest {
protected:
    // Players 10, 20, 30 and 40 (two lines), the first of players the own client.
    BattleSkillComboManager* combo(const std::vector<std::uint32_t>& players)
    {
        BattleTestClient& client = add(players.front(), players, players.front(), battleTestLines(players),
            battleTestWaves({ { 1001 } }));
        // Kept in a member so that it lasts through the test body; TearDown ends it before the
        // base class tears down.
        m_scope = std::make_unique<BattleTestClient::Scope>(client);
        // Two seconds of combo time.
        BattleSetting::getInstance()->setData(VariantMap { { "avatar", VariantMap { { "combo_time", 120 } } } });
        m_events = std::make_unique<BattleEventRecorder>(
            8, 0, std::vector<std::string> { "AvatarComboUpdate", "AvatarComboEnd" });
        m_requests = std::make_unique<BattleEventRecorder>(1, 0, std::vector<std::string> { "ConnectComboEndRequest" });
        return client.world()->getComboManager();
    }
    // Turns an event into text such as "AvatarComboEnd=3", so that a whole course compares in one
    // assertion. Without a combo value the part after the sign is empty.
    std::vector<std::string> combos() const
    {
        std::vector<std::string> out;
        for (const auto& [event, payload] : m_events->events())
            out.push_back(event + "=" + ServerResponse::getString(payload, "combo", ""));
        return out;
    }
    void TearDown() override
    {
        m_events.reset();
        m_requests.reset();
        m_scope.reset();
        BattleClientsTest::TearDown();
    }

    std::unique_ptr<BattleTestClient::Scope> m_scope;
    std::unique_ptr<BattleEventRecorder> m_events;
    std::unique_ptr<BattleEventRecorder> m_requests;
};

// Only the last link decides: 10, 20, 10 counts 3, because another avatar stood between, while the
// second of two links by 20 adds nothing, so 10, 20, 20, 30 also counts 3.
TEST_F(BattleSkillComboManagerTest, AnAvatarDoesNotContinueItsOwnCombo)
{
    struct Case {
        std::vector<std::uint32_t> links;
        std::uint8_t length;
    };
    const Case cases[] = { { { 10, 10 }, 1 }, { { 10, 20, 10 }, 3 }, { { 10, 20, 20, 30 }, 3 } };
    BattleSkillComboManager* manager = combo({ 10, 20, 30, 40 });
    for (const Case& c : cases) {
        for (const std::uint32_t id : c.links)
            manager->setCombo(id);
        EXPECT_EQ(manager->getCombo(), c.length);
        // A majority of four ends it: three players.
        for (const std::uint32_t id : { 10u, 20u, 30u })
            manager->endComboRequest(id);
        EXPECT_EQ(manager->getCombo(), 0);
    }
    // A refused link sends no update, so the three courses have 2, 4 and 4 events. The end carries
    // the length reached, though getCombo reads 0 afterwards.
    EXPECT_EQ(combos(), (std::vector<std::string> { "AvatarComboUpdate=1", "AvatarComboEnd=1", "AvatarComboUpdate=1",
                            "AvatarComboUpdate=2", "AvatarComboUpdate=3", "AvatarComboEnd=3", "AvatarComboUpdate=1",
                            "AvatarComboUpdate=2", "AvatarComboUpdate=3", "AvatarComboEnd=3" }));
}

TEST_F(BattleSkillComboManagerTest, WithFourPlayersTheThirdDistinctRequestEndsTheCombo)
{
    BattleSkillComboManager* manager = combo({ 10, 20, 30, 40 });
    manager->setCombo(10);
    manager->setCombo(20);
    manager->endComboRequest(10);
    manager->endComboRequest(10);
    manager->endComboRequest(20);
    EXPECT_EQ(manager->getCombo(), 2) << "two of four, one of them twice, are no majority";
    // Player 40 added no link and still counts: the majority is of the players, not of the chain.
    // This is the third of four; two would be only half.
    manager->endComboRequest(40);
    EXPECT_EQ(manager->getCombo(), 0);
    EXPECT_EQ(combos().back(), "AvatarComboEnd=2");
    EXPECT_FLOAT_EQ(manager->getRemainingTime(), 0.0f);
}

TEST_F(BattleSkillComboManagerTest, AloneTheOwnRequestEndsItAndTheCountdownAsksOnce)
{
    BattleSkillComboManager* manager = combo({ 10 });
    manager->setCombo(10);
    EXPECT_FLOAT_EQ(manager->getRemainingTime(), 2.0f);
    // 119 frames are about 1.98 of the 2 seconds, so nothing is asked yet. The 60 frames after
    // that pass the limit by almost a second, which leaves room for rounding in the summed steps
    // and would let a second request show.
    for (int frame = 0; frame < 119; ++frame)
        manager->update(1.0f / 60);
    EXPECT_TRUE(m_requests->events().empty());
    for (int frame = 0; frame < 60; ++frame)
        manager->update(1.0f / 60);
    EXPECT_EQ(m_requests->events().size(), 1u) << "asked once when the time ran out";
    // The request is only an event here; the test passes it back itself, and one player alone is a
    // majority.
    manager->endComboRequest(10);
    EXPECT_EQ(combos(), (std::vector<std::string> { "AvatarComboUpdate=1", "AvatarComboEnd=1" }));
}

TEST_F(BattleSkillComboManagerTest, ALongChainReportsItsLengthInOneByte)
{
    BattleSkillComboManager* manager = combo({ 10, 20 });
    // Two players alternate because one avatar cannot continue its own chain.
    for (int link = 0; link < 257; ++link)
        manager->setCombo(link % 2 == 0 ? 10 : 20);
    EXPECT_EQ(manager->getChain().size(), 257u);
    // The length comes back in 8 bits, 257 - 256 = 1; the chain itself and the update event have
    // the full 257.
    EXPECT_EQ(manager->getCombo(), 1);
    EXPECT_EQ(combos().back(), "AvatarComboUpdate=257");
}

} // namespace
