/*
 * Drives emitters and listeners through registration, emission, removal and destruction, and pins
 * who is called, in which order, and what each listener still points to afterwards. Listeners live
 * in the fixture's node tree while emitters are separate objects in the test bodies, so a test can
 * end either life first. The recording callbacks append to one shared list that is compared as a
 * whole, so a missing, extra or misplaced call fails. Ids carry the order: an emission walks them
 * upwards, and several tests change the set of ids while that walk is under way.
 */
#include "core/MyEmitter.h"
#include "core/MyListener.h"

#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/RefPtr.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The constructor runs init() itself, so a test can register listeners as soon as the emitter is
// declared; init() is also what starts plain ids at 556.
class TestEmitter final : public MyEmitter {
public:
    TestEmitter() { init(); }
};

// Listeners are autoreleased nodes: the tests hold them in a node tree, as a
// screen would, and drain the autorelease pool at once, so that removing a
// listener from the tree destroys it.
class MyEmitterTest : public testing::Test {
protected:
    // An emitter that is a local of the test body is already gone when this runs, so the listeners
    // left in the tree die after it. That is only sound because a dying emitter resets the
    // listeners it still holds.
    void TearDown() override
    {
        // The tree goes first, taking the remaining listeners with it, then whatever is still
        // waiting in the pool, and the director last, so that no node is released after it.
        m_tree = nullptr;
        engine::AutoreleasePool::getInstance()->clear();
        engine::Director::delInstance();
    }

    // The returned pointer is not owning: it holds only while the listener is in the tree, so a
    // test must not use it after removeFromParent().
    MyListener* add(MyListener* listener)
    {
        m_tree->addChild(listener);
        // Draining gives up the pool's reference and leaves the tree's. Without it
        // removeFromParent() would not destroy the listener at that moment, and the tests of death
        // during an emission would check nothing.
        engine::AutoreleasePool::getInstance()->clear();
        return listener;
    }
    MyListener* plain(MyEmitter* emitter) { return add(MyListener::create(emitter)); }
    // The value becomes the listener's id, so it decides both its place in the calling order and
    // the id the next plain listener gets.
    MyListener* priority(MyEmitter* emitter, std::int32_t value) { return add(MyListener::createToPriority(emitter, value)); }
    // Records "<label>:<event>" when the listener hears the event.
    void record(MyListener* listener, const std::string& label, const std::string& event = "e")
    {
        // The explicit std::function<void()> picks the callback form without arguments from the
        // several that setCallBack takes. Label and event are captured by value because the
        // callback outlives this call.
        listener->setCallBack(event, std::function<void()>([this, label, event] { calls.push_back(label + ":" + event); }));
    }

    engine::RefPtr<engine::Node> m_tree { engine::Node::create() };
    std::vector<std::string> calls;
};

TEST_F(MyEmitterTest, PlainListenersCountFrom556AndAreCalledInOrder)
{
    TestEmitter emitter;
    MyListener* a = plain(&emitter);
    MyListener* b = plain(&emitter);
    MyListener* c = plain(&emitter);
    EXPECT_EQ(a->getListenerId(), 556);
    EXPECT_EQ(b->getListenerId(), 557);
    EXPECT_EQ(c->getListenerId(), 558);
    // Callbacks are set in the order c, a, b, so the expected a, b, c can only come from the ids
    // and not from the order of these calls.
    record(c, "c");
    record(a, "a");
    record(b, "b");
    emitter.emitListener("e");
    EXPECT_EQ(calls, (std::vector<std::string> { "a:e", "b:e", "c:e" }));
}

TEST_F(MyEmitterTest, APriorityPlacesTheListenerAndMovesTheCounter)
{
    TestEmitter emitter;
    MyListener* first = plain(&emitter);
    // A priority is taken as the id and plain listeners count on from it: after 255 the next plain
    // one gets 256, and after 777 it gets 778.
    MyListener* early = priority(&emitter, 255);
    MyListener* next = plain(&emitter);
    MyListener* late = priority(&emitter, 777);
    MyListener* last = plain(&emitter);
    MyListener* before = priority(&emitter, -1);
    EXPECT_EQ(first->getListenerId(), 556);
    EXPECT_EQ(early->getListenerId(), 255);
    EXPECT_EQ(next->getListenerId(), 256);
    EXPECT_EQ(late->getListenerId(), 777);
    EXPECT_EQ(last->getListenerId(), 778);
    EXPECT_EQ(before->getListenerId(), -1);
    for (auto [listener, label] : { std::pair { first, "first" }, { early, "early" }, { next, "next" },
             { late, "late" }, { last, "last" }, { before, "before" } })
        record(listener, label);
    // The walk follows the ids -1, 255, 256, 556, 777, 778, so the listener registered last is
    // called first.
    emitter.emitListener("e");
    EXPECT_EQ(calls, (std::vector<std::string> { "before:e", "early:e", "next:e", "first:e", "late:e", "last:e" }));
}

