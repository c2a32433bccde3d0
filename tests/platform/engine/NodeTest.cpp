/*
 * Checks the engine's node tree through small trees and a running scene: child order, lookup, life
 * cycle, ownership, cascading colour and opacity, camera masks and the text dump. Small Node
 * subclasses override one handler or more to record a call or to edit the tree from inside it, and
 * the tests compare the record with the order expected. Ownership decides much of the set-up: a
 * created node stays alive without a parent only until step() drops its pending reference, so a
 * test that needs a node for longer retains it and balances that with a release.
 */
#include "EngineTest.h"

#include "engine/DumpLine.h"
#include "engine/Layer.h"

#include <functional>
#include <utility>

using namespace engine;
using enginetest::EngineTest;
using enginetest::ProbeNode;

namespace {

class NodeTest : public EngineTest { };

std::vector<std::string> childNames(const Node* parent)
{
    std::vector<std::string> names;
    for (const Node* child : parent->getChildren())
        names.push_back(child->getName());
    return names;
}

Node* named(const std::string& name)
{
    Node* node = Node::create();
    node->setName(name);
    return node;
}

TEST_F(NodeTest, ChildrenSortByLocalZThenByOrderOfAdding)
{
    Node* parent = Node::create();
    parent->addChild(named("a"));
    parent->addChild(named("b"), -2);
    parent->addChild(named("c"));
    // The largest int beside -2: a sort that compared by subtracting one z from the other would
    // overflow here and could place the children wrongly.
    parent->addChild(named("d"), 2147483647);
    parent->addChild(named("e"), 0);
    // b has the lowest z; a, c and e all have z 0 and keep the order in which they were added; d
    // comes last.
    EXPECT_EQ(childNames(parent), (std::vector<std::string> { "b", "a", "c", "e", "d" }));

    // With z 1, c moves behind e, which still has z 0, and stays before d.
    parent->getChildByName("c")->setLocalZOrder(1);
    parent->getChildByName("a")->setLocalZOrder(0); // unchanged order: no move
    EXPECT_EQ(childNames(parent), (std::vector<std::string> { "b", "a", "e", "c", "d" }));
    // A reorder to the same z moves the child behind its equals.
    parent->reorderChild(parent->getChildByName("a"), 0);
    EXPECT_EQ(childNames(parent), (std::vector<std::string> { "b", "e", "a", "c", "d" }));
}

// Its getName returns something other than the stored name, so that a lookup going by the
// subclass's accessor would show up as a wrong match.
class DataNode final : public Node {
public:
    ENGINE_CREATE_FUNC(DataNode)
    // A record's own name, unrelated to the node name.
    std::string getName() const { return "record name"; }
};

TEST_F(NodeTest, LookupUsesTagsAndTheStoredName)
{
    Node* parent = Node::create();
    Node* first = named("first");
    Node* second = named("second");
    // Two children share one tag, which is also negative, so that the lookups below show which of
    // them is taken and that such a tag is an ordinary value.
    parent->addChild(first, 0, -100000);
    parent->addChild(second, 0, -100000);
    DataNode* data = DataNode::create();
    // A string as third argument names the child, where an int sets its tag.
    parent->addChild(data, 0, "data");

    EXPECT_EQ(parent->getChildByTag(-100000), first);
    EXPECT_EQ(parent->getChildByName("data"), data);
    EXPECT_EQ(parent->getChildByName("record name"), nullptr);
    EXPECT_EQ(data->getParent(), parent);

    // One call takes out one child, the first match, so second is still found by the same tag.
    parent->removeChildByTag(-100000);
    EXPECT_EQ(parent->getChildByTag(-100000), second);
    parent->removeChildByTag(-100000);
    parent->removeChildByTag(-100000); // none left: nothing happens
    EXPECT_EQ(parent->getChildrenCount(), 1u);
    parent->removeChildByName("data");
    EXPECT_EQ(parent->getChildrenCount(), 0u);
}

TEST_F(NodeTest, AddingToAndRemovingFromTheRunningSceneRunsTheLifeCycle)
{
    Scene* scene = runScene();
    std::vector<std::string> log;
    ProbeNode* parent = ProbeNode::create(&log, "parent");
    parent->addChild(ProbeNode::create(&log, "child"));
    // Adding a child to a parent outside the running scene starts neither of them; both enter when
    // the parent joins the scene.
    EXPECT_FALSE(parent->isRunning());

    scene->addChild(parent);
    EXPECT_TRUE(parent->isRunning());
    // The child is logged before its parent in both phases, and the whole subtree has entered
    // before the first enterDone.
    EXPECT_EQ(log, (std::vector<std::string> { "child.enter", "parent.enter", "child.enterDone", "parent.enterDone" }));

    log.clear();
    parent->removeFromParent();
    // On the way out the parent is logged before the child, and each phase covers the whole
    // subtree before the next begins. Cleanup comes last, after both nodes have exited.
    EXPECT_EQ(log,
        (std::vector<std::string> {
            "parent.exitStart", "child.exitStart", "parent.exit", "child.exit", "parent.cleanup", "child.cleanup" }));
}

TEST_F(NodeTest, RemovalWithoutCleanupKeepsSchedulesAndActionsForTheNextParent)
{
    Scene* scene = runScene();
    Node* node = Node::create();
    scene->addChild(node);
    int ticks = 0;
    node->schedule([&](float) { ++ticks; }, "tick");
    step();
    EXPECT_EQ(ticks, 1);

    // The scene's reference goes with the removal, so this one keeps the node alive while it has
    // no parent.
    node->retain();
    node->removeFromParentAndCleanup(false);
    step();
    // The step without a parent adds no tick: the schedule is paused, yet still registered.
    EXPECT_EQ(ticks, 1);
    EXPECT_TRUE(node->isScheduled("tick"));
    scene->addChild(node);
    // The scene holds the node again, so the reference that bridged the gap can go.
    node->release();
    step();
    EXPECT_EQ(ticks, 2);
}

class ParentRecorder final : public Node {
public:
    ENGINE_CREATE_FUNC(ParentRecorder)
    void setParent(Node* parent) override
    {
        // The base call comes first so that the parent is really set; the record is only an
        // addition.
        Node::setParent(parent);
        parents.push_back(parent);
    }
    std::vector<Node*> parents;
};

TEST_F(NodeTest, SetParentIsAHookCalledOnAddAndRemove)
{
    Node* parent = Node::create();
    ParentRecorder* child = ParentRecorder::create();
    parent->addChild(child);
    child->retain();
    child->removeFromParent();
    EXPECT_EQ(child->parents, (std::vector<Node*> { parent, nullptr }));
    child->release();
}

// A node whose handlers run a hook and which tells when it is destroyed.
class HookNode final : public Node {
public:
    // The flag must outlive the node, because the destructor writes through this pointer.
    static HookNode* create(const std::string& name, bool* destroyed)
    {
        auto* node = new HookNode();
        node->setName(name);
        node->m_destroyed = destroyed;
        return autoreleaseIfInitialised(node, node->init());
    }
    ~HookNode() override { *m_destroyed = true; }

