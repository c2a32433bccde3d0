// Both drag-and-drop kits: a drag needs a long press and then movement, the
// first kit's one-point dead zone, its images and areas (and no image left
// behind on a cancel or by a later possible-drop image), the second kit's
// callbacks and drop to every area under the finger, and a manager that goes
// with its objects instead of keeping them alive.

#include "ui/KitTest.h"

#include "ui/DragAndDropManager.h"
#include "ui/DragObject.h"

#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using engine::Node;
using engine::Rect;
using engine::Size;
using engine::Vec2;

// --- The first kit ---

class PaletteArea final : public DropArea {
public:
    // The log is borrowed, not owned: it belongs to the fixture, which outlives its areas.
    PaletteArea(std::vector<std::string>* log, std::string name, const Rect& rect)
        : m_log(log)
        , m_name(std::move(name))
    {
        setCheckRect(rect);
    }
    // Called for each move inside the area, not once on entry, so two moves within one area leave
    // two lines in the log.
    void onPassing(DragObject*) override { m_log->push_back(m_name + " passed"); }
    void onDrop(DragObject*) override { m_log->push_back(m_name + " dropped on"); }
    const std::string& name() const { return m_name; }

private:
    std::vector<std::string>* m_log;
    std::string m_name;
};

// Gives its two images the fixed names "drag" and "possible", which is how the tests count them
// among the scene's children.
class StampDrag final : public DragObject {
public:
    StampDrag(Node* target, std::vector<std::string>* log)
        : DragObject(target)
        , m_log(log)
    {
    }

protected:
    // Makes the image but adds it to no parent; the listener puts it into the scene.
    engine::Sprite* makeDragImg() override
    {
        engine::Sprite* image = engine::Sprite::create();
        image->setTextureRect(Rect(0, 0, 10, 10));
        image->setName("drag");
        return image;
    }
    engine::Scale9Sprite* makePossibleDragImg(const Vec2& centre, const Size& size) override
    {
        engine::Scale9Sprite* image = engine::Scale9Sprite::create();
        image->setContentSize(size);
        image->setPosition(centre);
        image->setName("possible");
        return image;
    }
    // The cast holds because SetUp registers nothing but PaletteArea objects. An area of another
    // type added to this drag would make it undefined behaviour.
    void onDrop(DropArea* area) override { m_log->push_back("drop into " + static_cast<PaletteArea*>(area)->name()); }

private:
    std::vector<std::string>* m_log;
};

// The fixture is the drag's listener as well: images handed to it become direct children of the
// scene, where onScreen finds them.
class DragObjectTest : public kittest::KitTest, public DragAndDropListener {
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        target = Node::create();
        target->setContentSize({ 60, 60 });
        target->setPosition(40, 40);
        scene->addChild(target);
        step();
        drag = std::make_unique<StampDrag>(target, &log);
        drag->setListener(this);
        // The order matters where the rectangles overlap: the palette is listed before the shelf,
        // so a point inside both goes to the palette alone.
        drag->addCheckArea({ &palette, &shelf });
    }
    void TearDown() override
    {
        // The drag is built on a node of the scene and listens through this fixture, so it goes
        // before the base class tears the scene down.
        drag.reset();
        KitTest::TearDown();
    }
    void onDragAndDropShowDragImage(engine::Sprite* image) override { scene->addChild(image); }
    void onDragAndDropShowPossibleDragImage(engine::Scale9Sprite* image) override { scene->addChild(image); }
    // Pressed at the target's centre long enough for the long press.
    void press()
    {
        touchBegan(1, at);
        // The frames must pass before any movement; a finger that moves first gets no long press,
        // as the first test shows.
        step(20);
    }
    std::size_t onScreen(const std::string& name) const
    {
        std::size_t count = 0;
        for (Node* child : scene->getChildren())
            count += child->getName() == name;
        return count;
    }

    // The target covers 40 to 100 on both axes, so its centre is 40 + 30 = 70.
    const Vec2 at { 70, 70 };
    Node* target = nullptr;
    // Both areas start at (200, 300), but the palette ends at y = 380 and the shelf at y = 500. So
    // (240, 340) lies in both, (240, 450) in the shelf alone and (100, 450) in neither.
    PaletteArea palette { &log, "palette", Rect(200, 300, 80, 80) };
    PaletteArea shelf { &log, "shelf", Rect(200, 300, 80, 200) };
    std::unique_ptr<StampDrag> drag;
};

