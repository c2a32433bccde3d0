#pragma once

#include "render/Frame.h"

#include "engine/AffineTransform.h"

#include <functional>
#include <vector>

namespace engine {
class Node;
class View;
} // namespace engine

namespace render {

// Draws node trees on the CPU, in the order of their drawing walk
// (Node::visit, with every override a node makes of it) sorted stably by
// global z order, a clipping node's subtree within itself: sprites from their
// textures' pixels under the node's full transform, colour, opacity, flips and
// blend function; nine-slice sprites; colour and gradient layers; labels with
// FreeType glyphs, outline and shadow; draw-node shapes; bar and radial
// progress timers; clipping nodes (the stencil's covered pixels, or those
// whose alpha passes the threshold, optionally inverted); the scissor a node
// sets while its subtree is visited, and scroll views that clip to their
// view; render textures. A texture without
// pixels (PVR and JPEG sizes only) draws as a flat grey placeholder of its
// size.
//
// Threads: main thread only.
class SceneRenderer final {
public:
    // Told before (`drawn` false) and after (true) each node draws into the
    // frame of a renderScene or renderInto call, in drawing order, with the
    // node's transform to frame pixels; not for stencils or render textures.
    // A screen check reads from it which node left which pixels.
    using NodeDrawObserver = std::function<void(
        const engine::Node& node, const engine::AffineTransform& nodeToFrame, const Frame& frame, bool drawn)>;

    // The placeholder's colour, before the node's tint.
    static constexpr engine::Color4B kPlaceholder { 128, 128, 128, 255 };

    // The node (normally the running scene) as the view shows it: a frame of
    // the view's frame size, opaque, black where nothing draws.
    static Frame renderScene(
        engine::Node* scene, const engine::View& view, const NodeDrawObserver* observer = nullptr);
    // The same into `frame`, which keeps its storage from the last time.
    static void renderScene(
        engine::Node* scene, const engine::View& view, Frame& frame, const NodeDrawObserver* observer = nullptr);
    // The director's running scene on its view; an empty frame without them.
    static Frame renderRunningScene();
    static void renderRunningScene(Frame& frame);
    // Draws the node's walk into the frame, world points mapped to frame
    // pixels (x right, y down) by worldToFrame.
    static void renderInto(engine::Node* root, Frame& frame, const engine::AffineTransform& worldToFrame,
        const NodeDrawObserver* observer = nullptr);

    // Every clip kept as a mask of the frame, a rectangle too (which is
    // otherwise kept as a rectangle, drawn the same but faster): for tests
    // and benchmarks comparing the two.
    static void setClipsAsMasks(bool asMasks);
    // Whether what nobody sees is left undrawn (on; the pictures are the
    // same): the nodes an opaque sprite or layer hides entirely and those
    // wholly off their clip, a clipped subtree whose clip misses the frame
    // (a draw with an observer draws every node), and the clear margins of a
    // picture blended normally or additively. Off for tests and benchmarks
    // comparing the two.
    static void setSkipsUnseen(bool skips);

    // While on, the time each node's drawing took in the last frame drawn
    // through renderScene or renderInto (render textures' captures in it
    // among them), in drawing order; the nodes are the frame's, valid until
    // its tree changes. For finding what a slow frame spends.
    struct NodeTime {
        const engine::Node* node;
        double seconds;
    };
    static void setNodeTiming(bool on);
    static const std::vector<NodeTime>& lastNodeTimes();

    // From now on every render texture capture also draws its pixels into the
    // texture (Texture2D::getImage), stored upside down as the engine's are.
    static void installRenderTextureDrawing();
    static void uninstallRenderTextureDrawing();

    // Waits for the pixels still decoding of every texture a drawing of the
    // tree would show, and takes them (a picture that is kept must show them
    // all; the other textures decoding, another screen's, are not waited for).
    static void finishDecodesShownBy(engine::Node* root);

    // The bytes of reduced pictures kept between frames (a still sprite drawn
    // smooth at a reduced size is sampled once).
    static std::size_t sampledBytes();
    // Drops the converted textures, the kept reduced pictures and the glyphs.
    static void purgeCaches();
};

} // namespace render
