#include "render/SceneRenderer.h"

#include "render/Canvas.h"
#include "render/GlyphCache.h"

#include "engine/ClippingNode.h"
#include "engine/Director.h"
#include "engine/DrawNode.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/ProgressTimer.h"
#include "engine/RenderState.h"
#include "engine/RenderTexture.h"
#include "engine/Scale9Sprite.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "engine/View.h"
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <numbers>
#include <optional>
#include <set>
#include <typeinfo>
#include <unordered_map>
#include <utility>

namespace render {
namespace {

using engine::AffineTransform;
using engine::BlendFunc;
using engine::Color4B;
using engine::Node;
using engine::Rect;
using engine::Size;
using engine::Vec2;

using Visit = engine::RenderTexture::Visit;

// Textures whose image is not RGBA are converted once; an entry holds its
// image, so the address cannot be reused while it is cached.
struct Converted {
    engine::RefPtr<engine::Image> image;
    std::vector<std::uint8_t> rgba;
};
std::map<const engine::Image*, Converted>& convertedImages()
{
    static std::map<const engine::Image*, Converted> images;
    return images;
}

// Upright images drawn smooth at a reduced size with the same transform,
// under the same clip rectangle, in two frames running are sampled once and
// drawn from their samples while the draw repeats (a still sprite of a
// screen); a draw left out for a frame is dropped. Entries hold their image,
// as above; a render texture's drawing gives it a new image.
struct SampledKey {
    const engine::Image* image;
    std::array<float, 4> texels;
    std::array<float, 6> transform;
    std::array<int, 4> clip;
    auto operator<=>(const SampledKey&) const = default;
};
struct Sampled {
    engine::RefPtr<engine::Image> image;
    SampledImage samples;
    std::uint64_t frame;
};
struct SampledImages {
    std::map<SampledKey, Sampled> kept;
    std::size_t bytes { 0 };
    // The draws of the frame before and of this one, not yet kept.
    std::set<SampledKey> seenBefore;
    std::set<SampledKey> seen;
    std::uint64_t frame { 0 };
};
// Room for a few screens' worth of reduced pictures.
constexpr std::size_t kSampledBytes = 24u << 20;

SampledImages& sampledImages()
{
    static SampledImages images;
    return images;
}

// What the texels of a box of an image hold, worked out once per box: an
// opaque sprite hides what was drawn under it, and a picture's clear
// margins need no drawing. One entry per image holds it, as above.
struct TexelBox {
    bool opaque;
    PixelRect shown; // the texels of non-zero alpha, in texels; empty when none
};
struct ImageBoxes {
    engine::RefPtr<engine::Image> image;
    std::map<std::array<int, 4>, TexelBox> boxes;
};
std::map<const engine::Image*, ImageBoxes>& texelBoxes()
{
    static std::map<const engine::Image*, ImageBoxes> boxes;
    return boxes;
}

bool& skipsUnseen()
{
    static bool skips = true;
    return skips;
}

// What each node's drawing took in the last frame, while timed.
struct NodeTiming {
    bool on { false };
    std::vector<SceneRenderer::NodeTime> times;
};
NodeTiming& nodeTiming()
{
    static NodeTiming timing;
    return timing;
}

// Drops the entries whose image only these caches still hold (one
// reference each).
template <typename Map> void dropUnheld(Map& entries)
{
    std::erase_if(entries, [](const auto& entry) {
        const engine::Image* image = entry.first;
        const std::size_t held = convertedImages().count(image) + texelBoxes().count(image);
        return std::size_t(entry.second.image->getReferenceCount()) <= held;
    });
}

void dropUnusedImages()
{
    dropUnheld(texelBoxes());
    dropUnheld(convertedImages());
    nodeTiming().times.clear();
    // A frame begins: what the last one drew stays.
    SampledImages& sampled = sampledImages();
    for (auto it = sampled.kept.begin(); it != sampled.kept.end();) {
        if (it->second.frame < sampled.frame || it->second.image->getReferenceCount() == 1) {
            sampled.bytes -= it->second.samples.rgba.size();
            it = sampled.kept.erase(it);
        } else {
            ++it;
        }
    }
    sampled.seenBefore = std::move(sampled.seen);
    sampled.seen.clear();
    ++sampled.frame;
}

// The kept samples for this draw, sampled now when it repeats the frame
// before's; null to draw it as it is.
const SampledImage* keptSamples(const engine::Texture2D* texture, const Surface& surface, const Rect& texels,
    const AffineTransform& texelToTarget, const Canvas& canvas)
{
    engine::Image* image = texture->getImage();
    if (!image || !Canvas::reduces(texelToTarget, texture->isAntialiased()))
        return nullptr;
    const PixelRect& clip = canvas.getClip().rect;
    const SampledKey key { image, { texels.origin.x, texels.origin.y, texels.size.width, texels.size.height },
        { texelToTarget.a, texelToTarget.b, texelToTarget.c, texelToTarget.d, texelToTarget.tx, texelToTarget.ty },
        { clip.x0, clip.y0, clip.x1, clip.y1 } };
    SampledImages& sampled = sampledImages();
    const auto found = sampled.kept.find(key);
    if (found != sampled.kept.end()) {
        found->second.frame = sampled.frame;
        return &found->second.samples;
    }
    if (!sampled.seenBefore.contains(key)) {
        sampled.seen.insert(key);
        return nullptr;
    }
    SampledImage samples;
    if (!canvas.sampleImage(surface, texels, texelToTarget, samples)
        || sampled.bytes + samples.rgba.size() > kSampledBytes)
        return nullptr;
    sampled.bytes += samples.rgba.size();
    return &sampled.kept.emplace(key, Sampled { image, std::move(samples), sampled.frame }).first->second.samples;
}

// Whether pixels still decoding are waited for: a render target's picture is
// taken once and kept, so it cannot show them later as a frame does.
bool s_waitsForPixels = false;

// A texture whose pixels are still to come or never came: nothing to draw,
// not even the placeholder.
bool drawsNothing(const engine::Texture2D* texture) { return texture->isDecoding() || texture->hasFailedDecode(); }

std::optional<Surface> surfaceOf(const engine::Texture2D* texture)
{
    if (texture && texture->isDecoding() && s_waitsForPixels)
        engine::TextureCache::getInstance()->finishDecodeOf(const_cast<engine::Texture2D*>(texture));
    engine::Image* image = texture ? texture->getImage() : nullptr;
    if (!image || !image->hasPixels())
        return std::nullopt;
    const int width = image->getWidth();
    const int height = image->getHeight();
    const int channels = image->getChannels();
    if (width <= 0 || height <= 0 || image->getDataLen() < std::size_t(width) * std::size_t(height) * std::size_t(channels))
        return std::nullopt;
    if (image->getFormat() == engine::Image::Format::RGBA8888)
        return Surface { image->getData().data(), width, height };
    auto& images = convertedImages();
    auto found = images.find(image);
    if (found == images.end()) {
        Converted converted { image, std::vector<std::uint8_t>(std::size_t(width) * std::size_t(height) * 4) };
        const std::uint8_t* in = image->getData().data();
        std::uint8_t* out = converted.rgba.data();
        for (std::size_t i = 0, n = std::size_t(width) * std::size_t(height); i < n; ++i, in += channels, out += 4) {
            switch (channels) {
            case 3: out[0] = in[0], out[1] = in[1], out[2] = in[2], out[3] = 255; break;
            case 2: out[0] = out[1] = out[2] = in[0], out[3] = in[1]; break;
            default: out[0] = out[1] = out[2] = in[0], out[3] = 255; break;
            }
        }
        found = images.emplace(image, std::move(converted)).first;
    }
    return Surface { found->second.rgba.data(), width, height };
}

// A texture rectangle's texels (x right, y down) to its own points, y down
// from its top; a rotated rectangle lies in the texture turned a quarter
// clockwise.
AffineTransform texelToShownOf(const Rect& rect, bool rotated)
{
    const float s = engine::contentScaleFactor();
    if (rotated)
        return { 0, -1 / s, 1 / s, 0, -rect.getMinY(), rect.getMinX() + rect.size.height };
    return { 1 / s, 0, 0, 1 / s, -rect.getMinX(), -rect.getMinY() };
}

// What the texels a draw of `texels` may sample hold; null for a rectangle
// that is not finite or holds no texel.
const TexelBox* texelBoxOf(const engine::Texture2D* texture, const Surface& surface, const Rect& texels)
{
    engine::Image* image = texture->getImage();
    if (!image || !std::isfinite(texels.getMinX()) || !std::isfinite(texels.getMaxX())
        || !std::isfinite(texels.getMinY()) || !std::isfinite(texels.getMaxY()))
        return nullptr;
    const auto edge = [](float value, int limit) { return int(std::clamp(value, 0.0f, float(limit))); };
    const std::array<int, 4> box { edge(std::floor(texels.getMinX()), surface.width),
        edge(std::floor(texels.getMinY()), surface.height), edge(std::ceil(texels.getMaxX()), surface.width),
        edge(std::ceil(texels.getMaxY()), surface.height) };
    if (box[2] <= box[0] || box[3] <= box[1])
        return nullptr;
    ImageBoxes& entry = texelBoxes()[image];
    if (!entry.image)
        entry.image = image;
    if (auto found = entry.boxes.find(box); found != entry.boxes.end())
        return &found->second;
    bool opaque = true;
    PixelRect shown { box[2], box[3], box[0], box[1] };
    for (int y = box[1]; y < box[3]; ++y) {
        const std::uint8_t* row = surface.rgba + std::size_t(y) * std::size_t(surface.width) * 4;
        for (int x = box[0]; x < box[2]; ++x) {
            const std::uint8_t alpha = row[std::size_t(x) * 4 + 3];
            opaque = opaque && alpha == 255;
            if (alpha != 0) {
                shown.x0 = std::min(shown.x0, x), shown.x1 = std::max(shown.x1, x + 1);
                shown.y0 = std::min(shown.y0, y), shown.y1 = std::max(shown.y1, y + 1);
            }
        }
    }
    if (shown.empty())
        shown = {};
    return &entry.boxes.emplace(box, TexelBox { opaque, shown }).first->second;
}

Color4B tintOf(const engine::Color3B& color, unsigned opacity)
{
    return { color.r, color.g, color.b, std::uint8_t(std::min(opacity, 255u)) };
}

Color4B multiply(Color4B a, Color4B b)
{
    return { std::uint8_t(a.r * b.r / 255), std::uint8_t(a.g * b.g / 255), std::uint8_t(a.b * b.b / 255),
        std::uint8_t(a.a * b.a / 255) };
}

Color4B colorOf(const engine::Color4F& color, std::uint8_t opacity)
{
    auto channel = [](float v) -> std::uint8_t { return std::isfinite(v) ? std::uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)) : 0; };
    return { channel(color.r), channel(color.g), channel(color.b),
        std::uint8_t(channel(color.a) * opacity / 255) };
}

