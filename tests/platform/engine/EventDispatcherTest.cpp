/*
 * Checks who hears touches, keys and custom events, and in which order. Listeners are tied either
 * to a node, and then follow the scene graph and fall silent when the node is not running, or to a
 * fixed priority around it. Touch tests register through listen(), which writes each phase to a
 * shared log, then send touches through the view and compare that log. A touch is claimed when it
 * begins: accepting brings the later phases, and swallowing as well keeps it from listeners
 * further back.
 */
#include "EngineTest.h"

#include "engine/AutoreleasePool.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerCustom.h"
#include "engine/EventListenerKeyboard.h"
#include "engine/EventListenerTouch.h"
#include "engine/Layer.h"
#include "engine/Touch.h"

using namespace engine;
using enginetest::EngineTest;

namespace {

class EventDispatcherTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // The scene is already running, so nodes added to it run at once and their listeners can
        // hear events without another step.
        scene = runScene();
    }
    EventDispatcher* dispatcher() { return director()->getEventDispatcher(); }

    // A touch listener on `node` that logs every phase under `name`.
    EventListenerTouchOneByOne* listen(Node* node, const std::string& name, bool swallow = false, bool accept = true)
    {
        EventListenerTouchOneByOne* listener = EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(swallow);
        // The return value is the claim. With accept false a listener logs "began" and hears
        // nothing more of that touch.
        listener->onTouchBegan = [this, name, accept](Touch*, Event*) {
            log.push_back(name + ".began");
            return accept;
        };
        listener->onTouchMoved = [this, name](Touch*, Event*) { log.push_back(name + ".moved"); };
        listener->onTouchEnded = [this, name](Touch*, Event*) { log.push_back(name + ".ended"); };
        // Without a node the listener is returned unregistered, and the caller adds it with a
        // fixed priority.
        if (node)
            dispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
        return listener;
    }
    Node* add(Node* parent, const std::string& name, int z = 0)
    {
        Node* node = Node::create();
        node->setName(name);
        parent->addChild(node, z);
        return node;
    }
    // No frame is stepped between or after the phases: the tests depend on the view dispatching a
    // touch inside the call.
    void tap(const Vec2& at = Vec2(10, 10))
    {
        touchBegan(1, at);
        touchEnded(1, at);
    }

    Scene* scene = nullptr;
    std::vector<std::string> log;
};

TEST_F(EventDispatcherTest, TouchesGoByGlobalZThenFrontToBackInTheSceneGraph)
{
    Node* overlay = add(scene, "overlay");
    Node* parent = add(scene, "parent");
    Node* behind = add(parent, "behind", -1);
    Node* first = add(parent, "first");
    Node* later = add(parent, "later");
    overlay->setGlobalZOrder(4294967296.0f); // first in the tree, on top of all
    for (Node* node : { overlay, parent, behind, first, later })
        listen(node, node->getName());
    tap();
    // By tree order alone overlay would come last, being added before parent at the same z. Its
    // global z lifts it to the front. The others go front to back: the later sibling, the earlier
    // one, the parent, then the child with the negative z, which lies behind its parent.
    EXPECT_EQ(log,
        (std::vector<std::string> { "overlay.began", "later.began", "first.began", "parent.began", "behind.began",
            "overlay.ended", "later.ended", "first.ended", "parent.ended", "behind.ended" }));
}

TEST_F(EventDispatcherTest, EqualFloatGlobalZFallsBackToSceneGraphOrder)
{
    Node* earlier = add(scene, "earlier");
    Node* later = add(scene, "later");
    // 2^32 + 0.001 is 2^32 in a float: the two are equal.
    earlier->setGlobalZOrder(4294967296.0f + 0.001f);
    later->setGlobalZOrder(4294967296.0f);
    listen(earlier, "earlier");
    listen(later, "later");
    touchBegan(1, Vec2(1, 1));
    // Neighbouring floats are 512 apart at this size, so the added 0.001 is lost. With equal
    // global z the later sibling counts as the one in front; if the fraction were kept, "earlier"
    // would lead.
    EXPECT_EQ(log, (std::vector<std::string> { "later.began", "earlier.began" }));
}

