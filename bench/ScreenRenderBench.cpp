// The CPU renderer on the game's own screens, and the main road's frame times.
//
// The desktop host runs in this process, in its fast mode, against a fresh
// stand-in server, a known player and the single-play battle road's script
// (from the title through a battle to its results). When the title, the
// lobby, the battle and its result have each stood a few seconds of game
// time, the run measures on that screen between two frames (game time is
// counted in frames, so the script keeps its timing), at the host's 640x1136:
//   renderer: SceneRenderer::renderScene of the running scene (the walk, the
//     sorting, images, labels and shapes);
//   renderer_images: the renderer's rasteriser on pixman's work alone, the
//     recorded image draws replayed into a reused frame with only their
//     opacity (renderer_images_tinted: with their colour tints), so that what
//     the renderer does beyond the images (walk, labels, shapes, clip masks,
//     tints) is timed apart;
//   pixman: the same images (every drawImage of one frame, recorded) with the
//     same transforms and filter, composited by pixman into a framebuffer of
//     the same size, OVER (ADD for additive blending), the opacity as a solid
//     mask. Colour tints, clip masks and shapes are left out, so the
//     reference draws a little less than the renderer.
// After the road come the host's frame times: every frame over 100 ms with its
// screen (bench/RoadFrameBench.cpp plays whole roads with every frame drawn),
// and the builds of the lobby, the room and the waiting screens: every frame
// is drawn, and each time one of them is entered the frame that built it
// (create and init run in the frame of the screen before, which names it)
// and its own first frame are told on the main thread's CPU clock (the wall
// clock of a fast run holds its waits for the network); goal: the two
// together under 16 ms.
// VELMORA_BENCH_ROAD=firstDay plays a new player's first day instead, from a
// fresh device (the tutorial's lobby and waiting screens; the screens above
// it does not show are not measured).
//
// The stand-in server needs its packages (tools/node-deps.sh, once). The
// screens are measured with the flags given (--benchmark_repetitions=3 ...);
// --benchmark_filter is not used. Build in Release:
//   cmake -S . -B build/rel -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELMORA_BUILD_BENCH=ON
//   cmake --build build/rel --target bench_ScreenRenderBench velmora_package
//   build/rel/bench/bench_ScreenRenderBench

#include "app/Host.h"
#include "app/HostOptions.h"

#include "support/BenchDir.h"
#include "support/DevServer.h"

#include "render/Canvas.h"
#include "render/Frame.h"
#include "render/SceneRenderer.h"

#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/View.h"

#include <benchmark/benchmark.h>
#include <pixman.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <time.h>

namespace {

constexpr double kStandSeconds = 2.5;

engine::Scene* s_scene = nullptr; // the screen being measured
int s_round = 0;                  // counts the screens measured

// One recorded image draw, ready for pixman.
struct PixmanDraw {
    pixman_image_t* source { nullptr };
    pixman_op_t op { PIXMAN_OP_OVER };
    std::uint8_t opacity { 255 };
    int x { 0 }, y { 0 }, width { 0 }, height { 0 };
};

// Premultiplied copies of the surfaces, and a sub-image with its transform
// for each draw; made before the timing starts.
class PixmanScene final {
public:
    PixmanScene(const std::vector<render::ImageDraw>& draws, int width, int height)
        : m_width(width)
        , m_height(height)
    {
        for (const render::ImageDraw& draw : draws)
            add(draw);
        m_target.resize(std::size_t(width) * std::size_t(height));
        m_frame = pixman_image_create_bits(PIXMAN_a8b8g8r8, width, height, m_target.data(), width * 4);
    }
    ~PixmanScene()
    {
        for (PixmanDraw& draw : m_draws)
            pixman_image_unref(draw.source);
        for (pixman_image_t* mask : m_masks)
            if (mask)
                pixman_image_unref(mask);
        pixman_image_unref(m_frame);
    }

