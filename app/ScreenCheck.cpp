#include "app/ScreenCheck.h"

#include "app/NodeFinder.h"
#include "app/ScreenPictureTaker.h"

#include "avatar/AvatarAnim.h"
#include "data/ResourceSimple.h"
#include "guardian/GuardianAnim.h"
#include "room/screens/RoomBgBase.h"
#include "ui/BubbleNodeLayer.h"
#include "ui/LoadingIcon.h"
#include "ui/MyTransition.h"
#include "ui/PopupBase.h"
#include "ui/PopupBaseScene.h"
#include "ui/TouchNode.h"
#include "ui/TouchTrajectoryView.h"

#include "engine/ClippingNode.h"
#include "engine/Director.h"
#include "engine/DrawNode.h"
#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/Texture2D.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/RenderTexture.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "engine/Scene.h"
#include "engine/View.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "render/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cstdio>
#include <cxxabi.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <typeinfo>
#include <unordered_map>

namespace host {
namespace {

using engine::AffineTransform;
using engine::Node;
using engine::Rect;
using engine::Vec2;

// A pixel belongs to the last node that changed one of its colours by more
// than this: a faint edge or a near-clear wash does not take it.
constexpr int kChange = 24;
// A node whose pixels show less than this share of what it drew is covered.
constexpr double kShownShare = 0.5;
// A label drawn over by another node keeps at least this share of its letters' pixels.
constexpr double kUncutShare = 0.9;
// Letters overlap when their ink boxes share this much of the smaller one.
constexpr double kOverlapShare = 0.3;
// Lines of one label are laid out apart: letters of two of its lines that
// share this much of the smaller one were stepped by less than their height.
constexpr double kOwnLinesShare = 0.1;
// A label whose letters land this much on what lies behind its plate (or on
// a button not its own) runs off the plate (or across the button).
constexpr double kOffShare = 0.1;
// Letters whose pixels differ from those around them by more than this on
// average show through what lies over them.
constexpr double kShowThrough = 6;
// A colour layer under this opacity darkens or tints what lies below, and hides nothing.
constexpr int kWashOpacity = 200;
// How far letters may run out of a label's box, as a share of their own size.
constexpr double kOutOfBoxShare = 0.3;
// How far a letter's ink may cross its label's top or foot, as a share of its
// height, before the cut shows.
constexpr double kCutShare = 0.1;

struct Box {
    int x0 { 0 }, y0 { 0 }, x1 { 0 }, y1 { 0 };
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    long area() const { return empty() ? 0 : long(x1 - x0) * long(y1 - y0); }
    Box intersect(const Box& o) const
    {
        return { std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1) };
    }
    Box unite(const Box& o) const
    {
        if (empty())
            return o;
        if (o.empty())
            return *this;
        return { std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1) };
    }
    Box grown(int by) const { return { x0 - by, y0 - by, x1 + by, y1 + by }; }
};

int clampToInt(float v, int lo, int hi)
{
    if (!std::isfinite(v))
        return lo;
    return int(std::clamp(v, float(lo), float(hi)));
}

// The pixels whose centres a rectangle (node points) covers under t.
Box boxOf(const AffineTransform& t, const Rect& r, int width, int height)
{
    const Vec2 corners[4] = { t.apply(Vec2(r.getMinX(), r.getMinY())), t.apply(Vec2(r.getMaxX(), r.getMinY())),
        t.apply(Vec2(r.getMaxX(), r.getMaxY())), t.apply(Vec2(r.getMinX(), r.getMaxY())) };
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vec2& c : corners) {
        minX = std::min(minX, c.x), maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y), maxY = std::max(maxY, c.y);
    }
    const int limitX = width + 1, limitY = height + 1;
    return { clampToInt(std::round(minX), -1, limitX), clampToInt(std::round(minY), -1, limitY),
        clampToInt(std::round(maxX), -1, limitX), clampToInt(std::round(maxY), -1, limitY) };
}

std::vector<Rect> letterBoxes(const engine::Label& label)
{
    std::vector<Rect> boxes;
    for (const engine::LetterLayout& letter : label.getTextLayout().letters) {
        if (letter.drawn && letter.boxWidth > 0 && letter.boxHeight > 0)
            boxes.emplace_back(letter.boxX, letter.boxY, letter.boxWidth, letter.boxHeight);
    }
    return boxes;
}

bool isAncestorOrSelf(const Node* ancestor, const Node* node)
{
    for (; node; node = node->getParent()) {
        if (node == ancestor)
            return true;
    }
    return false;
}

const Node* rootOf(const Node* node)
{
    while (node->getParent())
        node = node->getParent();
    return node;
}

// The trace a tap leaves for a moment where the finger was: no part of the screen.
bool isTapTrace(const Node* node)
{
    for (; node; node = node->getParent()) {
        if (dynamic_cast<const TouchTrajectoryView*>(node))
            return true;
    }
    return false;
}

// Whether the node shows something of its own: a touch node laid over a
// plain node is a tap area over what its neighbours draw.
bool drawsByKind(const Node& node)
{
    return dynamic_cast<const engine::ui::Widget*>(&node) || dynamic_cast<const engine::MenuItem*>(&node)
        || dynamic_cast<const engine::Sprite*>(&node) || dynamic_cast<const engine::Scale9Sprite*>(&node)
        || dynamic_cast<const engine::Label*>(&node) || dynamic_cast<const engine::LayerColor*>(&node);
}

// Whether the node's own image is all but clear: a tap area whose picture
// is a faint highlight on purpose, not a button that lost its face.
bool hasClearImage(const Node& node)
{
    const engine::Sprite* sprite = dynamic_cast<const engine::Sprite*>(&node);
    if (const auto* scale9 = dynamic_cast<const engine::Scale9Sprite*>(&node))
        sprite = scale9->getSprite();
    if (const auto* button = dynamic_cast<const engine::ui::Button*>(&node); button && button->getRendererNormal())
        sprite = button->getRendererNormal()->getSprite();
    const engine::Texture2D* texture = sprite ? sprite->getTexture() : nullptr;
    const engine::Image* image = texture ? texture->getImage() : nullptr;
    if (!image || !image->hasPixels() || image->getFormat() != engine::Image::Format::RGBA8888)
        return false;
    const std::vector<std::uint8_t>& data = image->getData();
    for (std::size_t i = 3; i < data.size(); i += 4) {
        if (data[i] > 2 * kChange)
            return false;
    }
    return true;
}

// Whether a touch on the node reaches its handler: an enabled button, an
// enabled item of an enabled menu, a touch node that listens.
bool takesTouches(const Node& node)
{
    if (const auto* button = dynamic_cast<const engine::ui::Button*>(&node))
        return button->isTouchEnabled() && button->isEnabled();
    if (const auto* item = dynamic_cast<const engine::MenuItem*>(&node)) {
        const auto* menu = dynamic_cast<const engine::Menu*>(item->getParent());
        return item->isEnabled() && (!menu || menu->isEnabled());
    }
    const TouchNode* touch = NodeFinder::touchNodeOf(node);
    return touch && touch->hasTouchListener();
}

// Where the clipping above the node (clipping nodes by their stencil's
// box, scroll views that clip by their view) lets it draw, in frame pixels;
// what it leaves undrawn outside is no fault. An inverted clip lets nothing
// be judged.
Box clipBoxOf(const Node& node, const AffineTransform& worldToFrame, int width, int height)
{
    Box box { 0, 0, width, height };
    for (const Node* n = node.getParent(); n; n = n->getParent()) {
        if (const auto* clip = dynamic_cast<const engine::ClippingNode*>(n)) {
            const Node* stencil = clip->getStencil();
            if (clip->isInverted() || !stencil)
                return {};
            box = box.intersect(boxOf(worldToFrame * clip->getNodeToWorldTransform() * stencil->getNodeToParentTransform(),
                Rect(Vec2::ZERO, stencil->getContentSize()), width, height));
        } else if (const auto* scroll = dynamic_cast<const engine::ui::ScrollView*>(n); scroll && scroll->isClippingToBounds()) {
            box = box.intersect(boxOf(worldToFrame * scroll->getNodeToWorldTransform(),
                Rect(Vec2::ZERO, scroll->getViewSize()), width, height));
        }
    }
    return box;
}

double luminance(const std::uint8_t c[3])
{
    double sum[3];
    for (int i = 0; i < 3; ++i) {
        const double v = c[i] / 255.0;
        sum[i] = v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    }
    return 0.2126 * sum[0] + 0.7152 * sum[1] + 0.0722 * sum[2];
}

std::string colourText(const std::uint8_t c[3])
{
    char text[16];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", c[0], c[1], c[2]);
    return text;
}

// One node's drawing: where it may reach, how many pixels it changed and
// the colour that was behind them.
struct Draw {
    const Node* node { nullptr };
    AffineTransform transform;
    Box area;
    long changed { 0 };
    double behind[3] { 0, 0, 0 };
    long shown { 0 }; // pixels it still owns in the finished picture
    std::vector<std::uint32_t> pixels; // a label's: the pixels it changed
    std::vector<int> landed; // a label's: the draw each of its pixels landed on (-1: none)
    int under { -1 }; // a label's: the draw its first letter pixel landed on
};

// Records, while the renderer draws, which draw left each pixel.
class DrawRecorder {
public:
    DrawRecorder(int width, int height, const Node* top)
        : m_width(width)
        , m_height(height)
        , m_top(top)
        , m_owner(std::size_t(width) * std::size_t(height), -1)
        , m_topTouched(std::size_t(width) * std::size_t(height), 0)
    {
    }

