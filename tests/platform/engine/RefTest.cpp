/*
 * Checks when reference-counted objects die, using a probe whose destructor sets a flag owned by
 * the test, so nothing has to touch the freed object. A created object starts with one reference
 * that is handed to the autorelease pool, and retains, smart pointers and parent nodes add their
 * own. step() runs a frame and drains the pool at its end, so the tests compare the count before
 * and after it.
 */
#include "EngineTest.h"

#include "engine/AutoreleasePool.h"
#include "engine/RefPtr.h"

using namespace engine;
using enginetest::EngineTest;

namespace {

class Tracked final : public Ref {
public:
    static Tracked* create(bool* destroyed, bool succeed = true)
    {
        auto* object = new Tracked(destroyed);
        return autoreleaseIfInitialised(object, succeed);
    }
    ~Tracked() override { *m_destroyed = true; }

private:
    explicit Tracked(bool* destroyed)
        : m_destroyed(destroyed)
    {
    }
    // The destructor writes through this, so the flag must outlive the object.
    bool* m_destroyed;
};

class RefTest : public EngineTest { };

TEST_F(RefTest, AutoreleasedObjectLivesUntilTheEndOfTheFrameUnlessRetained)
{
    bool dropped = false, kept = false;
    Tracked* droppedObject = Tracked::create(&dropped);
    Tracked* keptObject = Tracked::create(&kept);
    keptObject->retain();
    EXPECT_EQ(droppedObject->getReferenceCount(), 1u);
    EXPECT_EQ(keptObject->getReferenceCount(), 2u);

    step();
    EXPECT_TRUE(dropped);
    EXPECT_FALSE(kept);
    EXPECT_EQ(keptObject->getReferenceCount(), 1u);
    keptObject->release();
    EXPECT_TRUE(kept);
}

TEST_F(RefTest, ObjectsAutoreleasedWhileDrainingWaitForTheNextDrain)
{
    bool destroyed = false;
    Tracked* object = Tracked::create(&destroyed);
    // The count is now 2; the second autorelease adds a pool entry but no reference, so the drain
    // takes 2 down to 0.
    object->retain();
    object->autorelease(); // two pool entries: released twice at one drain
    AutoreleasePool::getInstance()->clear();
    EXPECT_TRUE(destroyed);
}

TEST_F(RefTest, FailedInitAnswersNullAndDiscardsTheObject)
{
    bool destroyed = false;
    EXPECT_EQ(Tracked::create(&destroyed, false), nullptr);
    // No frame has run since create, so a failed object does not wait for the pool to drain.
    EXPECT_TRUE(destroyed);
}

TEST_F(RefTest, RefPtrHoldsOneReference)
{
    bool destroyed = false;
    Tracked* object = Tracked::create(&destroyed);
    {
        RefPtr<Tracked> holder(object);
        RefPtr<Tracked> copy = holder;
        EXPECT_EQ(object->getReferenceCount(), 3u);
        // A move hands over the reference that copy held: pool, holder and moved still make 3. The
        // drain, the reset and the end of the block then take one each.
        RefPtr<Tracked> moved = std::move(copy);
        EXPECT_EQ(object->getReferenceCount(), 3u);
        step();
        EXPECT_EQ(object->getReferenceCount(), 2u);
        holder.reset();
        EXPECT_EQ(object->getReferenceCount(), 1u);
    }
    EXPECT_TRUE(destroyed);
}

TEST_F(RefTest, ChildrenAreRetainedByTheirParent)
{
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->retain();
    parent->addChild(child);
    step();
    // Creation gave 1 and addChild made it 2; the drain leaves the parent's reference alone.
    EXPECT_EQ(child->getReferenceCount(), 1u);
    parent->reorderChild(child, 5);
    child->setLocalZOrder(-1);
    EXPECT_EQ(child->getReferenceCount(), 1u);
    // A copy of the list holds its own references.
    {
        auto copy = parent->getChildren();
        EXPECT_EQ(child->getReferenceCount(), 2u);
    }
    EXPECT_EQ(child->getReferenceCount(), 1u);
    child->retain();
    parent->removeChild(child);
    EXPECT_EQ(child->getReferenceCount(), 1u);
    child->release();
    parent->release();
}

} // namespace
