// The retained-object holder: one release per push, whatever the keys.

#include "core/RetainStack.h"

#include "engine/AutoreleasePool.h"
#include "engine/Node.h"
#include "engine/RefPtr.h"

#include <gtest/gtest.h>

namespace {

// A node that a test owns: its one reference.
engine::Node* owned()
{
    auto* node = engine::Node::create();
    node->retain();
    engine::AutoreleasePool::getInstance()->clear();
    return node;
}

// A holder that only the test holds: gone at the end of the scope.
engine::RefPtr<RetainStack> holder()
{
    engine::RefPtr<RetainStack> stack(RetainStack::create());
    engine::AutoreleasePool::getInstance()->clear();
    return stack;
}

TEST(RetainStackTest, EachPushIsReleasedOnceWhateverTheKeys)
{
    engine::Node* first = owned();
    engine::Node* second = owned();
    {
        const engine::RefPtr<RetainStack> stack = holder();
        stack->push(first, "k");
        stack->push(second, "k"); // replaces, releasing the first
        EXPECT_EQ(first->getReferenceCount(), 1u); // the test's
        EXPECT_EQ(stack->get("k"), second);

        stack->push(first, "a");
        stack->push(first, 7);
        EXPECT_EQ(stack->getCount(first), 2);
        stack->pop("a");
        EXPECT_EQ(stack->get("a"), nullptr);
        EXPECT_EQ(stack->get(7), first);
        stack->pop("a"); // popped already: nothing more
        EXPECT_EQ(stack->getCount(first), 1);

        stack->push(first, 7); // the same object under its own key
        EXPECT_EQ(stack->get(7), first);
        EXPECT_EQ(stack->getCount(first), 1);

        stack->pop(second);
        EXPECT_EQ(stack->get("k"), nullptr);
        stack->push(second, "x");
        stack->push(second, "y");
        stack->push(nullptr, "z");
        EXPECT_EQ(stack->get("z"), nullptr);
        stack->pop(nullptr);
        stack->pop("never");
    }
    // The holder died holding first once and second twice.
    EXPECT_EQ(first->getReferenceCount(), 1u);
    EXPECT_EQ(second->getReferenceCount(), 1u);
    first->release();
    second->release();
}

TEST(RetainStackTest, EmptyKeysCountDownAndAllPopReleasesEverything)
{
    engine::Node* node = owned();
    const unsigned before = node->getReferenceCount();
    const engine::RefPtr<RetainStack> stack = holder();
    stack->push(node, "");
    stack->push(node, "");
    stack->push(node, std::string());
    EXPECT_EQ(stack->get(-1), node);
    EXPECT_EQ(stack->get("-2"), node);
    EXPECT_EQ(stack->get(-3), node);
    EXPECT_EQ(node->getReferenceCount(), before + 3);
    stack->allPop();
    EXPECT_EQ(node->getReferenceCount(), before);
    EXPECT_EQ(stack->get(-1), nullptr);
    stack->allPop();
    EXPECT_EQ(node->getReferenceCount(), before);
    node->release();
}

TEST(RetainStackTest, AnObjectHeldOnlyByTheHolderDiesWithIt)
{
    bool* gone = new bool(false);
    struct Probe : engine::Node {
        bool* flag { nullptr };
        ~Probe() override { *flag = true; }
    };
    auto* probe = new Probe();
    probe->flag = gone;
    {
        const engine::RefPtr<RetainStack> stack = holder();
        stack->push(probe, "a");
        stack->push(probe, "b");
        probe->release(); // the holder keeps it
        EXPECT_FALSE(*gone);
        stack->pop("a");
        EXPECT_FALSE(*gone);
    }
    EXPECT_TRUE(*gone);
    delete gone;
}

} // namespace
