/*
 * Keeps the scene-graph tree and what depends on it: child order, enter and exit walks, cascaded
 * opacity and colour, transforms, text dumps and the headless visit. Both virtual addChild forms
 * run canAdopt, insertChild and adoptChild, in that order, and removals end in detachChild.
 * Schedules, actions and listeners live in the director's scheduler, action manager and event
 * dispatcher, filed under the node as target and paused while m_running is false. Handlers may
 * edit the tree while it is being walked, so those walks go over a snapshot and test each child's
 * parent again before calling it.
 */
#include "engine/Node.h"

#include "engine/ActionManager.h"
#include "engine/Director.h"
#include "engine/DumpLine.h"
#include "engine/EventDispatcher.h"
#include "engine/RefPtr.h"
#include "engine/Scheduler.h"
#include "engine/Touch.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

std::uint64_t s_nextOrderOfArrival = 0;

// The children as they are now, each kept alive while life-cycle handlers run:
// a handler may add, remove or release siblings.
std::vector<RefPtr<Node>> snapshot(const RefPtrList<Node>& children)
{
    return { children.begin(), children.end() };
}

float radians(float degrees)
{
    return degrees * std::numbers::pi_v<float> / 180;
}

} // namespace

Node::~Node()
{
    // A child that someone else still holds outlives this node, so its parent pointer is cleared
    // before the list drops its reference.
    for (Node* child : m_children)
        child->setParent(nullptr);
    m_children.clear();
    // Nodes may be released after the director is gone, hence the test. While it exists, its
    // managers have to forget this node: the callback made by scheduleUpdateWithPriority holds a
    // bare this pointer and would otherwise run on freed memory.
    if (Director::hasInstance()) {
        Director* director = Director::getInstance();
        director->getScheduler()->unscheduleAllForTarget(this);
        director->getActionManager()->removeAllActionsFromTarget(this);
        director->getEventDispatcher()->removeEventListenersForTarget(this);
    }
}

Scheduler* Node::getScheduler() const
{
    return Director::getInstance()->getScheduler();
}

ActionManager* Node::getActionManager() const
{
    return Director::getInstance()->getActionManager();
}

EventDispatcher* Node::getEventDispatcher() const
{
    return Director::getInstance()->getEventDispatcher();
}

// Tree edits.

void Node::insertChild(Node* child, int localZOrder)
{
    child->m_localZOrder = localZOrder;
    child->m_orderOfArrival = ++s_nextOrderOfArrival;
    // Finds the first sibling with a greater z, so the new child lands behind its equals: z 0
    // added to 0, 0, 5 goes to index 2, before the 5. The binary search needs the list sorted by
    // m_localZOrder, so the z of a child in the list must not change in place.
    auto position = std::upper_bound(m_children.begin(), m_children.end(), localZOrder,
        [](int z, const Node* sibling) { return z < sibling->m_localZOrder; });
    m_children.insert(position, child);
}

bool Node::canAdopt(const Node* child) const
{
    // Debug builds stop here on a null child, on the node itself or on a child that has a parent;
    // with asserts compiled out, the same test makes addChild do nothing.
    assert(child && child != this && !child->m_parent && "a child needs to be free before it is added");
    return child && child != this && !child->m_parent;
}

void Node::adoptChild(Node* child)
{
    // The child's enter handlers may remove it again.
    RefPtr<Node> keep(child);
    // The parent is set before the cascade updates because they read it, and before the enter
    // handlers, which thus see a child that is fully in the tree with its displayed values right.
    child->setParent(this);
    child->updateCascadeOpacity();
    child->updateCascadeColor();
    // While this node is still inside its own onEnter, m_running is false and the child is not
    // entered here; the second pass of onEnter picks it up.
    if (m_running) {
        child->onEnter();
        // The enter handler may have removed the child, so its parent is tested again before the
        // second call.
        if (m_transitionFinished && child->m_parent == this)
            child->onEnterTransitionDidFinish();
    }
}

void Node::addChild(Node* child, int localZOrder, int tag)
{
    if (!canAdopt(child))
        return;
    // The child joins the list before adoptChild runs its handlers, so a handler that removes the
    // child finds it there.
    insertChild(child, localZOrder);
    child->setTag(tag);
    adoptChild(child);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name)
{
    if (!canAdopt(child))
        return;
    insertChild(child, localZOrder);
    child->setName(name);
    adoptChild(child);
}

