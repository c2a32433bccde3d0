#pragma once

#include "engine/AffineTransform.h"
#include "engine/Geometry.h"

#include <cstddef>
#include <functional>
#include <vector>

namespace engine {

// What a renderer would hold while the tree is drawn, recorded instead
// (headless): the scissor test with its rectangle in points (as a layer that
// clips its children sets it around them), a model-view stack, and custom
// render commands, which run at once, in visiting order, since nothing is
// queued for a GPU.
//
// Every change of the scissor (switching it on or off, or a new rectangle)
// is appended to a history, so tests can see what a layer clipped to.
//
// Threads: main thread only.
class RenderState final {
public:
    struct ScissorChange {
        bool enabled { false };
        Rect rect;
    };

    static RenderState* getInstance();
    static void destroyInstance();

    void setScissorEnabled(bool enabled);
    bool isScissorEnabled() const { return m_scissorEnabled; }
    // In world points; the rectangle stays set when the test is switched off.
    void setScissorInPoints(float x, float y, float width, float height);
    const Rect& getScissorRect() const { return m_scissorRect; }
    const std::vector<ScissorChange>& getScissorHistory() const { return m_history; }
    void clearScissorHistory() { m_history.clear(); }

    // The model-view stack: push copies the top; pop never removes the base.
    void pushMatrix();
    void popMatrix();
    void loadMatrix(const AffineTransform& matrix);
    void multiplyMatrix(const AffineTransform& matrix);
    const AffineTransform& getMatrix() const { return m_matrices.back(); }
    std::size_t getMatrixDepth() const { return m_matrices.size(); }

    // Runs the command now (see the class comment); the global z order is
    // accepted for the engine's signature and recorded by count only.
    void addCustomCommand(const std::function<void()>& command, float globalZOrder = 0);
    std::size_t getCustomCommandCount() const { return m_customCommands; }

private:
    RenderState() = default;
    bool m_scissorEnabled { false };
    Rect m_scissorRect;
    std::vector<ScissorChange> m_history;
    std::vector<AffineTransform> m_matrices { AffineTransform::IDENTITY };
    std::size_t m_customCommands { 0 };
};

} // namespace engine