float pixelScale(const AffineTransform& t)
{
    return std::sqrt(std::fabs(t.a * t.d - t.b * t.c));
}

std::vector<Vec2> mapped(const AffineTransform& t, const std::vector<Vec2>& points)
{
    std::vector<Vec2> out;
    out.reserve(points.size());
    for (const Vec2& p : points)
        out.push_back(t.apply(p));
    return out;
}

std::vector<Vec2> corners(const Rect& r)
{
    return { { r.getMinX(), r.getMinY() }, { r.getMaxX(), r.getMinY() }, { r.getMaxX(), r.getMaxY() },
        { r.getMinX(), r.getMaxY() } };
}

int arcSteps(float radiusPixels, float degrees)
{
    // Clamped as floats: a hostile radius or angle must not reach an int conversion.
    const float full = std::isfinite(radiusPixels) ? std::clamp(std::ceil(radiusPixels * 1.5f), 12.0f, 256.0f) : 12;
    const float share = std::isfinite(degrees) ? std::clamp(degrees / 360.0f, 0.0f, 1.0f) : 0;
    return std::max(2, int(std::ceil(full * share)));
}

// What a node draws as, by the most derived of the kinds below. A node's
// kind follows from its class alone, so it is worked out once a class (a
// chain of casts a node each frame costs more than its drawing off the screen).
enum class Kind : std::uint8_t {
    Other,
    Sprite,
    Letter, // a label's letter: drawn by its label
    Layer,
    Gradient,
    Label,
    Scale9,
    Shapes,
    Progress,
    Target,
    Clip,
    Scroll,
};

template <typename T> bool isA(const Node* node)
{
    return dynamic_cast<const T*>(node) != nullptr;
}

Kind kindByCasts(const Node* node)
{
    // The more derived before their bases.
    using Test = bool (*)(const Node*);
    static constexpr std::pair<Test, Kind> kinds[] = { { isA<engine::LabelLetter>, Kind::Letter },
        { isA<engine::Sprite>, Kind::Sprite }, { isA<engine::LayerGradient>, Kind::Gradient },
        { isA<engine::LayerColor>, Kind::Layer }, { isA<engine::Label>, Kind::Label },
        { isA<engine::Scale9Sprite>, Kind::Scale9 }, { isA<engine::DrawNode>, Kind::Shapes },
        { isA<engine::ProgressTimer>, Kind::Progress }, { isA<engine::RenderTexture>, Kind::Target },
        { isA<engine::ClippingNode>, Kind::Clip }, { isA<engine::ui::ScrollView>, Kind::Scroll } };
    for (const auto& [test, kind] : kinds) {
        if (test(node))
            return kind;
    }
    return Kind::Other;
}

Kind kindOf(const Node* node)
{
    // By the class's type_info; a class with two of them (one per shared
    // library) only has two entries.
    static std::unordered_map<const std::type_info*, Kind> kinds;
    const std::type_info* type = &typeid(*node);
    const auto found = kinds.find(type);
    if (found != kinds.end())
        return found->second;
    return kinds.emplace(type, kindByCasts(node)).first->second;
}

bool& clipsAsMasks()
{
    static bool asMasks = false;
    return asMasks;
}

// One drawing pass: a canvas, how world points map onto it, and the
// clipping in force.
class Pass {
public:
    Pass(Canvas& canvas, const AffineTransform& worldToTarget, const Frame* observed = nullptr,
        const SceneRenderer::NodeDrawObserver* observer = nullptr)
        : m_canvas(canvas)
        , m_world(worldToTarget)
        , m_observed(observed)
        , m_observer(observer && *observer ? observer : nullptr)
    {
        m_baseClip = canvas.getClip();
        m_baseArea.bounds = m_baseClip.bounds;
        // Not owned: the canvas's clip outlives the pass.
        if (m_baseClip.mask)
            m_baseArea.mask = std::shared_ptr<const std::vector<std::uint8_t>>(
                std::shared_ptr<const std::vector<std::uint8_t>>(), m_baseClip.mask);
    }

    void run(const std::vector<Visit>& visits);

private:
    // What a walk draws, in walk order; drawn sorted by global z order
    // (stable, so equal orders keep walk order). A clipping scope is a group
    // of its own, sorted inside and placed by its node's order, as the
    // engine's group commands are.
    struct Group;
    struct Item {
        float globalZ { 0 };
        const Node* node { nullptr };
        Kind kind { Kind::Other };
        AffineTransform transform;
        bool scissor { false };
        Rect scissorRect;
        std::unique_ptr<Group> group;
    };
    // What a clip lets through: a rectangle on screen and, unless the
    // stencils so far were such rectangles, a mask.
    struct Area {
        PixelRect bounds = Clip {}.bounds;
        std::shared_ptr<const std::vector<std::uint8_t>> mask;
    };
    struct Group {
        std::optional<Area> area;
        std::vector<Item> items;
    };
    struct Scope {
        int depth;
        Area area;
        Group* group;
    };