TEST_F(DragObjectTest, ADragNeedsALongPressAndThenAMoveBeyondOnePoint)
{
    // The finger leaves before the press has lasted long enough, so neither the 30 frames of
    // waiting nor the second move can start a drag.
    touchBegan(1, at);
    touchMoved(1, at + Vec2(30, 0));
    step(30);
    touchMoved(1, at + Vec2(60, 0));
    EXPECT_FALSE(drag->isDragging());
    touchEnded(1, at + Vec2(60, 0));
    EXPECT_EQ(onScreen("drag"), 0u);

    // The third case has a negative move, which shows that the size of each axis' move is summed:
    // -1.5 counts as 1.5 and passes.
    struct Case {
        Vec2 move;
        bool drags;
    };
    // The step is the sum of both axes' moves: 1.2 passes, 0.9 does not.
    for (const Case& c :
        { Case { { 0.6f, 0.6f }, true }, Case { { 0.5f, 0.4f }, false }, Case { { -1.5f, 0 }, true } }) {
        SCOPED_TRACE(c.move.x);
        press();
        touchMoved(1, at + c.move);
        EXPECT_EQ(drag->isDragging(), c.drags);
        EXPECT_EQ(onScreen("drag"), c.drags ? 1u : 0u);
        touchEnded(1, at + c.move);
        step();
        EXPECT_EQ(onScreen("drag"), 0u);
    }
}

TEST_F(DragObjectTest, AreasSeeThePassAndTheDropAndTheImagesFollow)
{
    press();
    // Five points start the drag, yet (75, 70) is in no area, so the drag image exists without a
    // possible-drop image.
    touchMoved(1, at + Vec2(5, 0));
    ASSERT_NE(drag->getDragImage(), nullptr);
    EXPECT_EQ(drag->getDragImage()->getPosition(), at + Vec2(5, 0));
    EXPECT_EQ(onScreen("possible"), 0u);

    // The finger is exactly on the palette's centre (200 + 40, 300 + 40), so both images share a
    // position here. The possible-drop image takes its place and size from the area, not from the
    // finger.
    touchMoved(1, { 240, 340 });
    EXPECT_EQ(drag->getDragImage()->getPosition(), Vec2(240, 340));
    ASSERT_NE(drag->getPossibleDragImage(), nullptr);
    EXPECT_EQ(drag->getPossibleDragImage()->getPosition(), Vec2(240, 340));
    EXPECT_EQ(drag->getPossibleDragImage()->getContentSize(), Size(80, 80));
    // Each move inside an area asks for a new image; the old one goes.
    touchMoved(1, { 250, 350 });
    EXPECT_EQ(onScreen("possible"), 1u);
    // Under the first area only the second one is there.
    touchMoved(1, { 240, 450 });
    EXPECT_EQ(onScreen("possible"), 1u);
    EXPECT_EQ(drag->getPossibleDragImage()->getContentSize(), Size(80, 200));
    touchMoved(1, { 100, 450 });
    EXPECT_EQ(onScreen("possible"), 0u);
    EXPECT_EQ(drag->getPossibleDragImage(), nullptr);

    touchMoved(1, { 240, 340 });
    touchEnded(1, { 240, 340 });
    EXPECT_EQ(onScreen("drag"), 0u);
    EXPECT_EQ(onScreen("possible"), 0u);
    // One pass line for each of the four moves inside an area; the moves to (75, 70) and (100,
    // 450) add none. The release adds no further pass: the area hears of the drop first, then the
    // dragged object.
    EXPECT_EQ(log,
        (std::vector<std::string> { "palette passed", "palette passed", "shelf passed", "palette passed",
            "palette dropped on", "drop into palette" }));
}

