// Whole node trees: rendering into sprites, silhouettes, tree walks and
// texture preloading.

#include "ui/Layout.h"

#include "engine/ClippingNode.h"
#include "engine/RefPtr.h"
#include "engine/RenderTexture.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

#include <cmath>
#include <memory>

using engine::Node;
using engine::Size;
using engine::Sprite;
using engine::Vec2;
using engine::Vec3;

namespace {

// Turned about x, the picture comes out of the upside-down render texture
// upright.
const Vec3 kFlipped(180, 0, 0);

// Takes the absolute scale, so a mirrored node still gives a positive size: 100 x 50 at scales
// -1.2 and 1 gives 120 x 50.
Size scaledSize(const Node* node)
{
    const Size& size = node->getContentSize();
    return Size(size.width * std::fabs(node->getScaleX()), size.height * std::fabs(node->getScaleY()));
}

// A sprite of the texture, smoothed; an empty sprite when there is none (a
// node of no size), so that callers always get a node.
Sprite* spriteOf(engine::RenderTexture* target)
{
    if (!target || !target->getTexture())
        return Sprite::create();
    target->getTexture()->setAntiAliasTexParameters();
    Sprite* sprite = Sprite::createWithTexture(target->getTexture());
    return sprite ? sprite : Sprite::create();
}

// Puts the node's position and 3D rotation back when the drawing is done.
class PoseKeeper final {
public:
    explicit PoseKeeper(Node* node)
        : m_node(node)
        , m_position(node->getPosition())
        , m_rotation(node->getRotation3D())
    {
    }
    ~PoseKeeper()
    {
        m_node->setPosition(m_position);
        m_node->setRotation3D(m_rotation);
    }
    // A copy would write the pose back a second time, at the end of its own scope.
    PoseKeeper(const PoseKeeper&) = delete;
    PoseKeeper& operator=(const PoseKeeper&) = delete;

private:
    Node* m_node;
    Vec2 m_position;
    Vec3 m_rotation;
};

// Passes the widget's z on to the renderers it draws with. At most one branch runs for a node, a
// renderer that is null is skipped, and a node of another kind is left as it is.
void liftWidget(Node* node, float z)
{
    if (auto* button = dynamic_cast<engine::ui::Button*>(node)) {
        Node* parts[] = { button->getVirtualRenderer(), button->getTitleRenderer(), button->getRendererNormal(),
            button->getRendererClicked(), button->getRendererDisabled() };
        for (Node* part : parts)
            if (part)
                part->setGlobalZOrder(z);
    } else if (auto* text = dynamic_cast<engine::ui::Text*>(node)) {
        if (Node* renderer = text->getVirtualRenderer())
            renderer->setGlobalZOrder(z);
    } else if (auto* image = dynamic_cast<engine::ui::ImageView*>(node)) {
        if (Node* renderer = image->getVirtualRenderer())
            renderer->setGlobalZOrder(z);
    }
}

} // namespace

// Draws the node once into a texture of the given size, with its position at the middle. The size
// is cut to whole pixels by the casts. A null node gives an empty sprite.
Sprite* Layout::makeRenderSprite(Node* node, const Size& size)
{
    if (!node)
        return Sprite::create();
    engine::RenderTexture* target = nullptr;
    {
        PoseKeeper keeper(node);
        node->setRotation3D(kFlipped);
        node->setPosition(size.width / 2, size.height / 2);
        target = engine::RenderTexture::create(static_cast<int>(size.width), static_cast<int>(size.height));
        if (target) {
            target->beginWithClear(0, 0, 0, 0);
            node->visit();
            target->end();
        }
    }
    return spriteOf(target);
}

Sprite* Layout::makeRenderSprite(Node* node)
{
    if (!node)
        return Sprite::create();
    Size size = scaledSize(node);
    // Rounded up because the target's size is cut to an integer: a width of 100.4 gets 101 pixels,
    // where the cast alone would leave 100 and lose the edge.
    return makeRenderSprite(node, Size(std::ceil(size.width), std::ceil(size.height)));
}

Sprite* Layout::makeRenderSprite(Node* node, float extraWidth, float extraHeight)
{
    if (!node)
        return Sprite::create();
    Size size = scaledSize(node);
    // The extra room is shared by both sides, since the position goes to the middle: a node 100
    // wide and anchored at its centre, with 20 extra, sits at 60 and has 10 free on the left and
    // right.
    return makeRenderSprite(node, Size(extraWidth + size.width, extraHeight + size.height));
}