TEST_F(EventDispatcherTest, ASwallowingListenerThatAcceptsTakesTheLaterPhasesAlone)
{
    Node* button = add(scene, "button");
    Node* selector = add(scene, "selector");
    // The order is selector at 40010, button at 40003, then table at the default 0, whatever order
    // the nodes were added or registered in.
    selector->setGlobalZOrder(40010);
    button->setGlobalZOrder(40003);
    Node* table = add(scene, "table", -5);
    listen(table, "table");
    listen(button, "button", true);
    listen(selector, "selector"); // not swallowing, in front: sees it first
    touchBegan(1, Vec2(5, 5));
    touchMoved(1, Vec2(6, 6));
    touchEnded(1, Vec2(6, 6));
    // The table does not even get a "began", since the button ends the search. The selector keeps
    // its claim: swallowing cuts off only the listeners behind, and both claimers hear each later
    // phase, front first.
    EXPECT_EQ(log,
        (std::vector<std::string> {
            "selector.began", "button.began", "selector.moved", "button.moved", "selector.ended", "button.ended" }));
}

TEST_F(EventDispatcherTest, TheTouchTakersAreTheClaimersFrontFirstUpToTheSwallowerAndAreTakenOnce)
{
    Node* back = add(scene, "back", -2);
    Node* button = add(scene, "button", -1);
    Node* selector = add(scene, "selector");
    listen(back, "back");
    listen(button, "button", true);
    listen(selector, "selector"); // in front, claims without swallowing
    using Takers = std::vector<RefPtr<Node>>;
    tap();
    EXPECT_EQ(dispatcher()->takeTouchTakers(), Takers {}) << "not recorded unless asked for";
    dispatcher()->setRecordsTouchTaker(true);
    tap();
    // "back" is not in the list, because the button swallowed the touch before it got that far.
    EXPECT_EQ(dispatcher()->takeTouchTakers(), (Takers { RefPtr<Node>(selector), RefPtr<Node>(button) }));
    EXPECT_EQ(dispatcher()->takeTouchTakers(), Takers {}) << "taken once: the nodes are held no longer";

    // Removing the node removes its swallowing listener too, so the next touch passes on to
    // "back".
    button->removeFromParent();
    tap();
    EXPECT_EQ(dispatcher()->takeTouchTakers(), (Takers { RefPtr<Node>(selector), RefPtr<Node>(back) }))
        << "no swallower: every claimer";
    selector->removeFromParent();
    back->removeFromParent();
    tap();
    EXPECT_EQ(dispatcher()->takeTouchTakers(), Takers {}) << "a touch no one took";
}

TEST_F(EventDispatcherTest, ATouchTakerRemovedWithItsListenersIsHeldNoLonger)
{
    // The test's own reference keeps the node alive after its removal, so that its count can still
    // be read.
    RefPtr<Node> screen(add(scene, "screen"));
    listen(screen.get(), "screen", true);
    dispatcher()->setRecordsTouchTaker(true);
    tap();
    screen->removeFromParent();
    // Node::create() left a reference with the autorelease pool. It has to be dropped first, or
    // the count below would include it.
    AutoreleasePool::getInstance()->clear();
    // The tap recorded this node as a taker. A record that was still holding it would make the
    // count 2.
    EXPECT_EQ(screen->getReferenceCount(), 1u) << "only the test's own reference: the screen can go";
    EXPECT_TRUE(dispatcher()->takeTouchTakers().empty());
}

TEST_F(EventDispatcherTest, RefusingBeganLetsTheTouchThrough)
{
    Node* front = add(scene, "front");
    Node* back = add(scene, "back", -1);
    // Set to swallow but refusing: swallowing takes effect only together with a claim, so "back"
    // still gets the touch.
    EventListenerTouchOneByOne* gate = listen(front, "front", true, false);
    listen(back, "back");
    tap();
    EXPECT_EQ(log, (std::vector<std::string> { "front.began", "back.began", "back.ended" }));

    log.clear();
    gate->setEnabled(false);
    tap();
    // A disabled listener is skipped altogether and does not log the "began" that a refusing one
    // does.
    EXPECT_EQ(log, (std::vector<std::string> { "back.began", "back.ended" }));
}

