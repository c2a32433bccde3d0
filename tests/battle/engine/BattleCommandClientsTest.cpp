// The battle's inputs between two clients on one relay: a line change asked
// by a flick on one device and agreed by a flick on the other, and a summon
// asked on the energy panel, each arriving in the other client's battle.

#include "BattleTestClient.h"

#include "battle/view/BattleCommandGuide.h"
#include "battle/view/BattleCommandLayer.h"
#include "battle/view/BattleObjectEnergy.h"

#include "battle/engine/BattleSetting.h"

#include "platform/engine/DrawablesTest.h"
#include "ui/KitTest.h"

#include "anim/AnimCache.h"
#include "settings/Settings.h"

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Scene.h"
#include "engine/View.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class BattleCommandClientsTest : public BattleClientsTest {
protected:
    void SetUp() override
    {
        BattleClientsTest::SetUp();
        m_oldRoot = settings::Settings::get(settings::Setting::ResourceRoot);
        m_oldFont = settings::Settings::get(settings::Setting::FontFile);
        settings::Settings::set(settings::Setting::ResourceRoot, support::packageDir());
        settings::Settings::set(settings::Setting::FontFile, drawtest::kGothic);
        engine::FileUtils::getInstance()->setSearchPaths(kittest::packagePaths());
        engine::View* view = engine::View::create("test");
        view->setDesignResolutionSize(320, 568, engine::ResolutionPolicy::FixedHeight);
        engine::Director::getInstance()->setView(view);
        engine::Director::getInstance()->setContentScaleFactor(2);
        m_scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(m_scene);
        frame();
        // Front 10 and rear 20 share line 1, each on its own device.
        const VariantMap avatars = battleTestAvatars({ { 10, 1, false }, { 20, 1, true } });
        front = &add(10, { 10, 20 }, 10, avatars, battleTestWaves({ { 1001 } }));
        rear = &add(20, { 10, 20 }, 10, avatars, battleTestWaves({ { 1001 } }));
    }
    void TearDown() override
    {
        m_scene->removeAllChildren();
        frame();
        BattleClientsTest::TearDown();
        anim::AnimCache::delInstance();
        engine::FileUtils::getInstance()->setSearchPaths({});
        settings::Settings::set(settings::Setting::ResourceRoot, m_oldRoot);
        settings::Settings::set(settings::Setting::FontFile, m_oldFont);
    }
    // The client's command layer over the whole screen, made on its bus.
    BattleCommandLayer* commandOf(BattleTestClient& client)
    {
        const BattleTestClient::Scope scope(client);
        BattleCommandLayer* layer = BattleCommandLayer::create(
            client.world()->getMyAvatar(), engine::Director::getInstance()->getVisibleSize());
        layer->setPosition(engine::Vec2(160, 284));
        layer->setTouchEnabled(false);
        m_scene->addChild(layer, 198);
        return layer;
    }
    // A quick flick by (dx, dy) pixels on the client's device: its layer alone hears it.
    void flick(BattleTestClient& client, BattleCommandLayer* layer, float dx, float dy)
    {
        const BattleTestClient::Scope scope(client);
        layer->setTouchEnabled(true);
        engine::View* view = engine::Director::getInstance()->getView();
        view->handleTouchBegan(6, engine::Vec2(320, 568));
        view->handleTouchMoved(6, engine::Vec2(320 + dx / 2, 568 + dy / 2));
        view->handleTouchMoved(6, engine::Vec2(320 + dx, 568 + dy));
        view->handleTouchEnded(6, engine::Vec2(320 + dx, 568 + dy));
        layer->setTouchEnabled(false);
    }
    // A frame of the screen and of both clients, each on its own bus.
    void frame()
    {
        engine::Director::getInstance()->mainLoop(1.0f / 60);
        for (BattleTestClient* client : { front, rear })
            if (client != nullptr)
                client->step(1.0f / 60);
    }
    void frames(int count)
    {
        for (int i = 0; i < count; ++i)
            frame();
    }

    BattleTestClient* front = nullptr;
    BattleTestClient* rear = nullptr;
    engine::Scene* m_scene = nullptr;

private:
    std::string m_oldRoot;
    std::string m_oldFont;
};

TEST_F(BattleCommandClientsTest, AChangeAskedByAFlickIsAgreedByAFlickOnTheOtherDevice)
{
    BattleCommandLayer* asking = commandOf(*front);
    BattleCommandLayer* answering = commandOf(*rear);
    // The front avatar asks toward the rear row.
    flick(*front, asking, -160, 0);
    frames(3);
    ASSERT_EQ(rear->delivered("32:ConnectChangeRequest").size(), 1u) << ::testing::PrintToString(m_hub.sent());
    BattleAvatar* partner = rear->world()->getMyAvatar();
    EXPECT_TRUE(partner->isOverlapState(SubjectOverlapState::ChangeRequestReceived));
    // Behind, agree stands on the right, toward the partner's place.
    BattleCommandGuide* guide = answering->getGuide();
    EXPECT_EQ(guide->getIcon(BattleCommandGuide::DirRight)->getKind(), BattleCommandGuideIcon::Agree);
    EXPECT_EQ(guide->getIcon(BattleCommandGuide::DirLeft)->getKind(), BattleCommandGuideIcon::Refuse);

    flick(*rear, answering, 160, 0);
    frames(10);
    // Through the host's relay of the guest's answer.
    ASSERT_EQ(front->delivered("32:ConnectChangeResponse").size(), 1u) << ::testing::PrintToString(m_hub.sent());
    EXPECT_EQ(front->payloads("32:ConnectChangeResponse")[0].at("response").getString(), "1");
    // The asking client runs the agreed change, which every client hears.
    frames(3);
    EXPECT_FALSE(front->delivered("32:ConnectChangeRun").empty());
    EXPECT_FALSE(rear->delivered("32:ConnectChangeRun").empty());
}

TEST_F(BattleCommandClientsTest, ASummonAskedOnTheEnergyPanelReachesTheOtherClientsBattle)
{
    BattleSetting::getInstance()->setData(VariantMap { { "avatar", VariantMap { { "energy_max", 100 } } } });
    BattleObjectEnergy* panel = nullptr;
    {
        const BattleTestClient::Scope scope(*front);
        front->world()->getMyAvatar()->changeEnergy(100);
        panel = BattleObjectEnergy::create(front->world()->getMyAvatar());
        ASSERT_NE(panel, nullptr);
        panel->setPosition(engine::Vec2(160, 100));
        m_scene->addChild(panel);
    }
    frame();
    {
        const BattleTestClient::Scope scope(*front);
        panel->callbackSummon();
        panel->callbackSummon();
    }
    frames(3);
    // The second ask is held by the panel's lock.
    ASSERT_EQ(rear->payloads("128:ConnectSummonStart").size(), 1u);
    EXPECT_EQ(rear->payloads("128:ConnectSummonStart")[0].at("summon_avatar_id").getString(), "10");
}

} // namespace