    void observe(const Node& node, const AffineTransform& t, const render::Frame& frame, bool drawn)
    {
        if (!drawn) {
            Draw draw;
            draw.node = &node;
            draw.transform = t;
            draw.area = areaOf(node, t);
            m_before.clear();
            const Box& a = draw.area;
            for (int y = a.y0; y < a.y1; ++y) {
                const std::uint8_t* row = frame.data() + (std::size_t(y) * std::size_t(m_width) + std::size_t(a.x0)) * 4;
                m_before.insert(m_before.end(), row, row + std::size_t(a.x1 - a.x0) * 4);
            }
            m_draws.push_back(draw);
            return;
        }
        Draw& draw = m_draws.back();
        const int index = int(m_draws.size() - 1);
        const bool inTop = m_top && isAncestorOrSelf(m_top, &node);
        const bool isLabel = dynamic_cast<const engine::Label*>(&node) != nullptr;
        const Box& a = draw.area;
        const std::uint8_t* before = m_before.data();
        const std::size_t rowBytes = std::size_t(a.x1 - a.x0) * 4;
        for (int y = a.y0; y < a.y1; ++y) {
            const std::size_t first = std::size_t(y) * std::size_t(m_width) + std::size_t(a.x0);
            const std::uint8_t* row = frame.data() + first * 4;
            // Most rows of a node's reach are left as they were.
            if (rowBytes && std::memcmp(row, before, rowBytes) == 0) {
                before += rowBytes;
                continue;
            }
            for (int x = a.x0; x < a.x1; ++x, row += 4, before += 4) {
                const int change = std::max(std::abs(row[0] - before[0]),
                    std::max(std::abs(row[1] - before[1]), std::abs(row[2] - before[2])));
                if (change <= kChange)
                    continue;
                const std::size_t p = first + std::size_t(x - a.x0);
                if (isLabel && draw.under < 0)
                    draw.under = m_owner[p];
                if (isLabel)
                    draw.landed.push_back(m_owner[p]);
                m_owner[p] = index;
                if (inTop)
                    m_topTouched[p] = 1;
                ++draw.changed;
                if (isLabel)
                    draw.pixels.push_back(std::uint32_t(p));
                for (int c = 0; c < 3; ++c)
                    draw.behind[c] += before[c];
            }
        }
    }

    // Counts what each draw still owns.
    void finish()
    {
        for (int owner : m_owner) {
            if (owner >= 0)
                ++m_draws[std::size_t(owner)].shown;
        }
    }

    const std::vector<Draw>& draws() const { return m_draws; }
    int ownerAt(int x, int y) const
    {
        if (x < 0 || y < 0 || x >= m_width || y >= m_height)
            return -1;
        return m_owner[std::size_t(y) * std::size_t(m_width) + std::size_t(x)];
    }
    const std::vector<int>& owners() const { return m_owner; }
    const std::vector<std::uint8_t>& topTouched() const { return m_topTouched; }

private:
    // Where a node's drawing may reach: its content, and a label's letters
    // with their outline and shadow; shapes and render textures anywhere.
    Box areaOf(const Node& node, const AffineTransform& t) const
    {
        const Box frame { 0, 0, m_width, m_height };
        if (dynamic_cast<const engine::DrawNode*>(&node) || dynamic_cast<const engine::RenderTexture*>(&node))
            return frame;
        Box box = boxOf(t, Rect(Vec2::ZERO, node.getContentSize()), m_width, m_height);
        if (const auto* label = dynamic_cast<const engine::Label*>(&node)) {
            for (const Rect& letter : letterBoxes(*label))
                box = box.unite(boxOf(t, letter, m_width, m_height));
            const float margin = label->getOutlineSize() + std::fabs(label->getShadowOffset().width)
                + std::fabs(label->getShadowOffset().height);
            box = box.grown(4 + clampToInt(margin * 4, 0, 256));
        } else {
            box = box.grown(2);
        }
        return box.intersect(frame);
    }

    int m_width;
    int m_height;
    const Node* m_top;
    std::vector<int> m_owner;
    std::vector<std::uint8_t> m_topTouched;
    std::vector<Draw> m_draws;
    std::vector<std::uint8_t> m_before;
};

class Checker {
public:
    Checker(engine::Scene& scene, const engine::View& view, const engine::Director* director,
        const BakedCaptions* captions)
        : m_scene(scene)
        , m_view(view)
        , m_director(director)
        , m_captions(captions)
    {
    }

    ScreenCheck::Result run(const ScreenCheckExceptions* exceptions)
    {
        m_top = NodeFinder::topOf(m_scene);
        findOverlays();
        const engine::Size size = m_view.getFrameSize();
        const int width = std::max(0, int(std::lround(size.width)));
        const int height = std::max(0, int(std::lround(size.height)));
        DrawRecorder recorder(width, height, m_top);
        const render::SceneRenderer::NodeDrawObserver observer
            = [&recorder](const Node& node, const AffineTransform& t, const render::Frame& frame, bool drawn) {
                  recorder.observe(node, t, frame, drawn);
              };
        ScreenCheck::Result result;
        result.picture = render::SceneRenderer::renderScene(&m_scene, m_view, &observer);
        if (result.picture.width() != width || result.picture.height() != height)
            return result;
        recorder.finish();
        m_recorder = &recorder;
        m_picture = &result.picture;
        m_width = width;
        m_height = height;
        for (std::size_t i = 0; i < recorder.draws().size(); ++i)
            m_drawOf.emplace(recorder.draws()[i].node, int(i));
        for (const Draw& draw : recorder.draws()) {
            if (draw.changed == 0)
                continue;
            for (const Node* n = draw.node; n; n = n->getParent())
                m_drawsSomething.insert(n);
        }
        const Rect port = m_view.getViewPortRect();
        m_worldToFrame = { m_view.getScaleX(), 0, 0, -m_view.getScaleY(), port.origin.x,
            m_view.getDesignResolutionSize().height * m_view.getScaleY() + port.origin.y };

        checkStray();
        // A screen that a cut is covering is on its way out (or not yet in):
        // the cover, not the screen, is what the picture shows.
        // The parts of a screen that does not show are not judged one by one.
        if (!underCut() && checkTop()) {
            findBakedCaptions();
            checkLabels();
            readPictureNumbers();
            checkButtons();
            checkLoading();
            checkFigures();
        }

        const std::string scene = ScreenCheck::sceneName(m_scene);
        for (ScreenFinding& finding : m_findings) {
            const ScreenCheckExceptions::Entry* entry
                = exceptions ? exceptions->find(finding.rule, scene, finding.path, finding.other) : nullptr;
            if (entry)
                result.excepted.emplace_back(std::move(finding), entry->reason);
            else
                result.findings.push_back(std::move(finding));
        }
        result.labels = std::move(m_readable);
        return result;
    }

private:
    void add(const std::string& rule, const Node& node, const std::string& detail, const Box& where,
        const Node* other = nullptr)
    {
        ScreenFinding finding;
        finding.rule = rule;
        finding.path = ScreenCheck::pathOf(node);
        finding.text = NodeFinder::textOf(node);
        finding.detail = detail;
        if (other)
            finding.other = ScreenCheck::pathOf(*other);
        const Box clamped = where.intersect({ 0, 0, m_width, m_height });
        finding.x0 = clamped.x0, finding.y0 = clamped.y0, finding.x1 = clamped.x1, finding.y1 = clamped.y1;
        m_findings.push_back(std::move(finding));
    }

    const Draw* drawOf(const Node* node) const
    {
        auto found = m_drawOf.find(node);
        return found == m_drawOf.end() ? nullptr : &m_recorder->draws()[std::size_t(found->second)];
    }

    // Whether at least half of the box lies where the node may draw.
    bool onShow(const Node& node, const Box& box) const
    {
        return box.area() > 0 && box.intersect(clipBoxOf(node, m_worldToFrame, m_width, m_height)).area() * 2 >= box.area();
    }

    Box frameBoxOf(const Node& node) const
    {
        return boxOf(m_worldToFrame * node.getNodeToWorldTransform(), Rect(Vec2::ZERO, node.getContentSize()), m_width,
            m_height);
    }

    // The lessons' overlays the screen shows.
    void findOverlays()
    {
        std::vector<const Node*> stack { &m_scene };
        while (!stack.empty()) {
            const Node* node = stack.back();
            stack.pop_back();
            if (!node->isVisible())
                continue;
            if (const auto* overlay = dynamic_cast<const BubbleNodeLayer*>(node)) {
                if (NodeFinder::isShown(*overlay))
                    m_overlays.push_back(overlay);
                continue;
            }
            for (const Node* child : node->getChildren())
                stack.push_back(child);
        }
    }

    bool inOverlay(const Node* node) const
    {
        for (const BubbleNodeLayer* overlay : m_overlays) {
            if (isAncestorOrSelf(overlay, node))
                return true;
        }
        return false;
    }

    // Whether a lesson takes the touches at the pixel before they reach the
    // screen's node: its touch freeze, or its swallowing dimming there
    // (outside its cut-out) when the node is not raised above it.
    bool lessonTakes(const Node& node, int x, int y) const
    {
        auto inside = [x, y](const Box& b) { return x >= b.x0 && x < b.x1 && y >= b.y0 && y < b.y1; };
        for (const BubbleNodeLayer* overlay : m_overlays) {
            if (overlay->getTouchLayer() && NodeFinder::isShown(*overlay->getTouchLayer()))
                return true;
            const Node* dimming = overlay->getDimming();
            const Node* touch = dimming ? dimming->getChildByName(TouchNode::kName) : nullptr;
            if (!touch || !static_cast<const TouchNode*>(touch)->hasTouchListener()
                || node.getGlobalZOrder() >= BubbleNodeLayer::kFloatZ || !inside(frameBoxOf(*dimming)))
                continue;
            if (const auto* clip = dynamic_cast<const engine::ClippingNode*>(dimming); clip && clip->isInverted()) {
                const Node* stencil = clip->getStencil();
                if (stencil
                    && inside(boxOf(m_worldToFrame * clip->getNodeToWorldTransform() * stencil->getNodeToParentTransform(),
                        Rect(Vec2::ZERO, stencil->getContentSize()), m_width, m_height)))
                    continue;
            }
            return true;
        }
        return false;
    }