TEST_F(EventDispatcherTest, ListenersOfNodesThatAreNotRunningGetNothing)
{
    Node* covered = add(scene, "covered");
    // Never added to a scene, so its listener stays silent in both halves of the test, even though
    // it is registered.
    Node* offStage = Node::create();
    listen(covered, "covered");
    listen(offStage, "offStage");
    EventListenerTouchOneByOne* fixed = listen(nullptr, "fixed");
    dispatcher()->addEventListenerWithFixedPriority(fixed, -1);

    director()->pushScene(Scene::create());
    step();
    tap();
    EXPECT_EQ(log, (std::vector<std::string> { "fixed.began", "fixed.ended" }));

    log.clear();
    director()->popScene();
    step();
    tap();
    // The covered listener works again after the pop with no new registration. The fixed one, at
    // priority -1, comes before the scene graph and had no node to be paused with.
    EXPECT_EQ(log, (std::vector<std::string> { "fixed.began", "covered.began", "fixed.ended", "covered.ended" }));
}

TEST_F(EventDispatcherTest, FixedPrioritiesSurroundTheSceneGraph)
{
    Node* node = add(scene, "node");
    listen(node, "graph");
    dispatcher()->addEventListenerWithFixedPriority(listen(nullptr, "late"), 5);
    dispatcher()->addEventListenerWithFixedPriority(listen(nullptr, "early"), -5);
    dispatcher()->addEventListenerWithFixedPriority(listen(nullptr, "later"), 7);
    touchBegan(1, Vec2(1, 1));
    // Negative priorities go before the scene graph and positive ones after it, each in ascending
    // order: -5, graph, 5, 7. The order of registration differs and plays no part.
    EXPECT_EQ(log, (std::vector<std::string> { "early.began", "graph.began", "late.began", "later.began" }));
}

TEST_F(EventDispatcherTest, TouchesCarryIdsAndLocations)
{
    Node* node = add(scene, "node");
    EventListenerTouchOneByOne* listener = listen(node, "node");
    std::vector<int> ids;
    Vec2 start, previous, location;
    Node* target = nullptr;
    listener->onTouchBegan = [&](Touch* touch, Event* event) {
        ids.push_back(touch->getID());
        target = event->getCurrentTarget();
        // Finger 7 makes the size 1 and is claimed; finger 8 makes it 2 and is refused. A claim
        // belongs to one touch id, so the refusal leaves finger 7 its moves.
        return ids.size() == 1; // a second finger is refused
    };
    listener->onTouchMoved = [&](Touch* touch, Event*) {
        start = touch->getStartLocation();
        previous = touch->getPreviousLocation();
        location = touch->getLocation();
    };
    touchBegan(7, Vec2(10, 20));
    touchBegan(8, Vec2(50, 50));
    touchMoved(7, Vec2(15, 25));
    touchMoved(7, Vec2(16, 30));
    EXPECT_EQ(ids, (std::vector<int> { 7, 8 }));
    EXPECT_EQ(target, node);
    EXPECT_EQ(start, Vec2(10, 20));
    // The start stays at the first point through both moves, while the previous location is that
    // of the move before, not the start.
    EXPECT_EQ(previous, Vec2(15, 25));
    EXPECT_EQ(location, Vec2(16, 30));

    bool cancelled = false;
    listener->onTouchCancelled = [&](Touch*, Event*) { cancelled = true; };
    touchCancelled(8, Vec2(50, 50)); // refused: not heard
    EXPECT_FALSE(cancelled);
    touchCancelled(7, Vec2(16, 30));
    EXPECT_TRUE(cancelled);
    touchMoved(7, Vec2(1, 1)); // over: the id is unknown now
    // The cancel ended the touch, so a move with that id is dropped and does not begin a new one.
    EXPECT_EQ(location, Vec2(16, 30));
}

TEST_F(EventDispatcherTest, KeysArriveOnReleaseOnlyAtEnabledListenersOfRunningNodes)
{
    static_assert(static_cast<int>(KeyCode::Back) == 6);
    Node* screen = add(scene, "screen");
    std::vector<int> keys;
    EventListenerKeyboard* listener = EventListenerKeyboard::create();
    listener->onKeyReleased = [&](KeyCode code, Event*) { keys.push_back(static_cast<int>(code)); };
    dispatcher()->addEventListenerWithSceneGraphPriority(listener, screen);

    // A key press, sent straight to the dispatcher. The listener has only a release handler, so
    // nothing may be recorded.
    EventKeyboard press(KeyCode::Back, true);
    dispatcher()->dispatchEvent(&press);
    EXPECT_TRUE(keys.empty());
    director()->getView()->handleKeyReleased(KeyCode::Back);
    EXPECT_EQ(keys, (std::vector<int> { 6 }));

    listener->setEnabled(false);
    director()->getView()->handleKeyReleased(KeyCode::Back);
    listener->setEnabled(true);
    director()->pushScene(Scene::create());
    step();
    director()->getView()->handleKeyReleased(KeyCode::Back);
    // Three releases were sent and one was heard: the second met a disabled listener, the third a
    // node whose scene was covered.
    EXPECT_EQ(keys.size(), 1u);
}

