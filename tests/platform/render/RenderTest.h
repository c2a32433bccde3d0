#pragma once

// Shared set-up of the renderer tests: a director at content scale 1, small
// frames drawn from plain nodes, textures made from pixels given in code, and
// the golden comparison.
//
// Goldens are PNGs beside the tests (golden/NAME.png). A frame that differs
// from its golden by more than the tolerance in any channel fails, and the
// frame and a picture of the difference are written to
// <build>/render-goldens/. VELMORA_BLESS_GOLDENS=1 writes the frames as the
// new goldens instead (look at them before committing); every golden test also
// checks key pixels against values worked out by hand, so a blessed golden
// cannot hide a wrong picture there.

#include "render/Frame.h"
#include "render/SceneRenderer.h"

#include "engine/Director.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/RenderState.h"
#include "engine/Texture2D.h"
#include "engine/View.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

namespace rendertest {

using engine::Color4B;

constexpr int kTolerance = 2;

inline std::string goldenPath(const std::string& name)
{
    return support::sourceDir() + "/tests/platform/render/golden/" + name + ".png";
}

inline std::string outputDir()
{
    return support::binaryDir() + "/render-goldens/";
}

inline ::testing::AssertionResult matchesGolden(const render::Frame& frame, const std::string& name)
{
    const char* bless = std::getenv("VELMORA_BLESS_GOLDENS");
    if (bless && std::string(bless) == "1") {
        std::string error;
        if (!frame.writePng(goldenPath(name), &error))
            return ::testing::AssertionFailure() << error;
        return ::testing::AssertionSuccess();
    }
    std::string error;
    auto golden = render::Frame::readPng(goldenPath(name), &error);
    std::filesystem::create_directories(outputDir());
    if (!golden) {
        frame.writePng(outputDir() + name + ".actual.png");
        return ::testing::AssertionFailure() << "no golden: " << error << " (the frame is in " << outputDir() << ")";
    }
    render::FrameDifference difference = render::compareFrames(frame, *golden, kTolerance);
    if (difference.pixelsOverTolerance == 0)
        return ::testing::AssertionSuccess();
    frame.writePng(outputDir() + name + ".actual.png");
    difference.picture.writePng(outputDir() + name + ".diff.png");
    return ::testing::AssertionFailure() << name << ": " << difference.pixelsOverTolerance
                                         << " pixels differ (most by " << difference.maxChannelDelta << "); see "
                                         << outputDir() << name << ".diff.png";
}

// Channels within the tolerance of the expected colour.
inline ::testing::AssertionResult near(Color4B actual, Color4B expected, int tolerance = kTolerance)
{
    auto off = [&](int a, int b) { return std::abs(a - b) > tolerance; };
    if (off(actual.r, expected.r) || off(actual.g, expected.g) || off(actual.b, expected.b)
        || off(actual.a, expected.a))
        return ::testing::AssertionFailure() << "(" << int(actual.r) << "," << int(actual.g) << "," << int(actual.b)
                                             << "," << int(actual.a) << ") is not (" << int(expected.r) << ","
                                             << int(expected.g) << "," << int(expected.b) << "," << int(expected.a)
                                             << ")";
    return ::testing::AssertionSuccess();
}

class RenderTest : public testing::Test {
protected:
    void SetUp() override
    {
        engine::View* view = engine::View::create("render");
        view->setFrameSize(32, 32);
        view->setDesignResolutionSize(32, 32, engine::ResolutionPolicy::ExactFit);
        engine::Director::getInstance()->setView(view);
        engine::Director::getInstance()->setContentScaleFactor(1);
        render::SceneRenderer::installRenderTextureDrawing();
    }
    void TearDown() override
    {
        render::SceneRenderer::uninstallRenderTextureDrawing();
        render::SceneRenderer::purgeCaches();
        engine::RenderState::destroyInstance();
        engine::Director::delInstance();
    }

    // A frame of the size, black, with the node drawn into it (world y up
    // from the frame's bottom edge), opaque as the screen is.
    static render::Frame draw(engine::Node* root, int width = 32, int height = 32)
    {
        render::Frame frame(width, height, { 0, 0, 0, 255 });
        render::SceneRenderer::renderInto(root, frame, { 1, 0, 0, -1, 0, float(height) });
        for (std::size_t i = 3; i < frame.pixels().size(); i += 4)
            frame.data()[i] = 255;
        return frame;
    }

    // A texture of the size whose pixel (x, y), y down, is pixel(x, y).
    static engine::Texture2D* texture(int width, int height, const std::function<Color4B(int, int)>& pixel,
        bool smooth = false)
    {
        std::vector<std::uint8_t> data;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                Color4B c = pixel(x, y);
                data.insert(data.end(), { c.r, c.g, c.b, c.a });
            }
        }
        engine::Image image;
        image.initWithRawData(data.data(), data.size(), width, height, engine::Image::Format::RGBA8888);
        engine::Texture2D* result = engine::Texture2D::createWithImage(&image, "test");
        if (!smooth)
            result->setAliasTexParameters();
        return result;
    }

    // Red, green, blue and white quarters: top left, top right, bottom left, bottom right.
    static Color4B quarter(int x, int y, int size)
    {
        const bool right = x >= size / 2;
        const bool bottom = y >= size / 2;
        if (!bottom)
            return right ? Color4B(0, 255, 0, 255) : Color4B(255, 0, 0, 255);
        return right ? Color4B(255, 255, 255, 255) : Color4B(0, 0, 255, 255);
    }
};

} // namespace rendertest