    // The screen on top and the lessons' overlays over it.
    bool judged(const Node* node) const { return isAncestorOrSelf(m_top, node) || inOverlay(node); }

    bool inScenes(const Node* root) const
    {
        if (root == &m_scene)
            return true;
        if (!m_director)
            return false;
        for (std::size_t i = 0; i < m_director->getSceneStackDepth(); ++i) {
            if (m_director->getSceneAt(i) == root)
                return true;
        }
        return false;
    }

    // (f) Nodes of a scene that is neither this one nor one under it.
    void checkStray()
    {
        std::map<const Node*, std::pair<const Draw*, Box>> strays;
        for (const Draw& draw : m_recorder->draws()) {
            if (draw.shown == 0)
                continue;
            const Node* root = rootOf(draw.node);
            if (inScenes(root))
                continue;
            auto [it, fresh] = strays.try_emplace(root, &draw, draw.area);
            if (!fresh)
                it->second.second = it->second.second.unite(draw.area);
        }
        for (const auto& [root, found] : strays) {
            long shown = 0;
            for (const Draw& draw : m_recorder->draws()) {
                if (rootOf(draw.node) == root)
                    shown += draw.shown;
            }
            if (shown < 100)
                continue;
            add("stray", *found.first->node,
                std::to_string(shown) + " pixels drawn from " + ScreenCheck::sceneName(*root)
                    + ", which is not a scene of the stack",
                found.second);
        }
    }

    bool underCut() const
    {
        for (const Draw& draw : m_recorder->draws()) {
            if (draw.changed > 0 && draw.node->getName() == MyTransition::kCoverName)
                return true;
        }
        return false;
    }

    // A node of the scene that would draw something where the picture shows
    // it: a label's letters or a sprite, shown, on the frame.
    bool showsContent(const Draw& draw) const
    {
        const Node* node = draw.node;
        if (rootOf(node) != &m_scene || !NodeFinder::isShown(*node) || node->getDisplayedOpacity() == 0 || isTapTrace(node))
            return false;
        if (const auto* label = dynamic_cast<const engine::Label*>(node)) {
            if (label->getString().empty())
                return false;
            Box ink;
            for (const Box& b : lettersInFrame(*label, draw))
                ink = ink.unite(b);
            return onShow(*label, ink.intersect({ 0, 0, m_width, m_height }));
        }
        return dynamic_cast<const engine::Sprite*>(node) && onShow(*node, frameBoxOf(*node).intersect({ 0, 0, m_width, m_height }));
    }

    // A picture of one colour while the scene holds content: what the player
    // should see was not drawn.
    bool checkNotBlank()
    {
        const std::uint8_t* px = m_picture->data();
        const std::size_t count = std::size_t(m_width) * std::size_t(m_height);
        for (std::size_t p = 1; p < count; ++p) {
            const std::uint8_t* q = px + p * 4;
            if (std::abs(q[0] - px[0]) > kChange || std::abs(q[1] - px[1]) > kChange || std::abs(q[2] - px[2]) > kChange)
                return true;
        }
        for (const Draw& draw : m_recorder->draws()) {
            if (!showsContent(draw))
                continue;
            add("hidden", m_scene,
                "the picture is all " + colourText(px) + " while the scene shows " + ScreenCheck::pathOf(*draw.node),
                { 0, 0, m_width, m_height }, draw.node);
            return false;
        }
        return true;
    }

    static bool isWash(const Node* node)
    {
        return dynamic_cast<const engine::LayerColor*>(node) && node->getDisplayedOpacity() < kWashOpacity;
    }

    // (c) The node on top shows; false when it does not.
    bool checkTop()
    {
        if (m_width > 0 && m_height > 0 && !checkNotBlank())
            return false;
        const std::vector<int>& owners = m_recorder->owners();
        const std::vector<std::uint8_t>& touched = m_recorder->topTouched();
        const auto& draws = m_recorder->draws();
        if (m_top != &m_scene) {
            // What a lesson's overlay lies over is covered on purpose: the
            // popup is judged by what the overlay leaves of it.
            long area = 0, shown = 0, lessoned = 0;
            Box where;
            std::map<int, long> coverers;
            for (std::size_t p = 0; p < owners.size(); ++p) {
                if (!touched[p])
                    continue;
                const Node* owner = owners[p] >= 0 ? draws[std::size_t(owners[p])].node : nullptr;
                if (owner && !isAncestorOrSelf(m_top, owner) && inOverlay(owner)) {
                    ++lessoned;
                    continue;
                }
                ++area;
                const int x = int(p % std::size_t(m_width)), y = int(p / std::size_t(m_width));
                where = where.unite({ x, y, x + 1, y + 1 });
                if (owner && isAncestorOrSelf(m_top, owner))
                    ++shown;
                else if (owner)
                    ++coverers[owners[p]];
            }
            if (area == 0 && lessoned == 0) {
                add("hidden", *m_top, "the newest popup draws nothing", frameBoxOf(*m_top));
            } else if (double(shown) < kShownShare * double(area)) {
                const auto most = std::max_element(coverers.begin(), coverers.end(),
                    [](const auto& a, const auto& b) { return a.second < b.second; });
                const Node* over = most == coverers.end() ? nullptr : draws[std::size_t(most->first)].node;
                add("hidden", *m_top,
                    "the newest popup shows " + std::to_string(shown * 100 / area) + "% of what it drew"
                        + (over ? " under " + ScreenCheck::pathOf(*over) : ""),
                    where, over);
            } else {
                return true;
            }
            return false;
        }
        // A pushed screen that shows nothing but the picture of the one below.
        if (!m_director || m_director->getSceneStackDepth() < 2)
            return true;
        // A dimming over that picture is the picture still.
        long own = 0, snapshot = 0, dimmed = 0;
        for (int owner : owners) {
            if (owner < 0)
                continue;
            const Node* node = draws[std::size_t(owner)].node;
            if (rootOf(node) != &m_scene)
                continue;
            if (dynamic_cast<const engine::RenderTexture*>(node))
                ++snapshot;
            else if (isWash(node))
                ++dimmed;
            else
                ++own;
        }
        const long frame = long(m_width) * long(m_height);
        // Dimmed, it is a wait over the screen below (its indicator shows),
        // unless it holds content of its own that draws nothing.
        const bool content = std::any_of(m_recorder->draws().begin(), m_recorder->draws().end(), [this](const Draw& draw) {
            return draw.changed == 0 && !dynamic_cast<const engine::RenderTexture*>(draw.node) && showsContent(draw);
        });
        // Dimmed, the picture of the screen below must be there under the
        // dimming: a lesson dims its whole screen, whose own content shows
        // through.
        const bool pictured = std::any_of(draws.begin(), draws.end(), [this, frame](const Draw& draw) {
            return rootOf(draw.node) == &m_scene && dynamic_cast<const engine::RenderTexture*>(draw.node)
                && frameBoxOf(*draw.node).intersect({ 0, 0, m_width, m_height }).area() * 2 > frame;
        });
        const bool bare = snapshot * 2 > frame && (own + dimmed) * 100 < frame;
        if (bare || (content && pictured && (snapshot + dimmed) * 2 > frame && own * 100 < frame)) {
            add("hidden", m_scene,
                bare ? "only the picture of the screen below shows"
                     : "only the picture of the screen below shows, dimmed, while the screen's content does not",
                { 0, 0, m_width, m_height });
            return false;
        }
        return true;
    }

    std::vector<Box> lettersInFrame(const engine::Label& label, const Draw& draw) const
    {
        std::vector<Box> boxes;
        for (const Rect& letter : letterBoxes(label))
            boxes.push_back(boxOf(draw.transform, letter, m_width, m_height));
        return boxes;
    }

    // The text a node's own dump line gives as "shows": what a number drawn
    // as digit pictures reads (nothing when the line has no such key).
    static std::optional<std::string> shownTextOf(const Node& node)
    {
        const std::string dump = node.dump();
        const std::string line = dump.substr(0, dump.find('\n'));
        const std::size_t at = line.find(" shows=\"");
        if (at == std::string::npos)
            return std::nullopt;
        const std::size_t begin = at + 8;
        const std::size_t end = line.find('"', begin);
        return end == std::string::npos ? std::nullopt : std::optional(line.substr(begin, end - begin));
    }

    // A number drawn as digit pictures is read as a label when each of its
    // shown digits still owns most of what it drew, so a truth can check it.
    void readPictureNumbers()
    {
        std::map<const Node*, bool> seen; // display: every drawn digit readable
        std::vector<const Node*> order;
        std::map<const Node*, std::optional<std::string>> texts;
        for (const Draw& draw : m_recorder->draws()) {
            const Node* display = draw.node ? draw.node->getParent() : nullptr;
            if (!display || draw.changed == 0 || !judged(display) || !NodeFinder::isShown(*draw.node))
                continue;
            auto text = texts.find(display);
            if (text == texts.end())
                text = texts.emplace(display, shownTextOf(*display)).first;
            if (!text->second || text->second->empty())
                continue;
            const bool readable = double(draw.shown) >= kShownShare * double(draw.changed);
            if (seen.emplace(display, readable).second)
                order.push_back(display);
            else
                seen[display] = seen[display] && readable;
        }
        for (const Node* display : order) {
            if (seen[display])
                m_readable.push_back({ ScreenCheck::pathOf(*display), *texts[display] });
        }
    }

