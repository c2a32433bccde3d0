// Both members of pair 7001 invest in their scout, each on a device of his
// own (its own director, screens and records) against the stand-in server:
// B's investment shows in A's totals, A's reaches the goal and plays the
// departure staging; B, whose screen still shows the scout before it left,
// invests into it and gets the goal-reached notice, whose close downloads
// the scout again and offers B his result. Each spends his coins once.

#include "partner/PartnerServerTestEnv.h"

#include "partner/data/PartnerScoutData.h"
#include "partner/data/UserPartner.h"
#include "partner/requests/PartnerScoutConnects.h"
#include "partner/screens/PartnerScoutInvestmentPopups.h"
#include "partner/screens/PartnerScoutScene.h"

#include "support/ClientDirector.h"

#include "core/ServerResponse.h"
#include "ui/InvestmentLayer.h"
#include "ui/MyScene.h"

#include "engine/Director.h"
#include "engine/Label.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr partnertest::Player kA = partnertest::kPaired; // the request member
constexpr partnertest::Player kB = partnertest::kPartnerOfPaired; // the invite member

// What the process holds of one player's scout and coins, kept while the
// other player's device runs.
struct ScoutRecords {
    PartnerScoutData::Data scout;
    std::uint32_t requestOwnId { 0 };
    std::uint32_t requestAvatarId { 0 };
    std::uint32_t inviteOwnId { 0 };
    std::uint32_t inviteAvatarId { 0 };
    std::uint32_t logs { 0 };
    UserPartner::Data partner;

    void take()
    {
        scout = PartnerScoutData::getInstance()->getData();
        const PartnerScoutGuardianData* sides = PartnerScoutGuardianData::getInstance();
        requestOwnId = sides->getRequestOwnId();
        requestAvatarId = sides->getRequestAvatarid();
        inviteOwnId = sides->getInviteOwnId();
        inviteAvatarId = sides->getInviteAvatarid();
        logs = PartnerScoutLogsData::getInstance()->getCnt();
        partner = UserPartner::getInstance()->getData();
    }
    void put() const
    {
        PartnerScoutData::getInstance()->setData(VariantMap { { "area_id", scout.area_id },
            { "request_investment", scout.request_investment }, { "invite_investment", scout.invite_investment },
            { "investment_max", scout.investment_max } });
        PartnerScoutGuardianData::getInstance()->setData(VariantMap { { "request_own_id", requestOwnId },
            { "request_avatar_id", requestAvatarId }, { "invite_own_id", inviteOwnId },
            { "invite_avatar_id", inviteAvatarId } });
        PartnerScoutLogsData::getInstance()->setCnt(logs);
        UserPartner::getInstance()->setData(partner);
    }
};

class PartnerScoutPeersServerTest : public partnertest::PartnerServerTest {
protected:
    void TearDown() override
    {
        m_b.reset();
        clearScreens();
        PartnerServerTest::TearDown();
    }

    // B's device on an empty screen: while it runs, the process is B with
    // his records, A's kept aside.
    support::ClientDirector& deviceOfB()
    {
        m_b = std::make_unique<support::ClientDirector>(
            [this] {
                m_recordsOfA.take();
                playAs(kB);
                m_recordsOfB.put();
            },
            [this] {
                m_recordsOfB.take();
                playAs(kA);
                m_recordsOfA.put();
            });
        m_b->run([] { engine::Director::getInstance()->runWithScene(MyScene::create()); });
        m_b->step();
        return *m_b;
    }

    // The scout downloaded on the director's root; null until built.
    static PartnerScoutScene* scoutOn(engine::Director* director)
    {
        engine::Scene* running = director->getRunningScene();
        auto* scout = running && director->getSceneStackDepth() == 1
            ? dynamic_cast<PartnerScoutScene*>(running->getChildByName("PartnerScoutScene"))
            : nullptr;
        return scout && scout->getPanel() ? scout : nullptr;
    }
    static bool showing(engine::Director* director, const char* name)
    {
        engine::Scene* running = director->getRunningScene();
        return running && running->getName() == name;
    }
    // The confirmation of that amount over the screen of the device that
    // runs, then its yes a frame later, as the player's taps come (the
    // frames step every device, so they stay out of a device's turn).
    void investOn(support::ClientDirector* device, std::uint32_t amount)
    {
        const auto turn = [device](const std::function<void()>& work) { device ? device->run(work) : work(); };
        turn([amount] {
            MyScene* check = PartnerScoutInvestmentCheckPopup::scene(amount);
            ASSERT_TRUE(check);
            engine::Director::getInstance()->pushScene(check);
        });
        step(2);
        turn([] {
            auto* popup = childOf<PartnerScoutInvestmentCheckPopup>(engine::Director::getInstance()->getRunningScene());
            ASSERT_TRUE(popup);
            popup->callbackYes(nullptr);
        });
    }
    static bool shows(engine::Node* node, const std::string& text)
    {
        return findBelow<engine::Label>(node, [&](engine::Label* label) { return label->getString() == text; });
    }