TEST_F(DragObjectTest, ACancelledDragLeavesNoImageBehind)
{
    press();
    touchMoved(1, { 240, 340 });
    ASSERT_EQ(onScreen("drag"), 1u);
    ASSERT_EQ(onScreen("possible"), 1u);
    // The finger is over the palette when the touch is cancelled, so a cancel treated as a release
    // would show up in the log as a drop.
    touchCancelled(1, { 240, 340 });
    EXPECT_EQ(onScreen("drag"), 0u);
    EXPECT_EQ(onScreen("possible"), 0u);
    EXPECT_FALSE(drag->isDragging());

    // The same object can be dragged again after a cancel. This time the release is outside both
    // areas, so the log keeps just the pass from the first drag.
    press();
    touchMoved(1, at + Vec2(5, 5));
    EXPECT_EQ(onScreen("drag"), 1u);
    touchEnded(1, { 100, 100 });
    EXPECT_EQ(onScreen("drag"), 0u);
    EXPECT_EQ(log, (std::vector<std::string> { "palette passed" }));
}

TEST_F(DragObjectTest, DisabledDragTakesNoTouch)
{
    drag->setDragEnable(false);
    press();
    touchMoved(1, at + Vec2(5, 5));
    EXPECT_FALSE(drag->isDragging());
    touchEnded(1, at + Vec2(5, 5));
}

// --- The second kit ---

int g_alive = 0;

// Counts itself in g_alive on construction and destruction. The private constructor leaves
// create() as the way in, and the result is autoreleased, so it needs a parent to stay alive.
class Tile final : public DragObjectNew {
public:
    static Tile* create()
    {
        auto* tile = new Tile();
        return engine::autoreleaseIfInitialised(tile, tile->init());
    }
    ~Tile() override { --g_alive; }

private:
    Tile() { ++g_alive; }
};

class Slot final : public DropAreaNew {
public:
    static Slot* create(const Rect& rect)
    {
        auto* created = new Slot();
        Slot* slot = engine::autoreleaseIfInitialised(created, created->init());
        // With the anchor in the middle, placing the node at the rectangle's midpoint makes it
        // cover that rectangle: Rect(150, 150, 100, 100) gives position (200, 200) and a span of
        // 150 to 250.
        slot->setAnchorPoint({ 0.5f, 0.5f });
        slot->setContentSize(rect.size);
        slot->setPosition(rect.getMidX(), rect.getMidY());
        return slot;
    }
    ~Slot() override { --g_alive; }

private:
    Slot() { ++g_alive; }
};

// Not added to any node by the tests, so its lifetime rests on the references taken for its tile
// and slots.
class Board final : public DragAndDropManager {
public:
    static Board* create()
    {
        auto* board = new Board();
        return engine::autoreleaseIfInitialised(board, board->init());
    }
    ~Board() override { --g_alive; }

private:
    Board() { ++g_alive; }
};

class DragAndDropManagerTest : public kittest::KitTest {
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        g_alive = 0;
        // The board sits inside a panel moved off the origin.
        panel = Node::create();
        // The tile's 40 x 40 box at the panel's origin covers (20, 30) to (60, 70) on screen; the
        // touches at (40, 50) hit its centre.
        panel->setPosition(20, 30);
        scene->addChild(panel);
        board = Board::create();
        tile = Tile::create();
        tile->setContentSize({ 40, 40 });
        tile->setPosition(0, 0);
        panel->addChild(tile);
        // In the panel's space. The first two overlap from 150 to 200 on both axes; the third
        // stands apart.
        for (const Rect& rect : { Rect(100, 100, 100, 100), Rect(150, 150, 100, 100), Rect(0, 300, 50, 50) }) {
            Slot* slot = Slot::create(rect);
            const std::string name = "slot " + std::to_string(slots.size());
            // The name is captured by value because the local string ends with each pass of the
            // loop, while the callback runs much later.
            slot->setDropCallback([this, name](DragObjectNew* object) {
                log.push_back(name + (object == tile ? " got the tile" : " got something"));
            });
            panel->addChild(slot);
            board->addDropArea(slot);
            slots.push_back(slot);
        }
        board->addDragObject(tile);
        tile->setPickStartCallback([this](DragObjectNew*, const Vec2& p) { log.push_back("pick " + str(p)); });
        tile->setPickEndCallback([this](DragObjectNew*, const Vec2& p) { log.push_back("put " + str(p)); });
        tile->setDragCallback([this](DragObjectNew*, const Vec2& p) { log.push_back("drag " + str(p)); });
        tile->setDropCallback([this](DragObjectNew*, const Vec2& p) { log.push_back("drop " + str(p)); });
        step();
    }
    static std::string str(const Vec2& p) { return std::to_string(int(p.x)) + "," + std::to_string(int(p.y)); }

    // Plain pointers that keep nothing alive: once a test removes a node from the scene, its
    // pointer here may dangle.
    Node* panel = nullptr;
    Board* board = nullptr;
    Tile* tile = nullptr;
    std::vector<Slot*> slots;
};

