#pragma once

// Event screens against the stand-in server: the server fixture with a view
// (the screens' visible size, the back key) and the package as the resource
// root; the root put back afterwards.

#include "battle/requests/BattleRequestsServerEnv.h"

#include "settings/Settings.h"
#include "support/TempDir.h"

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/View.h"

#include <string>

namespace event_screens_test {

class EventServerScreenEnv : public battle_requests_test::BattleRequestsServerEnv {
protected:
    void SetUp() override
    {
        BattleRequestsServerEnv::SetUp();
        engine::View* view = engine::View::create("test");
        view->setDesignResolutionSize(320, 568, engine::ResolutionPolicy::FixedHeight);
        engine::Director::getInstance()->setView(view);
        m_oldRoot = settings::Settings::get(settings::Setting::ResourceRoot);
        ASSERT_TRUE(settings::Settings::set(settings::Setting::ResourceRoot, support::sourceDir() + "/package/"));
        engine::FileUtils::getInstance()->setSearchPaths({ "Images", "Layouts", "Animations" });
        engine::FileUtils::getInstance()->purgeCachedEntries();
    }
    void TearDown() override
    {
        BattleRequestsServerEnv::TearDown();
        settings::Settings::set(settings::Setting::ResourceRoot, m_oldRoot);
        engine::FileUtils::getInstance()->purgeCachedEntries();
    }
    static void step(int frames = 1)
    {
        for (int i = 0; i < frames; ++i)
            engine::Director::getInstance()->mainLoop(1.0f / 60);
    }

private:
    std::string m_oldRoot;
};

} // namespace event_screens_test