TEST_F(MyEmitterTest, CallbacksGetTheEmitterAndThePayload)
{
    TestEmitter emitter;
    MyListener* full = plain(&emitter);
    MyListener* payloadOnly = plain(&emitter);
    MyEmitter* seen = nullptr;
    int fullValue = 0;
    int copyValue = 0;
    // This form receives the emitter and a read-only reference to the payload. Its listener has
    // the lower id, so it reads 7 before the other callback runs.
    full->setCallBack("e", MyListener::Callback([&](MyEmitter* from, const VariantMap& payload) {
        seen = from;
        fullValue = payload.at("n").getInt();
    }));
    // This form takes the map by value, so writing 0 changes only its own copy; the caller's
    // payload must still hold 7 after the emission.
    payloadOnly->setCallBack("e", std::function<void(VariantMap)>([&](VariantMap payload) {
        copyValue = payload["n"].getInt();
        payload["n"] = 0;
    }));
    VariantMap payload;
    payload["n"] = 7;
    emitter.emitListener("e", payload);
    EXPECT_EQ(seen, &emitter);
    EXPECT_EQ(fullValue, 7);
    EXPECT_EQ(copyValue, 7);
    EXPECT_EQ(payload.at("n").getInt(), 7);

    // The name-only form emits an empty payload.
    bool empty = false;
    full->setCallBack("f", std::function<void(VariantMap)>([&](VariantMap p) { empty = p.empty(); }));
    emitter.emitListener("f");
    EXPECT_TRUE(empty);
}

TEST_F(MyEmitterTest, CallbacksAreSetReplacedAndDeleted)
{
    TestEmitter emitter;
    MyListener* listener = plain(&emitter);
    record(listener, "old");
    // Setting the same event name again replaces the callback instead of adding a second one, so
    // "old" is never heard; the callback for "g" is a separate entry.
    record(listener, "new");
    record(listener, "other", "g");
    emitter.emitListener("e");
    emitter.emitListener("g");
    // Deleting "e" must leave "g" in place, and allDelCallBack() then clears the rest. The last
    // two emissions therefore add nothing to the two calls recorded before.
    listener->delCallBack("e");
    emitter.emitListener("e");
    listener->allDelCallBack();
    emitter.emitListener("g");
    EXPECT_EQ(calls, (std::vector<std::string> { "new:e", "other:g" }));
}

TEST_F(MyEmitterTest, AOnceListenerIsRemovedByTheFirstEmissionThatReachesIt)
{
    TestEmitter emitter;
    MyListener* once = plain(&emitter);
    MyListener* onceWithout = plain(&emitter);
    MyListener* stays = plain(&emitter);
    once->setOnceFlg(true);
    onceWithout->setOnceFlg(true);
    record(once, "once");
    // This listener has a callback for "other" only. The emission of "e" still reaches and removes
    // it, so the later "other" finds nobody.
    record(onceWithout, "onceWithout", "other");
    record(stays, "stays");

    emitter.emitListener("e");
    EXPECT_EQ(calls, (std::vector<std::string> { "once:e", "stays:e" }));
    // Removed and reset, whether or not it knew the name.
    EXPECT_EQ(once->getEmitter(), nullptr);
    // Removal from the emitter does not destroy the node: the tree still holds it, which is why it
    // can be asked here.
    EXPECT_EQ(onceWithout->getEmitter(), nullptr);
    EXPECT_EQ(stays->getEmitter(), &emitter);

    calls.clear();
    emitter.emitListener("e");
    emitter.emitListener("other");
    EXPECT_EQ(calls, (std::vector<std::string> { "stays:e" }));
}

TEST_F(MyEmitterTest, AnUnknownNameCallsNothingAndRemovesOnlyOnceListeners)
{
    TestEmitter emitter;
    MyListener* once = plain(&emitter);
    MyListener* plainOne = plain(&emitter);
    once->setOnceFlg(true);
    record(once, "once");
    record(plainOne, "plain");
    // Nobody has a callback for this name, yet the walk still visits both listeners, and the visit
    // alone uses up the once listener.
    emitter.emitListener("unknown");
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(once->getEmitter(), nullptr);
    EXPECT_EQ(plainOne->getEmitter(), &emitter);
}