    void draw()
    {
        std::fill(m_target.begin(), m_target.end(), 0xff000000u);
        drawOver();
    }
    // The draws over the framebuffer as it is, without clearing it first.
    void drawOver()
    {
        for (const PixmanDraw& draw : m_draws) {
            pixman_image_composite32(draw.op, draw.source, draw.opacity == 255 ? nullptr : m_masks[draw.opacity],
                m_frame, draw.x, draw.y, 0, 0, draw.x, draw.y, draw.width, draw.height);
        }
    }
    std::size_t count() const { return m_draws.size(); }

private:
    const std::vector<std::uint32_t>& premultiplied(const render::Surface& surface)
    {
        auto found = m_copies.find(surface.rgba);
        if (found != m_copies.end())
            return found->second;
        std::vector<std::uint32_t> pixels(std::size_t(surface.width) * std::size_t(surface.height));
        const std::uint8_t* in = surface.rgba;
        for (std::uint32_t& out : pixels) {
            const unsigned a = in[3];
            auto channel = [a](unsigned c) { return (c * a + 127) / 255; };
            out = channel(in[0]) | channel(in[1]) << 8 | channel(in[2]) << 16 | a << 24;
            in += 4;
        }
        return m_copies.emplace(surface.rgba, std::move(pixels)).first->second;
    }

    void add(const render::ImageDraw& draw)
    {
        if (draw.stencil || draw.targetWidth != m_width || draw.targetHeight != m_height)
            return;
        const engine::AffineTransform inverse = draw.texelToTarget.inverse();
        const engine::Rect bounds = draw.texelToTarget.apply(draw.texels);
        render::PixelRect area { int(std::floor(bounds.getMinX())), int(std::floor(bounds.getMinY())),
            int(std::ceil(bounds.getMaxX())), int(std::ceil(bounds.getMaxY())) };
        area = area.intersect(draw.clip).intersect(draw.bounds);
        if (area.empty())
            return;
        const render::Surface& surface = draw.surface;
        const int x0 = std::clamp(int(std::floor(draw.texels.getMinX())), 0, surface.width - 1);
        const int y0 = std::clamp(int(std::floor(draw.texels.getMinY())), 0, surface.height - 1);
        const int x1 = std::clamp(int(std::ceil(draw.texels.getMaxX())), x0 + 1, surface.width);
        const int y1 = std::clamp(int(std::ceil(draw.texels.getMaxY())), y0 + 1, surface.height);
        const std::vector<std::uint32_t>& pixels = premultiplied(surface);
        pixman_image_t* source = pixman_image_create_bits(PIXMAN_a8b8g8r8, x1 - x0, y1 - y0,
            const_cast<std::uint32_t*>(pixels.data()) + std::size_t(y0) * std::size_t(surface.width) + std::size_t(x0),
            surface.width * 4);
        // Target pixels to the sub-image's texels.
        pixman_transform_t transform;
        pixman_transform_init_identity(&transform);
        transform.matrix[0][0] = pixman_double_to_fixed(inverse.a);
        transform.matrix[0][1] = pixman_double_to_fixed(inverse.c);
        transform.matrix[0][2] = pixman_double_to_fixed(inverse.tx - x0);
        transform.matrix[1][0] = pixman_double_to_fixed(inverse.b);
        transform.matrix[1][1] = pixman_double_to_fixed(inverse.d);
        transform.matrix[1][2] = pixman_double_to_fixed(inverse.ty - y0);
        pixman_image_set_transform(source, &transform);
        pixman_image_set_filter(source, draw.smooth ? PIXMAN_FILTER_BILINEAR : PIXMAN_FILTER_NEAREST, nullptr, 0);
        pixman_image_set_repeat(source, PIXMAN_REPEAT_NONE);
        PixmanDraw made;
        made.source = source;
        made.op = draw.blend == engine::BlendFunc::ADDITIVE ? PIXMAN_OP_ADD : PIXMAN_OP_OVER;
        made.opacity = draw.tint.a;
        made.x = area.x0;
        made.y = area.y0;
        made.width = area.x1 - area.x0;
        made.height = area.y1 - area.y0;
        if (!m_masks[made.opacity]) {
            pixman_color_t color { 0, 0, 0, std::uint16_t(made.opacity * 257) };
            m_masks[made.opacity] = pixman_image_create_solid_fill(&color);
        }
        m_draws.push_back(made);
    }

