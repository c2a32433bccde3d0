// The CPU renderer's speed goal: a 320 by 568 frame of a busy screen (a
// full-screen background, 200 sprites of 32 by 32 with alpha, a fifth of them
// turned and scaled, 20 labels and one clipping node holding 20 of the
// sprites) in under 4 ms on one core. The sprite count is the argument, so
// the run also shows how the time grows with it (labels and clipping stay).
//
// Build in Release:
//   cmake -S . -B build/rel -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELMORA_BUILD_BENCH=ON
//   cmake --build build/rel --target bench_RenderBench && build/rel/bench/bench_RenderBench

#include "render/Canvas.h"
#include "render/Frame.h"
#include "render/SceneRenderer.h"

#include "engine/ClippingNode.h"
#include "engine/Director.h"
#include "engine/DrawNode.h"
#include "engine/Image.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/View.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

namespace {

constexpr const char* kFont = "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf";

// A small deterministic generator.
class Lcg {
public:
    float next()
    {
        m_state = m_state * 6364136223846793005ULL + 1442695040888963407ULL;
        return float(m_state >> 40) / float(1 << 24);
    }

private:
    std::uint64_t m_state { 42 };
};

engine::Texture2D* makeTexture(int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b, bool round)
{
    std::vector<std::uint8_t> pixels;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            float dx = (float(x) + 0.5f) / float(width) - 0.5f;
            float dy = (float(y) + 0.5f) / float(height) - 0.5f;
            std::uint8_t a = !round || dx * dx + dy * dy < 0.25f ? 255 : 0;
            pixels.insert(pixels.end(), { r, g, b, a });
        }
    }
    engine::Image image;
    image.initWithRawData(pixels.data(), pixels.size(), width, height, engine::Image::Format::RGBA8888);
    return engine::Texture2D::createWithImage(&image, "bench");
}

engine::Scene* buildScene(int sprites)
{
    engine::Scene* scene = engine::Scene::create();
    engine::Sprite* background = engine::Sprite::createWithTexture(makeTexture(320, 568, 40, 60, 90, false));
    background->setPosition(160, 284);
    scene->addChild(background);

    engine::DrawNode* stencil = engine::DrawNode::create();
    stencil->drawSolidRect({ 0, 0 }, { 200, 120 }, { 1, 1, 1, 1 });
    engine::ClippingNode* clip = engine::ClippingNode::create(stencil);
    clip->setPosition(60, 400);

    engine::Texture2D* textures[] = { makeTexture(32, 32, 230, 120, 40, true), makeTexture(32, 32, 80, 200, 120, true),
        makeTexture(32, 32, 250, 250, 250, false) };
    Lcg random;
    for (int i = 0; i < sprites; ++i) {
        engine::Sprite* sprite = engine::Sprite::createWithTexture(textures[i % 3]);
        const bool clipped = i < sprites / 10;
        sprite->setPosition(std::floor(random.next() * (clipped ? 220.0f : 320.0f)) - (clipped ? 10 : 0),
            std::floor(random.next() * (clipped ? 140.0f : 568.0f)) - (clipped ? 10 : 0));
        if (i % 5 == 4) {
            sprite->setRotation(random.next() * 360);
            sprite->setScale(0.75f + random.next());
        }
        sprite->setOpacity(i % 7 == 0 ? 160 : 255);
        (clipped ? static_cast<engine::Node*>(clip) : scene)->addChild(sprite);
    }
    scene->addChild(clip);
    for (int i = 0; i < 20; ++i) {
        engine::Label* label = engine::Label::createWithTTF("Score " + std::to_string(12345 + i * 777), kFont, 14);
        label->setPosition(80 + float(i % 2) * 160, 20 + float(i) * 27);
        label->enableOutline({ 0, 0, 0, 255 }, 1);
        scene->addChild(label);
    }
    return scene;
}

void BM_RenderFrame(benchmark::State& state)
{
    engine::Director* director = engine::Director::getInstance();
    engine::View* view = engine::View::create("bench");
    view->setFrameSize(320, 568);
    view->setDesignResolutionSize(320, 568, engine::ResolutionPolicy::ExactFit);
    director->setView(view);
    director->setContentScaleFactor(1);
    engine::Scene* scene = buildScene(int(state.range(0)));
    director->runWithScene(scene);
    director->mainLoop(1.0f / 60);
    render::SceneRenderer::renderScene(scene, *view); // glyphs into the cache
    for (auto _ : state) {
        render::Frame frame = render::SceneRenderer::renderScene(scene, *view);
        benchmark::DoNotOptimize(frame.data());
    }
    state.counters["sprites"] = double(state.range(0));
    render::SceneRenderer::purgeCaches();
    engine::Director::delInstance();
}
BENCHMARK(BM_RenderFrame)->Arg(0)->Arg(50)->Arg(100)->Arg(200)->Arg(400)->Arg(800)->Unit(benchmark::kMillisecond);