    void runRange(const std::vector<Visit>& visits, std::size_t begin, std::size_t end, const AffineTransform& base,
        int depthShift);
    void drawGroup(const Group& group);
    // Marks the items of the group's order that a later opaque quad hides
    // entirely: every one under a quad over the group's whole area, and
    // those whose reach is known (sprites, layers, nine-slices, clipped
    // groups) under one over their reach.
    void hideCovered(const Group& group, const std::vector<const Item*>& order, std::vector<bool>& hidden) const;
    void pushScope(int depth, float globalZ, Area area, Group*& current);
    // The area inside a stencil drawn by `stencil` (kept as a rectangle
    // where it is one), within the current one.
    // A stencil canvas over the target, keeping a rectangle as one.
    Canvas stencilCanvas(std::vector<std::uint8_t>& mask, float threshold) const;
    Area inside(const Canvas& stencil, std::vector<std::uint8_t>& mask, bool inverted) const;
    void draw(const Node* node, Kind kind, const AffineTransform& t);
    void drawSprite(const engine::Sprite* sprite, const AffineTransform& t, Color4B tint);
    void drawRegion(const engine::Texture2D* texture, const Rect& rect, bool rotated, const Rect& part,
        const Rect& dest, bool flipX, bool flipY, const AffineTransform& t, Color4B tint, const BlendFunc& blend);
    void drawScale9(const engine::Scale9Sprite* node, const AffineTransform& t);
    void drawLabel(const engine::Label* label, const AffineTransform& t);
    void drawShapes(const engine::DrawNode* node, const AffineTransform& t);
    void drawProgress(const engine::ProgressTimer* timer, const AffineTransform& t);
    void drawLayer(const engine::LayerColor* layer, Kind kind, const AffineTransform& t);
    void fill(const std::vector<Vec2>& targetPoints, Color4B color);
    void line(const Vec2& a, const Vec2& b, float halfWidth, Color4B color, const AffineTransform& t, bool round);
    Area clippedBy(const std::vector<Visit>& visits, std::size_t begin, std::size_t end,
        const AffineTransform& clipTransform, int clipDepth, const engine::ClippingNode& clip);
    const Area& currentArea() const { return m_scopes.empty() ? m_baseArea : m_scopes.back().area; }

    Canvas& m_canvas;
    AffineTransform m_world;
    const Frame* m_observed { nullptr };
    const SceneRenderer::NodeDrawObserver* m_observer { nullptr };
    Clip m_baseClip;
    Area m_baseArea;
    std::vector<Scope> m_scopes;
};

void Pass::run(const std::vector<Visit>& visits)
{
    if (visits.empty())
        return;
    int least = visits.front().depth;
    for (const Visit& visit : visits)
        least = std::min(least, visit.depth);
    runRange(visits, 0, visits.size(), m_world, -least);
    m_canvas.setClip(m_baseClip);
}

void Pass::pushScope(int depth, float globalZ, Area area, Group*& current)
{
    Item item;
    item.globalZ = globalZ;
    item.group = std::make_unique<Group>();
    item.group->area = area;
    Group* inner = item.group.get();
    current->items.push_back(std::move(item));
    m_scopes.push_back({ depth, std::move(area), inner });
    current = inner;
}

Canvas Pass::stencilCanvas(std::vector<std::uint8_t>& mask, float threshold) const
{
    if (clipsAsMasks())
        mask.assign(std::size_t(m_canvas.width()) * std::size_t(m_canvas.height()), 0);
    Canvas stencil(mask, m_canvas.width(), m_canvas.height(), threshold);
    stencil.setClip({ m_baseClip.rect, nullptr });
    if (!clipsAsMasks())
        stencil.keepRectangle();
    return stencil;
}

Pass::Area Pass::inside(const Canvas& stencil, std::vector<std::uint8_t>& mask, bool inverted) const
{
    const Area& outer = currentArea();
    PixelRect rect;
    const bool kept = stencil.keptRectangle(rect);
    if (kept && !inverted)
        return { outer.bounds.intersect(rect), outer.mask };
    if (kept && rect.empty())
        return outer; // inverted, nothing stopped
    const std::size_t size = std::size_t(m_canvas.width()) * std::size_t(m_canvas.height());
    if (kept) {
        mask.assign(size, 0);
        for (int y = rect.y0; y < rect.y1; ++y)
            std::fill_n(mask.begin() + std::ptrdiff_t(std::size_t(y) * std::size_t(m_canvas.width()) + std::size_t(rect.x0)),
                rect.x1 - rect.x0, std::uint8_t(1));
    } else if (mask.size() != size) {
        mask.assign(size, 0);
    }
    if (outer.mask || inverted) {
        for (std::size_t p = 0; p < mask.size(); ++p) {
            const std::uint8_t pass = inverted ? !mask[p] : mask[p];
            mask[p] = pass && (!outer.mask || (*outer.mask)[p]);
        }
    }
    return { outer.bounds, std::make_shared<const std::vector<std::uint8_t>>(std::move(mask)) };
}

bool outside(const Node* node, Kind kind, const AffineTransform& t, const Clip& clip);

void Pass::drawGroup(const Group& group)
{
    std::vector<const Item*> order;
    order.reserve(group.items.size());
    for (const Item& item : group.items)
        order.push_back(&item);
    std::stable_sort(order.begin(), order.end(), [](const Item* a, const Item* b) { return a->globalZ < b->globalZ; });
    // What an opaque node hides, and what lies off the clip, is not drawn;
    // an observer is told of every node.
    const bool skips = !m_observer && skipsUnseen();
    std::vector<bool> hidden(order.size(), false);
    if (skips && !m_canvas.isStencil())
        hideCovered(group, order, hidden);
    NodeTiming& timing = nodeTiming();
    for (std::size_t k = 0; k < order.size(); ++k) {
        if (hidden[k])
            continue;
        const Item* item = order[k];
        if (item->group) {
            // A clipped subtree draws only inside its clip's bounds.
            if (!skips || !item->group->area || !item->group->area->bounds.intersect(m_baseClip.rect).empty())
                drawGroup(*item->group);
            continue;
        }
        Clip clip = m_baseClip;
        if (group.area) {
            clip.bounds = group.area->bounds;
            clip.mask = group.area->mask.get();
        }
        if (item->scissor)
            clip.rect = clip.rect.intersect(PixelRect::covering(m_world.apply(item->scissorRect)));
        if (skips && outside(item->node, item->kind, item->transform, clip))
            continue;
        m_canvas.setClip(clip);
        if (m_observer)
            (*m_observer)(*item->node, item->transform, *m_observed, false);
        if (timing.on) {
            const auto start = std::chrono::steady_clock::now();
            draw(item->node, item->kind, item->transform);
            timing.times.push_back(
                { item->node, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() });
        } else {
            draw(item->node, item->kind, item->transform);
        }
        if (m_observer)
            (*m_observer)(*item->node, item->transform, *m_observed, true);
    }
}

