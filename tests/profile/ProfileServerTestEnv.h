#pragma once

// The profile's and the letters' requests against the stand-in server: the
// battle requests' environment (codes, writable directory, database, scene,
// the account by `as`) with the server's general constants and the
// package's layouts, so the popups a request pushes are built.

#include "battle/requests/BattleRequestsServerEnv.h"

#include "core/ConnectBase.h"
#include "core/ServerResponse.h"
#include "data/Define.h"
#include "ui/MyScene.h"
#include "ui/PopupBaseScene.h"

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/RefPtr.h"
#include "engine/View.h"
#include "settings/Settings.h"

#include <functional>
#include <string>

namespace profiletest {

class ProfileServerTestEnv : public battle_requests_test::BattleRequestsServerEnv {
protected:
    void SetUp() override
    {
        BattleRequestsServerEnv::SetUp();
        m_oldRoot = settings::Settings::get(settings::Setting::ResourceRoot);
        ASSERT_TRUE(settings::Settings::set(settings::Setting::ResourceRoot, support::sourceDir() + "/package/"));
        engine::FileUtils::getInstance()->setSearchPaths({ "Images", "Animations", "Sounds" });
        Variant general;
        ASSERT_TRUE(RapidJsonEx::parseJson(
            support::readFile(support::sourceDir() + "/devserver/fixtures/define/general.json"), general));
        DefineUtil::getInstance()->setDefineContents(general.getMap());
    }
    void TearDown() override
    {
        DefineUtil::delInstance();
        settings::Settings::set(settings::Setting::ResourceRoot, m_oldRoot);
        BattleRequestsServerEnv::TearDown();
    }

    // Runs a request node to its end: true when it finished, false when it
    // ended in its error callback, was removed, or a popup came over it.
    bool run(ConnectBase* request)
    {
        bool finished = false;
        bool failed = false;
        const engine::RefPtr<ConnectBase> keep(request);
        request->setOnFinishedUpdate([&] { finished = true; });
        request->setOnErr([&] { failed = true; });
        scene()->addChild(request);
        engine::Scene* running = engine::Director::getInstance()->getRunningScene();
        request->connect();
        waitFor([&] {
            return finished || failed || request->getParent() == nullptr
                || engine::Director::getInstance()->getRunningScene() != running;
        });
        engine::Director::getInstance()->mainLoop(1.0f / 60);
        return finished;
    }

    // How a request node ended on a hostile answer: its finished callback,
    // a popup over the screen, or the common checks (maintenance, a body
    // they refuse), which reach neither.
    enum class HostileEnd { Finished, Popup, Central };
    struct HostileRun {
        HostileEnd end { HostileEnd::Popup };
        bool failed { false }; // the error callback ran
    };
    // Runs the node under the scene to its end, with the common checks'
    // hooks counted while it runs.
    HostileRun runHostile(ConnectBase* node)
    {
        int central = 0;
        ServerResponse::setOnOpenAndCloseReplace([&](engine::Scene*) { ++central; });
        ServerResponse::setOnReconnectPopup([&](std::function<void()>, std::function<void()>) { ++central; });
        const engine::RefPtr<ConnectBase> keep(node);
        bool finished = false;
        HostileRun result;
        node->setOnFinishedUpdate([&] { finished = true; });
        node->setOnErr([&] { result.failed = true; });
        scene()->addChild(node);
        engine::Scene* below = engine::Director::getInstance()->getRunningScene();
        node->connect();
        const bool ended = waitFor([&] {
            return finished || result.failed || central > 0
                || engine::Director::getInstance()->getRunningScene() != below;
        });
        EXPECT_TRUE(ended);
        frames(1);
        ServerResponse::setOnOpenAndCloseReplace(nullptr);
        ServerResponse::setOnReconnectPopup(nullptr);
        node->setOnFinishedUpdate(nullptr);
        node->setOnErr(nullptr);
        result.end = finished ? HostileEnd::Finished : central > 0 ? HostileEnd::Central : HostileEnd::Popup;
        return result;
    }

    // A window, so that touches reach the screens' touch nodes.
    static void useWindow()
    {
        engine::View* view = engine::View::create("test");
        view->setDesignResolutionSize(320, 568, engine::ResolutionPolicy::FixedHeight);
        engine::Director::getInstance()->setView(view);
        engine::Director::getInstance()->setContentScaleFactor(2);
    }
    // An empty screen of that name to stand for another feature's.
    static MyScene* standIn(const char* name)
    {
        MyScene* scene = MyScene::create();
        scene->setName(name);
        return scene;
    }
    // The popup layer of the scene, or of the running scene.
    template <typename Screen>
    static Screen* layerOf(engine::Scene* scene)
    {
        return scene ? dynamic_cast<Screen*>(scene->getChildByTag(PopupBaseScene::kSceneTag)) : nullptr;
    }
    template <typename Screen>
    static Screen* running()
    {
        return layerOf<Screen>(engine::Director::getInstance()->getRunningScene());
    }
    static void frames(int count)
    {
        for (int i = 0; i < count; ++i)
            engine::Director::getInstance()->mainLoop(1.0f / 60);
    }

    static std::string runningName()
    {
        engine::Scene* running = engine::Director::getInstance()->getRunningScene();
        return running ? running->getName() : std::string();
    }

private:
    std::string m_oldRoot;
};

} // namespace profiletest
