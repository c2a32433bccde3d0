/*
 * Records drawing into a texture as lines of text: from begin to end a visit observer adds a line
 * for each node reported to it, and the finished list becomes the texture's capture. The lines
 * gather in a working copy, so the texture shows its earlier capture until the end. When a draw
 * hook is set, the visited nodes are collected as well and passed to it with each finished
 * capture.
 */
#include "engine/RenderTexture.h"

#include "engine/Director.h"
#include "engine/DumpLine.h"
#include "engine/RenderState.h"

#include <cmath>

namespace engine {

namespace {

std::string clearLine(const Color4F& c)
{
    return "clear (" + DumpLine::formatNumber(c.r) + "," + DumpLine::formatNumber(c.g) + ","
        + DumpLine::formatNumber(c.b) + "," + DumpLine::formatNumber(c.a) + ")";
}

RenderTexture::DrawHook s_drawHook;

} // namespace

RenderTexture::DrawHook RenderTexture::setDrawHook(DrawHook hook)
{
    // After the swap the parameter holds the previous hook, which goes back to the caller.
    std::swap(s_drawHook, hook);
    return hook;
}

RenderTexture* RenderTexture::create(
    int width, int height, Texture2D::PixelFormat format, DepthStencilFormat depthStencil)
{
    auto* target = new RenderTexture();
    return autoreleaseIfInitialised(target, target->initWithSize(width, height, format, depthStencil));
}

RenderTexture::~RenderTexture()
{
    // The observer refers to this object, so one destroyed in mid-capture must take it off again.
    if (m_capturing)
        setVisitObserver(std::move(m_previousObserver));
}

bool RenderTexture::initWithSize(int width, int height, Texture2D::PixelFormat format, DepthStencilFormat depthStencil)
{
    if (width <= 0 || height <= 0)
        return false;
    float scale = contentScaleFactor();
    auto* texture = new Texture2D();
    // Points become pixels, rounded to the nearest: a width of 3 at a scale of 1.5 gives 4.5 and
    // so 5.
    bool ok = texture->initWithSize(
        int(std::lround(float(width) * scale)), int(std::lround(float(height) * scale)), format, "RenderTexture");
    if (!ok) {
        texture->release();
        return false;
    }
    texture->markRenderTarget();
    m_texture = texture;
    // Gives back the reference from new; the member keeps its own.
    texture->release();
    m_format = format;
    m_depthStencil = depthStencil;
    m_sprite = Sprite::createWithTexture(m_texture.get());
    if (!m_sprite)
        return false;
    m_sprite->setFlippedY(true);
    // What was drawn into the target already carries its alpha in its
    // colours (a mask over a picture leaves alpha under 1): weighed by that
    // alpha again, each picture of a picture would darken once more.
    m_sprite->setBlendFunc(BlendFunc::ALPHA_PREMULTIPLIED);
    setContentSize(Size(float(width), float(height)));
    return true;
}

void RenderTexture::startCapture(bool clear, const Color4F& color)
{
    // A second begin before the end is ignored and the first capture goes on.
    if (m_capturing)
        return;
    // Without a clear, new lines are added after those the texture already holds, as drawing goes
    // over an old picture.
    m_working = clear ? TextureCapture {} : m_texture->getCapture();
    if (clear)
        m_working.lines.push_back(clearLine(color));
    m_capturing = true;
    // Minus one means that no node has been seen yet.
    m_baseDepth = -1;
    m_visits.clear();
    m_visited.clear();
    m_cleared = clear;
    m_previousObserver = setVisitObserver([this](const Node* node, const std::string& line, int depth) {
        // The smallest depth so far is the left margin, which also keeps the subtraction below
        // from going negative. Depths 3, 4, 5, 3 are indented by 0, 2, 4 and 0 spaces.
        if (m_baseDepth < 0 || depth < m_baseDepth)
            m_baseDepth = depth;
        m_working.lines.push_back(std::string(std::size_t(depth - m_baseDepth) * 2, ' ') + line);
        if (s_drawHook) {
            RenderState* state = RenderState::getInstance();
            // The scissor is copied as it stands at this node, since later nodes may change it
            // before the hook runs.
            m_visits.push_back({ node, depth, state->isScissorEnabled(), state->getScissorRect() });
            m_visited.emplace_back(const_cast<Node*>(node));
        }
    });
}

void RenderTexture::begin()
{
    startCapture(false, m_clearColor);
}

void RenderTexture::beginWithClear(float r, float g, float b, float a)
{
    m_clearColor = Color4F(r, g, b, a);
    startCapture(true, m_clearColor);
}

// The unnamed arguments of this and the next overload are ignored.
void RenderTexture::beginWithClear(float r, float g, float b, float a, float)
{
    beginWithClear(r, g, b, a);
}

void RenderTexture::beginWithClear(float r, float g, float b, float a, float, int)
{
    beginWithClear(r, g, b, a);
}

void RenderTexture::clear(float r, float g, float b, float a)
{
    m_clearColor = Color4F(r, g, b, a);
    // A clear in mid-capture drops what was recorded so far and starts the margin anew; the
    // capture itself goes on.
    if (m_capturing) {
        m_working.lines.clear();
        m_working.lines.push_back(clearLine(m_clearColor));
        m_baseDepth = -1;
        m_visits.clear();
        m_visited.clear();
        m_cleared = true;
        return;
    }
    // Outside a capture the clear is a whole picture of its own: it replaces the texture's capture
    // at once, and the hook gets an empty list of visits.
    TextureCapture capture;
    capture.lines.push_back(clearLine(m_clearColor));
    capture.frame = Director::hasInstance() ? Director::getInstance()->getTotalFrames() : 0;
    m_texture->setCapture(std::move(capture));
    if (s_drawHook)
        s_drawHook(*this, {}, true);
}

void RenderTexture::end()
{
    if (!m_capturing)
        return;
    // Put back before the hook runs, so nodes visited by the hook are not recorded here.
    setVisitObserver(std::move(m_previousObserver));
    m_previousObserver = nullptr;
    m_capturing = false;
    // Without a director the frame is given as 0.
    m_working.frame = Director::hasInstance() ? Director::getInstance()->getTotalFrames() : 0;
    m_texture->setCapture(std::move(m_working));
    m_working = {};
    ++m_captureCount;
    // The texture already holds the new capture here, and the visits are cleared only after the
    // hook has read them.
    if (s_drawHook)
        s_drawHook(*this, m_visits, m_cleared);
    m_visits.clear();
    m_visited.clear();
}

const TextureCapture& RenderTexture::getCapture() const
{
    return m_texture->getCapture();
}

void RenderTexture::describe(DumpLine& line) const
{
    Node::describe(line);
    line.add("texture", m_texture->getContentSizeInPixels());
    line.add("format", Texture2D::formatName(m_format));
    if (m_depthStencil == DepthStencilFormat::Depth24Stencil8)
        line.add("depthStencil", "D24S8");
    line.add("capture", int(m_texture->getCapture().lines.size()));
}

} // namespace engine
