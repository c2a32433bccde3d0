/*
 * Drives a pager with simulated touches and frames and checks which page it shows, how two pages
 * slide past each other and in what order it reports this. The callbacks set in addPager write to
 * the same log as the sounds, so one comparison covers the order of both. A flick is acted on in a
 * frame while the finger is still down, which is why the tests step between moving and lifting.
 * The current index changes as a slide starts; the old page is reported as left after the moves
 * have ended.
 */
#include "KitTest.h"

#include "ui/FlickViewLayer.h"

#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

constexpr const char* kFlickSe = "se Se/General/Flick.ogg";

// A 200 x 100 pager whose lower-left corner is at (60, 200): its centre is
// (160, 250).
class FlickViewLayerTest : public kittest::KitTest {
protected:
    FlickViewLayer* addPager(int count)
    {
        std::vector<engine::Node*> pages;
        for (int i = 0; i < count; ++i) {
            engine::Node* page = engine::Node::create();
            page->setContentSize({ 200, 100 });
            page->setName("page" + std::to_string(i));
            pages.push_back(page);
        }
        FlickViewLayer* pager = FlickViewLayer::create({ 0, 0, 0, 0 }, 200, 100, pages);
        pager->setPosition(60, 200);
        pager->pageChangedCallback = [this](engine::Node* page) { log.push_back("changed " + page->getName()); };
        pager->pageLeftCallback = [this](engine::Node* now, engine::Node* left) {
            log.push_back("left " + left->getName() + " for " + now->getName());
        };
        scene->addChild(pager);
        return pager;
    }
    // A drag by the move from the centre, held; a frame passes.
    static void dragBy(const engine::Vec2& move)
    {
        touchBegan(1, centre);
        touchMoved(1, centre + move);
        step();
    }
    // Turns seconds into whole frames at 60 a second, rounded to the nearest: 0.125 gives 7.5 +
    // 0.5, so 8 frames.
    static void seconds(float time) { step(static_cast<int>(time * 60 + 0.5f)); }
    static std::string shown(FlickViewLayer* pager)
    {
        std::string names;
        // Names come in child order, so during a slide the old page stands before the new one.
        for (engine::Node* page : pager->getClippingWindow()->getChildren())
            names += (names.empty() ? "" : " ") + page->getName();
        return names;
    }

    static constexpr engine::Vec2 centre { 160, 250 };
};