    void onEnter() override
    {
        // The base handler runs first, so the hook acts on a node that has already entered.
        Node::onEnter();
        run(onEnterHook);
    }
    void cleanup() override
    {
        // The hook comes before the base clean-up, so the node takes itself out while its clean-up
        // is still to be finished. Node::cleanup() then runs on this same object, which must
        // therefore still exist.
        run(onCleanupHook);
        Node::cleanup();
    }
    void visit() override
    {
        visited = true;
        run(onVisitHook);
        Node::visit();
    }

    std::function<void(HookNode*)> onEnterHook;
    std::function<void(HookNode*)> onCleanupHook;
    std::function<void(HookNode*)> onVisitHook;
    bool visited = false;

private:
    HookNode() = default;
    // Each hook runs once: the removal it does runs the handlers again.
    void run(std::function<void(HookNode*)>& hook)
    {
        // The member is emptied before the call, so a nested handler finds no hook and the
        // recursion ends. The local copy also keeps the callable alive while it runs.
        if (auto once = std::exchange(hook, nullptr))
            once(this);
    }
    bool* m_destroyed { nullptr };
};

// Each node below is held by its parent alone when the edit starts, so that a
// handler removing it frees it unless the edit keeps it until it ends.
TEST_F(NodeTest, ANodeRemovedByAHandlerLivesUntilTheEditEnds)
{
    Node* parent = Node::create();
    // No scene holds this parent, so without the retain the step() below would free it along with
    // its children.
    parent->retain();

    // Its own clean-up takes the child out, within its removal.
    bool cleanedDestroyed = false;
    HookNode* cleaned = HookNode::create("cleaned", &cleanedDestroyed);
    cleaned->onCleanupHook = [](HookNode* self) { self->removeFromParentAndCleanup(false); };
    parent->addChild(cleaned);
    // A visit takes a later sibling out during the parent's walk.
    bool firstDestroyed = false;
    bool secondDestroyed = false;
    HookNode* first = HookNode::create("first", &firstDestroyed);
    HookNode* second = HookNode::create("second", &secondDestroyed);
    first->onVisitHook = [second](HookNode*) { second->removeFromParent(); };
    parent->addChild(first);
    parent->addChild(second);
    // Drops the references left from creation; from here on the parent alone owns its three
    // children.
    step();

    // The removal cleans the child up, and its hook asks for the same removal again from within.
    parent->removeChild(cleaned);
    EXPECT_TRUE(cleanedDestroyed);

    parent->visit();
    EXPECT_TRUE(first->visited);
    EXPECT_TRUE(secondDestroyed);
    // Of the three children only first is left: cleaned went before the visit and second during
    // it.
    EXPECT_EQ(parent->getChildren().size(), 1u);
    EXPECT_FALSE(firstDestroyed);
    parent->release();
    EXPECT_TRUE(firstDestroyed);
}

TEST_F(NodeTest, AChildThatLeavesWhileEnteringLivesUntilTheAddEnds)
{
    Scene* scene = runScene();
    bool destroyed = false;
    HookNode* child = HookNode::create("child", &destroyed);
    // The child has no parent yet, so this reference carries it over the step below and is then
    // its only one.
    child->retain();
    step();
    // The only other owner lets go as the child leaves.
    child->onEnterHook = [](HookNode* self) {
        self->removeFromParent();
        self->release();
    };
    scene->addChild(child);
    // Checked with no step() in between: the node must be gone as soon as addChild returns, not at
    // some later frame.
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(scene->getChildByName("child"), nullptr);
}

TEST_F(NodeTest, OpacityAndColourCascadeOnlyWhereTheParentSwitchesItOn)
{
    Node* overlay = Node::create();
    Node* child = Node::create();
    overlay->addChild(child);

    overlay->setOpacity(0);
    overlay->setColor(Color3B(100, 100, 100));
    EXPECT_EQ(child->getDisplayedOpacity(), 255); // off by default: the child still shows
    EXPECT_EQ(child->getDisplayedColor(), Color3B::WHITE);

    overlay->setCascadeOpacityEnabled(true);
    overlay->setCascadeColorEnabled(true);
    // Switching the cascade on updates the children that are already there, without a new
    // setOpacity.
    EXPECT_EQ(child->getDisplayedOpacity(), 0);
    EXPECT_EQ(child->getDisplayedColor(), Color3B(100, 100, 100));
    // The cascade changes only the displayed value; the child's own opacity stays as it was set.
    EXPECT_EQ(child->getOpacity(), 255);

    overlay->setOpacity(128);
    child->setOpacity(128);
    // 128 * 128 / 255 is about 64.25, which is shown as 64.
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    Node* late = Node::create();
    overlay->addChild(late);
    // A child added later takes the parent's value on being added: 255 * 128 / 255 = 128.
    EXPECT_EQ(late->getDisplayedOpacity(), 128);

    overlay->setCascadeColorEnabled(false);
    EXPECT_EQ(child->getDisplayedColor(), Color3B::WHITE);
    EXPECT_EQ(overlay->getDisplayedColor(), Color3B(100, 100, 100));
}

TEST_F(NodeTest, CameraMaskCanBeSetOverASubtree)
{
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    parent->setCameraMask(2);
    EXPECT_EQ(child->getCameraMask(), 2);
    // With false the call stops at the node itself, so the child keeps the 2 from the call before.
    parent->setCameraMask(4, false);
    EXPECT_EQ(child->getCameraMask(), 2);
}

class TextNode final : public Node {
public:
    ENGINE_CREATE_FUNC(TextNode)
    std::string text;

protected:
    const char* getDumpKind() const override { return "Text"; }
    void describe(DumpLine& line) const override
    {
        // The base fields come first, so a subclass's own field ends the line and the common part
        // keeps its order.
        Node::describe(line);
        line.add("text", text);
    }
};

TEST_F(NodeTest, DumpIsStableAndLaterKindsAddTheirFields)
{
    Node* root = named("root");
    root->setContentSize(Size(100, 50));
    LayerColor* dim = LayerColor::create(Color4B(0, 0, 0, 100), 320, 568);
    root->addChild(dim, -1, "define_scene_mask");
    TextNode* label = TextNode::create();
    label->text = "はい \"yes\"";
    label->setPosition(10, 20.5f);
    label->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    label->setScale(-1, 1.25f);
    // This is 2 to the power 32, which a float holds exactly; the dump must print all its digits
    // and no exponent.
    label->setGlobalZOrder(4294967296.0f);
    label->setVisible(false);
    root->addChild(label, 2, 3);

    // Fields at their defaults are left out, as the root's line without z, tag or scale shows.
    // Children are indented by two spaces and follow in z order. Quotes in the text are escaped,
    // while its non-ASCII characters pass unchanged.
    EXPECT_EQ(root->dump(),
        "Node name=\"root\" pos=(0,0) size=100x50 anchor=(0,0)\n"
        "  LayerColor name=\"define_scene_mask\" z=-1 pos=(0,0) size=320x568 anchor=(0.5,0.5) ignoreAnchor=true "
        "opacity=100 color=(0,0,0)\n"
        "  Text tag=3 z=2 globalZ=4294967296 pos=(10,20.5) size=0x0 anchor=(0.5,0.5) scale=(-1,1.25) visible=false "
        "text=\"はい \\\"yes\\\"\"\n");
    EXPECT_EQ(root->dump(), root->dump());
}

} // namespace