TEST_F(DragAndDropManagerTest, ADropReachesEveryAreaUnderTheFinger)
{
    touchBegan(1, { 40, 50 });
    step(31);
    touchMoved(1, { 100, 100 });
    // In the panel's space (180, 180), where the first two slots overlap.
    touchMoved(1, { 200, 210 });
    touchEnded(1, { 200, 210 });
    // The points reported are screen points, although the areas are matched in the panel's space.
    // The object's own put and drop come before the slots, which follow in the order they were
    // added.
    EXPECT_EQ(log,
        (std::vector<std::string> { "pick 40,50", "drag 100,100", "drag 200,210", "put 200,210", "drop 200,210",
            "slot 0 got the tile", "slot 1 got the tile" }));
}

TEST_F(DragAndDropManagerTest, NoDragWithoutALongPress)
{
    touchBegan(1, { 40, 50 });
    touchMoved(1, { 100, 100 });
    step(40);
    // In the panel's space this is (160, 140), inside slot 0, so a drag wrongly started would
    // leave a drop in the log.
    touchMoved(1, { 180, 170 });
    touchEnded(1, { 180, 170 });
    EXPECT_TRUE(log.empty());
    // Held but never moved: picked up and put back, no drop.
    touchBegan(1, { 40, 50 });
    step(31);
    touchEnded(1, { 40, 50 });
    EXPECT_EQ(log, (std::vector<std::string> { "pick 40,50", "put 40,50" }));
}

TEST_F(DragAndDropManagerTest, ListsHoldEachOnceAndAreasThatGoLeaveThem)
{
    // The count is compared with this starting value, since each listed object accounts for a
    // reference to the board. Adding one twice must not raise it, and removing one lowers it by
    // exactly one.
    const unsigned held = board->getReferenceCount();
    board->addDragObject(tile);
    board->addDropArea(slots[0]);
    EXPECT_EQ(board->getDragObjects().size(), 1u);
    EXPECT_EQ(board->getDropAreas().size(), 3u);
    EXPECT_EQ(board->getReferenceCount(), held);
    EXPECT_EQ(tile->getManager(), board);

    board->removeDropArea(slots[1]);
    EXPECT_EQ(slots[1]->getManager(), nullptr);
    EXPECT_EQ(board->getReferenceCount(), held - 1);
    // An area freed while listed leaves the list.
    slots[0]->removeFromParent();
    // slots[0] points to a freed object from here on; the comparison reads slots[2] alone.
    EXPECT_EQ(board->getDropAreas(), std::vector<DropAreaNew*> { slots[2] });
}

TEST_F(DragAndDropManagerTest, AScreenThatGoesTakesItsManagerAlong)
{
    // One tile, three slots and the board.
    ASSERT_EQ(g_alive, 5);
    // The board is kept by its tile and slots alone.
    panel->removeFromParent();
    step();
    // Removing the panel frees the tile and the slots, and their references to the board go with
    // them. If the board also held references to its objects, the cycle would keep them alive and
    // the count above zero.
    EXPECT_EQ(g_alive, 0);
}

} // namespace