    // (a) and (d) over the labels of the screen on top.
    void checkLabels()
    {
        struct Shown {
            const engine::Label* label;
            const Draw* draw;
            std::vector<Box> letters;
            Box ink;
            bool dimmed { false };
        };
        std::vector<Shown> labels;
        std::vector<Shown> blank;
        for (const Draw& draw : m_recorder->draws()) {
            const auto* label = dynamic_cast<const engine::Label*>(draw.node);
            if (!label || !judged(label) || !NodeFinder::isShown(*label) || label->getDisplayedOpacity() < 26)
                continue;
            Shown shown { label, &draw, lettersInFrame(*label, draw), {} };
            for (const Box& b : shown.letters)
                shown.ink = shown.ink.unite(b);
            if (shown.letters.empty() || shown.ink.intersect({ 0, 0, m_width, m_height }).empty())
                continue;
            checkOwnBox(*label, shown.ink);
            checkSize(*label, draw, shown.ink);
            checkOwnLines(*label, shown.letters);
            if (draw.changed == 0) {
                // Nothing changed where the letters are: the colour behind, unless something clips them.
                if (onShow(*label, shown.ink))
                    blank.push_back(std::move(shown));
                continue;
            }
            checkOnScreen(*label, shown.ink);
            // Mostly under other nodes: a lesson's overlay covers it on
            // purpose; anything else hides what the screen means to show.
            long washed = 0, lessoned = 0;
            const std::map<int, long> coverers = coverersOf(*label, draw, washed, lessoned);
            long covered = lessoned;
            for (const auto& [owner, pixels] : coverers)
                covered += pixels;
            if (double(covered) > kShownShare * double(draw.changed)) {
                checkHidden(*label, draw, coverers, lessoned, shown.ink);
                continue;
            }
            checkCover(*label, draw, coverers, shown.ink);
            checkLanding(*label, draw, shown.letters, shown.ink);
            checkBakedCaptions(*label, draw, shown.letters, shown.ink);
            m_readable.push_back({ ScreenCheck::pathOf(*label), label->getString() });
            // Dimmed on purpose: its contrast is the dimming's, not the screen's.
            shown.dimmed = double(washed) >= kShownShare * double(draw.changed);
            labels.push_back(std::move(shown));
        }
        // A copy of the same text a step aside is a shadow drawn as a label.
        std::set<const engine::Label*> shadows;
        auto isShadowPair = [](const Shown& a, const Shown& b) {
            return a.label != b.label && a.label->getString() == b.label->getString()
                && std::abs(a.ink.x0 - b.ink.x0) <= 4 && std::abs(a.ink.y0 - b.ink.y0) <= 4;
        };
        for (const Shown& b : blank) {
            for (const Shown& a : labels) {
                if (isShadowPair(a, b))
                    shadows.insert(b.label);
            }
            if (!shadows.count(b.label))
                add("contrast", *b.label, "the text draws in the colour behind it", b.ink);
        }
        for (std::size_t i = 0; i < labels.size(); ++i) {
            for (std::size_t j = i + 1; j < labels.size(); ++j) {
                const Shown& a = labels[i];
                const Shown& b = labels[j];
                if (a.ink.intersect(b.ink).empty() || isAncestorOrSelf(a.label, b.label)
                    || isAncestorOrSelf(b.label, a.label) || inOverlay(a.label) != inOverlay(b.label))
                    continue;
                if (isShadowPair(a, b)) {
                    shadows.insert(a.label);
                    continue;
                }
                // Labels of one parent are the lines of one balloon or panel,
                // laid out apart as one label's lines are.
                const bool lines = a.label->getParent() == b.label->getParent();
                if (lettersOverlap(a.letters, b.letters, lines ? kOwnLinesShare : kOverlapShare))
                    add("overlap", *b.label,
                        "over " + ScreenCheck::pathOf(*a.label) + " \"" + a.label->getString() + "\"",
                        a.ink.intersect(b.ink), a.label);
            }
        }
        for (const Shown& shown : labels) {
            if (!shadows.count(shown.label) && !shown.dimmed)
                checkContrast(*shown.label, *shown.draw, shown.ink);
        }
    }

    static bool lettersOverlap(const std::vector<Box>& a, const std::vector<Box>& b, double share)
    {
        for (const Box& x : a) {
            for (const Box& y : b) {
                const long common = x.intersect(y).area();
                if (common > 4 && double(common) >= share * double(std::min(x.area(), y.area())))
                    return true;
            }
        }
        return false;
    }

    // Letters of different lines that lie over each other: lines drawn closer than the letters are high.
    void checkOwnLines(const engine::Label& label, const std::vector<Box>& boxes)
    {
        std::vector<std::pair<std::size_t, Box>> letters;
        std::size_t index = 0;
        for (const engine::LetterLayout& letter : label.getTextLayout().letters) {
            if (letter.drawn && letter.boxWidth > 0 && letter.boxHeight > 0 && index < boxes.size())
                letters.emplace_back(letter.line, boxes[index++]);
        }
        if (letters.size() > 400)
            return;
        for (std::size_t i = 0; i < letters.size(); ++i) {
            for (std::size_t j = i + 1; j < letters.size(); ++j) {
                if (letters[i].first == letters[j].first)
                    continue;
                const Box& x = letters[i].second;
                const Box& y = letters[j].second;
                const long common = x.intersect(y).area();
                if (common > 4 && double(common) >= kOwnLinesShare * double(std::min(x.area(), y.area()))) {
                    add("overlap", label, "its lines lie over each other", x.unite(y));
                    return;
                }
            }
        }
    }

    // Letters the label's own box cuts on the phone: a box's height cuts each
    // letter at its top and foot, a clamped width drops the letters whose
    // middle lies past it; past a width that does not clamp the letters run
    // out of the box over what lies beside it.
    void checkOwnBox(const engine::Label& label, const Box& ink)
    {
        const engine::Size box = label.getDimensions();
        if (label.getOverflow() == engine::LabelOverflow::ResizeHeight || (box.width <= 0 && box.height <= 0))
            return;
        const bool clamped = label.getOverflow() == engine::LabelOverflow::Clamp;
        bool cut = false, dropped = false, out = false;
        for (const Rect& letter : letterBoxes(label)) {
            const float slackY = float(kCutShare) * letter.size.height;
            cut = cut || (box.height > 0 && (letter.getMinY() < -slackY || letter.getMaxY() > box.height + slackY));
            const bool past = box.width > 0 && (letter.getMidX() < 0 || letter.getMidX() > box.width);
            dropped = dropped || (clamped && past);
            // A clamped width drops such a letter whole rather than let it run out.
            const float slackX = float(kOutOfBoxShare) * letter.size.width;
            out = out
                || (!(clamped && past) && box.width > 0
                    && (letter.getMinX() < -slackX || letter.getMaxX() > box.width + slackX));
        }
        if (!cut && !dropped && !out)
            return;
        char detail[96];
        std::snprintf(detail, sizeof detail,
            cut           ? "the text is cut at its %gx%g box"
                : dropped ? "drops the letters past its clamped width (its box is %gx%g)"
                          : "runs out of its %gx%g box",
            double(box.width), double(box.height));
        add("cut", label, detail, ink);
    }

    // Letters drawn under the size a player reads on the phone. Their height
    // tells: a balloon opening across squeezes its letters' width a moment.
    void checkSize(const engine::Label& label, const Draw& draw, const Box& ink)
    {
        const AffineTransform& t = draw.transform;
        const double pixels = label.getRenderingFontSize() * std::hypot(double(t.c), double(t.d));
        if (!(pixels < ScreenCheck::kMinTextPixels) || isMoving(label))
            return;
        char detail[96];
        std::snprintf(detail, sizeof detail, "its font is drawn %.1f pixels high, under %g", pixels,
            ScreenCheck::kMinTextPixels);
        add("small", label, detail, ink);
    }

    // The nodes other than labels drawn later over the label's letters, with
    // the pixels each took; `washed`, the pixels a translucent wash lies over.
    // `lessoned`, the pixels a lesson's overlay lies over on purpose.
    std::map<int, long> coverersOf(const engine::Label& label, const Draw& draw, long& washed, long& lessoned) const
    {
        washed = 0;
        lessoned = 0;
        const bool ownOverlay = inOverlay(&label);
        const auto& draws = m_recorder->draws();
        const int self = int(&draw - draws.data());
        std::map<int, long> coverers;
        for (std::uint32_t p : draw.pixels) {
            const int owner = m_recorder->owners()[p];
            if (owner <= self)
                continue;
            const Node* over = draws[std::size_t(owner)].node;
            // A translucent wash (a lesson's dimming) leaves the letters to be read.
            const bool wash = dynamic_cast<const engine::LayerColor*>(over) && over->getDisplayedOpacity() < kWashOpacity;
            if (wash)
                ++washed;
            else if (!ownOverlay && inOverlay(over))
                ++lessoned;
            else if (!dynamic_cast<const engine::Label*>(over) && !isAncestorOrSelf(&label, over) && !isTapTrace(over))
                ++coverers[owner];
        }
        return coverers;
    }

