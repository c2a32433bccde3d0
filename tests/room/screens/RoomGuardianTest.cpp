// The guardian that follows its avatar: the 30-frame delay, the spot behind
// the avatar on the side it comes from, the facing, the stop once arrived,
// the reactions to the avatar's motions, and the own guardian's record held
// past the manager that read it.

#include "room/RoomTestEnv.h"

#include "guardian/GuardianAnim.h"
#include "guardian/GuardianTestEnv.h"
#include "guardian/data/MyUserGuardianManager.h"
#include "guardian/data/UserGuardian.h"
#include "room/screens/RoomGuardian.h"

#include "anim/AnimNode.h"
#include "engine/RefPtr.h"

#include <gtest/gtest.h>

namespace {

using namespace roomtest;

// Moves a guardian by hand, one updateMove() call per frame, with the avatar's position, movement
// and facing as plain arguments, so no avatar figure is needed. startMove() takes it from idle to
// about to follow, the frames then lead it to following, and it returns to idle once it has
// arrived and the avatar stands still. Motions are checked through the history of the rig's
// animation node, which needs a step() after a change before it is read. The last test instead
// checks how long the guardian's record lives.
class RoomGuardianTest : public RoomTestEnv {
protected:
    RoomGuardian* guardian()
    {
        RoomGuardian* made = RoomGuardian::create(nullptr, 1002, 3003, guardianRecord());
        EXPECT_NE(made, nullptr);
        EXPECT_NE(made->getRig(), nullptr) << "the tribe's motion file was written";
        made->setPosition(100, 100);
        scene->addChild(made);
        return made;
    }
    // Finds the name of the latest motion in history lines that begin with "play ". The name runs
    // from the sixth character to the next space: in "play walk" followed by more text the space
    // is found at 9, and 9 - 5 gives the four letters of "walk". Without a further space the count
    // is huge and substr stops at the end of the line. The result is empty if nothing was played.
    static std::string lastPlay(RoomGuardian* figure)
    {
        std::string last;
        for (const std::string& line : figure->getRig()->getAnimNode()->getHistory())
            if (line.rfind("play ", 0) == 0)
                last = line.substr(5, line.find(' ', 5) - 5);
        return last;
    }
    // Frames of following an avatar that stands at pos, until idle.
    static int followUntilIdle(RoomGuardian* figure, const engine::Vec2& pos, bool flip)
    {
        // The avatar's movement is passed as zero because a guardian does not stop while its
        // avatar walks. The limit of 2000 frames turns a guardian that never arrives into a failed
        // check instead of an endless loop. A guardian that is already idle gives 0.
        int frames = 0;
        while (figure->getFollowState() != RoomGuardian::Idle && frames < 2000) {
            figure->updateMove(pos, {}, {}, flip);
            ++frames;
        }
        return frames;
    }
};

TEST_F(RoomGuardianTest, AGuardianOfAStandingAvatarOnlyTurnsToFaceIt)
{
    RoomGuardian* figure = guardian();
    EXPECT_TRUE(figure->isFlipX()) << "made facing right";
    // Forty frames are more than the delay of 30, so a guardian that wrongly set off without
    // startMove() would be caught.
    for (int frame = 0; frame < 40; ++frame)
        figure->updateMove({ 50, 100 }, {}, {}, false);
    EXPECT_EQ(figure->getFollowState(), RoomGuardian::Idle);
    EXPECT_EQ(figure->getPosition(), engine::Vec2(100, 100));
    EXPECT_FALSE(figure->isFlipX()) << "the avatar stands on its left";
    figure->updateMove({ 100, 300 }, {}, {}, false);
    EXPECT_TRUE(figure->isFlipX()) << "at the same x counts as right";
}

TEST_F(RoomGuardianTest, ItSetsOffThirtyFramesLateAndStopsBehindTheAvatarOnTheSideItCameFrom)
{
    struct Case {
        engine::Vec2 avatarMove;
        bool avatarFlip;
        // The spot lies 40 behind the avatar at x 300: 260 when it walks right, 340 when it walks
        // left. When it stands there is no direction to go by, and the facing decides instead, as
        // the last two cases show.
        float behindX;
    };
    for (const Case& c : { Case { { 5, 0 }, false, 260 }, Case { { -5, 0 }, true, 340 }, Case { {}, false, 260 },
             Case { {}, true, 340 } }) {
        SCOPED_TRACE(c.behindX);
        RoomGuardian* figure = guardian();
        figure->startMove();
        figure->startMove(); // a second call does not restart the delay
        const engine::Vec2 avatar { 300, 200 };
        // Frame 29 is the last one of waiting, and the single call below is the 30th, on which the
        // guardian starts to follow.
        for (int frame = 0; frame < 29; ++frame)
            figure->updateMove(avatar, c.avatarMove, c.avatarMove, c.avatarFlip);
        EXPECT_EQ(figure->getFollowState(), RoomGuardian::AboutToFollow);
        EXPECT_EQ(figure->getPosition(), engine::Vec2(100, 100));
        figure->updateMove(avatar, c.avatarMove, c.avatarMove, c.avatarFlip);
        EXPECT_EQ(figure->getFollowState(), RoomGuardian::Following);
        // The rig starts the walk as the scene runs; only then does it appear in the history.
        step();
        EXPECT_EQ(lastPlay(figure), "walk");
        if (c.avatarMove.x != 0) {
            // While its avatar still walks an arrived guardian keeps following.
            for (int frame = 0; frame < 300; ++frame)
                figure->updateMove(avatar, c.avatarMove, c.avatarMove, c.avatarFlip);
            EXPECT_EQ(figure->getFollowState(), RoomGuardian::Following);
        }
        followUntilIdle(figure, avatar, c.avatarFlip);
        EXPECT_EQ(figure->getFollowState(), RoomGuardian::Idle);
        EXPECT_NEAR(figure->getPositionX(), c.behindX, 2.0f) << "within one step of the spot, never past it";
        // 170 is the avatar's y of 200 less 30, the same offset as in the room.
        EXPECT_NEAR(figure->getPositionY(), 170, 2.0f);
        // Coming from below left, it stops short of the spot on both axes.
        EXPECT_LE(figure->getPositionX(), c.behindX);
        EXPECT_LE(figure->getPositionY(), 170.0f);
        // The next case starts with a new guardian at (100, 100).
        figure->removeFromParent();
    }
}

TEST_F(RoomGuardianTest, ItReactsToTheAvatarsMotionsUntilTheyEnd)
{
    RoomGuardian* figure = guardian();
    struct Case {
        std::uint8_t avatarMotion;
        const char* reaction;
        // True where the guardian goes back to waiting as soon as the avatar's motion ends. For 7,
        // 4 and 5 the end changes nothing, and the reaction remains the latest motion played.
        bool endsWithTheAvatars;
    };
    for (const Case& c : { Case { 2, "jump", true }, Case { 3, "jump", true }, Case { 7, "jump", false },
             Case { 4, "jump", false }, Case { 5, "healthy2", false } }) {
        SCOPED_TRACE(int(c.avatarMotion));
        figure->startUpdateMotion(c.avatarMotion);
        step(2);
        EXPECT_EQ(lastPlay(figure), c.reaction);
        figure->endUpdateMotion(c.avatarMotion);
        step(2);
        EXPECT_EQ(lastPlay(figure), c.endsWithTheAvatars ? "wait" : c.reaction);
    }
}

TEST_F(RoomGuardianTest, ALongPressHandsOverTheOwnGuardianAfterTheManagerThatReadItWent)
{
    ASSERT_TRUE(database->execQuery(guardian_test::userGuardianTableSql()));
    // The shared record is turned into one of the player's own: both ids are replaced, and
    // main_flg is set so that getMainData() finds it.
    VariantMap row = guardianRecord();
    row["own_id"] = static_cast<std::int64_t>(kOwnId);
    row["avatar_id"] = static_cast<std::int64_t>(kOwnAvatar);
    row["main_flg"] = 1;
    engine::RefPtr<MyUserGuardianManager> manager(MyUserGuardianManager::create());
    ASSERT_TRUE(manager && manager->replaceAllData({ { "0", row } }));
    struct Listener : RoomGuardianListener {
        void onTouchRoomGuardian(std::uint32_t, std::uint32_t, UserGuardian* guardian) override
        {
            // Takes what it needs during the call and keeps no pointer to the guardian. A null
            // guardian gives 0 and an empty name, which the checks below would reject.
            uid = guardian ? guardian->getUId() : 0;
            name = guardian ? guardian->getGuardianName() : "";
        }
        std::uint32_t uid { 0 };
        std::string name;
    } listener;
    RoomGuardian* figure = RoomGuardian::create(&listener, kOwnId, kOwnAvatar, manager->getMainData());
    ASSERT_TRUE(figure);
    scene->addChild(figure);
    step(2);

    // Gives up the test's hold on the manager. The figure has to keep the record alive by itself,
    // or the long press would hand over a pointer to a destroyed object.
    manager = nullptr;
    step(2);
    figure->onTouchLong(nullptr, nullptr);
    EXPECT_EQ(listener.uid, 501u);
    EXPECT_EQ(listener.name, "ペルモ");
}

} // namespace
