/*
 * Gives the animation tests a fixture with a running scene, a temporary resource root and a
 * listener that writes down what it is told. Tests put files under the root, show a node made from
 * them, advance time and compare the listener's log.
 */
#pragma once

#include "anim/AnimCache.h"
#include "anim/AnimListener.h"
#include "anim/AnimNode.h"

#include "engine/FileUtils.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "platform/engine/DrawablesTest.h"
#include "platform/engine/EngineTest.h"
#include "settings/Settings.h"
#include "support/TempDir.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace animtest {

// Creates missing parent directories and replaces an existing file. The stream is a temporary, so
// the file is closed when the function returns.
inline void put(const std::string& path, const std::string& content)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << content;
}

// Every report, as "end <id> <label>" and "event <id> <label> <name>".
class RecordingListener : public anim::AnimListener {
public:
    void onAnimSectionEnd(int id, const std::string& label) override
    {
        // Logged before the hook runs, so reports the hook itself causes come after this one.
        log.push_back("end " + std::to_string(id) + " " + label);
        if (onEnd)
            onEnd(id, label);
    }
    void onAnimTimeEvent(int id, const std::string& label, const std::string& event) override
    {
        log.push_back("event " + std::to_string(id) + " " + label + " " + event);
        if (onEvent)
            onEvent(id, label, event);
    }

    std::vector<std::string> log;
    std::function<void(int, const std::string&)> onEnd;
    std::function<void(int, const std::string&, const std::string&)> onEvent;
};

// A running scene, a resource root of its own (relative names are found
// under it) and empty animation caches.
class AnimTest : public enginetest::EngineTest {
protected:
    // The old root is saved before it is replaced. Purging the cached entries keeps lookups made
    // under the old root from being reused.
    void SetUp() override
    {
        EngineTest::SetUp();
        m_oldRoot = settings::Settings::get(settings::Setting::ResourceRoot);
        ASSERT_TRUE(settings::Settings::set(settings::Setting::ResourceRoot, m_root.path()));
        files()->setSearchPaths({});
        files()->purgeCachedEntries();
        scene = runScene();
    }
    // The animation cache goes first, while the frame cache its sheets live in still exists.
    // Running loads are awaited before the texture cache they belong to is destroyed.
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
    }

    static engine::FileUtils* files() { return engine::FileUtils::getInstance(); }
    // Names are appended directly, so the path has to end in a slash.
    const std::string& root() const { return m_root.path(); }
    // Writes a file under the resource root.
    void write(const std::string& name, const std::string& content) const { put(root() + name, content); }
    // A PNG of that size under the resource root.
    void image(const std::string& name, int width, int height) const
    {
        drawtest::writeFile(root() + name, drawtest::makePng(width, height));
    }

    // A node of the file, added to the running scene.
    anim::AnimNode* show(const std::string& path, int id = 7)
    {
        // Gives null when the file cannot be loaded. Otherwise the scene holds the node, so
        // callers need not release it.
        anim::AnimNode* node = anim::AnimNode::create(path, id, &listener);
        if (node)
            scene->addChild(node);
        return node;
    }

    engine::Scene* scene = nullptr;
    // Nodes are given its address, so it has to outlive them; as a fixture member it lasts until
    // after TearDown.
    RecordingListener listener;

private:
    support::TempDir m_root { "anim" };
    std::string m_oldRoot;
};

} // namespace animtest
