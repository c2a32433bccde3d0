#pragma once

#include "engine/Node.h"
#include "engine/RefPtr.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"

#include <functional>
#include <vector>

namespace engine {

// An off-screen target. Headless: its texture exists (with the size in
// pixels: points × content scale factor) and records what was drawn into it
// as a capture (Texture2D::getCapture): between begin and end, every node
// visited (Node::visit) adds its dump line, indented by its depth below the
// first node visited, so the capture shows the tree as it was when visited.
// beginWithClear and clear start a new capture with a "clear (r,g,b,a)" line;
// a plain begin adds to what the texture holds, as drawing onto it would.
//
// As on the engine, the texture's content is upside down: the render
// texture's own sprite (getSprite, not a child) is flipped in y so that it
// shows upright, and a new sprite made from the texture shows upside down
// unless the game flips it.
//
// The dump adds: texture (size in pixels), format, depthStencil, capture
// (the number of lines captured).
class RenderTexture : public Node {
public:
    enum class DepthStencilFormat { None, Depth24Stencil8 };

    // A node visited during a capture, with its depth in the drawing walk and
    // the scissor that was set when it was visited.
    struct Visit {
        const Node* node { nullptr };
        int depth { 0 };
        bool scissor { false };
        Rect scissorRect;
    };
    // What a renderer does to give the texture pixels: called at end() with
    // the capture's visits (cleared: the capture began with a clear, in the
    // clear colour) and at a clear outside a capture (no visits). The capture
    // holds the visited nodes until the call has returned. Answers the
    // previous hook.
    using DrawHook = std::function<void(RenderTexture& target, const std::vector<Visit>& visits, bool cleared)>;
    static DrawHook setDrawHook(DrawHook hook);

    static RenderTexture* create(int width, int height,
        Texture2D::PixelFormat format = Texture2D::PixelFormat::RGBA8888,
        DepthStencilFormat depthStencil = DepthStencilFormat::None);

    void begin();
    void beginWithClear(float r, float g, float b, float a);
    void beginWithClear(float r, float g, float b, float a, float depth);
    void beginWithClear(float r, float g, float b, float a, float depth, int stencil);
    // Clears the texture now (also outside begin and end).
    void clear(float r, float g, float b, float a);
    void end();
    bool isCapturing() const { return m_capturing; }

    Sprite* getSprite() const { return m_sprite.get(); }
    void setSprite(Sprite* sprite) { m_sprite = sprite; }
    Texture2D* getTexture() const { return m_texture.get(); }
    Texture2D::PixelFormat getPixelFormat() const { return m_format; }
    DepthStencilFormat getDepthStencilFormat() const { return m_depthStencil; }
    const TextureCapture& getCapture() const;
    // How many begin/end pairs have ended.
    int getCaptureCount() const { return m_captureCount; }

    void setClearColor(const Color4F& color) { m_clearColor = color; }
    const Color4F& getClearColor() const { return m_clearColor; }

    ~RenderTexture() override;

protected:
    RenderTexture() = default;
    bool initWithSize(int width, int height, Texture2D::PixelFormat format, DepthStencilFormat depthStencil);
    const char* getDumpKind() const override { return "RenderTexture"; }
    void describe(DumpLine& line) const override;

private:
    void startCapture(bool clear, const Color4F& color);

    RefPtr<Texture2D> m_texture;
    RefPtr<Sprite> m_sprite;
    Texture2D::PixelFormat m_format { Texture2D::PixelFormat::RGBA8888 };
    DepthStencilFormat m_depthStencil { DepthStencilFormat::None };
    Color4F m_clearColor { 0, 0, 0, 0 };
    bool m_capturing { false };
    int m_captureCount { 0 };
    int m_baseDepth { -1 };
    TextureCapture m_working;
    std::vector<Visit> m_visits;
    std::vector<RefPtr<Node>> m_visited; // alive until the hook has drawn them
    bool m_cleared { false };
    VisitObserver m_previousObserver;
};

} // namespace engine