    // A node that is no label drawn later over part of the letters.
    void checkCover(const engine::Label& label, const Draw& draw, const std::map<int, long>& coverers, const Box& ink)
    {
        if (double(draw.shown) >= kUncutShare * double(draw.changed))
            return;
        const auto& draws = m_recorder->draws();
        const auto most = std::max_element(
            coverers.begin(), coverers.end(), [](const auto& x, const auto& y) { return x.second < y.second; });
        if (most == coverers.end() || double(most->second) < (1 - kUncutShare) * double(draw.changed))
            return;
        const Node* over = draws[std::size_t(most->first)].node;
        add("cut", label, "covered by " + ScreenCheck::pathOf(*over), ink, over);
    }

    // A label whose letters lie mostly under nodes drawn later (no lesson's
    // overlay): the player cannot read it.
    void checkHidden(const engine::Label& label, const Draw& draw, const std::map<int, long>& coverers, long lessoned,
        const Box& ink)
    {
        long covered = 0;
        for (const auto& [owner, pixels] : coverers)
            covered += pixels;
        if (covered <= lessoned || double(covered) <= kShownShare * double(draw.changed) || showsThrough(draw, ink))
            return;
        const auto most = std::max_element(
            coverers.begin(), coverers.end(), [](const auto& x, const auto& y) { return x.second < y.second; });
        const Node* over = m_recorder->draws()[std::size_t(most->first)].node;
        // A layer of the scene's own laid over the whole of it (a menu, a
        // band across it) is a screen over this one, judged by itself; a
        // banner or a button of the same screen over a row is not.
        const Node* common = &label;
        while (common && !isAncestorOrSelf(common, over))
            common = common->getParent();
        if (!common)
            return;
        // Another popup opened over this one's screen is on top on purpose.
        for (const Node* n = over; n && n != common; n = n->getParent()) {
            if (dynamic_cast<const PopupBase*>(n))
                return;
        }
        // What covers a popup's label from within the popup is the popup's own fault.
        const bool inPopup = m_top != &m_scene && isAncestorOrSelf(m_top, common);
        if (!inPopup && (common == &m_scene || common->getParent() == &m_scene) && coversTheScreen(*over, *common))
            return;
        add("hidden", label,
            std::to_string(covered * 100 / draw.changed) + "% of its letters lie under " + ScreenCheck::pathOf(*over), ink,
            over);
    }

    // Whether the branch of `common` that holds the node (a popup over the
    // screen with its modal layer, a menu) lies over the whole width of the
    // screen and half its height or more.
    bool coversTheScreen(const Node& node, const Node& common) const
    {
        const Node* branch = &node;
        while (branch->getParent() && branch->getParent() != &common)
            branch = branch->getParent();
        const Box frame { 0, 0, m_width, m_height };
        std::vector<const Node*> stack { branch };
        while (!stack.empty()) {
            const Node* n = stack.back();
            stack.pop_back();
            if (!n->isVisible())
                continue;
            const Box box = frameBoxOf(*n).intersect(frame);
            if (box.x1 - box.x0 >= m_width * 9 / 10 && (box.y1 - box.y0) * 2 >= m_height)
                return true;
            for (const Node* child : n->getChildren())
                stack.push_back(child);
        }
        return false;
    }

    // Whether the letters still stand apart from the pixels around them in
    // the picture: what lies over them is a translucent shade.
    bool showsThrough(const Draw& draw, const Box& ink) const
    {
        const Box box = ink.intersect({ 0, 0, m_width, m_height });
        if (box.empty())
            return false;
        std::vector<std::uint8_t> letter(std::size_t(m_width) * std::size_t(m_height) / 8 + 1, 0);
        auto mark = [&letter](std::uint32_t p) { letter[p / 8] |= std::uint8_t(1u << (p % 8)); };
        auto marked = [&letter](std::size_t p) { return (letter[p / 8] >> (p % 8)) & 1u; };
        double in[3] = { 0, 0, 0 }, out[3] = { 0, 0, 0 };
        long inCount = 0, outCount = 0;
        const std::uint8_t* px = m_picture->data();
        for (std::uint32_t p : draw.pixels) {
            mark(p);
            for (int c = 0; c < 3; ++c)
                in[c] += px[std::size_t(p) * 4 + std::size_t(c)];
            ++inCount;
        }
        for (int y = box.y0; y < box.y1; ++y) {
            for (int x = box.x0; x < box.x1; ++x) {
                const std::size_t p = std::size_t(y) * std::size_t(m_width) + std::size_t(x);
                if (marked(p))
                    continue;
                for (int c = 0; c < 3; ++c)
                    out[c] += px[p * 4 + std::size_t(c)];
                ++outCount;
            }
        }
        if (inCount == 0 || outCount == 0)
            return false;
        // Faint letters under a shade still stand apart; an opaque cover
        // leaves the same pixels on and around them.
        for (int c = 0; c < 3; ++c) {
            if (std::abs(in[c] / double(inCount) - out[c] / double(outCount)) > kShowThrough)
                return true;
        }
        return false;
    }

    // A label standing still that runs past the screen's edge, where no clip
    // of its own cuts it: the player reads only part of it.
    void checkOnScreen(const engine::Label& label, const Box& ink)
    {
        if (isMoving(label))
            return;
        const Box clip = clipBoxOf(label, m_worldToFrame, m_width, m_height);
        const bool out = (ink.x0 < 0 && clip.x0 <= 0) || (ink.y0 < 0 && clip.y0 <= 0)
            || (ink.x1 > m_width && clip.x1 >= m_width) || (ink.y1 > m_height && clip.y1 >= m_height);
        if (out)
            add("cut", label, "runs past the screen's edge", ink);
    }

    static bool isMoving(const Node& node)
    {
        for (const Node* n = &node; n; n = n->getParent()) {
            if (n->getNumberOfRunningActions() > 0)
                return true;
        }
        return false;
    }

    // A label on its way in or out: its faded letters are a moment of an
    // action, not the colours the screen settles on.
    static bool isFading(const engine::Label& label)
    {
        return label.getDisplayedOpacity() != 255 && isMoving(label);
    }

    // The picture a label's letters land on, so that a faint text names the
    // frame or button whose colour it must read on.
    std::string pictureUnder(const Draw& draw) const
    {
        if (draw.under < 0)
            return {};
        const Node* node = m_recorder->draws()[std::size_t(draw.under)].node;
        const engine::Texture2D* texture = nullptr;
        if (const auto* sprite = dynamic_cast<const engine::Sprite*>(node))
            texture = sprite->getTexture();
        else if (const auto* nine = dynamic_cast<const engine::Scale9Sprite*>(node))
            texture = nine->getTexture();
        if (!texture || texture->getName().empty())
            return {};
        return " (on " + texture->getName() + ")";
    }

    void checkContrast(const engine::Label& label, const Draw& draw, const Box& ink)
    {
        if (isFading(label))
            return;
        std::uint8_t behind[3];
        for (int c = 0; c < 3; ++c)
            behind[c] = std::uint8_t(std::lround(draw.behind[c] / double(draw.changed)));
        const double opacity = label.getDisplayedOpacity() / 255.0;
        const engine::Color3B tint = label.getDisplayedColor();
        // A colour of the label as it lands on `under`.
        auto over = [&](const engine::Color4B& colour, const std::uint8_t under[3], std::uint8_t out[3]) {
            const double alpha = colour.a / 255.0 * opacity;
            const std::uint8_t own[3] = { std::uint8_t(colour.r * tint.r / 255), std::uint8_t(colour.g * tint.g / 255),
                std::uint8_t(colour.b * tint.b / 255) };
            for (int c = 0; c < 3; ++c)
                out[c] = std::uint8_t(std::lround(own[c] * alpha + under[c] * (1 - alpha)));
        };
        char detail[160];
        if (label.isOutlineEnabled() && label.getOutlineSize() > 0) {
            // The letters read by their fill against the outline, or, where
            // the outline is like the fill, by the outline against what is behind.
            std::uint8_t ring[3], seen[3];
            over(label.getEffectColor(), behind, ring);
            over(label.getTextColor(), ring, seen);
            const double ratio = std::max(ScreenCheck::contrast(seen, ring), ScreenCheck::contrast(ring, behind));
            if (ratio >= ScreenCheck::kMinContrast)
                return;
            std::snprintf(detail, sizeof detail, "%s outlined %s on %s: %.2f:1", colourText(seen).c_str(),
                colourText(ring).c_str(), colourText(behind).c_str(), ratio);
        } else {
            std::uint8_t seen[3];
            over(label.getTextColor(), behind, seen);
            const double ratio = ScreenCheck::contrast(seen, behind);
            if (ratio >= ScreenCheck::kMinContrast)
                return;
            std::snprintf(detail, sizeof detail, "%s on %s: %.2f:1", colourText(seen).c_str(), colourText(behind).c_str(),
                ratio);
        }
        add("contrast", label, detail + pictureUnder(draw), ink);
    }

