#pragma once

// Shared set-up of the drawable-node tests: the engine fixture (a 320x568
// design at content scale 2), a resource root of its own with "Images" as
// search path, the pinned font, and the caches emptied after each test.

#include "EngineTest.h"

#include "engine/FileUtils.h"
#include "engine/Font.h"
#include "engine/RenderState.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "settings/Settings.h"
#include "support/TempDir.h"
#include "support/TestImages.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace drawtest {

using Bytes = std::vector<std::uint8_t>;

constexpr const char* kGothic = "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf";
constexpr const char* kGameFont = "FOT-RodinPro-B.otf";

// A PNG of the size, every pixel the given RGBA (an opaque orange unless
// told otherwise).
inline Bytes makePng(int width, int height, std::uint8_t r = 200, std::uint8_t g = 100, std::uint8_t b = 50,
    std::uint8_t a = 255)
{
    return support::makePng(width, height, r, g, b, a);
}

inline void writeFile(const std::string& path, const Bytes& bytes)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

inline void writeText(const std::string& path, const std::string& text)
{
    writeFile(path, Bytes(text.begin(), text.end()));
}

class DrawablesTest : public enginetest::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        m_oldRoot = settings::Settings::get(settings::Setting::ResourceRoot);
        m_oldFont = settings::Settings::get(settings::Setting::FontFile);
        ASSERT_TRUE(settings::Settings::set(settings::Setting::ResourceRoot, m_root.path()));
        ASSERT_TRUE(settings::Settings::set(settings::Setting::FontFile, kGothic));
        engine::FileUtils::getInstance()->setSearchPaths({ "Images" });
    }
    void TearDown() override
    {
        engine::TextureCache::getInstance()->waitForAsyncLoads();
        engine::SpriteFrameCache::destroyInstance();
        engine::TextureCache::destroyInstance();
        engine::RenderState::destroyInstance();
        EngineTest::TearDown();
        engine::Font::purgeCache();
        engine::FileUtils::getInstance()->setSearchPaths({});
        settings::Settings::set(settings::Setting::ResourceRoot, m_oldRoot);
        settings::Settings::set(settings::Setting::FontFile, m_oldFont);
    }

    const std::string& root() const { return m_root.path(); }
    // An image under "Images/".
    std::string image(const std::string& name, int width, int height)
    {
        writeFile(root() + "Images/" + name, makePng(width, height));
        return name;
    }
    // The first line of a node's dump.
    static std::string line(const engine::Node* node)
    {
        std::string text = node->dump();
        return text.substr(0, text.find('\n'));
    }

private:
    support::TempDir m_root { "drawables" };
    std::string m_oldRoot;
    std::string m_oldFont;
};

} // namespace drawtest