TEST_F(FlickViewLayerTest, TheFirstPageShowsCentredInAWindowOfTheLayersSize)
{
    FlickViewLayer* pager = addPager(3);
    EXPECT_EQ(shown(pager), "page0");
    EXPECT_EQ(pager->getCurrentPage()->getPosition(), engine::Vec2(100, 50));
    EXPECT_EQ(pager->getCurrentPage()->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
    engine::ClippingNode* window = pager->getClippingWindow();
    EXPECT_EQ(window->getContentSize(), engine::Size(200, 100));
    EXPECT_EQ(window->getStencil()->getContentSize(), engine::Size(200, 100));
    EXPECT_EQ(window->getStencil()->getPosition(), engine::Vec2(100, 50));
    EXPECT_FALSE(window->isInverted());
    EXPECT_EQ(FlickViewLayer::create({ 0, 0, 0, 0 }, 200, 100, {}), nullptr);
}

TEST_F(FlickViewLayerTest, AFlickWithinFifteenDegreesOfAnAxisChangesThePage)
{
    struct Case {
        const char* name;
        engine::Vec2 move;
        std::size_t page;
    };
    // Five across thirty is about 9.5 degrees off the axis, so it still counts. From page 0 of
    // three, forward leads to 1 and back to 2, which leaves 0 free to mean that nothing changed.
    const Case cases[] = {
        { "30 left, 5 up", { -30, 5 }, 1 },
        { "30 right, 5 down", { 30, -5 }, 2 },  // back, round to the last
        { "30 down", { 0, -30 }, 1 },           // down goes forward too
        { "30 up", { 0, 30 }, 2 },
        { "45 degrees", { -30, 30 }, 0 },
        { "too short", { -19, 0 }, 0 },
    };
    for (const Case& c : cases) {
        log.clear();
        FlickViewLayer* pager = addPager(3);
        dragBy(c.move);
        EXPECT_EQ(pager->getCurrentIndex(), c.page) << c.name;
        if (c.page == 0) {
            EXPECT_EQ(log, Log {}) << c.name;
        } else {
            EXPECT_EQ(log, Log({ "changed page" + std::to_string(c.page), kFlickSe })) << c.name;
        }
        touchEnded(1, centre);
        // The next case places its pager on the same spot, so this one has to go first or both
        // would lie under the touch.
        pager->removeFromParent();
        step();
    }
}

TEST_F(FlickViewLayerTest, AFlickToTheLeftSlidesTheOldPageOutLeftAndTheNextInFromTheRight)
{
    FlickViewLayer* pager = addPager(3);
    dragBy({ -30, 0 });
    touchEnded(1, centre);
    EXPECT_EQ(shown(pager), "page0 page1");
    EXPECT_EQ(pager->getMovingCount(), 2);
    seconds(0.125f);
    // Each page travels one window width: the old one from 100 to -100, the next from 300 to 100.
    // Halfway they stand at 0 and 200.
    const auto children = pager->getClippingWindow()->getChildren();
    // Halfway, give or take the frame that starts the moves.
    EXPECT_NEAR(children[0]->getPositionX(), 0, 10);
    EXPECT_NEAR(children[1]->getPositionX(), 200, 10);

    seconds(0.15f);
    EXPECT_EQ(pager->getMovingCount(), 0);
    EXPECT_EQ(shown(pager), "page1");
    EXPECT_EQ(pager->getCurrentPage()->getPosition(), engine::Vec2(100, 50));
    EXPECT_EQ(log, Log({ "changed page1", kFlickSe, "left page0 for page1" }));
}

TEST_F(FlickViewLayerTest, ASinglePageNeverMovesAndMakesNoSound)
{
    FlickViewLayer* pager = addPager(1);
    dragBy({ -30, 0 });
    seconds(0.5f);
    touchEnded(1, centre);
    // The direct call skips the touch handling, so the refusal for a single page has to come from
    // changeView itself.
    pager->changeView(TapLayerColor::kFlickLeft);
    EXPECT_EQ(pager->getMovingCount(), 0);
    EXPECT_EQ(shown(pager), "page0");
    EXPECT_EQ(log, Log {});
}

TEST_F(FlickViewLayerTest, AFlickDuringASlideWaitsForBothMovesToEnd)
{
    FlickViewLayer* pager = addPager(3);
    dragBy({ -30, 0 });
    touchEnded(1, centre);
    ASSERT_EQ(pager->getCurrentIndex(), 1u);

    dragBy({ -30, 0 });
    // The frame in dragBy and these six stay well inside the slide, which lasts about 15 frames.
    seconds(0.1f);
    EXPECT_EQ(pager->getCurrentIndex(), 1u);
    // Asked directly while sliding, the pager refuses too.
    pager->changeView(TapLayerColor::kFlickLeft);
    EXPECT_EQ(pager->getCurrentIndex(), 1u);

    // The held flick acts on the first frame after the slide.
    seconds(0.2f);
    EXPECT_EQ(pager->getCurrentIndex(), 2u);
    touchEnded(1, centre);
    seconds(0.5f);
    // A flick is used up by one change: the half second after the release brings no further page.
    EXPECT_EQ(pager->getCurrentIndex(), 2u);
    EXPECT_EQ(shown(pager), "page2");
}

TEST_F(FlickViewLayerTest, TheAutomaticChangeAdvancesEveryPeriodAndEachReleaseRestartsIt)
{
    FlickViewLayer* pager = addPager(3);
    pager->enabledDirections = TapLayerColor::kFlickLeft | TapLayerColor::kFlickRight;
    pager->setAutoChange(5, TapLayerColor::kFlickLeft);
    seconds(4.9f);
    EXPECT_EQ(pager->getCurrentIndex(), 0u);
    // This crosses the 5 second mark by about 0.1 second. The slide is still running then, so the
    // log has no entry yet for the page left.
    seconds(0.2f);
    EXPECT_EQ(pager->getCurrentIndex(), 1u);
    // No flick sound for the automatic change.
    EXPECT_EQ(log, Log({ "changed page1" }));

    // Three seconds into the next period a tap restarts the count.
    seconds(3);
    tap(centre);
    // Had the tap not restarted the count, the change would have come about two seconds into this
    // wait.
    seconds(4.8f);
    EXPECT_EQ(pager->getCurrentIndex(), 1u);
    seconds(0.3f);
    EXPECT_EQ(pager->getCurrentIndex(), 2u);
    // After the last page comes the first.
    seconds(5);
    EXPECT_EQ(pager->getCurrentIndex(), 0u);
    seconds(0.3f);
    EXPECT_EQ(shown(pager), "page0");

    // A vertical flick is not among the enabled directions.
    dragBy({ 0, 30 });
    EXPECT_EQ(pager->getCurrentIndex(), 0u);
    touchEnded(1, centre);

    // A period of 0 switches the automatic change off; the six seconds that follow are longer than
    // the former period.
    pager->setAutoChange(0, TapLayerColor::kFlickLeft);
    seconds(6);
    EXPECT_EQ(pager->getCurrentIndex(), 0u);
}

TEST_F(FlickViewLayerTest, ACancelledTouchForgetsItsFlick)
{
    FlickViewLayer* pager = addPager(3);
    touchBegan(1, centre);
    touchMoved(1, centre + engine::Vec2(-30, 0));
    // No frame has passed since the move, so the pager has not acted on it yet. The step
    // afterwards shows that the flick is dropped and not merely late.
    touchCancelled(1, centre);
    step();
    EXPECT_EQ(pager->getCurrentIndex(), 0u);
    EXPECT_EQ(pager->getTapFlg(), TapLayerColor::kTapNone);
}

} // namespace