    // (b) and (e) over the buttons of the screen on top.
    void checkButtons()
    {
        const auto& draws = m_recorder->draws();
        std::vector<const Node*> stack { m_top };
        for (const Node* overlay : m_overlays) {
            if (!isAncestorOrSelf(m_top, overlay))
                stack.push_back(overlay);
        }
        while (!stack.empty()) {
            const Node* node = stack.back();
            stack.pop_back();
            if (!node->isVisible())
                continue;
            for (const auto& child : node->getChildren())
                stack.push_back(child);
            if (!NodeFinder::isButton(*node) || !NodeFinder::isShown(*node))
                continue;
            const Box box = frameBoxOf(*node);
            // A touch area over the whole screen is no button (a tap anywhere goes on).
            if (!onShow(*node, box) || box.area() * 2 >= long(m_width) * long(m_height))
                continue;
            if (!m_drawsSomething.count(node)) {
                if (drawsByKind(*node) && !hasClearImage(*node))
                    add("unlabelled", *node, "a button that draws no caption and no image", box);
                continue;
            }
            if (!takesTouches(*node))
                continue;
            const int centreX = (box.x0 + box.x1) / 2, centreY = (box.y0 + box.y1) / 2;
            if (!inOverlay(node) && lessonTakes(*node, centreX, centreY))
                continue;
            const int owner = m_recorder->ownerAt(centreX, centreY);
            if (owner < 0)
                continue;
            const Node* on = draws[std::size_t(owner)].node;
            if (isAncestorOrSelf(node, on))
                continue;
            for (const Node* n = on; n; n = n->getParent()) {
                if (n == node || isAncestorOrSelf(n, node))
                    break; // the button's own part, or a backdrop it lies on
                // Touches go by global z first: a node of a lower one never
                // takes the tap of a button raised above it.
                if (NodeFinder::isButton(*n) && takesTouches(*n) && NodeFinder::isShown(*n)
                    && n->getGlobalZOrder() >= node->getGlobalZOrder()) {
                    // Named by the node drawn over it, where an exception would lie.
                    add("touch", *n,
                        "drawn over the centre of " + ScreenCheck::pathOf(*node) + " \"" + NodeFinder::textOf(*node)
                            + "\", whose tap it takes",
                        box, node);
                    break;
                }
            }
        }
    }

    // The node that makes `node` a button on the screen: itself or an
    // ancestor, shown, and smaller than a tap-anywhere layer.
    const Node* buttonOf(const Node* node) const
    {
        for (const Node* n = node; n; n = n->getParent()) {
            if (!NodeFinder::isButton(*n))
                continue;
            const Box box = frameBoxOf(*n).intersect({ 0, 0, m_width, m_height });
            return NodeFinder::isShown(*n) && box.area() * 2 < long(m_width) * long(m_height) ? n : nullptr;
        }
        return nullptr;
    }

    static bool hasOwnCaption(const Node& node)
    {
        for (const auto& child : node.getChildren()) {
            const auto* caption = dynamic_cast<const engine::Label*>(child);
            if ((caption && caption->isVisible() && !caption->getString().empty()) || (child->isVisible() && hasOwnCaption(*child)))
                return true;
        }
        return false;
    }

    // Where the letters landed. On a button not the label's own: a caption
    // laid on a face that has none is the button's, but one that crosses the
    // face's edge, or a second text on a captioned face, is not. With most
    // of them on one plate, the letters that land on what lies behind that
    // plate run off it.
    void checkLanding(const engine::Label& label, const Draw& draw, const std::vector<Box>& letters, const Box& ink)
    {
        if (draw.landed.empty() || isMoving(label))
            return;
        const auto& draws = m_recorder->draws();
        const double total = double(draw.landed.size());
        std::map<int, long> on;
        std::map<const Node*, long> buttons;
        for (int owner : draw.landed) {
            ++on[owner];
            if (owner < 0)
                continue;
            const Node* button = buttonOf(draws[std::size_t(owner)].node);
            // A figure that takes taps is no face a caption is laid on.
            if (button && drawsByKind(*button) && !dynamic_cast<const engine::Label*>(button)
                && !isAncestorOrSelf(button, &label) && judged(button) && inOverlay(button) == inOverlay(&label))
                ++buttons[button];
        }
        for (const auto& [button, pixels] : buttons) {
            if (double(pixels) < kOffShare * total)
                continue;
            const Box face = frameBoxOf(*button);
            const bool inside = ink.x0 >= face.x0 - 1 && ink.x1 <= face.x1 + 1 && ink.y0 >= face.y0 - 1 && ink.y1 <= face.y1 + 1;
            if (inside && !hasOwnCaption(*button))
                continue;
            add("overlap", label,
                std::string(inside ? "lies on the captioned button " : "lies across the edge of the button ")
                    + ScreenCheck::pathOf(*button) + " \"" + NodeFinder::textOf(*button) + "\"",
                ink, button);
            return;
        }
        const auto plate = std::max_element(on.begin(), on.end(), [](const auto& x, const auto& y) {
            return (x.first < 0 ? 0 : x.second) < (y.first < 0 ? 0 : y.second);
        });
        if (plate == on.end() || plate->first < 0 || double(plate->second) * 2 < total)
            return;
        const Node* node = draws[std::size_t(plate->first)].node;
        if (!dynamic_cast<const engine::Sprite*>(node) && !dynamic_cast<const engine::Scale9Sprite*>(node)
            && !(dynamic_cast<const engine::LayerColor*>(node) && !isWash(node)))
            return;
        // A part of a figure or an animation is no plate: a name stands on it
        // on purpose.
        for (const Node* n = node; n; n = n->getParent()) {
            if (dynamic_cast<const AnimBase*>(n))
                return;
        }
        // By the plate's shape, not its pixels: a plate of the colour behind
        // it changes none of them.
        const Box face = frameBoxOf(*node);
        std::size_t off = 0;
        for (const Box& letter : letters) {
            const int x = (letter.x0 + letter.x1) / 2, y = (letter.y0 + letter.y1) / 2;
            off += x < face.x0 || x >= face.x1 || y < face.y0 || y >= face.y1 ? 1 : 0;
        }
        if (off > 0)
            add("cut", label,
                "runs off its plate " + ScreenCheck::pathOf(*node) + " (" + std::to_string(off) + " of its "
                    + std::to_string(letters.size()) + " letters lie beside it)",
                ink, node);
    }

    // A picture's own caption in frame pixels.
    struct Baked {
        int draw;
        Box box;
        const BakedCaptions::Entry* entry;
    };

    // The captions drawn into the pictures of the screen's sprites that show.
    void findBakedCaptions()
    {
        if (!m_captions || m_captions->empty())
            return;
        const auto& draws = m_recorder->draws();
        for (std::size_t i = 0; i < draws.size(); ++i) {
            const auto* sprite = dynamic_cast<const engine::Sprite*>(draws[i].node);
            const engine::Texture2D* texture = sprite ? sprite->getTexture() : nullptr;
            if (!texture || draws[i].shown == 0 || sprite->isTextureRectRotated() || sprite->isFlippedX()
                || sprite->isFlippedY())
                continue;
            const BakedCaptions::Entry* entry = m_captions->find(texture->getPath().empty() ? texture->getName() : texture->getPath());
            const int wide = texture->getPixelsWide(), high = texture->getPixelsHigh();
            if (!entry || wide <= 0 || high <= 0)
                continue;
            // The sprite shows its whole picture on its content.
            const engine::Size size = sprite->getContentSize();
            const float sx = size.width / float(wide), sy = size.height / float(high);
            const Rect inNode(float(entry->x0) * sx, float(high - entry->y1) * sy, float(entry->x1 - entry->x0) * sx,
                float(entry->y1 - entry->y0) * sy);
            m_baked.push_back({ int(i), boxOf(draws[i].transform, inNode, m_width, m_height), entry });
        }
    }

    // A label drawn over a picture's own caption: two texts on one spot.
    void checkBakedCaptions(const engine::Label& label, const Draw& draw, const std::vector<Box>& letters, const Box& ink)
    {
        const auto& draws = m_recorder->draws();
        const int self = int(&draw - draws.data());
        for (const Baked& baked : m_baked) {
            if (baked.draw >= self || ink.intersect(baked.box).empty())
                continue;
            for (const Box& letter : letters) {
                const long common = letter.intersect(baked.box).area();
                if (common > 4 && double(common) >= kOverlapShare * double(letter.area())) {
                    const Node* picture = draws[std::size_t(baked.draw)].node;
                    add("overlap", label,
                        "over the caption drawn into " + baked.entry->name + ", the picture of "
                            + ScreenCheck::pathOf(*picture),
                        ink.intersect(baked.box), picture);
                    return;
                }
            }
        }
    }

    // A thumbnail's loading icon or a figure's loading look that still shows
    // while the screen waits for no download: its download ended (or failed)
    // and the screen never took the picture it brought.
    void checkLoading()
    {
        if (ScreenPictureTaker::downloadsRunning(m_scene))
            return;
        std::vector<const Node*> stack { m_top };
        for (const Node* overlay : m_overlays)
            stack.push_back(overlay);
        while (!stack.empty()) {
            const Node* node = stack.back();
            stack.pop_back();
            if (!node->isVisible())
                continue;
            for (const auto& child : node->getChildren())
                stack.push_back(child);
            const auto* figure = dynamic_cast<const AvatarAnim*>(node);
            // A thumbnail's placeholder holds its spinner by that name.
            const bool icon = node->getName() == LoadingIcon::kChildName
                && dynamic_cast<const engine::Sprite*>(node->getParent());
            if ((!icon && !(figure && figure->isLoadingShown())) || !NodeFinder::isShown(*node)
                || !m_drawsSomething.count(node))
                continue;
            const Box box = frameBoxOf(icon ? *node->getParent() : *node);
            add("loading", icon ? *node->getParent() : *node,
                icon ? "a thumbnail still shows its loading icon while no download of the screen runs"
                     : "a figure still shows its loading look while no download of the screen runs",
                box);
        }
    }

