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

#include <png.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace drawtest {

using Bytes = std::vector<std::uint8_t>;

constexpr const char* kGothic = "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf";
constexpr const char* kGameFont = "FOT-RodinPro-B.otf";

// A PNG of the size, every pixel the given RGBA, written with libpng.
inline Bytes makePng(int width, int height, std::uint8_t r = 200, std::uint8_t g = 100, std::uint8_t b = 50,
    std::uint8_t a = 255)
{
    Bytes pixels(std::size_t(width) * std::size_t(height) * 4);
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i] = r;
        pixels[i + 1] = g;
        pixels[i + 2] = b;
        pixels[i + 3] = a;
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(width);
    image.height = png_uint_32(height);
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, nullptr);
    Bytes out(size);
    png_image_write_to_memory(&image, out.data(), &size, 0, pixels.data(), 0, nullptr);
    out.resize(size);
    return out;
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