// Uses the node as a stencil and draws the picture through it, so the result has the node's shape
// filled with the picture at the given opacity. A picture that can't be loaded leaves the result
// transparent, still at the node's scaled size.
Sprite* Layout::makeMask(const std::string& image, Node* node, std::uint8_t opacity)
{
    if (!node)
        return Sprite::create();
    Size size = scaledSize(node);
    engine::RenderTexture* target = nullptr;
    {
        PoseKeeper keeper(node);
        node->setPosition(size.width / 2, size.height / 2);
        node->setRotation3D(kFlipped);

        engine::ClippingNode* clip = engine::ClippingNode::create(node);
        clip->setInverted(false);
        // With a threshold of 0, each stencil pixel that is not fully transparent lets the fill
        // through, so soft edges belong to the silhouette too.
        clip->setAlphaThreshold(0);
        if (Sprite* fill = Sprite::create(image)) {
            fill->setOpacity(opacity);
            fill->setPosition(node->getPosition());
            // The rectangle gives the fill the node's scaled size, whatever the size of the
            // picture file, so that it covers the whole stencil.
            fill->setTextureRect(engine::Rect(0, 0, size.width, size.height));
            clip->addChild(fill);
        }
        // Clipping needs a stencil buffer, so the format is named here, unlike in the plain
        // rendering above.
        target = engine::RenderTexture::create(static_cast<int>(size.width), static_cast<int>(size.height),
            engine::Texture2D::PixelFormat::RGBA8888, engine::RenderTexture::DepthStencilFormat::Depth24Stencil8);
        if (target) {
            target->beginWithClear(0, 0, 0, 0);
            clip->visit();
            target->end();
        }
        // The stencil must not outlive this call inside the clipping node.
        clip->setStencil(nullptr);
    }
    return spriteOf(target);
}

Sprite* Layout::makeMaskBlack(Node* node, std::uint8_t opacity)
{
    return makeMask("Telescopic/General/OnePieceBlack.png", node, opacity);
}

Sprite* Layout::makeMaskWhite(Node* node, std::uint8_t opacity)
{
    return makeMask("Telescopic/General/OnePieceWhite.png", node, opacity);
}

Sprite* Layout::makeMaskRed(Node* node, std::uint8_t opacity)
{
    return makeMask("Telescopic/General/OnePieceRed.png", node, opacity);
}

// Visits the node first, then each child's subtree in order. The children are read after the call
// on their parent, so those the function adds to that parent are visited as well.
void Layout::nodeChildrenRunFunc(Node* node, const std::function<void(Node*)>& function)
{
    if (!node || !function)
        return;
    function(node);
    // A copy that holds references: the function may remove or add siblings during the loop
    // without upsetting the iteration or freeing a child still to be visited.
    std::vector<engine::RefPtr<Node>> children(node->getChildren().begin(), node->getChildren().end());
    for (const engine::RefPtr<Node>& child : children)
        nodeChildrenRunFunc(child.get(), function);
}

engine::Sprite* Layout::createSpriteOrEmpty(const std::string& file)
{
    if (Sprite* sprite = Sprite::create(file))
        return sprite;
    return Sprite::create();
}

// Gives each visited node a slightly higher z than the one before, so the tree keeps its visiting
// order when drawn: z 1 gives the root about 1.002, the next node 1.003. With z 0 nothing is added
// and the whole tree goes back to 0.
void Layout::setGlobalZorderAllChildren(Node* node, float z)
{
    float value = z;
    if (z != 0)
        value += 0.001f;
    // The counter is captured by reference because one running value must go through the whole
    // walk, which ends before this method returns.
    nodeChildrenRunFunc(node, [&value](Node* visited) {
        if (value != 0)
            value += 0.001f;
        visited->setGlobalZOrder(value);
        liftWidget(visited, value);
    });
}

void Layout::setCascadeOpacityEnabledAllChildren(Node* node, bool enabled)
{
    nodeChildrenRunFunc(node, [enabled](Node* visited) { visited->setCascadeOpacityEnabled(enabled); });
}

void Layout::loadTextureCacheAhead(const std::vector<std::string>& paths)
{
    auto* cache = engine::TextureCache::getInstance();
    for (const std::string& path : paths)
        cache->addImageAsync(path, nullptr);
}

// Without a callback the images are loaded before the method returns; with one they load
// asynchronously and the callback runs once, after the last has reported.
void Layout::setTextureCacheMulti(const std::vector<std::string>& paths, const std::function<void()>& done)
{
    auto* cache = engine::TextureCache::getInstance();
    // No load would ever report for an empty list, so the callback has to run here.
    if (paths.empty()) {
        if (done)
            done();
        return;
    }
    if (!done) {
        for (const std::string& path : paths)
            cache->addImage(path);
        return;
    }
    struct Progress {
        std::size_t finished { 0 };
        std::size_t total { 0 };
        std::function<void()> done;
    };
    // Shared by the load callbacks, which may run after this method has returned; the last one
    // released frees it.
    auto progress = std::make_shared<Progress>();
    // Set before the first load starts, so that a callback arriving early compares with the full
    // count. With three paths, the third report runs the callback; a path listed twice counts
    // twice.
    progress->total = paths.size();
    progress->done = done;
    for (const std::string& path : paths) {
        cache->addImageAsync(path, [progress](engine::Texture2D*) {
            if (++progress->finished == progress->total)
                progress->done();
        });
    }
}