    // A figure a screen places standing still (not one walking a room's
    // field, which the camera follows) partly past the screen's edge, where
    // no clip of its own cuts it.
    void checkFigures()
    {
        std::vector<const Node*> figures;
        std::vector<const Node*> stack { m_top };
        while (!stack.empty()) {
            const Node* node = stack.back();
            stack.pop_back();
            if (!node->isVisible() || dynamic_cast<const RoomBgBase*>(node))
                continue;
            if ((dynamic_cast<const AvatarAnim*>(node) || dynamic_cast<const GuardianAnim*>(node))
                && NodeFinder::isShown(*node) && m_drawsSomething.count(node)) {
                figures.push_back(node);
                continue;
            }
            for (const auto& child : node->getChildren())
                stack.push_back(child);
        }
        for (const Node* figure : figures) {
            // One running in or out stands still nowhere yet.
            if (isMoving(*figure))
                continue;
            Box drawn;
            for (const Draw& draw : m_recorder->draws()) {
                if (draw.changed > 0 && isAncestorOrSelf(figure, draw.node))
                    drawn = drawn.unite(boxOf(draw.transform, Rect(Vec2::ZERO, draw.node->getContentSize()), m_width, m_height));
            }
            const Box clip = clipBoxOf(*figure, m_worldToFrame, m_width, m_height);
            if ((drawn.x0 < 0 && clip.x0 <= 0) || (drawn.y0 < 0 && clip.y0 <= 0) || (drawn.x1 > m_width && clip.x1 >= m_width)
                || (drawn.y1 > m_height && clip.y1 >= m_height))
                add("cut", *figure, "the figure stands partly past the screen's edge", drawn);
        }
    }

    engine::Scene& m_scene;
    const engine::View& m_view;
    const render::Frame* m_picture { nullptr };
    std::vector<ScreenTruths::Shown> m_readable;
    const engine::Director* m_director;
    const Node* m_top { nullptr };
    std::vector<const BubbleNodeLayer*> m_overlays;
    const DrawRecorder* m_recorder { nullptr };
    int m_width { 0 };
    int m_height { 0 };
    AffineTransform m_worldToFrame;
    std::unordered_map<const Node*, int> m_drawOf;
    std::set<const Node*> m_drawsSomething;
    std::vector<ScreenFinding> m_findings;
    const BakedCaptions* m_captions;
    std::vector<Baked> m_baked;
};

std::string jsonString(const std::string& text)
{
    std::string out = "\"";
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += char(c);
        } else if (c < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
        } else {
            out += char(c);
        }
    }
    return out + "\"";
}

// A text on one line of findings.txt.
std::string oneLine(const std::string& text)
{
    std::string out = text;
    std::replace(out.begin(), out.end(), '\n', ' ');
    return out;
}

bool writeWhole(const std::string& path, const std::string& text, std::string* error)
{
    const std::string part = path + ".part";
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out) {
            *error = "cannot write " + part;
            return false;
        }
    }
    std::error_code failed;
    std::filesystem::rename(part, path, failed);
    if (failed) {
        *error = "cannot rename " + part + ": " + failed.message();
        return false;
    }
    return true;
}

std::optional<std::string> readWhole(const std::string& path, std::string* error)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        *error = "cannot read " + path;
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

template <typename Table> std::optional<Table> loadTable(const std::string& path, std::string* error)
{
    const std::optional<std::string> text = readWhole(path, error);
    return text ? Table::parse(*text, path, error) : std::nullopt;
}

// The entries of a table, a line each but blank and comment ("#") lines:
// `read` makes one from a line's first word and the rest, or nothing when
// the line is not of the table's `form`.
template <typename Entry, typename Read>
std::optional<std::vector<Entry>> readEntries(
    const std::string& text, const std::string& file, const char* form, std::string* error, Read read)
{
    std::vector<Entry> entries;
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        std::istringstream words(line);
        std::string first;
        if (!(words >> first) || first[0] == '#')
            continue;
        std::optional<Entry> entry = read(std::move(first), words);
        if (!entry) {
            *error = file + ":" + std::to_string(number) + ": an entry is " + form;
            return std::nullopt;
        }
        entries.push_back(std::move(*entry));
    }
    return entries;
}

} // namespace

std::optional<ScreenCheckExceptions> ScreenCheckExceptions::parse(
    const std::string& text, const std::string& file, std::string* error)
{
    auto entries = readEntries<Entry>(text, file, "RULE SCENE PATH [by=OTHER] REASON", error,
        [](std::string rule, std::istringstream& words) -> std::optional<Entry> {
            Entry entry;
            entry.rule = std::move(rule);
            std::getline(words >> entry.scene >> entry.path >> std::ws, entry.reason);
            if (entry.reason.rfind("by=", 0) == 0) {
                std::istringstream rest(entry.reason);
                rest >> entry.by >> std::ws;
                entry.by.erase(0, 3);
                entry.reason.clear();
                std::getline(rest, entry.reason);
                if (entry.by.empty())
                    entry.reason.clear(); // "by=" names no node
            }
            return entry.reason.empty() ? std::nullopt : std::optional(std::move(entry));
        });
    if (!entries)
        return std::nullopt;
    ScreenCheckExceptions table;
    table.m_entries = std::move(*entries);
    return table;
}

std::optional<ScreenCheckExceptions> ScreenCheckExceptions::loadFile(const std::string& path, std::string* error)
{
    return loadTable<ScreenCheckExceptions>(path, error);
}

const ScreenCheckExceptions::Entry* ScreenCheckExceptions::find(
    const std::string& rule, const std::string& scene, const std::string& path, const std::string& other) const
{
    for (const Entry& entry : m_entries) {
        if (entry.rule == rule && NodeFinder::matches(entry.scene, scene) && NodeFinder::matches(entry.path, path)
            && (entry.by.empty() || NodeFinder::matches(entry.by, other)))
            return &entry;
    }
    return nullptr;
}

std::optional<BakedCaptions> BakedCaptions::parse(const std::string& text, const std::string& file, std::string* error)
{
    auto entries = readEntries<Entry>(text, file, "NAME X0 Y0 X1 Y1, a box of the picture", error,
        [](std::string name, std::istringstream& words) -> std::optional<Entry> {
            Entry entry;
            entry.name = std::move(name);
            std::string rest;
            if (!(words >> entry.x0 >> entry.y0 >> entry.x1 >> entry.y1) || (words >> rest) || entry.x1 <= entry.x0
                || entry.y1 <= entry.y0 || entry.x0 < 0 || entry.y0 < 0)
                return std::nullopt;
            return entry;
        });
    if (!entries)
        return std::nullopt;
    BakedCaptions table;
    table.m_entries = std::move(*entries);
    return table;
}

std::optional<BakedCaptions> BakedCaptions::loadFile(const std::string& path, std::string* error)
{
    return loadTable<BakedCaptions>(path, error);
}

const BakedCaptions& BakedCaptions::ofPackage()
{
    // Read once: the resource root does not change in a run. A package
    // without the table has no picture with a caption of its own.
    static const BakedCaptions table = [] {
        const std::string path = engine::FileUtils::getInstance()->fullPathForFilename(kFileName);
        std::string error;
        std::optional<BakedCaptions> read = path.empty() ? std::nullopt : loadFile(path, &error);
        if (!read && !path.empty())
            std::fprintf(stderr, "screen check: %s\n", error.c_str());
        return read ? std::move(*read) : BakedCaptions();
    }();
    return table;
}

const BakedCaptions::Entry* BakedCaptions::find(const std::string& path) const
{
    for (const Entry& entry : m_entries) {
        if (path == entry.name
            || (path.size() > entry.name.size() && path.compare(path.size() - entry.name.size(), entry.name.size(), entry.name) == 0
                && path[path.size() - entry.name.size() - 1] == '/'))
            return &entry;
    }
    return nullptr;
}

std::optional<ScreenTruths> ScreenTruths::parse(const std::string& text, const std::string& file, std::string* error)
{
    ScreenTruths table;
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        std::istringstream words(line);
        Entry entry;
        if (!(words >> entry.road) || entry.road[0] == '#')
            continue;
        std::string said;
        std::getline(words >> entry.scene >> entry.path >> std::ws, said);
        if (!said.empty() && said.back() == '\r')
            said.pop_back();
        for (std::size_t at = 0; at < said.size(); ++at) {
            if (said[at] == '\\' && at + 1 < said.size() && said[at + 1] == 'n') {
                entry.text += '\n';
                ++at;
            } else {
                entry.text += said[at];
            }
        }
        const std::string at = file + ":" + std::to_string(number) + ": ";
        if (entry.text.empty()) {
            *error = at + "an entry is ROAD SCENE PATH TEXT";
            return std::nullopt;
        }
        std::string why;
        if (!ServerHoldings::placesWellFormed(entry.text, &why)) {
            *error = at + why;
            return std::nullopt;
        }
        if (entry.path == "*" && (ServerHoldings::hasPlaces(entry.text)
                                     || entry.text.find_first_of("0123456789") != std::string::npos)) {
            *error = at + "a number on the path \"*\" could be any label's: name the node that shows it";
            return std::nullopt;
        }
        table.m_entries.push_back(std::move(entry));
    }
    table.m_seen.assign(table.m_entries.size(), false);
    table.m_last.assign(table.m_entries.size(), {});
    return table;
}

std::optional<ScreenTruths> ScreenTruths::loadFile(const std::string& path, std::string* error)
{
    return loadTable<ScreenTruths>(path, error);
}

void ScreenTruths::keepRoad(const std::string& road)
{
    std::erase_if(m_entries, [&road](const Entry& entry) { return entry.road != road; });
    m_seen.assign(m_entries.size(), false);
    m_last.assign(m_entries.size(), {});
}