// The image paths alone, one draw shaped like the game screens' costliest
// (bench_ScreenRenderBench with VELMORA_BENCH_DRAWS): texels half opaque,
// a quarter clear, the rest translucent, over a 640x1136 frame.
struct ImageShape {
    const char* name;
    int width, height;
    engine::AffineTransform map;
    std::uint8_t opacity;
};
const ImageShape kShapes[] = {
    { "texel_for_pixel_opaque", 640, 1136, { 1, 0, 0, 1, 0, 0 }, 255 },
    { "texel_for_pixel", 400, 600, { 1, 0, 0, 1, 120, 268 }, 255 },
    { "about_its_size", 560, 240, { 1.003f, 0, 0, 1.003f, 39.3f, 448.6f }, 255 },
    { "half_pixel_off", 300, 90, { 1, 0, 0, 1, 170.5f, 820.5f }, 255 },
    { "stretched", 2, 2, { 209, 0, 0, 465, 111, 110 }, 255 },
    { "quarter_tinted", 256, 256, { 0.25f, 0, 0, 0.25f, 472.2f, 136.7f }, 77 },
    { "three_fifths", 316, 316, { 0.6f, 0, 0, 0.6f, 225.1f, 158.3f }, 255 },
    { "halved", 430, 240, { 0.5f, 0, 0, 0.5f, 184, 318 }, 255 },
    { "half_size_between_pixels", 430, 240, { 0.5f, 0, 0, 0.5f, 184.3f, 318.6f }, 255 },
};

void BM_ImagePath(benchmark::State& state)
{
    const ImageShape& shape = kShapes[state.range(0)];
    std::vector<std::uint8_t> texels(std::size_t(shape.width) * std::size_t(shape.height) * 4);
    Lcg random;
    const bool opaque = shape.map.a == 1 && shape.width == 640;
    for (std::size_t i = 0; i < texels.size(); i += 4) {
        const float kind = random.next();
        texels[i] = std::uint8_t(i * 7), texels[i + 1] = std::uint8_t(i / 5), texels[i + 2] = std::uint8_t(i / 3);
        texels[i + 3] = opaque || kind < 0.5f ? 255 : kind < 0.75f ? 0 : std::uint8_t(random.next() * 255);
    }
    // Runs of each kind, as pictures have them, rather than noise.
    if (!opaque) {
        for (std::size_t i = 4; i < texels.size(); i += 4)
            if ((i / 4) % 16 != 0)
                texels[i + 3] = texels[i - 1];
    }
    const render::Surface surface { texels.data(), shape.width, shape.height };
    render::Frame frame(640, 1136, { 40, 60, 80, 255 });
    render::Canvas canvas(frame);
    for (auto _ : state) {
        canvas.drawImage(surface, engine::Rect(0, 0, float(shape.width), float(shape.height)), shape.map,
            { 255, 255, 255, shape.opacity }, engine::BlendFunc::ALPHA_NON_PREMULTIPLIED, true);
        benchmark::DoNotOptimize(frame.data());
    }
    state.SetLabel(shape.name);
}
BENCHMARK(BM_ImagePath)->DenseRange(0, int(std::size(kShapes)) - 1)->Unit(benchmark::kMicrosecond);

// A list under a clipping node's rectangle, as the guild search's and the
// footer menu's are: two 560x280 panels (rounded, so partly clear) and rows
// of icons on a 640x1136 screen, the clip's rectangle kept as a rectangle
// (state.range(0) == 0) or as a mask of the frame (1, as before).
void BM_ClippedScreen(benchmark::State& state)
{
    engine::Director* director = engine::Director::getInstance();
    engine::View* view = engine::View::create("bench");
    view->setFrameSize(640, 1136);
    view->setDesignResolutionSize(640, 1136, engine::ResolutionPolicy::ExactFit);
    director->setView(view);
    director->setContentScaleFactor(1);
    engine::Scene* scene = engine::Scene::create();
    engine::Sprite* background = engine::Sprite::createWithTexture(makeTexture(640, 1136, 40, 60, 90, false));
    background->setPosition(320, 568);
    scene->addChild(background);
    engine::Sprite* stencil = engine::Sprite::create();
    stencil->setTextureRect({ 0, 0, 600, 700 });
    stencil->setAnchorPoint({ 0, 0 });
    engine::ClippingNode* clip = engine::ClippingNode::create(stencil);
    clip->setAlphaThreshold(0);
    clip->setPosition(20, 200);
    engine::Texture2D* panel = makeTexture(560, 280, 200, 170, 120, true);
    engine::Texture2D* icon = makeTexture(96, 96, 80, 200, 120, true);
    for (int i = 0; i < 2; ++i) {
        engine::Sprite* sprite = engine::Sprite::createWithTexture(panel);
        sprite->setPosition(300, 180.5f + float(i) * 300);
        clip->addChild(sprite);
        for (int k = 0; k < 4; ++k) {
            engine::Sprite* mark = engine::Sprite::createWithTexture(icon);
            mark->setPosition(90 + float(k) * 130, 180.5f + float(i) * 300);
            clip->addChild(mark);
        }
    }
    scene->addChild(clip);
    director->runWithScene(scene);
    director->mainLoop(1.0f / 60);
    render::SceneRenderer::setClipsAsMasks(state.range(0) == 1);
    render::Frame frame;
    for (auto _ : state) {
        render::SceneRenderer::renderScene(scene, *view, frame);
        benchmark::DoNotOptimize(frame.data());
    }
    render::SceneRenderer::setClipsAsMasks(false);
    state.SetLabel(state.range(0) == 1 ? "mask" : "rectangle");
    render::SceneRenderer::purgeCaches();
    engine::Director::delInstance();
}
BENCHMARK(BM_ClippedScreen)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