// A quad of target points as the box around it, and whether it is upright
// (its box is the quad).
struct Quad {
    Rect box;
    bool upright { false };
};
// The box round points, at least one.
Rect boxAround(const std::vector<Vec2>& points)
{
    float x0 = points[0].x, y0 = points[0].y, x1 = x0, y1 = y0;
    for (const Vec2& p : points) {
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

// Four points.
Quad quadOf(const std::vector<Vec2>& points)
{
    Quad quad;
    quad.box = boxAround(points);
    const float e = 1e-3f;
    auto same = [e](float a, float b) { return std::fabs(a - b) < e; };
    quad.upright = (same(points[0].y, points[1].y) && same(points[1].x, points[2].x))
        || (same(points[0].x, points[1].x) && same(points[1].y, points[2].y));
    return quad;
}

// A box edge as a pixel column or row; a degenerate transform's NaN edge
// counts as 0 rather than reaching an undefined conversion.
int pixelEdge(float value)
{
    if (std::isnan(value))
        return 0;
    return int(std::clamp(value, -1.0e9f, 1.0e9f));
}

// The pixels whose centres lie inside the box by a margin, so that no
// rounding of the canvas's leaves one out.
PixelRect centresInside(const Rect& box)
{
    constexpr float kMargin = 0.01f;
    return { pixelEdge(std::floor(box.getMinX() - 0.5f + kMargin)) + 1,
        pixelEdge(std::floor(box.getMinY() - 0.5f + kMargin)) + 1, pixelEdge(std::ceil(box.getMaxX() - 0.5f - kMargin)),
        pixelEdge(std::ceil(box.getMaxY() - 0.5f - kMargin)) };
}

// Every pixel a primitive within the box may reach.
PixelRect reachOfBox(const Rect& box)
{
    return { pixelEdge(std::floor(box.getMinX())) - 1, pixelEdge(std::floor(box.getMinY())) - 1,
        pixelEdge(std::ceil(box.getMaxX())) + 1, pixelEdge(std::ceil(box.getMaxY())) + 1 };
}

bool contains(const PixelRect& outer, const PixelRect& inner)
{
    return inner.x0 >= outer.x0 && inner.y0 >= outer.y0 && inner.x1 <= outer.x1 && inner.y1 <= outer.y1;
}

// The box, in the node's own points, of the one quad the node draws, for the
// kinds that draw one; none for the others and for a sprite with no texels.
std::optional<Rect> quadBoxOf(const Node* node, Kind kind)
{
    switch (kind) {
    case Kind::Sprite: {
        const auto* sprite = static_cast<const engine::Sprite*>(node);
        const Rect& rect = sprite->getTextureRect();
        if (!(rect.size.width > 0 && rect.size.height > 0))
            return std::nullopt;
        return Rect(sprite->getOffsetPosition(), rect.size);
    }
    case Kind::Layer:
    case Kind::Gradient:
    case Kind::Scale9: return Rect(Vec2::ZERO, node->getContentSize());
    default: return std::nullopt;
    }
}

// Where a node of the kinds whose drawing stays in one quad draws, and
// whether it leaves every pixel of that quad opaque whatever lay under it
// (an opaque source under normal or premultiplied blending).
std::optional<std::pair<Quad, bool>> reachOf(const Node* node, Kind kind, const AffineTransform& t)
{
    const std::optional<Rect> box = quadBoxOf(node, kind);
    if (!box)
        return std::nullopt;
    const Quad quad = quadOf(mapped(t, corners(*box)));
    if (kind == Kind::Sprite) {
        const auto* sprite = static_cast<const engine::Sprite*>(node);
        const Rect& rect = sprite->getTextureRect();
        const BlendFunc blend = sprite->getBlendFunc();
        const bool replaces = blend == BlendFunc::ALPHA_NON_PREMULTIPLIED || blend == BlendFunc::ALPHA_PREMULTIPLIED;
        bool opaque = false;
        if (quad.upright && node->getDisplayedOpacity() >= 255) {
            const engine::Texture2D* texture = sprite->getTexture();
            if (!texture) {
                opaque = replaces;
            } else if (const std::optional<Surface> surface = surfaceOf(texture)) {
                const Rect texels
                    = texelToShownOf(rect, sprite->isTextureRectRotated()).inverse().apply(Rect(Vec2::ZERO, rect.size));
                const TexelBox* texelBox = texelBoxOf(texture, *surface, texels);
                opaque = replaces && texelBox && texelBox->opaque;
            } else {
                opaque = !texture->isRenderTarget() && !drawsNothing(texture); // the placeholder
            }
        }
        return std::pair { quad, opaque };
    }
    // A flat colour layer covers its quad; a gradient's or a nine-slice frame's alpha varies.
    return std::pair { quad, quad.upright && kind == Kind::Layer && node->getDisplayedOpacity() >= 255 };
}

Rect unite(const Rect& a, const Rect& b)
{
    const float x0 = std::min(a.getMinX(), b.getMinX());
    const float y0 = std::min(a.getMinY(), b.getMinY());
    return Rect(x0, y0, std::max(a.getMaxX(), b.getMaxX()) - x0, std::max(a.getMaxY(), b.getMaxY()) - y0);
}

Rect grown(const Rect& box, float margin)
{
    return Rect(box.getMinX() - margin, box.getMinY() - margin, box.size.width + 2 * margin,
        box.size.height + 2 * margin);
}

// Every pixel the node may draw, for the kinds whose drawing stays within a
// box they know (empty when it draws nothing); none for the others (a label
// whose letters move on their own, a node of another kind).
std::optional<PixelRect> extentOf(const Node* node, Kind kind, const AffineTransform& t)
{
    auto boxOf = [&](const Rect& points) { return reachOfBox(boxAround(mapped(t, corners(points)))); };
    switch (kind) {
    case Kind::Sprite:
    case Kind::Layer:
    case Kind::Gradient:
    case Kind::Scale9: {
        const std::optional<Rect> box = quadBoxOf(node, kind);
        return box ? boxOf(*box) : PixelRect {};
    }
    case Kind::Progress: {
        const auto* timer = static_cast<const engine::ProgressTimer*>(node);
        Rect box(Vec2::ZERO, timer->getContentSize());
        if (timer->getType() == engine::ProgressTimer::Type::Bar)
            box = unite(box, timer->getShownRect());
        return boxOf(box);
    }
    case Kind::Target: {
        const engine::Sprite* sprite = static_cast<const engine::RenderTexture*>(node)->getSprite();
        if (!sprite)
            return PixelRect {};
        return extentOf(sprite, Kind::Sprite, t * sprite->getNodeToParentTransform());
    }
    case Kind::Shapes: {
        const auto* shapes = static_cast<const engine::DrawNode*>(node);
        const float ps = pixelScale(t);
        if (!(ps > 0) || !std::isfinite(ps))
            return PixelRect {};
        std::vector<Vec2> points;
        float margin = std::fabs(shapes->getLineWidth()) + 2 / ps;
        for (const engine::DrawShape& shape : shapes->getShapes()) {
            if (shape.points.empty())
                continue;
            points.insert(points.end(), shape.points.begin(), shape.points.end());
            margin = std::max(margin, std::fabs(shape.width) + std::fabs(shape.borderWidth)
                    + std::fabs(shapes->getLineWidth()) + 2 / ps);
        }
        if (points.empty())
            return PixelRect {};
        return boxOf(grown(boxAround(points), margin));
    }
    case Kind::Label: {
        const auto* label = static_cast<const engine::Label*>(node);
        for (const Node* child : label->getChildren()) {
            if (kindOf(child) == Kind::Letter)
                return std::nullopt;
        }
        const float ps = pixelScale(t);
        if (!(ps > 0) || !std::isfinite(ps))
            return PixelRect {};
        std::vector<Vec2> points;
        for (const engine::LetterLayout& letter : label->getTextLayout().letters) {
            if (!letter.drawn)
                continue;
            points.emplace_back(letter.penX, letter.baselineY);
            points.emplace_back(letter.penX + letter.advance, letter.baselineY);
            points.emplace_back(letter.boxX, letter.boxY);
            points.emplace_back(letter.boxX + letter.boxWidth, letter.boxY + letter.boxHeight);
        }
        if (points.empty())
            return PixelRect {};
        // A glyph drawn by FreeType at the screen's size may pass the ink box
        // the layout measured by a pixel or two: an em of room, the outline
        // and the shadow's offset round it.
        const float margin = std::fabs(label->getRenderingFontSize()) + std::fabs(label->getOutlineSize()) + 4 / ps;
        Rect box = grown(boxAround(points), margin);
        if (label->isShadowEnabled()) {
            const Size shift = label->getShadowOffset();
            box = unite(box, Rect(box.origin + Vec2(shift.width, shift.height), box.size));
        }
        return boxOf(box);
    }
    case Kind::Letter:
    case Kind::Clip:
    case Kind::Scroll:
    case Kind::Other: return std::nullopt;
    }
    return std::nullopt;
}

// Whether the node draws nothing inside the clip: what it may reach lies
// wholly outside.
bool outside(const Node* node, Kind kind, const AffineTransform& t, const Clip& clip)
{
    const std::optional<PixelRect> reach = extentOf(node, kind, t);
    return reach && reach->intersect(clip.rect).intersect(clip.bounds).empty();
}

void Pass::hideCovered(const Group& group, const std::vector<const Item*>& order, std::vector<bool>& hidden) const
{
    PixelRect area = m_baseClip.rect;
    if (group.area)
        area = area.intersect(group.area->bounds);
    if (area.empty())
        return;
    std::vector<PixelRect> covers;
    for (std::size_t k = order.size(); k-- > 0;) {
        const Item& item = *order[k];
        PixelRect clip = area;
        if (item.scissor)
            clip = clip.intersect(PixelRect::covering(m_world.apply(item.scissorRect)));
        std::optional<std::pair<Quad, bool>> reach;
        PixelRect reached;
        if (item.group) {
            reached = item.group->area ? area.intersect(item.group->area->bounds) : area;
        } else {
            reach = reachOf(item.node, item.kind, item.transform);
            if (reach)
                reached = reachOfBox(reach->first.box).intersect(clip);
        }
        if ((item.group || reach) && !reached.empty()) {
            const bool under = std::any_of(
                covers.begin(), covers.end(), [&](const PixelRect& cover) { return contains(cover, reached); });
            if (under) {
                hidden[k] = true;
                continue;
            }
        }
        if (!reach || !reach->second)
            continue;
        const PixelRect cover = centresInside(reach->first.box).intersect(clip);
        if (contains(cover, area)) {
            std::fill(hidden.begin(), hidden.begin() + std::ptrdiff_t(k), true);
            return;
        }
        if (!cover.empty())
            covers.push_back(cover);
    }
}

// The visits between begin and end, each drawn with the transform of the
// nearest earlier visit one level up: a node visited on its own starts from
// `base`, as a visit without a parent starts from the current matrix.
void Pass::runRange(const std::vector<Visit>& visits, std::size_t begin, std::size_t end, const AffineTransform& base,
    int depthShift)
{
    // Which visits draw a clipping node's stencil: the stencil is visited just
    // before its clipping node, at the same depth.
    std::vector<std::size_t> stencilStart(end - begin, std::size_t(-1));
    std::vector<bool> inStencil(end - begin, false);
    for (std::size_t i = begin; i < end; ++i) {
        if (kindOf(visits[i].node) != Kind::Clip)
            continue;
        const auto* clip = static_cast<const engine::ClippingNode*>(visits[i].node);
        if (!clip->getStencil())
            continue;
        for (std::size_t j = i; j-- > begin;) {
            if (visits[j].depth < visits[i].depth)
                break;
            if (visits[j].node == clip->getStencil() && visits[j].depth == visits[i].depth) {
                stencilStart[i - begin] = j;
                for (std::size_t k = j; k < i; ++k)
                    inStencil[k - begin] = true;
                break;
            }
        }
    }

    Group top;
    Group* current = &top;
    std::vector<AffineTransform> stack;
    for (std::size_t i = begin; i < end; ++i) {
        const Visit& visit = visits[i];
        const int depth = std::max(0, visit.depth + depthShift);
        while (!m_scopes.empty() && depth <= m_scopes.back().depth) {
            m_scopes.pop_back();
            current = m_scopes.empty() ? &top : m_scopes.back().group;
        }
        stack.resize(std::min<std::size_t>(stack.size(), std::size_t(depth)));
        const AffineTransform& parent = stack.empty() ? base : stack.back();
        AffineTransform t = parent * visit.node->getNodeToParentTransform();
        while (stack.size() < std::size_t(depth))
            stack.push_back(parent);
        stack.push_back(t);
        if (inStencil[i - begin])
            continue;

        const Kind kind = kindOf(visit.node);
        float globalZ = visit.node->getGlobalZOrder();
        // A render texture shows its picture through its sprite, at the
        // sprite's order: its own global order only places its captures (a
        // popup's frozen screen keeps the order it was captured with).
        if (kind == Kind::Target) {
            if (const engine::Sprite* sprite = static_cast<const engine::RenderTexture*>(visit.node)->getSprite())
                globalZ = sprite->getGlobalZOrder();
        }
        if (kind == Kind::Clip) {
            const auto* clip = static_cast<const engine::ClippingNode*>(visit.node);
            pushScope(depth, globalZ, clippedBy(visits, stencilStart[i - begin], i, t, visit.depth, *clip), current);
        } else if (kind == Kind::Scroll) {
            const auto* scroll = static_cast<const engine::ui::ScrollView*>(visit.node);
            // A scroll view that clips shows its content only inside its view.
            if (scroll->isClippingToBounds()) {
                std::vector<std::uint8_t> mask;
                Canvas stencil = stencilCanvas(mask, 1);
                stencil.fillPolygon(mapped(t, corners(Rect(Vec2::ZERO, scroll->getViewSize()))),
                    Shade::flat({ 255, 255, 255, 255 }), BlendFunc::DISABLE);
                pushScope(depth, globalZ, inside(stencil, mask, false), current);
            }
        }
        Item item;
        item.globalZ = globalZ;
        item.node = visit.node;
        item.kind = kind;
        item.transform = t;
        item.scissor = visit.scissor;
        item.scissorRect = visit.scissorRect;
        current->items.push_back(std::move(item));
    }
    m_scopes.clear();
    drawGroup(top);
}

// The stencil's visits run from begin (none when it is -1) to end.
Pass::Area Pass::clippedBy(const std::vector<Visit>& visits, std::size_t begin, std::size_t end,
    const AffineTransform& clipTransform, int clipDepth, const engine::ClippingNode& clip)
{
    std::vector<std::uint8_t> mask;
    Canvas stencil = stencilCanvas(mask, clip.getAlphaThreshold());
    if (begin != std::size_t(-1)) {
        // The stencil draws in its clipping node's space.
        Pass inner(stencil, m_world);
        inner.runRange(visits, begin, end, clipTransform, -clipDepth);
    }
    return inside(stencil, mask, clip.isInverted());
}

void Pass::draw(const Node* node, Kind kind, const AffineTransform& t)
{
    const unsigned opacity = node->getDisplayedOpacity();
    switch (kind) {
    case Kind::Sprite: {
        const auto* sprite = static_cast<const engine::Sprite*>(node);
        drawSprite(sprite, t, tintOf(sprite->getDisplayedColor(), opacity));
        return;
    }
    case Kind::Layer:
    case Kind::Gradient: return drawLayer(static_cast<const engine::LayerColor*>(node), kind, t);
    case Kind::Label: return drawLabel(static_cast<const engine::Label*>(node), t);
    case Kind::Scale9: return drawScale9(static_cast<const engine::Scale9Sprite*>(node), t);
    case Kind::Shapes: return drawShapes(static_cast<const engine::DrawNode*>(node), t);
    case Kind::Progress: return drawProgress(static_cast<const engine::ProgressTimer*>(node), t);
    case Kind::Target:
        if (const engine::Sprite* sprite = static_cast<const engine::RenderTexture*>(node)->getSprite()) {
            Color4B tint = tintOf(sprite->getColor(), sprite->getOpacity() * opacity / 255);
            drawSprite(sprite, t * sprite->getNodeToParentTransform(), tint);
        }
        return;
    case Kind::Letter:
    case Kind::Clip:
    case Kind::Scroll:
    case Kind::Other: return;
    }
}

void Pass::drawSprite(const engine::Sprite* sprite, const AffineTransform& t, Color4B tint)
{
    const engine::Texture2D* texture = sprite->getTexture();
    const Rect& rect = sprite->getTextureRect();
    if (!texture) {
        // The engine gives a sprite without texture its white one: a plain
        // rectangle in the sprite's colour (a clipping stencil, a colour bar).
        if (rect.size.width > 0 && rect.size.height > 0)
            m_canvas.fillPolygon(mapped(t, corners(Rect(sprite->getOffsetPosition(), rect.size))), Shade::flat(tint),
                sprite->getBlendFunc());
        return;
    }
    drawRegion(texture, rect, sprite->isTextureRectRotated(), Rect(Vec2::ZERO, rect.size),
        Rect(sprite->getOffsetPosition(), rect.size), sprite->isFlippedX(), sprite->isFlippedY(), t, tint,
        sprite->getBlendFunc());
}

// Draws `part` of the texture rectangle (in the rectangle's own points, y
// down from its top; a rotated rectangle lies in the texture turned a
// quarter clockwise) onto `dest` in node points.
void Pass::drawRegion(const engine::Texture2D* texture, const Rect& rect, bool rotated, const Rect& part,
    const Rect& dest, bool flipX, bool flipY, const AffineTransform& t, Color4B tint, const BlendFunc& blend)
{
    if (part.size.width <= 0 || part.size.height <= 0 || dest.size.width <= 0 || dest.size.height <= 0)
        return;
    const float sx = dest.size.width / part.size.width;
    const float sy = dest.size.height / part.size.height;
    AffineTransform shownToNode;
    shownToNode.a = flipX ? -sx : sx;
    shownToNode.tx = flipX ? dest.getMinX() + part.getMaxX() * sx : dest.getMinX() - part.getMinX() * sx;
    shownToNode.d = flipY ? sy : -sy;
    shownToNode.ty = flipY ? dest.getMinY() - part.getMinY() * sy : dest.getMaxY() + part.getMinY() * sy;

    const std::optional<Surface> surface = surfaceOf(texture);
    if (!surface) {
        if (texture->isRenderTarget() || drawsNothing(texture))
            return; // nothing was drawn into it, or its pixels are still to come
        fill(mapped(t * shownToNode, corners(part)), multiply(SceneRenderer::kPlaceholder, tint));
        return;
    }
    const AffineTransform texelToShown = texelToShownOf(rect, rotated);
    const Rect texels = texelToShown.inverse().apply(part);
    const AffineTransform texelToTarget = t * shownToNode * texelToShown;
    // Normal and additive blending leave a pixel as it is under a clear
    // sample: the pixels whose samples reach only the clear texels round a
    // picture are left out by the clip's bounds, which keep every other
    // pixel's samples as they were. (A stencil takes covered pixels by
    // their alpha: all of them.)
    const Clip saved = m_canvas.getClip();
    bool narrowed = false;
    if (skipsUnseen() && !m_canvas.isStencil()
        && (blend == BlendFunc::ALPHA_NON_PREMULTIPLIED || blend == BlendFunc::ADDITIVE)) {
        if (const TexelBox* box = texelBoxOf(texture, *surface, texels)) {
            if (box->shown.empty())
                return;
            const PixelRect& shown = box->shown;
            const Rect around(float(shown.x0 - 1), float(shown.y0 - 1), float(shown.x1 - shown.x0 + 2),
                float(shown.y1 - shown.y0 + 2));
            if (!(around.getMinX() <= texels.getMinX() && around.getMinY() <= texels.getMinY()
                    && around.getMaxX() >= texels.getMaxX() && around.getMaxY() >= texels.getMaxY())) {
                Clip clip = saved;
                clip.bounds = clip.bounds.intersect(reachOfBox(quadOf(mapped(texelToTarget, corners(around))).box));
                if (clip.bounds.empty())
                    return;
                m_canvas.setClip(clip);
                narrowed = true;
            }
        }
    }
    if (const SampledImage* samples = keptSamples(texture, *surface, texels, texelToTarget, m_canvas))
        m_canvas.drawSampled(*samples, tint, blend);
    else
        m_canvas.drawImage(*surface, texels, texelToTarget, tint, blend, texture->isAntialiased());
    if (narrowed)
        m_canvas.setClip(saved);
}

void Pass::drawScale9(const engine::Scale9Sprite* node, const AffineTransform& nodeT)
{
    const engine::Sprite* sprite = node->getSprite();
    if (!sprite || !sprite->getTexture())
        return;
    AffineTransform t = nodeT;
    const Size content = node->getContentSize();
    if (node->isFlippedX())
        t = t * AffineTransform { -1, 0, 0, 1, content.width, 0 };
    if (node->isFlippedY())
        t = t * AffineTransform { 1, 0, 0, -1, 0, content.height };
    const Size original = node->getOriginalSize();
    const float left = std::clamp(node->getInsetLeft(), 0.0f, original.width);
    const float right = std::clamp(node->getInsetRight(), 0.0f, original.width - left);
    const float top = std::clamp(node->getInsetTop(), 0.0f, original.height);
    const float bottom = std::clamp(node->getInsetBottom(), 0.0f, original.height - top);
    // Corners shrink together when the node is smaller than they are.
    const float fitX = left + right > content.width && left + right > 0 ? content.width / (left + right) : 1;
    const float fitY = top + bottom > content.height && top + bottom > 0 ? content.height / (top + bottom) : 1;
    const float srcX[4] = { 0, left, original.width - right, original.width };
    const float srcY[4] = { 0, top, original.height - bottom, original.height };
    const float dstX[4] = { 0, left * fitX, content.width - right * fitX, content.width };
    const float dstY[4] = { content.height, content.height - top * fitY, bottom * fitY, 0 };
    const Color4B tint = tintOf(node->getDisplayedColor(), node->getDisplayedOpacity());
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            Rect part(srcX[col], srcY[row], srcX[col + 1] - srcX[col], srcY[row + 1] - srcY[row]);
            Rect dest(dstX[col], dstY[row + 1], dstX[col + 1] - dstX[col], dstY[row] - dstY[row + 1]);
            drawRegion(sprite->getTexture(), node->getTextureRect(), node->isTextureRectRotated(), part, dest, false,
                false, t, tint, sprite->getBlendFunc());
        }
    }
}