void Node::detachChild(std::size_t index, bool cleanup)
{
    // The exit and clean-up handlers may remove or release the child.
    RefPtr<Node> child(m_children[index]);
    // The exit handlers run while the child is still in the list and still has its parent, so they
    // can look around the tree. Clean-up follows, when asked for; without it the schedules and
    // actions stay, paused, for a later add.
    if (m_running) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup)
        child->cleanup();
    // The handlers above may have edited the children already.
    auto position = m_children.find(child.get());
    // Not found means that a handler already removed the child through a nested call, which also
    // cleared its parent.
    if (position == m_children.end())
        return;
    m_children.erase(position);
    child->setParent(nullptr);
    // With no parent left the factor is 255 again: a child of opacity 128 that showed 64 under a
    // cascading parent goes back to 128.
    child->updateCascadeOpacity();
    child->updateCascadeColor();
}

void Node::removeChild(Node* child, bool cleanup)
{
    // A pointer that is not among the children is ignored, which also covers a child that an
    // earlier handler has removed.
    auto position = m_children.find(child);
    if (position != m_children.end())
        detachChild(static_cast<std::size_t>(position - m_children.begin()), cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup)
{
    if (Node* child = getChildByTag(tag))
        removeChild(child, cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup)
{
    if (Node* child = getChildByName(name))
        removeChild(child, cleanup);
}

void Node::removeAllChildrenWithCleanup(bool cleanup)
{
    // Goes through the virtual removeChild, so an override sees every removal. Children that
    // handlers add meanwhile are not in the snapshot and stay.
    for (const RefPtr<Node>& child : snapshot(m_children))
        removeChild(child.get(), cleanup);
}

void Node::removeFromParentAndCleanup(bool cleanup)
{
    // The parent may hold the last reference, so this node may be destroyed when the call returns;
    // nothing may touch its members after it.
    if (m_parent)
        m_parent->removeChild(this, cleanup);
}

void Node::reorderChild(Node* child, int localZOrder)
{
    auto position = m_children.find(child);
    if (position == m_children.end())
        return;
    // Erasing drops the list's reference, which may be the last one; keep holds the child until it
    // is inserted again. No handler runs, so its running state and actions carry on. An unchanged
    // z still moves it behind its equals: A, B at z 0 become B, A.
    RefPtr<Node> keep(child);
    m_children.erase(position);
    insertChild(child, localZOrder);
}

Node* Node::getChildByTag(int tag) const
{
    for (Node* child : m_children) {
        if (child->m_tag == tag)
            return child;
    }
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const
{
    for (Node* child : m_children) {
        if (child->m_name == name)
            return child;
    }
    return nullptr;
}

void Node::setLocalZOrder(int localZOrder)
{
    if (m_localZOrder == localZOrder)
        return;
    // The parent has to move the child to keep its list sorted; a node without a parent just
    // stores the value for a later add.
    if (m_parent)
        m_parent->reorderChild(this, localZOrder);
    else
        m_localZOrder = localZOrder;
}

// Geometry.

void Node::setPosition(const Vec2& position)
{
    m_position = position;
    m_usingNormalizedPosition = false;
}

void Node::setPositionX(float x)
{
    // Reads the other axis through getPosition and ends normalized mode: at (0.5, 0.5) in a 200 by
    // 100 parent, setPositionX(10) leaves the fixed point (10, 50).
    setPosition(Vec2(x, getPosition().y));
}

void Node::setPositionY(float y)
{
    setPosition(Vec2(getPosition().x, y));
}

Vec2 Node::getPosition() const
{
    // Computed at each call, so a resized parent needs no notice to its children. Without a parent
    // there is no size to scale by, and the last plain position is given.
    if (m_usingNormalizedPosition && m_parent) {
        const Size& size = m_parent->getContentSize();
        return { m_normalizedPosition.x * size.width, m_normalizedPosition.y * size.height };
    }
    return m_position;
}

void Node::setNormalizedPosition(const Vec2& position)
{
    m_normalizedPosition = position;
    m_usingNormalizedPosition = true;
}

void Node::setPosition3D(const Vec3& position)
{
    setPosition(Vec2(position.x, position.y));
    m_positionZ = position.z;
}

Vec3 Node::getPosition3D() const
{
    Vec2 position = getPosition();
    return { position.x, position.y, m_positionZ };
}

Vec2 Node::getAnchorPointInPoints() const
{
    return { m_anchorPoint.x * m_contentSize.width, m_anchorPoint.y * m_contentSize.height };
}

void Node::setContentSize(const Size& size)
{
    m_contentSize = size;
}

void Node::setScale(float scale)
{
    // Sets each axis through its virtual setter, so a subclass that overrides only setScaleX and
    // setScaleY still sees this call.
    setScaleX(scale);
    setScaleY(scale);
}

void Node::setScale(float scaleX, float scaleY)
{
    setScaleX(scaleX);
    setScaleY(scaleY);
}

// Opacity and colour.

void Node::setOpacity(std::uint8_t opacity)
{
    m_realOpacity = opacity;
    m_displayedOpacity = opacity;
    updateCascadeOpacity();
}

void Node::updateDisplayedOpacity(std::uint8_t parentOpacity)
{
    // The product is taken in int, at most 65025, so it cannot overflow, and the division rounds
    // down: 200 under a parent at 128 gives 25600 / 255 = 100.
    m_displayedOpacity = static_cast<std::uint8_t>(m_realOpacity * parentOpacity / 255);
    if (m_cascadeOpacityEnabled) {
        for (Node* child : m_children)
            child->updateDisplayedOpacity(m_displayedOpacity);
    }
}

void Node::updateCascadeOpacity()
{
    // Only the direct parent is asked, as its displayed value already includes what it took from
    // its own ancestors. 255 is the neutral factor, used without a parent or when the parent does
    // not cascade.
    std::uint8_t parentOpacity = 255;
    if (m_parent && m_parent->isCascadeOpacityEnabled())
        parentOpacity = m_parent->getDisplayedOpacity();
    updateDisplayedOpacity(parentOpacity);
}

void Node::setCascadeOpacityEnabled(bool enabled)
{
    if (m_cascadeOpacityEnabled == enabled)
        return;
    m_cascadeOpacityEnabled = enabled;
    if (enabled) {
        updateCascadeOpacity();
        return;
    }
    m_displayedOpacity = m_realOpacity;
    // With the flag off, updateDisplayedOpacity no longer reaches the children, so they are reset
    // here by hand: a child of 100 that showed 50 under 128 shows 100 again.
    for (Node* child : m_children)
        child->updateDisplayedOpacity(255);
}

void Node::setColor(const Color3B& color)
{
    m_realColor = color;
    m_displayedColor = color;
    updateCascadeColor();
}

void Node::updateDisplayedColor(const Color3B& parentColor)
{
    // Each channel is scaled like the opacity, rounding down: 200 under a parent channel of 100
    // gives 20000 / 255 = 78. White, 255 in each channel, leaves the colour as it is.
    m_displayedColor.r = static_cast<std::uint8_t>(m_realColor.r * parentColor.r / 255);
    m_displayedColor.g = static_cast<std::uint8_t>(m_realColor.g * parentColor.g / 255);
    m_displayedColor.b = static_cast<std::uint8_t>(m_realColor.b * parentColor.b / 255);
    if (m_cascadeColorEnabled) {
        for (Node* child : m_children)
            child->updateDisplayedColor(m_displayedColor);
    }
}

void Node::updateCascadeColor()
{
    Color3B parentColor = Color3B::WHITE;
    if (m_parent && m_parent->isCascadeColorEnabled())
        parentColor = m_parent->getDisplayedColor();
    updateDisplayedColor(parentColor);
}

void Node::setCascadeColorEnabled(bool enabled)
{
    if (m_cascadeColorEnabled == enabled)
        return;
    m_cascadeColorEnabled = enabled;
    if (enabled) {
        updateCascadeColor();
        return;
    }
    m_displayedColor = m_realColor;
    for (Node* child : m_children)
        child->updateDisplayedColor(Color3B::WHITE);
}

void Node::setCameraMask(unsigned short mask, bool applyChildren)
{
    m_cameraMask = mask;
    // The mask is copied down once, not inherited: a child added later keeps its own.
    if (applyChildren) {
        for (Node* child : m_children)
            child->setCameraMask(mask, true);
    }
}

// Transforms: translate to the position, rotate, skew and scale about the
// anchor. The rotation is x first, then y, then z (clockwise on screen).

AffineTransform Node::getNodeToParentTransform() const
{
    Vec2 anchor = getAnchorPointInPoints();
    Vec2 position = getPosition();
    // Cancels the anchor shift that ends the chain below, so the corner lands on the position,
    // while rotation and scale still turn about the anchor.
    if (m_ignoreAnchorPointForPosition)
        position += anchor;

    float cx = std::cos(radians(m_rotation.x)), sx = std::sin(radians(m_rotation.x));
    float cy = std::cos(radians(m_rotation.y)), sy = std::sin(radians(m_rotation.y));
    // The z angle is negated because a positive mathematical angle turns counterclockwise with y
    // up, while m_rotation.z counts clockwise.
    float cz = std::cos(radians(-m_rotation.z)), sz = std::sin(radians(-m_rotation.z));
    // Upper-left 2x2 of Rz * Ry * Rx: the projection onto the screen plane.
    float r00 = cz * cy;
    float r01 = cz * sy * sx - sz * cx;
    float r10 = sz * cy;
    float r11 = sz * sy * sx + cz * cx;
    // The values go in by column, the image of the x axis and then that of the y axis, so r10
    // comes before r01.
    AffineTransform rotation { r00, r10, r01, r11, 0, 0 };

    // In a product the right-hand transform acts on the point first, so a point is moved by minus
    // the anchor, scaled, skewed, rotated and then placed. Size 80 by 40, anchor (0.5, 0.5), scale
    // 2, position (100, 100): the corner (0, 0) becomes (-40, -20), then (-80, -40), then (20,
    // 60).
    AffineTransform transform = AffineTransform::translation(position.x, position.y) * rotation;
    if (m_skewX != 0 || m_skewY != 0) {
        AffineTransform skew { 1, std::tan(radians(m_skewY)), std::tan(radians(m_skewX)), 1, 0, 0 };
        transform = transform * skew;
    }
    transform = transform * AffineTransform::scaling(m_scaleX, m_scaleY);
    return transform * AffineTransform::translation(-anchor.x, -anchor.y);
}

AffineTransform Node::getNodeToWorldTransform() const
{
    AffineTransform transform = getNodeToParentTransform();
    // Each ancestor is put on the left, as it acts after everything below it. Nothing is cached,
    // so the cost of a call grows with the depth of the node.
    for (const Node* ancestor = m_parent; ancestor; ancestor = ancestor->m_parent)
        transform = ancestor->getNodeToParentTransform() * transform;
    return transform;
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const
{
    return getWorldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const
{
    return getNodeToWorldTransform().apply(nodePoint);
}

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const
{
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const
{
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const
{
    return convertToNodeSpace(touch->getLocation());
}

Vec2 Node::convertTouchToNodeSpaceAR(const Touch* touch) const
{
    return convertToNodeSpaceAR(touch->getLocation());
}

Rect Node::getBoundingBox() const
{
    // Only the node's own content rectangle counts; children that reach beyond it do not enlarge
    // the box.
    return getNodeToParentTransform().apply(Rect(Vec2::ZERO, m_contentSize));
}

Rect Node::getWorldBoundingBox() const
{
    return getNodeToWorldTransform().apply(Rect(Vec2::ZERO, m_contentSize));
}

// Life cycle.

void Node::onEnter()
{
    // Cleared first because it may still be set from an earlier run, and adoptChild would then
    // finish the transition of new children too early.
    m_transitionFinished = false;
    std::vector<RefPtr<Node>> entering = snapshot(m_children);
    for (const RefPtr<Node>& child : entering) {
        if (child->m_parent == this && !child->m_running)
            child->onEnter();
    }
    // Children added by the handlers above found this node not running yet.
    for (const RefPtr<Node>& child : snapshot(m_children)) {
        bool added = std::find(entering.begin(), entering.end(), child) == entering.end();
        if (added && child->m_parent == this && !child->m_running)
            child->onEnter();
    }
    // Whatever was scheduled or run on this node so far began paused, as m_running was false; this
    // sets it going, after the children have entered.
    resume();
    m_running = true;
}

void Node::onEnterTransitionDidFinish()
{
    // Set before the walk: a child that a handler adds now gets both enter calls from adoptChild,
    // and it is not in the snapshot, so it does not hear the second one twice.
    m_transitionFinished = true;
    for (const RefPtr<Node>& child : snapshot(m_children)) {
        if (child->m_parent == this)
            child->onEnterTransitionDidFinish();
    }
}

void Node::onExitTransitionDidStart()
{
    for (const RefPtr<Node>& child : snapshot(m_children)) {
        if (child->m_parent == this)
            child->onExitTransitionDidStart();
    }
}

void Node::onExit()
{
    pause();
    // Cleared before the children exit, so a child that an exit handler adds is not entered into a
    // node that is leaving.
    m_running = false;
    for (const RefPtr<Node>& child : snapshot(m_children)) {
        if (child->m_parent == this && child->m_running)
            child->onExit();
    }
}

void Node::cleanup()
{
    stopAllActions();
    unscheduleAllCallbacks();
    getEventDispatcher()->removeEventListenersForTarget(this);
    // The children are cleaned up but stay attached, so the subtree keeps its shape.
    for (const RefPtr<Node>& child : snapshot(m_children)) {
        if (child->m_parent == this)
            child->cleanup();
    }
}

void Node::pause()
{
    getScheduler()->pauseTarget(this);
    getActionManager()->pauseTarget(this);
    getEventDispatcher()->pauseEventListenersForTarget(this);
}

void Node::resume()
{
    getScheduler()->resumeTarget(this);
    getActionManager()->resumeTarget(this);
    getEventDispatcher()->resumeEventListenersForTarget(this);
}

// Scheduling.

void Node::update(float)
{
}

void Node::scheduleUpdateWithPriority(int priority)
{
    // On a node that is not running the update starts paused and waits for onEnter. The lambda
    // calls the virtual update, so a subclass's override runs; it takes no reference to the node.
    getScheduler()->scheduleUpdate(this, priority, !m_running, [this](float dt) { update(dt); });
}

void Node::unscheduleUpdate()
{
    getScheduler()->unscheduleUpdate(this);
}

void Node::schedule(const std::function<void(float)>& callback, const std::string& key)
{
    schedule(callback, 0, REPEAT_FOREVER, 0, key);
}

void Node::schedule(const std::function<void(float)>& callback, float interval, const std::string& key)
{
    schedule(callback, interval, REPEAT_FOREVER, 0, key);
}

void Node::schedule(
    const std::function<void(float)>& callback, float interval, unsigned repeat, float delay, const std::string& key)
{
    getScheduler()->schedule(callback, this, interval, repeat, delay, !m_running, key);
}

void Node::scheduleOnce(const std::function<void(float)>& callback, float delay, const std::string& key)
{
    // The repeat count leaves out the first call, so 0 means one call, made after the delay.
    schedule(callback, 0, 0, delay, key);
}

void Node::unschedule(const std::string& key)
{
    getScheduler()->unschedule(key, this);
}

bool Node::isAncestorsVisible() const
{
    // The walk starts at the node itself, so its own flag counts too, and stops at the first
    // hidden node.
    for (const Node* node = this; node; node = node->getParent()) {
        if (!node->isVisible())
            return false;
    }
    return true;
}

bool Node::isScheduled(const std::string& key) const
{
    return getScheduler()->isScheduled(key, this);
}

void Node::unscheduleAllCallbacks()
{
    getScheduler()->unscheduleAllForTarget(this);
}

// Actions.

Action* Node::runAction(Action* action)
{
    // Like a schedule, an action given to a node that is not running starts paused until the node
    // enters.
    getActionManager()->addAction(action, this, !m_running);
    return action;
}

void Node::stopAllActions()
{
    getActionManager()->removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action)
{
    // The action is found by its pointer alone; the calls by tag are limited to this node as
    // target.
    getActionManager()->removeAction(action);
}

void Node::stopActionByTag(int tag)
{
    getActionManager()->removeActionByTag(tag, this);
}

void Node::stopAllActionsByTag(int tag)
{
    getActionManager()->removeAllActionsByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const
{
    return getActionManager()->getActionByTag(tag, this);
}

std::size_t Node::getNumberOfRunningActions() const
{
    return getActionManager()->getNumberOfRunningActionsInTarget(this);
}

// Dump.

void Node::describe(DumpLine& line) const
{
    // Most attributes are written only when they differ from their default, which keeps lines
    // short; position, size and anchor are always there. The order of the calls is the order in
    // the text, so moving one changes every dump that has it.
    if (!m_name.empty())
        line.add("name", m_name);
    if (m_tag != INVALID_TAG)
        line.add("tag", m_tag);
    if (m_localZOrder != 0)
        line.add("z", m_localZOrder);
    if (m_globalZOrder != 0)
        line.add("globalZ", m_globalZOrder);
    line.add("pos", getPosition());
    if (m_positionZ != 0)
        line.add("posZ", m_positionZ);
    line.add("size", m_contentSize);
    line.add("anchor", m_anchorPoint);
    if (m_ignoreAnchorPointForPosition)
        line.add("ignoreAnchor", true);
    // Equal axes give one number and scale 1 gives none: (2, 2) is written as 2, while (1, 2) is
    // written as a pair.
    if (m_scaleX != m_scaleY)
        line.add("scale", Vec2(m_scaleX, m_scaleY));
    else if (m_scaleX != 1)
        line.add("scale", m_scaleX);
    if (m_rotation.x != 0 || m_rotation.y != 0)
        line.add("rotation3D", m_rotation);
    else if (m_rotation.z != 0)
        line.add("rotation", m_rotation.z);
    if (m_skewX != 0 || m_skewY != 0)
        line.add("skew", Vec2(m_skewX, m_skewY));
    if (m_realOpacity != 255)
        line.add("opacity", static_cast<int>(m_realOpacity));
    // Shows only when a cascade has changed the value: an own opacity of 255 under a parent at 128
    // is displayed as 128.
    if (m_displayedOpacity != m_realOpacity)
        line.add("displayedOpacity", static_cast<int>(m_displayedOpacity));
    if (!(m_realColor == Color3B::WHITE))
        line.add("color", m_realColor);
    if (!(m_displayedColor == m_realColor))
        line.add("displayedColor", m_displayedColor);
    if (m_cascadeOpacityEnabled)
        line.add("cascadeOpacity", true);
    if (m_cascadeColorEnabled)
        line.add("cascadeColor", true);
    if (!m_visible)
        line.add("visible", false);
    if (m_cameraMask != 1)
        line.add("cameraMask", static_cast<int>(m_cameraMask));
}

void Node::dumpInto(std::string& out, int depth) const
{
    DumpLine line(getDumpKind());
    describe(line);
    // Two spaces for each level, so a node three levels down starts after six. Hidden nodes are
    // written too, unlike in visit.
    out.append(static_cast<std::size_t>(depth) * 2, ' ');
    out += line.text();
    out += '\n';
    for (const Node* child : m_children)
        child->dumpInto(out, depth + 1);
}

namespace {

Node::VisitObserver s_visitObserver;
Node::VisitWalker s_visitWalker;
int s_visitDepth = 0;

} // namespace

Node::VisitObserver Node::setVisitObserver(VisitObserver observer)
{
    // After the swap the parameter holds the previous observer; a caller can keep it and set it
    // back when done, so uses can nest.
    std::swap(s_visitObserver, observer);
    return observer;
}

Node::VisitWalker Node::setVisitWalker(VisitWalker walker)
{
    std::swap(s_visitWalker, walker);
    return walker;
}

void Node::visit()
{
    if (!m_visible)
        return;
    if (s_visitWalker)
        s_visitWalker(this, s_visitDepth);
    // The line is built only when an observer is set, as making the text for each node is the
    // costly part of a visit.
    if (s_visitObserver) {
        DumpLine line(getDumpKind());
        describe(line);
        s_visitObserver(this, line.text(), s_visitDepth);
    }
    // visit takes no depth argument, so this shared counter carries it: the outermost node reports
    // 0, its children 1. Each increment needs the decrement after the loop, so no return may come
    // in between.
    ++s_visitDepth;
    // A child's visit may also release this node, which is still compared with each child's parent
    // and so has to live until the loop ends.
    RefPtr<Node> keep(this);
    // A child's visit may remove its siblings: those are skipped.
    for (const RefPtr<Node>& child : snapshot(m_children)) {
        if (child->m_parent == this)
            child->visit();
    }
    --s_visitDepth;
}

std::string Node::dump() const
{
    std::string out;
    dumpInto(out, 0);
    return out;
}

} // namespace engine
