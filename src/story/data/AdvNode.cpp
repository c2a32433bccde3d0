/*
 * Sets up script nodes from their elements and carries their end notifications up the tree. A
 * finished node requests its end, a scheduled one-shot delivers it later, and the receiver is the
 * parent or, for a node without one, the root.
 */
#include "story/data/AdvNode.h"

#include "story/data/AdvRoot.h"

#include "engine/Scheduler.h"

#include <tinyxml2.h>

namespace {
constexpr const char* kRunEndKey = "runEnd";
}

bool AdvNode::init()
{
    if (!engine::Node::init()) {
        return false;
    }
    m_advTag.clear();
    m_advRun = false;
    m_children.clear();
    m_current = 0;
    return true;
}

bool AdvNode::init(AdvRoot* root, AdvNode* parent, const tinyxml2::XMLElement* element)
{
    if (!init() || root == nullptr) {
        return false;
    }
    m_root = root;
    m_parent = parent;
    if (element != nullptr) {
        if (const char* tag = element->Attribute("tag")) {
            m_advTag = tag;
        }
    }
    // Root, parent and tag are set before this virtual call, so an override may use them.
    if (!parse(element)) {
        m_root->setScriptError(true);
    }
    m_current = 0;
    return true;
}

void AdvNode::addAdvChild(AdvNode* child)
{
    addChild(child);
    m_children.push_back(child);
}

AdvPlayResult AdvNode::skipByRunning()
{
    // A node that has already run is not run again, so the listener does not get it twice.
    return getAdvRun() ? AdvPlayResult::Next : run();
}

void AdvNode::runEnd()
{
    if (getScheduler()->isScheduled(kRunEndKey, this)) {
        return;
    }
    scheduleOnce([this](float) { deliverRunEnd(); }, 0, kRunEndKey);
}

void AdvNode::deliverRunEnd()
{
    if (m_parent != nullptr) {
        m_parent->childRunEnd(this);
    } else if (m_root != nullptr) {
        m_root->runEnd();
    }
}

void AdvNode::childRunEnd(AdvNode* /*child*/) {}

void AdvNode::rewind()
{
    m_advRun = false;
    m_current = 0;
    for (AdvNode* child : m_children) {
        child->rewind();
    }
}