void Pass::drawLayer(const engine::LayerColor* layer, Kind kind, const AffineTransform& t)
{
    const Size size = layer->getContentSize();
    const std::vector<Vec2> quad = mapped(t, corners(Rect(Vec2::ZERO, size)));
    const unsigned opacity = layer->getDisplayedOpacity();
    if (kind != Kind::Gradient) {
        m_canvas.fillPolygon(quad, Shade::flat(tintOf(layer->getDisplayedColor(), opacity)), BlendFunc::ALPHA_NON_PREMULTIPLIED);
        return;
    }
    const auto* gradient = static_cast<const engine::LayerGradient*>(layer);
    // Start colour at the end the vector points away from, end colour where
    // it points; the far corners get the colours exactly.
    Vec2 v = gradient->getVector();
    const float length = v.length();
    v = length > 0 ? v / length : Vec2(0, -1);
    const float span = std::fabs(v.x) * size.width + std::fabs(v.y) * size.height;
    if (!(span > 0))
        return;
    const engine::Color3B a = gradient->getStartColor();
    const engine::Color3B b = gradient->getEndColor();
    const float start[4] = { float(a.r), float(a.g), float(a.b), gradient->getStartOpacity() * opacity / 255.0f };
    const float end[4] = { float(b.r), float(b.g), float(b.b), gradient->getEndOpacity() * opacity / 255.0f };
    // In node points: f(p) = 0.5 + (p - centre) . v / span, from 0 to 1.
    const Vec2 centre(size.width / 2, size.height / 2);
    const AffineTransform inv = t.inverse();
    // f at target (x, y): node p = inv(x, y).
    const float fx = (inv.a * v.x + inv.b * v.y) / span;
    const float fy = (inv.c * v.x + inv.d * v.y) / span;
    const float f0 = 0.5f + ((inv.tx - centre.x) * v.x + (inv.ty - centre.y) * v.y) / span;
    Shade shade;
    for (int k = 0; k < 4; ++k) {
        const float delta = end[k] - start[k];
        shade.base[k] = start[k] + delta * f0;
        shade.dx[k] = delta * fx;
        shade.dy[k] = delta * fy;
    }
    m_canvas.fillPolygon(quad, shade, BlendFunc::ALPHA_NON_PREMULTIPLIED);
}