TEST_F(MyEmitterTest, ACallbackThatDestroysItsOwnListenerEndsOnlyThatListenersPart)
{
    TestEmitter emitter;
    MyListener* a = plain(&emitter);
    MyListener* doomed = plain(&emitter);
    MyListener* c = plain(&emitter);
    record(a, "a");
    // The pointer is copied into the lambda and the removal is its last statement, because the
    // listener is destroyed while its own callback is running and must not be touched afterwards.
    doomed->setCallBack("e", std::function<void()>([&, doomed] {
        calls.push_back("doomed:e");
        doomed->removeFromParent();
    }));
    record(c, "c");
    emitter.emitListener("e");
    EXPECT_EQ(calls, (std::vector<std::string> { "a:e", "doomed:e", "c:e" }));
    calls.clear();
    // The second emission shows that the dead listener has also left the emitter: its id 557 is
    // gone and the walk goes from 556 to 558.
    emitter.emitListener("e");
    EXPECT_EQ(calls, (std::vector<std::string> { "a:e", "c:e" }));
}

TEST_F(MyEmitterTest, AListenerRemovedDuringAnEmissionIsNotCalled)
{
    TestEmitter emitter;
    MyListener* a = plain(&emitter);
    MyListener* b = plain(&emitter);
    MyListener* c = plain(&emitter);
    // The listener with the lowest id removes the two behind it in different ways: b dies with its
    // removal from the tree, while c is only taken off the emitter and stays alive, so only c may
    // be looked at afterwards.
    a->setCallBack("e", std::function<void()>([&] {
        calls.push_back("a:e");
        b->removeFromParent();
        emitter.removeListener(c->getListenerId());
    }));
    record(b, "b");
    record(c, "c");
    emitter.emitListener("e");
    EXPECT_EQ(calls, (std::vector<std::string> { "a:e" }));
    // A removed listener is detached: its destruction touches nothing.
    EXPECT_EQ(c->getEmitter(), nullptr);
}

TEST_F(MyEmitterTest, AListenerAddedDuringAnEmissionIsReachedWhenItsIdIsAbove)
{
    TestEmitter emitter;
    MyListener* a = plain(&emitter);
    a->setCallBack("e", std::function<void()>([&] {
        calls.push_back("a:e");
        // The entry pushed just above makes the size 1 on the first call. A further call of this
        // callback would find more and return, so the two listeners are added only once.
        if (calls.size() > 1)
            return;
        // The plain listener gets 557, above the running 556, and is reached in this same
        // emission; id 100 is already passed and is not. The order matters: with the priority
        // first, the counter would go on from 101 and both ids would lie below.
        record(plain(&emitter), "above");
        record(priority(&emitter, 100), "below");
    }));
    emitter.emitListener("e");
    EXPECT_EQ(calls, (std::vector<std::string> { "a:e", "above:e" }));
}

TEST_F(MyEmitterTest, AListenerThatDiesUnregistersItself)
{
    TestEmitter emitter;
    MyListener* gone = plain(&emitter);
    MyListener* stays = plain(&emitter);
    record(gone, "gone");
    record(stays, "stays");
    // The listener is destroyed here and takes itself off the emitter, so the emission must not
    // meet a dangling entry; "gone" is not usable from here on.
    gone->removeFromParent();
    emitter.emitListener("e");
    EXPECT_EQ(calls, (std::vector<std::string> { "stays:e" }));
}

TEST_F(MyEmitterTest, AnEmitterThatDiesFirstResetsItsListeners)
{
    // Owned through a pointer, so that the test can end the emitter while the listener is still in
    // the tree.
    auto emitter = std::make_unique<TestEmitter>();
    MyListener* listener = plain(emitter.get());
    record(listener, "l");
    emitter.reset();
    EXPECT_EQ(listener->getEmitter(), nullptr);
    // Its callbacks went too; dying now touches no emitter (ASan would tell).
    listener->runCallback("e", VariantMap());
    EXPECT_TRUE(calls.empty());
    listener->removeFromParent();
}