namespace {

// What a text with places says under the holdings; nothing, with why, when
// they cannot fill it.
std::optional<std::string> truthOf(const std::string& text, const ServerHoldings* holdings, std::string* why)
{
    if (!ServerHoldings::hasPlaces(text))
        return text;
    std::string missing;
    std::optional<std::string> filled = holdings ? holdings->fill(text, &missing) : std::nullopt;
    if (!filled)
        *why = (holdings ? "the server holds no " + missing : std::string("the server's holdings were not read"))
            + " for \"" + text + "\"";
    return filled;
}

ScreenFinding truthFinding(const ScreenTruths::Shown& label, std::string detail)
{
    ScreenFinding finding;
    finding.rule = "truth";
    finding.path = label.path;
    finding.text = label.text;
    finding.detail = std::move(detail);
    return finding;
}

} // namespace

// The entries of one scene and path together say what its labels may read
// (rows that share a path, a popup shown twice with two texts): a label on
// the path reading none of them is a finding, and each entry is seen once a
// label reads it.
std::vector<ScreenFinding> ScreenTruths::judge(
    const std::string& scene, const std::vector<Shown>& labels, const ServerHoldings* holdings)
{
    std::vector<ScreenFinding> findings;
    std::vector<std::optional<std::string>> truths(m_entries.size());
    std::vector<bool> judged(m_entries.size(), false);
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        const Entry& entry = m_entries[i];
        if (!NodeFinder::matches(entry.scene, scene))
            continue;
        judged[i] = true;
        if (!m_seen[i])
            m_last[i] = labels;
        std::string why;
        truths[i] = truthOf(entry.text, holdings, &why);
        if (!truths[i] && entry.path != "*") {
            for (const Shown& label : labels)
                if (NodeFinder::matches(entry.path, label.path))
                    findings.push_back(truthFinding(label, why));
        }
    }
    for (const Shown& label : labels) {
        bool placed = false;
        bool read = false;
        std::string said;
        for (std::size_t i = 0; i < m_entries.size(); ++i) {
            if (!judged[i] || !truths[i] || !NodeFinder::matches(m_entries[i].path, label.path))
                continue;
            if (label.text == *truths[i]) {
                m_seen[i] = true;
                read = true;
            }
            // Any label may be the one: only a named place says otherwise.
            if (m_entries[i].path != "*") {
                placed = true;
                said += (said.empty() ? "" : " or ")
                    + (ServerHoldings::hasPlaces(m_entries[i].text)
                            ? "the server holds \"" + *truths[i] + "\" (" + m_entries[i].text + ")"
                            : "the truths say \"" + *truths[i] + "\"");
            }
        }
        if (placed && !read)
            findings.push_back(truthFinding(label, said));
    }
    return findings;
}

const std::vector<HeldCountersCheck::Counter>& HeldCountersCheck::counters()
{
    // The header's counters draw plain digits; the lobby's status groups
    // them in thousands and pads the rank to three places.
    static const std::vector<Counter> table {
        { "*/TitleHeadPoint/base/num/Label[*]", "{server:stones}" },
        { "*/TitleHeadGameMoney/base/num/Label[*]", "{server:avatar.money}" },
        { "*/TitleHeadFriendCoin/base/num/Label[*]", "{server:avatar.friend_pt}" },
        { "*/TitleHeadGuildCoin/base/num/Label[*]", "{server:guild.now_gc}" },
        { "*/TitleHeadRecyclePt/base/num/Label[*]", "{server:avatar.recycle_pt}" },
        { "*/TitleHeadGuildUserPoint/base/num/Label[*]", "{server:guild_battle.total_gp}" },
        { "*/TitleHeadPartnerCoin/base/num/Label[*]", "{server:partner.now_pc}" },
        { "*/TitleHeadPartnerUserPoint/base/num/Label[*]", "{server:partner_battle.total_pp}" },
        // The special event's header counts the running event; the gacha
        // top's chips are those of the event its event box belongs to.
        { "*/SpecialEventHeaderTitle[*]/*/TitleHeadEventPt/base/num/Label[*]", "{server:special_event.point}" },
        { "*/SpecialEventHeaderTitle[*]/*/TitleHeadEventNorap/base/num/Label[*]", "{server:special_event.norap}" },
        { "*/SpecialEventHeaderTitle[*]/*/TitleHeadEventChip/base/num/Label[*]", "{server:special_event.chip}" },
        { "*/HeaderTitle[*]/*/TitleHeadEventChip/base/num/Label[*]", "{server:event_gacha.chip}" },
        { "*/LobbyMyStatus[*]/Sprite[0]/Label[0]", "{server:stones|,}" },
        { "*/LobbyMyStatus[*]/Sprite[0]/Label[1]", "{server:avatar.friend_pt|,}" },
        { "*/LobbyMyStatus[*]/Sprite[0]/Label[2]", "{server:avatar.money|,}" },
        { "*/LobbyMyStatus[*]/lobby_status_thum/Label[*]", "Rank{server:avatar.rank|3}" },
        // The own status's figures, in thousands with commas.
        { "*/MyStatusStatusNum/base/l_item_1/num", "{server:stones|,}" },
        { "*/MyStatusStatusNum/base/l_item_2/num", "{server:avatar.money|,}" },
        { "*/MyStatusStatusNum/base/l_item_3/num", "{server:avatar.friend_pt|,}" },
        { "*/MyStatusStatusNum/base/l_item_4/num", "{server:avatar.recycle_pt|,}" },
    };
    return table;
}

std::vector<ScreenFinding> HeldCountersCheck::judge(
    const std::vector<ScreenTruths::Shown>& labels, const ServerHoldings& holdings)
{
    std::vector<ScreenFinding> findings;
    for (const Counter& counter : counters()) {
        std::string why;
        const std::optional<std::string> truth = truthOf(counter.text, &holdings, &why);
        for (const ScreenTruths::Shown& label : labels) {
            if (!NodeFinder::matches(counter.path, label.path) || (truth && label.text == *truth))
                continue;
            findings.push_back(truthFinding(
                label, truth ? "the server holds \"" + *truth + "\" (" + counter.text + ")" : why));
        }
    }
    return findings;
}

const std::vector<ScreenTruths::Shown>& ScreenTruths::lastShown(const Entry& entry) const
{
    static const std::vector<Shown> none;
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        if (&m_entries[i] == &entry || (m_entries[i].scene == entry.scene && m_entries[i].path == entry.path
                                           && m_entries[i].text == entry.text))
            return m_last[i];
    }
    return none;
}

std::vector<ScreenTruths::Entry> ScreenTruths::unseen() const
{
    std::vector<Entry> left;
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        if (!m_seen[i])
            left.push_back(m_entries[i]);
    }
    return left;
}

ScreenCheck::Result ScreenCheck::check(engine::Scene& scene, const engine::View& view,
    const engine::Director* director, const ScreenCheckExceptions* exceptions, const BakedCaptions* captions)
{
    return Checker(scene, view, director, captions).run(exceptions);
}

ScreenCheck::Result ScreenCheck::checkRunning(const engine::Director& director, const ScreenCheckExceptions* exceptions)
{
    engine::Scene* scene = director.getRunningScene();
    engine::View* view = director.getView();
    if (!scene || !view)
        return { render::SceneRenderer::renderRunningScene(), {}, {}, {} };
    return check(*scene, *view, &director, exceptions, &BakedCaptions::ofPackage());
}

std::string ScreenCheck::sceneName(const engine::Node& scene) { return NodeFinder::sceneName(scene); }

std::string ScreenCheck::pathOf(const engine::Node& node) { return NodeFinder::pathOf(node); }

double ScreenCheck::contrast(const std::uint8_t a[3], const std::uint8_t b[3])
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

ScreenFindingsFile::ScreenFindingsFile(std::string dir, std::string road)
    : m_dir(std::move(dir))
    , m_road(std::move(road))
{
}

bool ScreenFindingsFile::add(const std::string& picture, const std::vector<ScreenFinding>& findings,
    const std::vector<std::pair<ScreenFinding, std::string>>& excepted, std::string* error)
{
    ++m_pictures;
    auto entry = [&](const ScreenFinding& f, const std::string* reason) {
        m_text += (reason ? "excepted " : "") + m_road + " " + picture + " " + f.rule + " " + f.path + " \""
            + oneLine(f.text) + "\" " + oneLine(f.detail) + (reason ? " (" + *reason + ")" : "") + "\n";
        m_json += std::string(m_json.empty() ? "" : ",\n") + "{\"road\":" + jsonString(m_road)
            + ",\"picture\":" + jsonString(picture) + ",\"rule\":" + jsonString(f.rule) + ",\"path\":"
            + jsonString(f.path) + ",\"text\":" + jsonString(f.text) + ",\"detail\":" + jsonString(f.detail)
            + ",\"box\":[" + std::to_string(f.x0) + "," + std::to_string(f.y0) + "," + std::to_string(f.x1) + ","
            + std::to_string(f.y1) + "]" + (reason ? ",\"excepted\":" + jsonString(*reason) : "") + "}";
    };
    for (const ScreenFinding& f : findings)
        entry(f, nullptr);
    for (const auto& [f, reason] : excepted)
        entry(f, &reason);
    m_count += findings.size();
    m_excepted += excepted.size();
    std::error_code ignored;
    std::filesystem::create_directories(m_dir, ignored);
    return writeWhole(m_dir + "/findings.txt", m_text, error)
        && writeWhole(m_dir + "/findings.json", "[\n" + m_json + (m_json.empty() ? "" : "\n") + "]\n", error);
}

bool ScreenFindingsFile::addShown(
    const std::string& picture, const std::vector<ScreenTruths::Shown>& labels, std::string* error)
{
    for (const ScreenTruths::Shown& label : labels)
        m_shown += m_road + " " + picture + " " + label.path + " \"" + oneLine(label.text) + "\"\n";
    std::error_code ignored;
    std::filesystem::create_directories(m_dir, ignored);
    return writeWhole(m_dir + "/shown.txt", m_shown, error);
}

} // namespace host
