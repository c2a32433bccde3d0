#pragma once

// Shared set-up of the UI kit's tests: the drawable-node fixture (a 320x568
// design at content scale 2, frames of 1/60 s, touches at world points, the
// pinned font, the engine's caches emptied after each test) with the
// application package as the resource root (and the kit's own fixtures
// searched after it), a running scene,
// the touch sounds recorded, and the animation cache and the back-key stack
// dropped after each test.

#include "platform/engine/DrawablesTest.h"

#include "anim/AnimCache.h"
#include "data/ResourceSimple.h"
#include "ui/KeyBoardBase.h"
#include "ui/TouchSe.h"

#include <string>
#include <vector>

namespace kittest {

// The UI kit's own test files (deliberately odd layouts, a test animation and
// sheet); the files the screens load come from the application package.
inline std::string fixturesDir()
{
    return support::sourceDir() + "/tests/ui/fixtures/";
}

// The package's folders in the order the game searches them, the package
// itself, then the UI kit's test files: search paths that find what a screen
// loads wherever the resource root is.
inline std::vector<std::string> packagePaths(std::vector<std::string> first = {})
{
    for (const std::string& path : support::packageSearchPaths())
        first.push_back(path);
    first.push_back(fixturesDir());
    return first;
}

class KitTest : public drawtest::DrawablesTest {
protected:
    void SetUp() override
    {
        DrawablesTest::SetUp();
        ASSERT_TRUE(settings::Settings::set(settings::Setting::ResourceRoot, support::packageDir()));
        files()->setSearchPaths(packagePaths());
        files()->purgeCachedEntries();
        scene = runScene();
        TouchSePlayer::setOnPlaySe([this](const std::string& path) { log.push_back("se " + path); });
    }
    void TearDown() override
    {
        TouchSePlayer::setOnPlaySe(nullptr);
        anim::AnimCache::delInstance();
        DrawablesTest::TearDown();
        // A pack a screen asked for never comes without a server: the
        // downloader would stay busy with it for the next test's packs.
        ResourceSimple::delInstance();
        files()->purgeCachedEntries();
        // After the director, so that handlers dying with their scenes
        // still find the stack.
        KeyBoardBaseManager::delInstance();
    }

    static engine::FileUtils* files() { return engine::FileUtils::getInstance(); }
    // A tap: began and ended at one world point, then a frame.
    static void tap(const engine::Vec2& world, int id = 1)
    {
        touchBegan(id, world);
        touchEnded(id, world);
        step();
    }

    static void backKey() { director()->getView()->handleKeyReleased(engine::KeyCode::Back); }
    // The world point at the centre of a node's content.
    static engine::Vec2 centreOf(const engine::Node* node)
    {
        const engine::Size& size = node->getContentSize();
        return node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
    }

    engine::Scene* scene = nullptr;
    // What the test heard: the touch sounds played ("se " + file) among
    // whatever the test records itself.
    std::vector<std::string> log;
};

} // namespace kittest
