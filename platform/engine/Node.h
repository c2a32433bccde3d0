#pragma once

#include "engine/AffineTransform.h"
#include "engine/Color.h"
#include "engine/Geometry.h"
#include "engine/Ref.h"
#include "engine/RefPtr.h"

#include <climits>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Action;
class ActionManager;
class DumpLine;
class EventDispatcher;
class Scheduler;
class Touch;

// A node of the scene graph. It keeps its whole visual state for tests and a
// later renderer; nothing draws. It holds one reference to each child.
class Node : public Ref {
public:
    static constexpr int INVALID_TAG = -1;
    static constexpr unsigned REPEAT_FOREVER = UINT_MAX;

    ENGINE_CREATE_FUNC(Node)

    // Tree edits. A child must not have a parent yet: move a live node by
    // retaining it, removing it without clean-up and adding it again. Without
    // a z order or tag the child keeps its own. A subclass that redirects
    // children overrides both virtual forms and adds `using Node::addChild`.
    void addChild(Node* child) { addChild(child, child->getLocalZOrder(), child->getTag()); }
    void addChild(Node* child, int localZOrder) { addChild(child, localZOrder, child->getTag()); }
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);
    virtual void removeChild(Node* child, bool cleanup = true);
    // The first child with that tag or name, in child order.
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    void removeFromParent() { removeFromParentAndCleanup(true); }
    virtual void reorderChild(Node* child, int localZOrder);

    // The parent does not hold a reference: it clears this when it lets go.
    Node* getParent() const { return m_parent; }
    // Lent pointers in drawing order: local z, then order of adding (or of the
    // last reorder). A copy holds its own references, so it can be walked
    // while handlers edit the tree.
    const RefPtrList<Node>& getChildren() const { return m_children; }
    std::size_t getChildrenCount() const { return m_children.size(); }
    Node* getChildByTag(int tag) const;
    // Compares the stored name (`setName`), so subclasses may give getName a
    // meaning of their own.
    Node* getChildByName(const std::string& name) const;

    void setTag(int tag) { m_tag = tag; }
    int getTag() const { return m_tag; }
    void setName(const std::string& name) { m_name = name; }
    const std::string& getName() const { return m_name; }
    void setUserData(void* data) { m_userData = data; }
    void* getUserData() const { return m_userData; }

    // Orders. Local z sorts siblings; global z (a float, equal values falling
    // back to scene-graph order) sorts touch dispatch.
    virtual void setLocalZOrder(int localZOrder);
    int getLocalZOrder() const { return m_localZOrder; }
    virtual void setGlobalZOrder(float globalZOrder) { m_globalZOrder = globalZOrder; }
    float getGlobalZOrder() const { return m_globalZOrder; }

    // Geometry. Overriding a virtual setter hides its convenience overloads:
    // add `using Node::setPosition;` (or setScale) beside the override.
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    virtual void setPositionX(float x);
    virtual void setPositionY(float y);
    Vec2 getPosition() const;
    float getPositionX() const { return getPosition().x; }
    float getPositionY() const { return getPosition().y; }
    // A fraction of the parent's content size, followed when that size changes.
    void setNormalizedPosition(const Vec2& position);
    void setPositionZ(float z) { m_positionZ = z; }
    float getPositionZ() const { return m_positionZ; }
    virtual void setPosition3D(const Vec3& position);
    Vec3 getPosition3D() const;

    virtual void setAnchorPoint(const Vec2& anchor) { m_anchorPoint = anchor; }
    const Vec2& getAnchorPoint() const { return m_anchorPoint; }
    Vec2 getAnchorPointInPoints() const;
    // When set, the position places the node's lower-left corner instead of
    // its anchor. Layers and scenes set it by default.
    virtual void setIgnoreAnchorPointForPosition(bool ignore) { m_ignoreAnchorPointForPosition = ignore; }
    bool isIgnoreAnchorPointForPosition() const { return m_ignoreAnchorPointForPosition; }

    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return m_contentSize; }

    // Negative scales mirror; zero is allowed.
    virtual void setScale(float scale);
    void setScale(float scaleX, float scaleY);
    virtual void setScaleX(float scaleX) { m_scaleX = scaleX; }
    virtual void setScaleY(float scaleY) { m_scaleY = scaleY; }
    float getScale() const { return m_scaleX; }
    float getScaleX() const { return m_scaleX; }
    float getScaleY() const { return m_scaleY; }

    // Degrees, clockwise. The 2D rotation is the rotation about z.
    virtual void setRotation(float degrees) { m_rotation.z = degrees; }
    float getRotation() const { return m_rotation.z; }
    virtual void setRotation3D(const Vec3& degrees) { m_rotation = degrees; }
    const Vec3& getRotation3D() const { return m_rotation; }
    virtual void setSkewX(float degrees) { m_skewX = degrees; }
    virtual void setSkewY(float degrees) { m_skewY = degrees; }
    float getSkewX() const { return m_skewX; }
    float getSkewY() const { return m_skewY; }

    virtual void setVisible(bool visible) { m_visible = visible; }
    bool isVisible() const { return m_visible; }
    // Whether the node and every ancestor are visible: a touch only reaches
    // what is on screen, whatever the node's own flag says.
    bool isAncestorsVisible() const;

    // Opacity and colour. The displayed values are what shows: the node's own
    // value times its parent's displayed value when the parent cascades.
    // Cascading is a per-node switch, off by default.
    virtual void setOpacity(std::uint8_t opacity);
    std::uint8_t getOpacity() const { return m_realOpacity; }
    std::uint8_t getDisplayedOpacity() const { return m_displayedOpacity; }
    virtual void setCascadeOpacityEnabled(bool enabled);
    bool isCascadeOpacityEnabled() const { return m_cascadeOpacityEnabled; }
    virtual void setColor(const Color3B& color);
    const Color3B& getColor() const { return m_realColor; }
    const Color3B& getDisplayedColor() const { return m_displayedColor; }
    virtual void setCascadeColorEnabled(bool enabled);
    bool isCascadeColorEnabled() const { return m_cascadeColorEnabled; }
    virtual void updateDisplayedOpacity(std::uint8_t parentOpacity);
    virtual void updateDisplayedColor(const Color3B& parentColor);

    // Cameras draw the nodes whose mask has their flag; 1 is the default camera.
    void setCameraMask(unsigned short mask, bool applyChildren = true);
    unsigned short getCameraMask() const { return m_cameraMask; }

    // Transforms and coordinates. A 3D rotation is taken as its orthographic
    // projection onto the screen plane (x 180 flips y, y 90 folds x to 0).
    AffineTransform getNodeToParentTransform() const;
    AffineTransform getParentToNodeTransform() const { return getNodeToParentTransform().inverse(); }
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    // Relative to the anchor point instead of the lower-left corner.
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    Vec2 convertTouchToNodeSpace(const Touch* touch) const;
    Vec2 convertTouchToNodeSpaceAR(const Touch* touch) const;
    // The content rectangle in the parent's space, and in world space.
    Rect getBoundingBox() const;
    Rect getWorldBoundingBox() const;

    // Life cycle. A node runs while it is in the running scene (or one that a
    // transition shows). Adding a child to a running node enters it, then
    // finishes its transition once the parent's has; removing it exits it.
    // `onEnter` enters the children first, then resumes the node's schedules,
    // actions and listeners; `onExit` pauses them, then exits the children.
    // While a node is not running its schedules and actions are paused and its
    // touch and key listeners hear nothing. `cleanup` (removal with clean-up,
    // or a scene dropped from the stack) stops the actions, schedules and
    // listeners of the whole subtree. Overrides call the base.
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    virtual void cleanup();
    bool isRunning() const { return m_running; }
    // Called with the new parent on add and with nullptr on removal.
    virtual void setParent(Node* parent) { m_parent = parent; }

    // Pauses or resumes this node's schedules, actions and listeners (not the
    // children's).
    void pause();
    void resume();

    // Scheduling through the director's scheduler, with this node as target.
    // Callbacks get the elapsed time; a zero interval means every frame.
    virtual void update(float dt);
    void scheduleUpdate() { scheduleUpdateWithPriority(0); }
    // Lower priorities update first.
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    void schedule(const std::function<void(float)>& callback, const std::string& key);
    void schedule(const std::function<void(float)>& callback, float interval, const std::string& key);
    void schedule(
        const std::function<void(float)>& callback, float interval, unsigned repeat, float delay, const std::string& key);
    void scheduleOnce(const std::function<void(float)>& callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    // Drops every keyed callback and the per-frame update.
    void unscheduleAllCallbacks();

    // The member-function form: the function itself is the key.
    template <typename T>
    void schedule(void (T::*selector)(float), float interval = 0, unsigned repeat = REPEAT_FOREVER, float delay = 0)
    {
        T* self = dynamic_cast<T*>(this);
        schedule([self, selector](float dt) { (self->*selector)(dt); }, interval, repeat, delay, selectorKey(selector));
    }
    template <typename T>
    void scheduleOnce(void (T::*selector)(float), float delay)
    {
        schedule(selector, 0, 0, delay);
    }
    template <typename T>
    void unschedule(void (T::*selector)(float))
    {
        unschedule(selectorKey(selector));
    }
    template <typename T>
    bool isScheduled(void (T::*selector)(float)) const
    {
        return isScheduled(selectorKey(selector));
    }

    // Actions through the director's action manager, with this node as target.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    Action* getActionByTag(int tag) const;
    std::size_t getNumberOfRunningActions() const;

    Scheduler* getScheduler() const;
    ActionManager* getActionManager() const;
    EventDispatcher* getEventDispatcher() const;

    // A stable text dump of this subtree, one line per node, children indented.
    std::string dump() const;

    // The drawing walk, as a renderer would run it (headless: nothing draws).
    // A node that is not visible is skipped with its subtree; a visible one
    // reports itself to the visit observer, when one is set (a render texture
    // between begin and end), then visits its children in drawing order, less
    // those that an earlier one's visit removed. Overridable, so that a node
    // can draw another node first.
    virtual void visit();
    // What a visit reports: the node, its dump line, and its depth counted
    // from the outermost visit running. Answers the previous observer.
    using VisitObserver = std::function<void(const Node* node, const std::string& line, int depth)>;
    static VisitObserver setVisitObserver(VisitObserver observer);
    // The same report without the dump line, for a renderer that walks every
    // frame. Answers the previous walker.
    using VisitWalker = std::function<void(const Node* node, int depth)>;
    static VisitWalker setVisitWalker(VisitWalker walker);

    ~Node() override;

protected:
    Node() = default;
    virtual bool init() { return true; }

    // What a dump line says: the kind first, then the attributes. Later node
    // kinds override both, calling the base's `describe` first.
    virtual const char* getDumpKind() const { return "Node"; }
    virtual void describe(DumpLine& line) const;

    void updateCascadeOpacity();
    void updateCascadeColor();

private:
    template <typename T>
    static std::string selectorKey(void (T::*selector)(float))
    {
        std::string key = "\x01selector:";
        key.append(reinterpret_cast<const char*>(&selector), sizeof selector);
        return key;
    }

    bool canAdopt(const Node* child) const;
    void insertChild(Node* child, int localZOrder);
    void adoptChild(Node* child);
    void detachChild(std::size_t index, bool cleanup);
    void dumpInto(std::string& out, int depth) const;

    Node* m_parent { nullptr };
    RefPtrList<Node> m_children;
    int m_localZOrder { 0 };
    std::uint64_t m_orderOfArrival { 0 };
    float m_globalZOrder { 0 };
    int m_tag { INVALID_TAG };
    std::string m_name;
    void* m_userData { nullptr };

    Vec2 m_position;
    bool m_usingNormalizedPosition { false };
    Vec2 m_normalizedPosition;
    float m_positionZ { 0 };
    Vec2 m_anchorPoint;
    bool m_ignoreAnchorPointForPosition { false };
    Size m_contentSize;
    float m_scaleX { 1 };
    float m_scaleY { 1 };
    Vec3 m_rotation;
    float m_skewX { 0 };
    float m_skewY { 0 };
    bool m_visible { true };

    std::uint8_t m_realOpacity { 255 };
    std::uint8_t m_displayedOpacity { 255 };
    Color3B m_realColor { Color3B::WHITE };
    Color3B m_displayedColor { Color3B::WHITE };
    bool m_cascadeOpacityEnabled { false };
    bool m_cascadeColorEnabled { false };
    unsigned short m_cameraMask { 1 };

    bool m_running { false };
    bool m_transitionFinished { false };
};

} // namespace engine
