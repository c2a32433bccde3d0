#pragma once

// Shared set-up of the UI kit's tests: the engine fixture (a 320x568 design
// at content scale 2, frames of 1/60 s, touches at world points), the
// fixtures folder beside these tests as the resource root, the pinned font,
// and the engine's caches emptied after each test.

#include "platform/engine/EngineTest.h"

#include "anim/AnimCache.h"
#include "engine/FileUtils.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "settings/Settings.h"
#include "support/TempDir.h"

#include <string>

namespace kittest {

inline std::string fixturesDir() { return support::sourceDir() + "/tests/ui/fixtures/"; }

class KitTest : public enginetest::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        m_oldRoot = settings::Settings::get(settings::Setting::ResourceRoot);
        m_oldFont = settings::Settings::get(settings::Setting::FontFile);
        ASSERT_TRUE(settings::Settings::set(settings::Setting::ResourceRoot, fixturesDir()));
        ASSERT_TRUE(
            settings::Settings::set(settings::Setting::FontFile, "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf"));
        files()->setSearchPaths({});
        files()->purgeCachedEntries();
        scene = runScene();
    }
    void TearDown() override
    {
        anim::AnimCache::delInstance();
        engine::TextureCache::getInstance()->waitForAsyncLoads();
        engine::SpriteFrameCache::destroyInstance();
        engine::TextureCache::destroyInstance();
        EngineTest::TearDown();
        files()->setSearchPaths({});
        files()->purgeCachedEntries();
        settings::Settings::set(settings::Setting::ResourceRoot, m_oldRoot);
        settings::Settings::set(settings::Setting::FontFile, m_oldFont);
    }

    static engine::FileUtils* files() { return engine::FileUtils::getInstance(); }
    // A tap: began and ended at one world point, then a frame.
    static void tap(const engine::Vec2& world, int id = 1)
    {
        touchBegan(id, world);
        touchEnded(id, world);
        step();
    }

    engine::Scene* scene = nullptr;

private:
    std::string m_oldRoot;
    std::string m_oldFont;
};

} // namespace kittest
