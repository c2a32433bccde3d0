// The flick recogniser: the sector of an angle under a mask, and touches
// given at screen points through the view, recognised by holding them.

#include "battle/view/FlickCommand.h"

#include "ui/KitTest.h"

#include "engine/View.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class RecordingFlick final : public FlickCommand {
public:
    static RecordingFlick* create(std::uint8_t mask)
    {
        auto* flick = new RecordingFlick();
        return engine::autoreleaseIfInitialised(flick, flick->init(mask));
    }
    std::vector<std::string> heard;

private:
    void callbackRecognize(const engine::Vec2&) override { heard.push_back("recognize"); }
    void callbackRecognizeDirection(std::uint8_t direction) override
    {
        heard.push_back("direction " + std::to_string(direction));
    }
    void callbackRecognizeEnd() override { heard.push_back("end"); }
    void callbackFlickUp() override { heard.push_back("up"); }
    void callbackFlickDown() override { heard.push_back("down"); }
    void callbackFlickLeft() override { heard.push_back("left"); }
    void callbackFlickRight() override { heard.push_back("right"); }
    void callbackFlickUpLeft() override { heard.push_back("up-left"); }
    void callbackFlickDownLeft() override { heard.push_back("down-left"); }
    void callbackFlickUpRight() override { heard.push_back("up-right"); }
    void callbackFlickDownRight() override { heard.push_back("down-right"); }
};

constexpr std::uint8_t kAxes = FlickCommand::Up | FlickCommand::Down | FlickCommand::Left | FlickCommand::Right;

class FlickCommandTest : public kittest::KitTest {
protected:
    RecordingFlick* make(std::uint8_t mask)
    {
        RecordingFlick* flick = RecordingFlick::create(mask);
        flick->setContentSize(director()->getVisibleSize());
        flick->setPosition(engine::Vec2(160, 284));
        scene->addChild(flick);
        step();
        return flick;
    }
    // Screen pixels, origin top left, two to a point.
    static void down(float x, float y) { director()->getView()->handleTouchBegan(3, engine::Vec2(x, y)); }
    static void move(float x, float y) { director()->getView()->handleTouchMoved(3, engine::Vec2(x, y)); }
    static void up(float x, float y) { director()->getView()->handleTouchEnded(3, engine::Vec2(x, y)); }
    // Past the long press that recognises a touch.
    static void hold() { step(20); }
};

TEST_F(FlickCommandTest, AnglesFallInTheirSectorsAndADisabledSectorLeansToItsNeighbour)
{
    RecordingFlick* axes = make(kAxes);
    RecordingFlick* all = make(0xFF);
    RecordingFlick* upOnly = make(FlickCommand::Up);
    struct Case {
        RecordingFlick* flick;
        std::uint16_t angle;
        std::uint8_t expected;
    };
    const Case cases[] = {
        { axes, 0, FlickCommand::Right }, { axes, 44, FlickCommand::Right }, { axes, 45, FlickCommand::Up },
        { axes, 134, FlickCommand::Up }, { axes, 135, FlickCommand::Left }, { axes, 224, FlickCommand::Left },
        { axes, 225, FlickCommand::Down }, { axes, 314, FlickCommand::Down }, { axes, 315, FlickCommand::Right },
        { axes, 359, FlickCommand::Right }, { axes, 360, FlickCommand::Right },
        { all, 19, FlickCommand::Right }, { all, 20, FlickCommand::UpRight }, { all, 69, FlickCommand::UpRight },
        { all, 70, FlickCommand::Up }, { all, 110, FlickCommand::UpLeft }, { all, 200, FlickCommand::DownLeft },
        { all, 290, FlickCommand::DownRight }, { all, 340, FlickCommand::Right },
        // The right sector is off: it leans counter-clockwise to up-right,
        // also off, which is still the answer.
        { upOnly, 10, FlickCommand::UpRight }, { upOnly, 350, FlickCommand::DownRight },
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.flick->getDirection(c.angle), c.expected) << c.angle << " under mask " << int(c.flick->getRecognizeDirection());
}

TEST_F(FlickCommandTest, AHeldTouchFlicksOnlyBeyondFiftyPointsAndOnlyInTheMask)
{
    RecordingFlick* flick = make(kAxes);
    // Held, then 100 points up (200 pixels): up.
    down(320, 568);
    hold();
    move(320, 368);
    up(320, 368);
    EXPECT_EQ(flick->heard, (std::vector<std::string> { "recognize", "direction 0", "direction 1", "up", "end" }));

    // Out to 60 points right, back to exactly 50: the direction drops to 0
    // again and the release runs no flick hook.
    flick->heard.clear();
    down(320, 568);
    hold();
    move(440, 568);
    move(420, 568);
    up(420, 568);
    EXPECT_EQ(flick->heard,
        (std::vector<std::string> { "recognize", "direction 0", "direction 8", "direction 0", "end" }));
    EXPECT_FALSE(flick->isRecognized());

    // Up-right under a mask of up alone: the direction is kept, no hook runs.
    RecordingFlick* upOnly = make(FlickCommand::Up);
    flick->setTouchEnabled(false);
    down(320, 568);
    hold();
    move(440, 548); // about 9 degrees
    up(440, 548);
    EXPECT_EQ(upOnly->heard, (std::vector<std::string> { "recognize", "direction 0", "direction 64", "end" }));
}

TEST_F(FlickCommandTest, AReleaseBeforeTheLongPressCallsNoHook)
{
    RecordingFlick* flick = make(kAxes);
    down(320, 568);
    step(5);
    move(320, 300);
    up(320, 300);
    hold();
    EXPECT_TRUE(flick->heard.empty());
}

} // namespace