TEST_F(EventDispatcherTest, CustomEventsAreSynchronousWithUserDataAndFixedListenersIgnoreCover)
{
    std::vector<std::string> heard;
    int model = 42;
    // User data arrives as an untyped pointer, so the listener has to cast it to the type the
    // sender passed, here the address of an int.
    EventListenerCustom* first = dispatcher()->addCustomEventListener("updateModelAvatarData", [&](EventCustom* event) {
        heard.push_back("first:" + std::to_string(*static_cast<int*>(event->getUserData())));
    });
    dispatcher()->addCustomEventListener("updateModelAvatarData", [&](EventCustom*) { heard.push_back("second"); });
    dispatcher()->addCustomEventListener("socketDisconnect", [&](EventCustom* event) {
        heard.push_back(event->getUserData() ? "data" : "no data");
    });

    // Custom listeners belong to no node, so covering the scene does not silence them as it does
    // the key listener above.
    director()->pushScene(Scene::create());
    step();
    dispatcher()->dispatchCustomEvent("updateModelAvatarData", &model);
    // Checked with no step in between: the listeners have run when the dispatch returns, so data
    // on the sender's stack is still alive. They are called in the order they were added.
    EXPECT_EQ(heard, (std::vector<std::string> { "first:42", "second" }));
    dispatcher()->dispatchCustomEvent("socketDisconnect");
    EXPECT_EQ(heard.back(), "no data");

    dispatcher()->removeEventListener(first);
    heard.clear();
    dispatcher()->dispatchCustomEvent("updateModelAvatarData", &model);
    // Removal goes by listener, not by event name, so the other one for the same name stays.
    EXPECT_EQ(heard, (std::vector<std::string> { "second" }));
}

TEST_F(EventDispatcherTest, CleanupRemovesTheListenersOfTheWholeSubtree)
{
    Node* parent = add(scene, "parent");
    Node* child = add(parent, "child");
    EventListenerTouchOneByOne* listener = listen(child, "child");
    // Removing the node makes the dispatcher let go of the listener. This reference keeps it alive
    // long enough to be asked whether it is registered.
    listener->retain();
    // Only the parent is removed by name; the child's listener goes because the cleanup runs down
    // the subtree.
    parent->removeFromParent();
    EXPECT_FALSE(listener->isRegistered());
    listener->release();
    tap();
    EXPECT_TRUE(log.empty());
}

TEST_F(EventDispatcherTest, DispatchCanBeSwitchedOffAndOn)
{
    Node* node = add(scene, "node");
    listen(node, "node");
    int custom = 0;
    dispatcher()->addCustomEventListener("appBackground", [&](EventCustom*) { ++custom; });
    dispatcher()->setEnabled(false);
    tap();
    dispatcher()->dispatchCustomEvent("appBackground");
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(custom, 0);
    dispatcher()->setEnabled(true);
    tap();
    // Two lines, began and ended, for the second tap alone. Events sent while the dispatcher is
    // off are lost, not kept for later.
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(EventDispatcherTest, ListenersAddedOrRemovedDuringADispatchWaitForTheNextEvent)
{
    Node* front = add(scene, "front");
    Node* back = add(scene, "back", -1);
    EventListenerTouchOneByOne* backListener = listen(back, "back");
    EventListenerTouchOneByOne* frontListener = listen(front, "front");
    frontListener->onTouchBegan = [&](Touch*, Event*) {
        log.push_back("front.began");
        // "back" would be next in line for this very touch. Once removed it must no longer be
        // called, although the dispatch is already under way.
        dispatcher()->removeEventListener(backListener);
        // The new node lies in front of the others, but its listener is not called for the event
        // during which it was added.
        listen(add(scene, "new"), "new");
        return false;
    };
    touchBegan(1, Vec2(1, 1));
    EXPECT_EQ(log, (std::vector<std::string> { "front.began" }));
    log.clear();
    touchBegan(2, Vec2(1, 1));
    // Added last at the same z, "new" is in front and hears the second touch first. It claims
    // without swallowing, so "front" hears it as well.
    EXPECT_EQ(log, (std::vector<std::string> { "new.began", "front.began" }));
}

} // namespace
