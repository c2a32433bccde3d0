/*
 * Forwards the node's life-cycle calls to a stencil held outside the child list. On entering, the
 * node goes first and the stencil second; on exit and cleanup the order is reversed.
 */
#include "engine/ClippingNode.h"

#include "engine/DumpLine.h"

namespace engine {

ClippingNode* ClippingNode::create()
{
    return create(nullptr);
}

ClippingNode* ClippingNode::create(Node* stencil)
{
    auto* node = new ClippingNode();
    if (!node->init()) {
        node->release();
        return nullptr;
    }
    // The new node is not running yet, so this only stores the stencil; it enters later with the
    // node.
    node->setStencil(stencil);
    node->autorelease();
    return node;
}

ClippingNode::~ClippingNode() = default;

void ClippingNode::setStencil(Node* stencil)
{
    // Setting the same stencil again must not make it exit and re-enter.
    if (stencil == m_stencil.get())
        return;
    // The old stencil is told to exit before the assignment, while m_stencil still refers to it.
    // The new one then gets both enter calls at once, having missed the node's own.
    if (m_stencil && isRunning()) {
        m_stencil->onExitTransitionDidStart();
        m_stencil->onExit();
    }
    m_stencil = stencil;
    if (m_stencil && isRunning()) {
        m_stencil->onEnter();
        m_stencil->onEnterTransitionDidFinish();
    }
}

void ClippingNode::onEnter()
{
    Node::onEnter();
    if (m_stencil)
        m_stencil->onEnter();
}

void ClippingNode::onEnterTransitionDidFinish()
{
    Node::onEnterTransitionDidFinish();
    if (m_stencil)
        m_stencil->onEnterTransitionDidFinish();
}

void ClippingNode::onExitTransitionDidStart()
{
    if (m_stencil)
        m_stencil->onExitTransitionDidStart();
    Node::onExitTransitionDidStart();
}

void ClippingNode::onExit()
{
    if (m_stencil)
        m_stencil->onExit();
    Node::onExit();
}

void ClippingNode::cleanup()
{
    if (m_stencil)
        m_stencil->cleanup();
    Node::cleanup();
}

void ClippingNode::visit()
{
    // A hidden node skips its stencil too.
    if (!isVisible())
        return;
    // The stencil draws first (into the stencil buffer), then the node and
    // its children; a capture sees them in that order.
    if (m_stencil)
        m_stencil->visit();
    Node::visit();
}

void ClippingNode::describe(DumpLine& line) const
{
    Node::describe(line);
    if (m_stencil) {
        // The stencil's kind is the first word of its dump.
        std::string kind = m_stencil->dump();
        // A dump without a space or newline is kept whole, as the search then gives npos.
        kind = kind.substr(0, kind.find_first_of(" \n"));
        const std::string& name = m_stencil->getName();
        // A "Sprite" named "mask" shows as "Sprite:mask", an unnamed one as "Sprite".
        line.add("stencil", name.empty() ? kind : kind + ":" + name);
    }
    if (m_inverted)
        line.add("inverted", true);
    if (m_alphaThreshold != 1)
        line.add("alphaThreshold", m_alphaThreshold);
}

} // namespace engine