void Pass::drawLabel(const engine::Label* label, const AffineTransform& t)
{
    const std::string path = label->getFontFilePathUsed();
    const float ps = pixelScale(t);
    if (path.empty() || !(ps > 0) || !std::isfinite(ps))
        return;
    const float pixelSize = label->getRenderingFontSize() * ps;
    const engine::TextLayout& layout = label->getTextLayout();
    std::map<int, const engine::LabelLetter*> letters;
    for (const Node* child : label->getChildren()) {
        if (const auto* letter = dynamic_cast<const engine::LabelLetter*>(child))
            letters[letter->getLetterIndex()] = letter;
    }
    const Color4B text = label->getTextColor();
    const float outlinePixels = label->isOutlineEnabled() ? label->getOutlineSize() * ps : 0;
    const int outline = std::isfinite(outlinePixels) ? int(std::lround(std::clamp(outlinePixels, 0.0f, 64.0f))) : 0;
    GlyphCache* glyphs = GlyphCache::getInstance();

    // Shadows under outlines under letters, so no letter's edge covers its neighbour.
    enum class Layer { Shadow, Outline, Fill };
    for (Layer layer : { Layer::Shadow, Layer::Outline, Layer::Fill }) {
        if (layer == Layer::Shadow && !label->isShadowEnabled())
            continue;
        if (layer == Layer::Outline && outline <= 0)
            continue;
        Color4B color = layer == Layer::Fill ? text
            : layer == Layer::Outline        ? label->getEffectColor()
                                             : label->getShadowColor();
        Vec2 shift = layer == Layer::Shadow ? Vec2(label->getShadowOffset().width, label->getShadowOffset().height)
                                            : Vec2::ZERO;
        for (std::size_t i = 0; i < layout.letters.size(); ++i) {
            const engine::LetterLayout& letter = layout.letters[i];
            if (!letter.drawn)
                continue;
            std::shared_ptr<const Glyph> glyph
                = glyphs->get(path, pixelSize, letter.code, layer == Layer::Outline ? outline : 0);
            if (!glyph)
                continue;
            AffineTransform space = t;
            Vec2 origin(letter.penX + shift.x, letter.baselineY + shift.y);
            Color4B tint = multiply(color, tintOf(label->getDisplayedColor(), label->getDisplayedOpacity()));
            auto found = letters.find(int(i));
            if (found != letters.end()) {
                const engine::LabelLetter* node = found->second;
                if (!node->isVisible())
                    continue;
                space = t * node->getNodeToParentTransform();
                origin = origin - Vec2(letter.boxX, letter.boxY);
                tint = multiply(color, tintOf(node->getDisplayedColor(), node->getDisplayedOpacity()));
            }
            const AffineTransform texelToLabel { 1 / ps, 0, 0, -1 / ps, origin.x + float(glyph->left) / ps,
                origin.y + float(glyph->top) / ps };
            AffineTransform toTarget = space * texelToLabel;
            // Upright glyphs sit on whole pixels, as rasterised: crisp, and
            // drawn texel for pixel.
            if (std::fabs(toTarget.b) < 1e-4f && std::fabs(toTarget.c) < 1e-4f && std::fabs(toTarget.a - 1) < 1e-3f
                && std::fabs(toTarget.d - 1) < 1e-3f) {
                toTarget = { 1, 0, 0, 1, std::round(toTarget.tx), std::round(toTarget.ty) };
            }
            m_canvas.drawImage(Surface { glyph->rgba.data(), glyph->width, glyph->height },
                Rect(0, 0, float(glyph->width), float(glyph->height)), toTarget, tint,
                BlendFunc::ALPHA_NON_PREMULTIPLIED, true);
        }
    }
}

