// The battle background: its picture, the endless strip and the scroll
// events it tells the avatars.

#include "battle/view/BattleObjectBg.h"

#include "battle/engine/BattleEventName.h"
#include "battle/engine/BattleRootEmitter.h"

#include "ui/KitTest.h"

#include "core/MyListener.h"
#include "data/ResourceManager.h"

#include "engine/RefPtr.h"
#include "engine/Sprite.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

namespace {

// The fixture plays the part of the avatars: a listener on the avatar channel (id 0) of the
// battle's root emitter writes the name of each scroll event it hears into told, in order. The
// tests drive the background by hand through updateScroll and compare told with the events they
// expect.
class BattleObjectBgTest : public kittest::KitTest {
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        m_avatars = MyListener::create(BattleRootEmitter::getInstance()->getEmitter(BattleRootEmitter::kFilterAvatar, 0));
        scene->addChild(m_avatars);
        // The callback copies the name pointer, so each of the two registrations writes its own
        // event name.
        for (const char* name : { BattleEventName::ScrollStart, BattleEventName::ScrollEnd })
            m_avatars->setCallBack(name, std::function<void()>([this, name] { told.emplace_back(name); }));
    }
    void TearDown() override
    {
        // The base goes first because m_avatars was made on an emitter of BattleRootEmitter; the
        // singletons are deleted only after it.
        KitTest::TearDown();
        BattleRootEmitter::delInstance();
        ResourceManager::delInstance();
    }
    BattleObjectBg* background(std::uint8_t direction)
    {
        BattleObjectBg* bg = BattleObjectBg::create(77, direction);
        scene->addChild(bg);
        return bg;
    }
    // Sends a scroll event without payload under filter 2, id 0, as opposed to calling scrollStart
    // or scrollStop on the background directly.
    static void fromTheScene(const char* name) { BattleRootEmitter::getInstance()->emitListener(name, 2, 0); }

    std::vector<std::string> told;

private:
    MyListener* m_avatars { nullptr };
};

TEST_F(BattleObjectBgTest, AMissingSheetFallsBackToTheBuiltInPictureInThreeOverlappingCopies)
{
    BattleObjectBg* bg = background(BattleObjectBg::Left);
    EXPECT_EQ(BattleObjectBg::getFrameName(77), "");
    const engine::Size picture = engine::Sprite::create(BattleObjectBg::kFallbackPicture)->getContentSize();
    ASSERT_GT(picture.width, 0);
    EXPECT_EQ(bg->getContentSize().width, picture.width);
    engine::Node* strip = bg->getStrip();
    // Three copies with two seams of one point each: a picture 100 wide gives a strip of 298.
    EXPECT_EQ(strip->getContentSize().width, 3 * picture.width - 2);
    ASSERT_EQ(strip->getChildrenCount(), 3u);
    std::vector<float> xs;
    for (engine::Node* copy : strip->getChildren())
        xs.push_back(copy->getPositionX());
    // Sorted by x, so the test does not depend on the order in which the strip holds its copies.
    std::sort(xs.begin(), xs.end());
    EXPECT_FLOAT_EQ(xs[1] - xs[0], picture.width - 1);
    EXPECT_FLOAT_EQ(xs[2] - xs[1], picture.width - 1);
}

TEST_F(BattleObjectBgTest, TheStripJumpsBackExactlyOnePictureWidthInEitherDirection)
{
    for (std::uint8_t direction : { BattleObjectBg::Right, BattleObjectBg::Left }) {
        BattleObjectBg* bg = background(direction);
        const float w = bg->getContentSize().width;
        // A duration of 0 sets no end, so the strip is still scrolling after all 300 frames below.
        bg->scrollStart(0);
        // Both start outside any real position, so the first frame replaces them.
        float lowest = 1e9f, highest = -1e9f;
        for (int frame = 0; frame < 300; ++frame) {
            bg->updateScroll(1.0f / 30);
            const float x = bg->getStrip()->getPositionX();
            lowest = std::min(lowest, x);
            highest = std::max(highest, x);
        }
        // Half a picture width per second: ten seconds wrap five times, and
        // the strip stays within one width of where a copy covers the screen.
        EXPECT_GE(lowest, -0.5f * w - 1) << int(direction);
        // One point of slack on either side allows for the overlap at the seams. For a picture 100
        // wide, x has to stay within -51 and 151.
        EXPECT_LE(highest, 1.5f * w + 1) << int(direction);
        // The strip must also really travel: a scroll that stood still would pass the two bounds
        // above.
        EXPECT_GT(highest - lowest, 0.9f * w) << int(direction);
    }
}

TEST_F(BattleObjectBgTest, ScrollEventsAreToldOnceAndATimedScrollEndsInTheFrameItsTimeRunsOut)
{
    BattleObjectBg* bg = background(BattleObjectBg::Left);
    bg->scrollStart(1.0f);
    bg->updateScroll(0.6f);
    // From the scene while scrolling: nothing more is told, and the scroll
    // no longer ends by itself.
    fromTheScene(BattleEventName::ScrollStart);
    // 1.2 s have now passed, more than the 1 s asked for, yet the scroll goes on because the
    // scene's start took the time limit away.
    bg->updateScroll(0.6f);
    EXPECT_TRUE(bg->isScrolling());
    EXPECT_EQ(told, (std::vector<std::string> { "ScrollStart" }));

    fromTheScene(BattleEventName::ScrollEnd);
    EXPECT_FALSE(bg->isScrolling());
    // Stopping a background that already stands still must not add a second ScrollEnd.
    bg->scrollStop();
    EXPECT_EQ(told, (std::vector<std::string> { "ScrollStart", "ScrollEnd" }));

    told.clear();
    bg->scrollStart(0.5f);
    bg->updateScroll(0.3f);
    // 0.3 + 0.3 = 0.6 s passes the limit of 0.5 s, so the scroll ends inside this very call.
    bg->updateScroll(0.3f);
    EXPECT_FALSE(bg->isScrolling());
    // Taken after the end, to show that neither a further update nor a late stop moves the strip.
    const float stopped = bg->getStrip()->getPositionX();
    bg->updateScroll(0.3f);
    bg->scrollStop();
    EXPECT_EQ(bg->getStrip()->getPositionX(), stopped);
    EXPECT_EQ(told, (std::vector<std::string> { "ScrollStart", "ScrollEnd" }));
}

} // namespace
