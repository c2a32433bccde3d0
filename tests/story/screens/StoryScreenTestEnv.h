#pragma once

// The story screens over the package's pictures: a writable directory of
// the test's own, a running scene, touch sounds recorded, and the player's
// openers and the lobby entry cleared afterwards.

#include "ui/UiTest.h"

#include "story/data/AdvSoundManager.h"
#include "story/screens/AdvScene.h"

#include "settings/Settings.h"
#include "support/TempDir.h"
#include "ui/SceneTable.h"

#include "engine/AutoreleasePool.h"
#include "engine/FileUtils.h"

#include <memory>
#include <string>
#include <vector>

namespace storyscreen {

class StoryScreenTest : public uitest::UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        m_oldRoot = settings::Settings::get(settings::Setting::ResourceRoot);
        m_oldWritable = settings::Settings::get(settings::Setting::WritableDir);
        m_dir = std::make_unique<support::TempDir>("story-screen");
        ASSERT_TRUE(settings::Settings::set(settings::Setting::WritableDir, m_dir->path()));
        ASSERT_TRUE(settings::Settings::set(settings::Setting::ResourceRoot, support::sourceDir() + "/package/"));
        engine::FileUtils::getInstance()->setSearchPaths({ "Images", "Animations", "Sounds" });
        engine::FileUtils::getInstance()->purgeCachedEntries();
        TouchSePlayer::setOnPlaySe([this](const std::string& path) { sounds.push_back(path); });
        m_scene = runScene();
    }
    void TearDown() override
    {
        AdvScene::setOpeners({});
        SceneTable::setBuilder(SceneTable::Screen::Lobby, nullptr);
        m_scene = nullptr;
        UiTest::TearDown();
        AdvSoundManager::delInstance();
        engine::AutoreleasePool::getInstance()->clear();
        settings::Settings::set(settings::Setting::ResourceRoot, m_oldRoot);
        settings::Settings::set(settings::Setting::WritableDir, m_oldWritable);
        engine::FileUtils::getInstance()->purgeCachedEntries();
        m_dir.reset();
    }

    // Steps in frames of dt until `seconds` have passed.
    static void advance(float seconds, float dt = 1.0f / 60)
    {
        for (float passed = 0; passed + dt / 2 < seconds; passed += dt)
            director()->mainLoop(dt);
    }
    // A tap at a world point.
    static void tap(const engine::Vec2& at)
    {
        touchBegan(1, at);
        touchEnded(1, at);
    }
    // A tap on a node's centre.
    static void tap(engine::Node* node)
    {
        const engine::Size size = node->getContentSize();
        tap(node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2)));
    }

    engine::Scene* m_scene { nullptr };
    std::vector<std::string> sounds;

private:
    std::string m_oldRoot;
    std::string m_oldWritable;
    std::unique_ptr<support::TempDir> m_dir;
};

// A script of the given shots (and preset).
inline std::string script(const std::string& shots, const std::string& preset = "")
{
    return "<root>" + (preset.empty() ? std::string() : "<preset>" + preset + "</preset>") + "<scene>" + shots
        + "</scene></root>";
}

} // namespace storyscreen