void Pass::fill(const std::vector<Vec2>& targetPoints, Color4B color)
{
    m_canvas.fillPolygon(targetPoints, Shade::flat(color), BlendFunc::ALPHA_NON_PREMULTIPLIED);
}

// A line from a to b, halfWidth to each side (node points), with round ends
// when asked.
void Pass::line(const Vec2& a, const Vec2& b, float halfWidth, Color4B color, const AffineTransform& t, bool round)
{
    const Vec2 d = b - a;
    const float length = d.length();
    const float angle = length > 0 ? std::atan2(d.y, d.x) : 0;
    std::vector<Vec2> points;
    if (!round) {
        if (!(length > 0))
            return;
        const Vec2 n = Vec2(-d.y, d.x) / length * halfWidth;
        points = { a + n, b + n, b - n, a - n };
    } else {
        const int steps = arcSteps(halfWidth * pixelScale(t), 180);
        const float half = std::numbers::pi_v<float> / 2;
        for (int i = 0; i <= steps; ++i) {
            float phi = angle - half + std::numbers::pi_v<float> * float(i) / float(steps);
            points.push_back(b + Vec2(std::cos(phi), std::sin(phi)) * halfWidth);
        }
        for (int i = 0; i <= steps; ++i) {
            float phi = angle + half + std::numbers::pi_v<float> * float(i) / float(steps);
            points.push_back(a + Vec2(std::cos(phi), std::sin(phi)) * halfWidth);
        }
    }
    fill(mapped(t, points), color);
}

void Pass::drawShapes(const engine::DrawNode* node, const AffineTransform& t)
{
    const std::uint8_t opacity = node->getDisplayedOpacity();
    const float ps = pixelScale(t);
    if (!(ps > 0))
        return;
    // Half a line's width; a hairline stays at least one pixel wide.
    auto hairline = [ps](float width) { return std::max(width / 2, 0.5f / ps); };
    const float thin = hairline(node->getLineWidth());
    auto circle = [&](const Vec2& centre, float radius) {
        std::vector<Vec2> points;
        const int steps = arcSteps(radius * ps, 360);
        for (int i = 0; i < steps; ++i) {
            float phi = 2 * std::numbers::pi_v<float> * float(i) / float(steps);
            points.push_back(centre + Vec2(std::cos(phi), std::sin(phi)) * radius);
        }
        return points;
    };
    for (const engine::DrawShape& shape : node->getShapes()) {
        const Color4B color = colorOf(shape.color, opacity);
        const auto& p = shape.points;
        switch (shape.kind) {
        case engine::DrawShape::Kind::Line:
            if (p.size() >= 2)
                line(p[0], p[1], hairline(shape.width), color, t, false);
            break;
        case engine::DrawShape::Kind::Segment:
            if (p.size() >= 2)
                line(p[0], p[1], shape.width, color, t, true);
            break;
        case engine::DrawShape::Kind::DashedLine:
            for (const auto& [from, to] : engine::DrawNode::dashes(shape))
                line(from, to, hairline(shape.width), color, t, false);
            break;
        case engine::DrawShape::Kind::Rect:
            for (std::size_t i = 0; i < p.size(); ++i)
                line(p[i], p[(i + 1) % p.size()], hairline(shape.width), color, t, false);
            break;
        case engine::DrawShape::Kind::SolidRect:
            fill(mapped(t, p), color);
            break;
        case engine::DrawShape::Kind::Polygon: {
            fill(mapped(t, p), color);
            if (shape.borderWidth > 0) {
                const Color4B border = colorOf(shape.borderColor, opacity);
                for (std::size_t i = 0; i < p.size(); ++i)
                    line(p[i], p[(i + 1) % p.size()], shape.borderWidth, border, t, true);
            }
            break;
        }
        case engine::DrawShape::Kind::Dot:
            if (!p.empty())
                fill(mapped(t, circle(p[0], shape.width)), color);
            break;
        case engine::DrawShape::Kind::Circle:
            if (!p.empty()) {
                // A ring: the outer loop, then the inner one; the even-odd
                // rule leaves the middle open.
                std::vector<Vec2> ring = circle(p[0], shape.width + thin);
                ring.push_back(ring.front());
                std::vector<Vec2> inner = circle(p[0], std::max(shape.width - thin, 0.0f));
                ring.insert(ring.end(), inner.begin(), inner.end());
                ring.push_back(inner.front());
                fill(mapped(t, ring), color);
            }
            break;
        }
    }
}

void Pass::drawProgress(const engine::ProgressTimer* timer, const AffineTransform& t)
{
    const engine::Sprite* sprite = timer->getSprite();
    if (!sprite || !sprite->getTexture())
        return;
    const Size size = timer->getContentSize();
    const Rect& rect = sprite->getTextureRect();
    if (size.width <= 0 || size.height <= 0 || rect.size.width <= 0 || rect.size.height <= 0)
        return;
    Color4B tint = multiply(tintOf(sprite->getColor(), sprite->getOpacity()),
        tintOf(timer->getDisplayedColor(), timer->getDisplayedOpacity()));
    const Rect whole(Vec2::ZERO, size);
    auto drawPart = [&](const Rect& shown) {
        const float kx = rect.size.width / size.width;
        const float ky = rect.size.height / size.height;
        const Rect part(shown.getMinX() * kx, (size.height - shown.getMaxY()) * ky, shown.size.width * kx,
            shown.size.height * ky);
        drawRegion(sprite->getTexture(), rect, sprite->isTextureRectRotated(), part, shown, false, false, t, tint,
            sprite->getBlendFunc());
    };
    if (timer->getType() == engine::ProgressTimer::Type::Bar) {
        drawPart(timer->getShownRect());
        return;
    }
    const float sweep = timer->getShownAngle();
    if (!(sweep > 0))
        return;
    if (sweep >= 360) {
        drawPart(whole);
        return;
    }
    // The swept sector, from twelve o'clock round the midpoint (clockwise,
    // or anticlockwise reversed), as a mask over what clips already.
    const Vec2 centre(timer->getMidpoint().x * size.width, timer->getMidpoint().y * size.height);
    const float radius = 2 * (size.width + size.height);
    const float direction = timer->isReverseDirection() ? -1.0f : 1.0f;
    std::vector<Vec2> sector { centre };
    const int steps = arcSteps(64, sweep);
    for (int i = 0; i <= steps; ++i) {
        float phi = sweep * float(i) / float(steps) * std::numbers::pi_v<float> / 180;
        sector.push_back(centre + Vec2(direction * std::sin(phi), std::cos(phi)) * radius);
    }
    std::vector<std::uint8_t> mask(std::size_t(m_canvas.width()) * std::size_t(m_canvas.height()), 0);
    {
        Canvas stencil(mask, m_canvas.width(), m_canvas.height(), 1);
        stencil.setClip({ m_canvas.getClip().rect, nullptr });
        stencil.fillPolygon(mapped(t, sector), Shade::flat({ 255, 255, 255, 255 }), BlendFunc::DISABLE);
    }
    const Clip saved = m_canvas.getClip();
    if (saved.mask) {
        for (std::size_t p = 0; p < mask.size(); ++p)
            mask[p] = mask[p] && (*saved.mask)[p];
    }
    Clip swept = saved;
    swept.mask = &mask;
    m_canvas.setClip(swept);
    drawPart(whole);
    m_canvas.setClip(saved);
}