    int m_width;
    int m_height;
    std::map<const std::uint8_t*, std::vector<std::uint32_t>> m_copies;
    std::vector<PixmanDraw> m_draws;
    pixman_image_t* m_masks[256] {};
    std::vector<std::uint32_t> m_target;
    pixman_image_t* m_frame { nullptr };
};

// Once a screen: the frame drawn with every node, what lies off the screen
// or under an opaque node too, against the frame as drawn: the same bytes.
void checkUnseen(engine::View& view)
{
    static int checked = 0;
    if (checked == s_round)
        return;
    checked = s_round;
    render::SceneRenderer::setSkipsUnseen(false);
    const render::Frame every = render::SceneRenderer::renderScene(s_scene, view);
    render::SceneRenderer::setSkipsUnseen(true);
    const render::Frame drawn = render::SceneRenderer::renderScene(s_scene, view);
    std::size_t differing = 0;
    for (std::size_t i = 0; i < every.pixels().size() && i < drawn.pixels().size(); i += 4)
        differing += std::memcmp(every.pixels().data() + i, drawn.pixels().data() + i, 4) != 0 ? 1 : 0;
    std::printf("  drawn with every node: %s\n",
        every.pixels().size() != drawn.pixels().size() ? "another size"
            : differing == 0 ? "the same picture"
                             : (std::to_string(differing) + " pixels differ").c_str());
}

void BM_Renderer(benchmark::State& state)
{
    engine::View& view = *engine::Director::getInstance()->getView();
    checkUnseen(view);
    render::Frame frame; // reused, as the host's drawing and pixman's framebuffer are
    for (auto _ : state) {
        render::SceneRenderer::renderScene(s_scene, view, frame);
        benchmark::DoNotOptimize(frame.data());
    }
}

// The draws pixman composites (the whole frame's images, no stencils).
std::vector<render::ImageDraw> recordImages(int& width, int& height)
{
    engine::View& view = *engine::Director::getInstance()->getView();
    std::vector<render::ImageDraw> draws;
    render::Canvas::setImageDrawObserver([&](const render::ImageDraw& draw) { draws.push_back(draw); });
    render::Frame frame = render::SceneRenderer::renderScene(s_scene, view);
    render::Canvas::setImageDrawObserver(nullptr);
    width = frame.width();
    height = frame.height();
    std::erase_if(draws, [&](const render::ImageDraw& draw) {
        return draw.stencil || draw.targetWidth != width || draw.targetHeight != height;
    });
    return draws;
}

// The renderer's rasteriser on pixman's work alone: the same image draws
// replayed into a reused frame, without the tree walk, labels' layout,
// shapes and clip masks; with the tints as drawn (state.range(0) == 1) or
// only their opacity, as pixman's side composites them.
// Each screen's image draws once through the fast paths (clip rectangles as
// rectangles) and once under a mask of each clip rectangle (the
// pixel-by-pixel code), each over the same frame as the
// draws before it left it: the pictures must be the same byte for byte.
void checkFastPaths(const std::vector<render::ImageDraw>& draws, int width, int height)
{
    static int checked = 0; // once a screen
    if (checked == s_round)
        return;
    checked = s_round;
    // A clip's rectangle against its mask, made again when it changes.
    std::vector<std::uint8_t> mask;
    render::PixelRect masked { 0, 0, -1, -1 };
    render::Frame fast(width, height, { 0, 0, 0, 255 });
    render::Frame slow = fast;
    render::Canvas fastCanvas(fast);
    render::Canvas slowCanvas(slow);
    int differing = 0;
    for (const render::ImageDraw& draw : draws) {
        if (mask.empty() || draw.bounds.x0 != masked.x0 || draw.bounds.y0 != masked.y0 || draw.bounds.x1 != masked.x1
            || draw.bounds.y1 != masked.y1) {
            masked = draw.bounds;
            mask.assign(std::size_t(width) * std::size_t(height), 0);
            const render::PixelRect inside = masked.intersect({ 0, 0, width, height });
            for (int y = inside.y0; y < inside.y1; ++y)
                std::fill_n(mask.begin() + std::ptrdiff_t(y) * width + inside.x0, std::max(0, inside.x1 - inside.x0), 1);
        }
        fastCanvas.setClip({ draw.clip, nullptr, draw.bounds });
        slowCanvas.setClip({ draw.clip, &mask });
        fastCanvas.drawImage(draw.surface, draw.texels, draw.texelToTarget, draw.tint, draw.blend, draw.smooth);
        slowCanvas.drawImage(draw.surface, draw.texels, draw.texelToTarget, draw.tint, draw.blend, draw.smooth);
        if (fast.pixels() != slow.pixels()) {
            ++differing;
            std::copy(fast.pixels().begin(), fast.pixels().end(), slow.data());
        }
    }
    std::printf("  %zu image draws, %d not as the pixel-by-pixel code draws them\n", draws.size(), differing);
}

void BM_RendererImages(benchmark::State& state)
{
    int width = 0, height = 0;
    std::vector<render::ImageDraw> draws = recordImages(width, height);
    checkFastPaths(draws, width, height);
    const bool tinted = state.range(0) == 1;
    int tints = 0;
    for (render::ImageDraw& draw : draws) {
        const engine::Color4B opacityOnly(255, 255, 255, draw.tint.a);
        tints += draw.tint == opacityOnly ? 0 : 1;
        if (!tinted)
            draw.tint = opacityOnly;
    }
    render::Frame frame(width, height);
    for (auto _ : state) {
        frame.fill({ 0, 0, 0, 255 });
        render::Canvas canvas(frame);
        for (const render::ImageDraw& draw : draws) {
            canvas.setClip({ draw.clip, nullptr, draw.bounds });
            canvas.drawImage(draw.surface, draw.texels, draw.texelToTarget, draw.tint, draw.blend, draw.smooth);
        }
        benchmark::DoNotOptimize(frame.data());
    }
    state.counters["images"] = double(draws.size());
    state.counters["tinted"] = double(tints);
    // What the frame's image pixels are: turned (rotated or sheared), or upright.
    double turned = 0, upright = 0, masked = 0;
    for (const render::ImageDraw& draw : draws) {
        const engine::Rect bounds = draw.texelToTarget.apply(draw.texels);
        render::PixelRect area { int(std::floor(bounds.getMinX())), int(std::floor(bounds.getMinY())),
            int(std::ceil(bounds.getMaxX())), int(std::ceil(bounds.getMaxY())) };
        area = area.intersect(draw.clip).intersect(draw.bounds);
        const double pixels = area.empty() ? 0 : double(area.x1 - area.x0) * double(area.y1 - area.y0);
        (std::fabs(draw.texelToTarget.b) > 1e-6f || std::fabs(draw.texelToTarget.c) > 1e-6f ? turned : upright)
            += pixels;
        masked += draw.masked ? pixels : 0;
    }
    state.counters["turned_kpx"] = turned / 1000;
    state.counters["upright_kpx"] = upright / 1000;
    // Under a clip mask in the renderer (replayed here without it).
    state.counters["masked_kpx"] = masked / 1000;
}

// With VELMORA_BENCH_DRAWS=N, each screen's N costliest image draws, each
// timed alone on both sides (over the frame as the draws before it left it).
void printCostliestDraws(const std::vector<render::ImageDraw>& draws, int width, int height)
{
    const char* wanted = std::getenv("VELMORA_BENCH_DRAWS");
    static int printed = 0; // once a screen
    if (!wanted || printed == s_round)
        return;
    printed = s_round;
    using Clock = std::chrono::steady_clock;
    constexpr int kRounds = 20;
    struct Cost {
        std::size_t index;
        double renderer;
        double pixman;
    };
    std::vector<Cost> costs;
    render::Frame frame(width, height, { 0, 0, 0, 255 });
    render::Canvas canvas(frame);
    for (std::size_t i = 0; i < draws.size(); ++i) {
        const render::ImageDraw& draw = draws[i];
        canvas.setClip({ draw.clip, nullptr, draw.bounds });
        const Clock::time_point start = Clock::now();
        for (int round = 0; round < kRounds; ++round)
            canvas.drawImage(draw.surface, draw.texels, draw.texelToTarget, draw.tint, draw.blend, draw.smooth);
        const double renderer = std::chrono::duration<double, std::micro>(Clock::now() - start).count() / kRounds;
        PixmanScene one({ draw }, width, height);
        const Clock::time_point pixmanStart = Clock::now();
        for (int round = 0; round < kRounds; ++round)
            one.drawOver();
        costs.push_back({ i, renderer, std::chrono::duration<double, std::micro>(Clock::now() - pixmanStart).count() / kRounds });
    }
    std::sort(costs.begin(), costs.end(), [](const Cost& a, const Cost& b) { return a.renderer > b.renderer; });
    costs.resize(std::min(costs.size(), std::size_t(std::max(1, std::atoi(wanted)))));
    for (const Cost& cost : costs) {
        const render::ImageDraw& draw = draws[cost.index];
        const engine::Rect bounds = draw.texelToTarget.apply(draw.texels);
        std::printf("  draw %3zu: %7.1f us, pixman %7.1f us; %dx%d texels of %dx%d at %.0f,%.0f %.0fx%.0f, scale %.3f,%.3f "
                    "turn %.3f,%.3f, %s, blend %u/%u, tint %u,%u,%u,%u, clip %d,%d-%d,%d%s\n",
            cost.index, cost.renderer, cost.pixman, int(draw.texels.size.width), int(draw.texels.size.height),
            draw.surface.width, draw.surface.height, bounds.getMinX(), bounds.getMinY(), bounds.size.width,
            bounds.size.height, draw.texelToTarget.a, draw.texelToTarget.d, draw.texelToTarget.b, draw.texelToTarget.c,
            draw.smooth ? "smooth" : "nearest", draw.blend.src, draw.blend.dst, draw.tint.r, draw.tint.g, draw.tint.b,
            draw.tint.a, draw.clip.x0, draw.clip.y0, draw.clip.x1, draw.clip.y1, draw.masked ? ", masked" : "");
    }
}

void BM_Pixman(benchmark::State& state)
{
    int width = 0, height = 0;
    const std::vector<render::ImageDraw> draws = recordImages(width, height);
    PixmanScene scene(draws, width, height);
    for (auto _ : state)
        scene.draw();
    state.counters["images"] = double(scene.count());
    printCostliestDraws(draws, width, height);
}

struct Screen {
    std::string name;
    double stand { kStandSeconds }; // seconds shown before it is measured
    bool measured { false };
    // The benchmarks' prefix: the name, and the time shown when it is not the usual.
    std::string label() const
    {
        return stand == kStandSeconds ? name : name + "@" + std::to_string(int(stand)) + "s";
    }
};


// The main thread's CPU time so far, in seconds: what a frame spent itself,
// without what other work on a shared machine took from it.
double threadSeconds()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// One frame of the road, outside the measuring, and the scene it left running.
struct FrameRecord {
    double cpu { 0 };
    std::string scene;
    const void* running { nullptr };
    std::size_t depth { 0 }; // of the scene stack
};

constexpr double kBuildGoalSeconds = 0.016;

bool buildMeasured(const std::string& scene)
{
    return scene == "LobbyScene" || scene == "TutorialLobby" || scene.find("Wait") != std::string::npos;
}

// Each entry of a measured scene: the frame before (its build) and its first.
void printBuilds(const std::vector<FrameRecord>& frames)
{
    std::printf("builds (main thread CPU; goal under %.0f ms for the two):\n", kBuildGoalSeconds * 1000);
    int builds = 0, met = 0;
    // The scene that ran last at each depth of the stack: a pop goes back to
    // it (still held by the stack, so no other scene has its address).
    std::map<std::size_t, const void*> ranAt;
    for (std::size_t i = 1; i < frames.size(); ++i) {
        const FrameRecord& before = frames[i - 1];
        const FrameRecord& first = frames[i];
        ranAt[before.depth] = before.running;
        const bool back = first.depth < before.depth && ranAt[first.depth] == first.running;
        if (first.running == before.running || back || !buildMeasured(first.scene))
            continue;
        const double cpu = before.cpu + first.cpu;
        ++builds;
        met += cpu < kBuildGoalSeconds ? 1 : 0;
        std::printf("  %s at frame %zu: built in %s's frame %.1f ms, first frame %.1f ms, together %.1f ms%s\n",
            first.scene.c_str(), i, before.scene.c_str(), before.cpu * 1000, first.cpu * 1000, cpu * 1000,
            cpu < kBuildGoalSeconds ? "" : " (over)");
    }
    std::printf("  %d builds, %d under %.0f ms\n", builds, met, kBuildGoalSeconds * 1000);
}

std::string sceneName()
{
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene)
        return "no scene";
    return scene->getName().empty() ? "a scene without name" : scene->getName();
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    const std::filesystem::path source = std::filesystem::path(VELMORA_SOURCE_DIR);
    BenchDir dir("screen-render");
    support::DevServer server;
    const char* road = std::getenv("VELMORA_BENCH_ROAD");
    const bool firstDay = road && std::string(road) == "firstDay";
    if (!firstDay) {
        std::filesystem::copy(source / "tests/app/known_player", dir.path() + "writable",
            std::filesystem::copy_options::recursive);
    }
    const std::string portFile = dir.path() + "ports.json";
    std::ofstream(portFile) << server.portFileText();

