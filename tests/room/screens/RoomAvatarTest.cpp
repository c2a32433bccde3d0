// The room figure: the shared step rule, the walk that ends exactly on its
// destination, the turn at a walk's end, the motion codes, and the long press.

#include "room/RoomTestEnv.h"

#include "avatar/AvatarAnim.h"
#include "room/screens/RoomAvatar.h"

#include "anim/AnimNode.h"

#include <gtest/gtest.h>

namespace {

using namespace roomtest;

// Drives a room figure frame by frame and checks what it does from outside: where it stands, which
// way it faces, which motions its rig logged and which sounds went to the log. Each test gets a
// figure from the fixture, already in the scene so that its scheduled walk and touches run, then
// calls it and lets step() pass the frames. The rig's history is a record that grows, so the
// helpers read the latest entry from it. The listener here stores what a long press reports.
class PressListener final : public RoomAvatarListener {
public:
    void onTouchRoomAvatar(std::uint32_t ownId, std::uint32_t avatarId) override { pressed.emplace_back(ownId, avatarId); }
    std::vector<std::pair<std::uint32_t, std::uint32_t>> pressed;
};

class RoomAvatarTest : public RoomTestEnv {
protected:
    // Puts the figure at (100, 200), the start for the walk numbers in the tests: a move of (60,
    // 40) must end on (160, 240). Leaving out the listener is a case of its own, used to show that
    // a press then stays silent.
    RoomAvatar* figure(RoomAvatarListener* listener = nullptr)
    {
        RoomAvatar* avatar = RoomAvatar::create(listener, 1002, 3003, "ミナ", 20, 1320, 0, 1, 1, "星見会", 1, 0);
        EXPECT_NE(avatar, nullptr);
        if (avatar) {
            avatar->setPosition(100, 200);
            scene->addChild(avatar);
        }
        return avatar;
    }
    // Frames of the walk until it stands.
    static int walkFrames(RoomAvatar* avatar)
    {
        // Waits for both parts of the move to become exactly zero, so a walk that only came close
        // to its destination would run on. The limit of 1000 frames turns an endless walk into a
        // failed check instead of a hang.
        int frames = 0;
        while ((avatar->getMove().x != 0 || avatar->getMove().y != 0) && frames < 1000) {
            step();
            ++frames;
        }
        return frames;
    }
    static std::string lastPlay(RoomAvatar* avatar)
    {
        std::string last;
        // Later matches overwrite earlier ones, so the newest motion remains. From "play walk ..."
        // the name starts at index 5 and runs to the next space, giving "walk"; with no play line
        // the result is empty.
        for (const std::string& line : avatar->getRig()->getAnimNode()->getHistory())
            if (line.rfind("play ", 0) == 0)
                last = line.substr(5, line.find(' ', 5) - 5);
        return last;
    }
};

TEST_F(RoomAvatarTest, TheStepRuleGivesEveryClientTheSameFrameCount)
{
    struct Case {
        engine::Vec2 move;
        engine::Vec2 step;
    };
    // 60 / 1.2 gives 50 frames and 300 / 3 gives 100, so the step is not one fixed fraction of the
    // move. The sign is kept for leftward and downward walks, and a zero move must give a zero
    // step.
    for (const Case& c : { Case { { 60, 40 }, { 1.2f, 0.8f } }, Case { { 300, 100 }, { 3, 1 } },
             Case { { -60, -40 }, { -1.2f, -0.8f } }, Case { { 0, 0 }, { 0, 0 } } }) {
        const engine::Vec2 step = roomstep::fixedMoveAmount(c.move);
        EXPECT_FLOAT_EQ(step.x, c.step.x) << c.move.x;
        EXPECT_FLOAT_EQ(step.y, c.step.y) << c.move.y;
    }
}

TEST_F(RoomAvatarTest, AWalkTakesFiftyFramesWhateverTheFrameTimeAndEndsOnItsDestination)
{
    RoomAvatar* avatar = figure();
    avatar->startMove({ 60, 40 });
    EXPECT_EQ(lastPlay(avatar), "walk");
    EXPECT_FLOAT_EQ(avatar->getNowPos().x, 160);
    EXPECT_FLOAT_EQ(avatar->getNowPos().y, 240);
    int frames = 0;
    while (avatar->getMove().x != 0 || avatar->getMove().y != 0) {
        // Long and short frames alike: the step ignores the frame time.
        step(1, frames % 2 ? 0.1f : 0.001f);
        ++frames;
        EXPECT_NEAR(avatar->getNowPos().x, 160, 1e-3) << "the destination, not the position, during the walk";
    }
    // Adding 1.2 fifty times in floats may leave a tiny rest that takes one more frame, hence the
    // tolerance of one.
    EXPECT_NEAR(frames, 50, 1);
    EXPECT_EQ(avatar->getPosition(), engine::Vec2(160, 240)) << "the last step is clamped to the rest";
    // The move is already zero here; one more frame is given before the wait motion and the
    // removed schedule are checked.
    step();
    EXPECT_EQ(lastPlay(avatar), "wait");
    EXPECT_FALSE(avatar->isScheduled(RoomAvatar::kMoveKey));
    EXPECT_EQ(avatar->getNowPos(), avatar->getPosition());
    EXPECT_FALSE(avatar->isFlipX());

    avatar->startMove({ -30, 0 });
    EXPECT_TRUE(avatar->isFlipX()) << "a leftward step mirrors the figure";
}

TEST_F(RoomAvatarTest, ARequestedFlipTurnsOnePointBackAtATenthOfTheSpeed)
{
    RoomAvatar* avatar = figure();
    avatar->startMove({ 60, 40 });
    // Asked for in the middle of a rightward walk, so the turn is looked for after the walk has
    // ended.
    avatar->setFlipX(std::uint8_t { 1 });
    walkFrames(avatar);
    step();
    // The turn: one point back to the left, facing left.
    EXPECT_TRUE(avatar->isFlipX());
    EXPECT_FLOAT_EQ(avatar->getMove().x, -1);
    // A tenth of the walk's step of (1.2, 0.8), with both signs reversed.
    EXPECT_FLOAT_EQ(avatar->getFrameMove().x, -0.12f);
    EXPECT_FLOAT_EQ(avatar->getFrameMove().y, -0.08f);
    // One point at 0.12 a frame is 8.3 frames, so the ninth is the shortened last one. The figure
    // then stands at 160 - 1 = 159.
    const int back = walkFrames(avatar);
    EXPECT_NEAR(back, 9, 1);
    step(3);
    EXPECT_FLOAT_EQ(avatar->getPositionX(), 159);
    EXPECT_TRUE(avatar->isFlipX());
    EXPECT_FALSE(avatar->isScheduled(RoomAvatar::kMoveKey));
    EXPECT_EQ(lastPlay(avatar), "wait") << "the wait the turn started keeps running";

    // A straight vertical walk has no step to turn with, yet ends facing the requested way.
    avatar->startMove({ 0, 30 });
    // The figure still faces left from the turn above, so ending unflipped shows that the request
    // was carried out.
    avatar->setFlipX(std::uint8_t { 0 });
    walkFrames(avatar);
    step(2);
    EXPECT_FALSE(avatar->isFlipX());
    EXPECT_FALSE(avatar->isScheduled(RoomAvatar::kMoveKey));
}

TEST_F(RoomAvatarTest, MotionCodesPlayTheirMotionsAndUnknownOnesWait)
{
    RoomAvatar* avatar = figure();
    struct Case {
        std::uint8_t code;
        std::uint8_t shown;
        bool loop;
        const char* section;
    };
    // Codes 1 and 10 come out as 0, the plain wait. One figure plays the whole list in order, so
    // each case must also replace the motion the previous one left running.
    for (const Case& c : { Case { 0, 0, true, "wait" }, Case { 1, 0, true, "wait" }, Case { 10, 0, true, "wait" },
             Case { 2, 2, false, "jump" }, Case { 3, 3, false, "bow" }, Case { 4, 4, true, nullptr },
             Case { 5, 5, true, "dance1" }, Case { 6, 6, true, nullptr }, Case { 7, 7, true, nullptr },
             Case { 8, 8, false, "log_in" } }) {
        SCOPED_TRACE(int(c.code));
        avatar->playMotion(c.code, nullptr);
        // Short enough that the motions that do not loop (2, 3 and 8) are still the current ones
        // when read.
        step(2);
        EXPECT_EQ(avatar->getNowPlayMotion(), c.shown);
        EXPECT_EQ(avatar->isLoopMotion(), c.loop);
        // The combined motions are the rig's own tables.
        if (c.section) {
            EXPECT_EQ(lastPlay(avatar), c.section);
        }
    }
}

TEST_F(RoomAvatarTest, AMotionEndCallsItsCallbackOnceAndALogoutCannotBeRevived)
{
    RoomAvatar* avatar = figure();
    std::vector<int> ended;
    avatar->playMotion(RoomAvatar::Jump, [&](std::uint8_t code) { ended.push_back(code); });
    step();
    // Ends the section by hand, so the test does not depend on how long the jump lasts.
    avatar->getRig()->getAnimNode()->endSectionNow();
    step(2);
    EXPECT_EQ(ended, (std::vector<int> { 2 }));
    EXPECT_EQ(avatar->getNowPlayMotion(), 0) << "a motion that does not repeat leaves wait behind";

    log.clear();
    avatar->playMotionLogout(false, [&](std::uint8_t code) { ended.push_back(code); });
    // Both calls come while the logout plays. A login that got through would change the last
    // motion, and a second logout would add a second sound.
    avatar->playMotionLogin(false, nullptr);
    avatar->playMotion(RoomAvatar::Logout, nullptr);
    EXPECT_EQ(log, (std::vector<std::string> { "se Se/General/Evolution.ogg" })) << "one logout, one sound";
    step();
    EXPECT_EQ(lastPlay(avatar), "log_out");
    avatar->getRig()->getAnimNode()->endSectionNow();
    step(2);
    // The logout reports code 9 once, and the jump's callback is not called again.
    EXPECT_EQ(ended, (std::vector<int> { 2, 9 }));
}

TEST_F(RoomAvatarTest, ALongPressTellsTheListenerWithTheSelectSoundAndWithoutOneIsSilent)
{
    PressListener listener;
    RoomAvatar* heard = figure(&listener);
    const engine::Vec2 at = centreOf(heard);
    touchBegan(1, at);
    // Holds the touch for 40 frames before letting go, which is long enough to count as a long
    // press.
    step(40);
    touchEnded(1, at);
    step();
    EXPECT_EQ(listener.pressed, (std::vector<std::pair<std::uint32_t, std::uint32_t>> { { 1002, 3003 } }));
    EXPECT_EQ(log, (std::vector<std::string> { "se Se/General/ButtonSelect.ogg" }));

    // Both figures are created at the same place, so the first has to go or it could take the
    // touch meant for the second.
    heard->removeFromParent();
    log.clear();
    RoomAvatar* deaf = figure();
    touchBegan(2, centreOf(deaf));
    step(40);
    touchEnded(2, centreOf(deaf));
    step();
    EXPECT_TRUE(log.empty());
}

} // namespace
