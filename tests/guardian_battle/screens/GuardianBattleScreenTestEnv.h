#pragma once

// The guardian battle's screens against the stand-in server over the
// package: a 320x568 view at content scale 2, the known player's guardians
// as the login download brings them, and the look-ups and taps the screen
// tests share.

#include "battle/requests/BattleRequestsServerEnv.h"

#include "guardian/data/MyUserGuardianManager.h"
#include "guardian/data/ShareMyUserGuardianManager.h"

#include "ui/KitTest.h"
#include "ui/Layout.h"
#include "ui/PopupBase.h"

#include "engine/Label.h"
#include "engine/View.h"
#include "support/WorldTables.h"

#include <chrono>
#include <string>

namespace gbscreens {

class GuardianBattleScreenTestEnv : public battle_requests_test::BattleRequestsServerEnv {
protected:
    void SetUp() override
    {
        BattleRequestsServerEnv::SetUp();
        engine::Director* director = engine::Director::getInstance();
        engine::View* view = engine::View::create("test");
        view->setDesignResolutionSize(320, 568, engine::ResolutionPolicy::FixedHeight);
        director->setView(view);
        director->setContentScaleFactor(2);
        m_oldRoot = settings::Settings::get(settings::Setting::ResourceRoot);
        ASSERT_TRUE(settings::Settings::set(settings::Setting::ResourceRoot, support::packageDir()));
        // The server's public key opens its sealed socket messages.
        engine::FileUtils::getInstance()->setSearchPaths(kittest::packagePaths({ server().publicKeyDir() }));
        engine::FileUtils::getInstance()->purgeCachedEntries();
        ASSERT_TRUE(Database::getInstance()->execQuery(support::worldTableSql("user_guardian")));
        const VariantMap rows = ServerResponse::getMap(post("login/download_guardian.php", {}), "guardian_data");
        engine::RefPtr<MyUserGuardianManager> guardians(MyUserGuardianManager::create());
        ASSERT_TRUE(guardians && guardians->setData(rows));
    }
    void TearDown() override
    {
        engine::Director::getInstance()->popToRootScene();
        engine::Director::getInstance()->mainLoop(1.0f / 60);
        ShareMyUserGuardianManagerSingleton::delInstance();
        BattleRequestsServerEnv::TearDown();
        settings::Settings::set(settings::Setting::ResourceRoot, m_oldRoot);
        engine::FileUtils::getInstance()->purgeCachedEntries();
    }

    static void step(int frames = 1)
    {
        for (int i = 0; i < frames; ++i)
            engine::Director::getInstance()->mainLoop(1.0f / 60);
    }
    static engine::Scene* running() { return engine::Director::getInstance()->getRunningScene(); }
    // The first node of the type below the root.
    template <class Wanted> static Wanted* find(engine::Node* root)
    {
        Wanted* found = nullptr;
        Layout::nodeChildrenRunFunc(root, [&](engine::Node* node) {
            if (auto* wanted = dynamic_cast<Wanted*>(node); wanted && !found)
                found = wanted;
        });
        return found;
    }
    static bool hasLabel(engine::Node* root, const std::string& wanted)
    {
        bool found = false;
        Layout::nodeChildrenRunFunc(root, [&](engine::Node* node) {
            if (auto* label = dynamic_cast<engine::Label*>(node); label && label->getString().find(wanted) != std::string::npos)
                found = true;
        });
        return found;
    }
    // A tap at the node's middle once a popup's scale-in is over.
    static void tapNode(engine::Node* node)
    {
        waitFor([] { return false; }, std::chrono::milliseconds(500));
        const engine::Size size = node->getContentSize();
        engine::View* view = engine::Director::getInstance()->getView();
        const engine::Vec2 at = view->convertWorldToScreen(node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2)));
        view->handleTouchBegan(1, at);
        view->handleTouchEnded(1, at);
        engine::Director::getInstance()->mainLoop(1.0f / 60);
    }
    // The screen's scene as the root, and its layer.
    template <class Screen> static Screen* openAsRoot(engine::Scene* scene)
    {
        Screen* screen = nullptr;
        for (engine::Node* child : scene->getChildren())
            if (auto* layer = dynamic_cast<Screen*>(child))
                screen = layer;
        engine::Director::getInstance()->replaceRootScene(scene);
        return screen;
    }

private:
    std::string m_oldRoot;
};

} // namespace gbscreens