    std::vector<std::string> arguments { "--port-file=" + portFile, "--writable-dir=" + dir.path() + "writable",
        "--fast", "--draw-every-frame",
        // Any picture turns on the drawing of render textures, as a window does.
        "--screenshot=" + dir.path() + "end.png" };
    if (firstDay) {
        // As its road test plays it.
        arguments.insert(arguments.end(), { "--script=" + (source / "tests/app/tutorial_first_day_road_script.txt").string(),
                                              "--seconds=575", "--script-skips-transfers" });
    } else {
        arguments.insert(arguments.end(),
            { "--script=" + (source / "tests/app/battle_road_script.txt").string(), "--seconds=75" });
    }
    std::vector<std::string_view> views(arguments.begin(), arguments.end());
    std::string error;
    auto options = host::HostOptions::parse(views, &error);
    if (!options) {
        std::fprintf(stderr, "bench_ScreenRenderBench: %s\n", error.c_str());
        return 2;
    }
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> out(std::tmpfile(), &std::fclose);
    host::Host host(*options, out.get(), stderr);

    std::vector<Screen> screens { { "TitleScene" }, { "LobbyScene" }, { "BattleScene" }, { "BattleResultScene" } };
    // VELMORA_BENCH_CLIP_MASKS=1 keeps every clip a mask, as before clip
    // rectangles, for a before and after in one build.
    if (const char* masks = std::getenv("VELMORA_BENCH_CLIP_MASKS"); masks && std::string(masks) == "1")
        render::SceneRenderer::setClipsAsMasks(true);
    // VELMORA_BENCH_SCREEN=NAME measures that screen alone (for a profile of
    // it); VELMORA_BENCH_AT=S,S,... measures it again when shown that long.
    if (const char* only = std::getenv("VELMORA_BENCH_SCREEN")) {
        std::erase_if(screens, [only](const Screen& screen) { return screen.name != only; });
        const char* at = std::getenv("VELMORA_BENCH_AT");
        for (char* end = nullptr; at && *at; at = *end ? end + 1 : end) {
            const double seconds = std::strtod(at, &end);
            if (end == at)
                break;
            screens.push_back({ only, seconds });
        }
    }
    for (const Screen& screen : screens) {
        const std::string name = screen.label();
        benchmark::RegisterBenchmark((name + "/renderer").c_str(), BM_Renderer)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((name + "/renderer_images").c_str(), BM_RendererImages)
            ->Arg(0)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((name + "/renderer_images_tinted").c_str(), BM_RendererImages)
            ->Arg(1)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((name + "/pixman").c_str(), BM_Pixman)->Unit(benchmark::kMillisecond);
    }
    benchmark::ConsoleReporter reporter;
    // The fast mode counts game time in frames, so the measuring (from the
    // loop's clock, between frames) takes none of the road's time.
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    double paused = 0; // the measuring, hidden from the frame times
    std::uint64_t looked = 0;
    bool measuring = false;
    std::string shown;
    double shownSince = 0;
    auto now = [&] { return std::chrono::duration<double>(Clock::now() - start).count() - paused; };
    // Each frame from the end of this look at its start to the look after it.
    std::vector<FrameRecord> frames;
    double frameCpu = threadSeconds();
    host.setClock(
        [&] {
            engine::Director* director = engine::Director::hasInstance() ? engine::Director::getInstance() : nullptr;
            if (!director || measuring || director->getTotalFrames() == looked)
                return now();
            looked = director->getTotalFrames();
            const double at = double(looked) / 60;
            const std::string name = sceneName();
            frames.push_back({ threadSeconds() - frameCpu, name, director->getRunningScene(),
                director->getSceneStackDepth() });
            struct Restart {
                double& cpu;
                ~Restart() { cpu = threadSeconds(); }
            } restart { frameCpu };
            if (name != shown) {
                shown = name;
                shownSince = at;
            }
            for (Screen& screen : screens) {
                if (screen.measured || screen.name != name || at - shownSince < screen.stand)
                    continue;
                screen.measured = true;
                measuring = true;
                s_scene = director->getRunningScene();
                ++s_round;
                const double before = now();
                benchmark::RunSpecifiedBenchmarks(&reporter, "^" + screen.label() + "/");
                paused += now() - before;
                measuring = false;
            }
            return now();
        },
        [](double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); });
    const int status = host.run();

    // The host's own frame times of the road.
    std::rewind(out.get());
    char line[1024];
    while (std::fgets(line, sizeof line, out.get())) {
        const std::string text(line);
        if (text.starts_with("[host] frames: ") || text.starts_with("[host] slow frame ")
            || text.starts_with("[host] fast: "))
            std::fputs(text.c_str() + 7, stdout);
    }
    for (const Screen& screen : screens) {
        if (!screen.measured)
            std::printf("not measured: %s never stood %.1f s\n", screen.name.c_str(), screen.stand);
    }
    printBuilds(frames);
    benchmark::Shutdown();
    return status;
}