std::vector<Visit> collectVisits(Node* root)
{
    std::vector<Visit> visits;
    engine::RenderState* state = engine::RenderState::getInstance();
    auto previous = Node::setVisitWalker([&](const Node* node, int depth) {
        visits.push_back({ node, depth, state->isScissorEnabled(), state->getScissorRect() });
    });
    root->visit();
    Node::setVisitWalker(std::move(previous));
    return visits;
}

// The texture a node of the kinds that draw one draws from.
engine::Texture2D* textureOf(const Node* node)
{
    const engine::Sprite* sprite = dynamic_cast<const engine::Sprite*>(node);
    if (const auto* timer = dynamic_cast<const engine::ProgressTimer*>(node))
        sprite = timer->getSprite();
    else if (const auto* scale9 = dynamic_cast<const engine::Scale9Sprite*>(node))
        sprite = scale9->getSprite();
    return sprite ? sprite->getTexture() : nullptr;
}

void drawIntoTarget(engine::RenderTexture& target, const std::vector<Visit>& visits, bool cleared)
{
    engine::Texture2D* texture = target.getTexture();
    const int width = texture->getPixelsWide();
    const int height = texture->getPixelsHigh();
    // Rows bottom to top, as the engine's render targets hold them: a sprite of
    // the texture shows it upside down, the target's own (flipped) sprite upright.
    Frame frame(width, height);
    engine::Image* image = texture->getImage();
    if (cleared) {
        const engine::Color4F& c = target.getClearColor();
        frame.fill(Color4B(c));
    } else if (image && image->getWidth() == width && image->getHeight() == height
        && image->getFormat() == engine::Image::Format::RGBA8888) {
        std::copy(image->getData().begin(), image->getData().end(), frame.data());
    }
    const Size points = target.getContentSize();
    const float sx = points.width > 0 ? float(width) / points.width : 1;
    const float sy = points.height > 0 ? float(height) / points.height : 1;
    Canvas canvas(frame);
    const bool waited = std::exchange(s_waitsForPixels, true);
    Pass(canvas, AffineTransform::scaling(sx, sy)).run(visits);
    s_waitsForPixels = waited;
    auto* pixels = new engine::Image();
    pixels->initWithRawData(frame.data(), frame.pixels().size(), width, height, engine::Image::Format::RGBA8888);
    texture->setImage(pixels);
    pixels->release();
}

} // namespace

void SceneRenderer::renderInto(
    engine::Node* root, Frame& frame, const AffineTransform& worldToFrame, const NodeDrawObserver* observer)
{
    if (!root || frame.empty())
        return;
    dropUnusedImages();
    Canvas canvas(frame);
    Pass(canvas, worldToFrame, &frame, observer).run(collectVisits(root));
}

namespace {

// Alpha 255 over a row's pixels [x0, x1).
void makeOpaque(std::uint8_t* row, int x0, int x1)
{
    const std::uint8_t opaque[4] = { 0, 0, 0, 255 };
    std::uint32_t alpha;
    std::memcpy(&alpha, opaque, 4);
    for (int x = x0; x < x1; ++x) {
        std::uint32_t word;
        std::memcpy(&word, row + std::size_t(x) * 4, 4);
        word |= alpha;
        std::memcpy(row + std::size_t(x) * 4, &word, 4);
    }
}

// The walk into a frame filled with opaque black first, made opaque at the
// end whatever the blending left in its alpha. The first image drawn fills
// it row by row as it goes, and only the pixels whose alpha drawing may have
// lowered are made opaque again (an observer sees it filled, and the whole
// frame is made opaque).
void renderOpaque(engine::Node* root, Frame& frame, const AffineTransform& worldToFrame,
    const SceneRenderer::NodeDrawObserver* observer)
{
    const std::size_t stride = std::size_t(frame.width()) * 4;
    if (!root || frame.empty() || (observer && *observer)) {
        frame.fill({ 0, 0, 0, 255 });
        SceneRenderer::renderInto(root, frame, worldToFrame, observer);
        for (int y = 0; y < frame.height(); ++y)
            makeOpaque(frame.data() + std::size_t(y) * stride, 0, frame.width());
        return;
    }
    dropUnusedImages();
    Canvas canvas(frame);
    canvas.fillFirst({ 0, 0, 0, 255 });
    canvas.keepLoweredAlpha();
    Pass(canvas, worldToFrame).run(collectVisits(root));
    canvas.finishFill();
    const std::vector<AlphaSpan>& lowered = canvas.loweredAlpha();
    for (std::size_t i = 0; i < lowered.size(); ++i)
        makeOpaque(frame.data() + i / 2 * stride, lowered[i].x0, lowered[i].x1);
}

} // namespace

void SceneRenderer::setClipsAsMasks(bool asMasks)
{
    clipsAsMasks() = asMasks;
}

void SceneRenderer::setSkipsUnseen(bool skips)
{
    skipsUnseen() = skips;
}

void SceneRenderer::setNodeTiming(bool on)
{
    nodeTiming().on = on;
    nodeTiming().times.clear();
}

const std::vector<SceneRenderer::NodeTime>& SceneRenderer::lastNodeTimes()
{
    return nodeTiming().times;
}

Frame SceneRenderer::renderScene(engine::Node* scene, const engine::View& view, const NodeDrawObserver* observer)
{
    Frame frame;
    renderScene(scene, view, frame, observer);
    return frame;
}

void SceneRenderer::renderScene(engine::Node* scene, const engine::View& view, Frame& frame, const NodeDrawObserver* observer)
{
    const Size size = view.getFrameSize();
    auto side = [](float value) {
        return std::isfinite(value) ? int(std::lround(std::clamp(value, 0.0f, float(engine::Image::kMaxDimension)))) : 0;
    };
    const int width = side(size.width);
    const int height = side(size.height);
    frame.resize(width, height);
    const Rect port = view.getViewPortRect();
    const float designHeight = view.getDesignResolutionSize().height;
    // As View::convertWorldToScreen: y down from the frame's top.
    const AffineTransform worldToFrame { view.getScaleX(), 0, 0, -view.getScaleY(), port.origin.x,
        designHeight * view.getScaleY() + port.origin.y };
    renderOpaque(scene, frame, worldToFrame, observer);
}

Frame SceneRenderer::renderRunningScene()
{
    Frame frame;
    renderRunningScene(frame);
    return frame;
}

void SceneRenderer::renderRunningScene(Frame& frame)
{
    engine::View* view = engine::Director::hasInstance() ? engine::Director::getInstance()->getView() : nullptr;
    if (!view) {
        frame.reset(0, 0, {});
        return;
    }
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) {
        // An empty scene draws the black screen.
        engine::RefPtr<Node> empty = Node::create();
        renderScene(empty.get(), *view, frame);
        return;
    }
    renderScene(scene, *view, frame);
}

void SceneRenderer::finishDecodesShownBy(engine::Node* root)
{
    if (!root || engine::TextureCache::pendingDecodes() == 0)
        return;
    for (const Visit& visit : collectVisits(root)) {
        engine::Texture2D* texture = textureOf(visit.node);
        if (texture && texture->isDecoding())
            engine::TextureCache::getInstance()->finishDecodeOf(texture);
    }
}

void SceneRenderer::installRenderTextureDrawing()
{
    engine::RenderTexture::setDrawHook(drawIntoTarget);
}

void SceneRenderer::uninstallRenderTextureDrawing()
{
    engine::RenderTexture::setDrawHook(nullptr);
}

std::size_t SceneRenderer::sampledBytes()
{
    return sampledImages().bytes;
}

void SceneRenderer::purgeCaches()
{
    convertedImages().clear();
    texelBoxes().clear();
    sampledImages() = SampledImages {};
    GlyphCache::destroyInstance();
}

} // namespace render
