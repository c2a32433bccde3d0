#pragma once

#include "engine/Node.h"
#include "engine/RefPtr.h"

namespace engine {

// Shows its children only where its stencil node would draw (or, inverted,
// only where it would not), counting stencil pixels whose alpha is above the
// alpha threshold (1 by default, which takes the stencil's whole rectangle).
// Headless: the stencil, the inversion and the threshold are state.
//
// The stencil is not a child, but it lives with the clipping node: it enters,
// exits and is cleaned up with it, so its actions and schedules run while
// the clipping node runs. It is visited, as on the engine, before the
// children.
//
// The dump adds: stencil (the stencil's dump kind and name), inverted,
// alphaThreshold.
class ClippingNode : public Node {
public:
    static ClippingNode* create();
    static ClippingNode* create(Node* stencil);

    void setStencil(Node* stencil);
    Node* getStencil() const { return m_stencil.get(); }
    void setInverted(bool inverted) { m_inverted = inverted; }
    bool isInverted() const { return m_inverted; }
    void setAlphaThreshold(float threshold) { m_alphaThreshold = threshold; }
    float getAlphaThreshold() const { return m_alphaThreshold; }

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;
    void onExit() override;
    void cleanup() override;
    void visit() override;

    ~ClippingNode() override;

protected:
    ClippingNode() = default;
    const char* getDumpKind() const override { return "ClippingNode"; }
    void describe(DumpLine& line) const override;

private:
    RefPtr<Node> m_stencil;
    bool m_inverted { false };
    float m_alphaThreshold { 1 };
};

} // namespace engine
