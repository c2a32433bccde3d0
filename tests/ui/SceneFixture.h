/*
 * Gives scene tests a temporary resource root, a tappable full-screen scene and a log of what was
 * tapped. Set-up writes the resource files first, then points the settings at them and clears the
 * file lookups; tear-down lets the base finish, drops the caches and puts the old root back. Tests
 * usually start through runMyScene, which adds the logging button before the scene runs, and then
 * tap and compare the log.
 */
#pragma once

#include "UiTest.h"

#include "anim/AnimCache.h"
#include "engine/FileUtils.h"
#include "engine/Node.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "settings/Settings.h"
#include "support/TempDir.h"
#include "support/TestImages.h"
#include "ui/TouchNode.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace uitest {

// Scenes as the game builds them: MyScenes with a full-screen screen button
// that logs its taps, and a resource root holding the tap effect's animation
// and spark image (no music files: the sound manager still records the music
// asked for).
class SceneFixture : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        m_oldRoot = settings::Settings::get(settings::Setting::ResourceRoot);
        // A section of 6 frames at 60 frames per second lasts 0.1 s, so the tap effect is over
        // within a few steps.
        write("Tap/Tap.sam",
            R"({"size": [40, 40], "fps": 60, "sections": [{"label": "tap", "frames": 6}]})");
        std::vector<std::uint8_t> png = support::makePng(39, 37, 255, 255, 255, 255);
        write("Animations/Tap/Tap_39x37.png", std::string(png.begin(), png.end()));
        write("Unused.png", std::string(png.begin(), png.end()));
        ASSERT_TRUE(settings::Settings::set(settings::Setting::ResourceRoot, m_root.path()));
        engine::FileUtils::getInstance()->setSearchPaths({});
        engine::FileUtils::getInstance()->purgeCachedEntries();
    }
    void TearDown() override
    {
        UiTest::TearDown();
        // The animation, frame and texture caches are singletons that outlive a test, so what they
        // loaded from this root is dropped before the next test uses another.
        anim::AnimCache::delInstance();
        engine::SpriteFrameCache::destroyInstance();
        engine::TextureCache::destroyInstance();
        engine::FileUtils::getInstance()->purgeCachedEntries();
        settings::Settings::set(settings::Setting::ResourceRoot, m_oldRoot);
    }

    // A screen layer with a button over the whole screen that logs its name.
    engine::Node* addScreen(MyScene* scene, const std::string& name)
    {
        engine::Node* screen = engine::Node::create();
        screen->setContentSize({ 320, 568 });
        screen->setAnchorPoint({ 0.5f, 0.5f });
        // With its anchor in the middle, a 320 x 568 node at (160, 284) covers exactly (0, 0) to
        // (320, 568).
        screen->setPosition(160, 284);
        scene->addChild(screen);
        // The callback writes to the fixture's log through this, so a screen must not be tapped
        // after its fixture is gone.
        TouchNode::addTouchNode(screen, [this, name](engine::Ref*) { log.push_back("tap " + name); }, nullptr,
            nullptr, nullptr, nullptr, nullptr, TouchSe::None);
        return screen;
    }
    MyScene* runMyScene(MyScene* scene, const std::string& name = "screen")
    {
        addScreen(scene, name);
        director()->runWithScene(scene);
        step();
        return scene;
    }
    static void tap(const engine::Vec2& at, int id = 1)
    {
        touchBegan(id, at);
        touchEnded(id, at);
    }

    static std::string nowBgm() { return SoundManager::getInstance()->getNowBgmPath(); }

    std::vector<std::string> log;
    const engine::Vec2 centre { 160, 284 };

private:
    // The name is appended without a separator, so the root path has to end in one. The stream is
    // a temporary: it is flushed and closed when its statement ends, and the file is complete on
    // return.
    void write(const std::string& name, const std::string& bytes)
    {
        std::string path = m_root.path() + name;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }

    support::TempDir m_root { "scene-resources" };
    std::string m_oldRoot;
};

} // namespace uitest