TEST_F(MyEmitterTest, AnEmitterDestroyedByACallbackEndsTheEmission)
{
    auto emitter = std::make_unique<TestEmitter>();
    MyListener* a = plain(emitter.get());
    MyListener* b = plain(emitter.get());
    a->setCallBack("e", std::function<void()>([&] {
        calls.push_back("a:e");
        // The emitter dies inside its own emitListener(), and its end also resets the listener
        // whose callback is running. The walk must notice this and stop without touching the
        // emitter again, so b is not called although its id comes next.
        emitter.reset();
    }));
    record(b, "b");
    emitter->emitListener("e");
    EXPECT_EQ(calls, (std::vector<std::string> { "a:e" }));
    EXPECT_EQ(a->getEmitter(), nullptr);
    EXPECT_EQ(b->getEmitter(), nullptr);
}

TEST_F(MyEmitterTest, APriorityInUseGoesToTheNewerListenerAndResetsTheOlder)
{
    TestEmitter emitter;
    MyListener* older = priority(&emitter, 255);
    record(older, "older");
    // Both ask for id 255. One id holds one listener, so the older is detached at once, though it
    // stays alive in the tree.
    MyListener* newer = priority(&emitter, 255);
    record(newer, "newer");
    EXPECT_EQ(older->getEmitter(), nullptr);
    EXPECT_EQ(newer->getEmitter(), &emitter);

    // The older one's death leaves the newer registered.
    older->removeFromParent();
    // The older listener carried the same id. Had its destruction removed whatever is registered
    // under 255, the newer one would be silent here.
    emitter.emitListener("e");
    EXPECT_EQ(calls, (std::vector<std::string> { "newer:e" }));
}

TEST_F(MyEmitterTest, PlainIdsThatCountIntoAPriorityReplaceItToo)
{
    TestEmitter emitter;
    MyListener* fixed = priority(&emitter, 600);
    // The latest priority moves the counter, even downwards: after 600 and then 598 the plain
    // listeners get 599 and 600, and the second of them pushes out the fixed one.
    priority(&emitter, 598);
    MyListener* a = plain(&emitter);
    MyListener* b = plain(&emitter);
    EXPECT_EQ(a->getListenerId(), 599);
    EXPECT_EQ(b->getListenerId(), 600);
    EXPECT_EQ(fixed->getEmitter(), nullptr);
    EXPECT_EQ(b->getEmitter(), &emitter);
}

TEST_F(MyEmitterTest, InitDropsAndResetsTheRegisteredListeners)
{
    TestEmitter emitter;
    MyListener* a = plain(&emitter);
    plain(&emitter);
    record(a, "a");
    // A second init() on an emitter in use detaches what is registered and starts the counter
    // again, so the next plain id is 556 and not 558.
    EXPECT_TRUE(emitter.init());
    EXPECT_EQ(a->getEmitter(), nullptr);
    EXPECT_EQ(plain(&emitter)->getListenerId(), 556);
    emitter.emitListener("e");
    EXPECT_TRUE(calls.empty());
}

TEST_F(MyEmitterTest, AListenerMovedToAnotherEmitterLeavesTheFirst)
{
    TestEmitter first;
    TestEmitter second;
    MyListener* listener = plain(&first);
    record(listener, "l");
    // Moving takes the listener off the first emitter and gives it an id from the second one's own
    // counter, again 556. Unlike a reset, the move keeps its callbacks, as the last emission
    // shows.
    second.setListener(listener);
    EXPECT_EQ(listener->getEmitter(), &second);
    EXPECT_EQ(listener->getListenerId(), 556);
    first.emitListener("e");
    EXPECT_TRUE(calls.empty());
    second.emitListener("e");
    EXPECT_EQ(calls, (std::vector<std::string> { "l:e" }));
}

// These call the create functions directly, because the fixture's add() would hand the null result
// on to addChild().
TEST_F(MyEmitterTest, ThereIsNoListenerWithoutAnEmitter)
{
    EXPECT_EQ(MyListener::create(nullptr), nullptr);
    EXPECT_EQ(MyListener::createToPriority(nullptr, 1), nullptr);
}

TEST_F(MyEmitterTest, ACallbackMayReplaceItselfWhileItRuns)
{
    TestEmitter emitter;
    MyListener* listener = plain(&emitter);
    // The callback overwrites its own entry while it runs. The running one must finish undisturbed
    // and the new one is heard from the next emission on, so each emission adds exactly one entry.
    listener->setCallBack("e", std::function<void()>([&] {
        calls.push_back("first");
        record(listener, "second");
    }));
    emitter.emitListener("e");
    emitter.emitListener("e");
    EXPECT_EQ(calls, (std::vector<std::string> { "first", "second:e" }));
}

} // namespace