    std::unique_ptr<support::ClientDirector> m_b;
    ScoutRecords m_recordsOfA;
    ScoutRecords m_recordsOfB;
};

TEST_F(PartnerScoutPeersServerTest, BothPartnersInvestOnTheirOwnDevicesAndTheSecondReachesTheGoal)
{
    playAs(kA);
    engine::Director* a = engine::Director::getInstance();
    support::ClientDirector& b = deviceOfB();
    engine::Director* bDirector = b.director();

    b.run([] { engine::Director::getInstance()->replaceRootScene(PartnerScoutScene::scene(true, false)); });
    ASSERT_TRUE(waitFor([&] { return scoutOn(bDirector) != nullptr; }));
    b.run([&] { EXPECT_TRUE(shows(scoutOn(bDirector), "0/100")); });
    ASSERT_NO_FATAL_FAILURE(investOn(&b, 30));
    ASSERT_TRUE(waitFor([&] { return showing(bDirector, "PartnerScoutInvestmentEndPopup"); }));

    // A downloads the scout: B's investment is in his totals, and his
    // investment of what the goal misses departs the scout.
    a->replaceRootScene(PartnerScoutScene::scene(true, false));
    ASSERT_TRUE(waitFor([&] { return scoutOn(a) != nullptr; }));
    EXPECT_TRUE(shows(scoutOn(a), "30/100"));
    EXPECT_TRUE(shows(scoutOn(a), "0")) << "his own investment";
    ASSERT_NO_FATAL_FAILURE(investOn(nullptr, 70));
    ASSERT_TRUE(waitFor([&] { return showing(a, "PartnerScoutProductionScene"); }));
    EXPECT_TRUE(PartnerScoutData::getInstance()->getResultFlg());
    EXPECT_EQ(UserPartner::getInstance()->getData().now_pc, 1130u) << "1200 less 70";

    // B closes his notice: his scout, built from what he holds, still shows
    // the scout before it left; his investment into it finds the goal reached.
    b.run([&] {
        EXPECT_EQ(PartnerScoutData::getInstance()->getData().invite_investment, 30) << "B's own records";
        EXPECT_EQ(UserPartner::getInstance()->getData().now_pc, 770u) << "800 less 30";
        auto* notice = childOf<PartnerScoutInvestmentEndPopup>(bDirector->getRunningScene());
        ASSERT_TRUE(notice);
        notice->callbackClose(nullptr);
    });
    ASSERT_TRUE(waitFor([&] { return scoutOn(bDirector) != nullptr; }));
    b.run([&] { EXPECT_TRUE(shows(scoutOn(bDirector), "30/100")); });
    ASSERT_NO_FATAL_FAILURE(investOn(&b, 10));
    ASSERT_TRUE(waitFor([&] { return showing(bDirector, "PartnerScoutInvestmentErrorPopup"); }));
    EXPECT_EQ(ServerResponse::getString(postedParams(PartnerScoutInvestmentConnect::kPath, 2), "log_num", ""), "0")
        << "B had no result to view when he sent it";
    b.run([&] {
        auto* reached = childOf<PartnerScoutInvestmentErrorPopup>(bDirector->getRunningScene());
        ASSERT_TRUE(reached);
        reached->callbackYes(nullptr);
    });
    // Downloaded again, his scout offers the result his partner's investment brought.
    ASSERT_TRUE(waitFor([&] {
        PartnerScoutScene* scout = scoutOn(bDirector);
        return scout && !dynamic_cast<InvestmentLayer*>(scout->getPanel());
    }));
    b.run([&] {
        EXPECT_EQ(PartnerScoutLogsData::getInstance()->getCnt(), 1u);
        EXPECT_TRUE(shows(scoutOn(bDirector)->getPanel(), "1")) << "the results' badge";
        EXPECT_EQ(UserPartner::getInstance()->getData().now_pc, 770u) << "the refused investment spent nothing";
    });
    EXPECT_EQ(httpLog(PartnerScoutInvestmentConnect::kPath).size(), 3u) << "one post each";
}

} // namespace
