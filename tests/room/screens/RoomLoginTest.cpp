// The login queue: staggered reveals, replacement of a waiting entry,
// reveals without the entry motion, and a departure while queued.

#include "room/RoomTestEnv.h"

#include "room/screens/RoomAvatar.h"
#include "room/screens/RoomGuardian.h"
#include "room/screens/RoomLogin.h"

#include <gtest/gtest.h>

namespace {

using namespace roomtest;

class RoomLoginTest : public RoomTestEnv {
protected:
    void SetUp() override
    {
        RoomTestEnv::SetUp();
        queue = RoomLogin::create();
        scene->addChild(queue);
    }
    // The scene owns both figures; the queue is only asked to reveal them.
    std::pair<RoomAvatar*, RoomGuardian*> pair(std::uint32_t avatarId)
    {
        RoomAvatar* avatar = RoomAvatar::create(nullptr, 1, avatarId, "n", 1, 1, 0, 0, 0, "", 0, 0);
        RoomGuardian* guardian = RoomGuardian::create(nullptr, 1, avatarId, guardianRecord());
        scene->addChild(avatar);
        scene->addChild(guardian);
        return { avatar, guardian };
    }
    // When each figure shows (in frames of 0.1 s) and the motion it shows with.
    struct Shown {
        // Stays -1 for a figure that never shows, which then misses the expected time.
        float at { -1 };
        std::uint8_t motion { 0 };
    };
    static std::vector<Shown> whenShown(const std::vector<RoomAvatar*>& avatars)
    {
        std::vector<Shown> shown(avatars.size());
        // Samples every 0.1 s for just under 4 s. The motion is noted in the frame where the
        // figure is first seen, because it may change afterwards.
        for (float now = 0.1f; now < 4; now += 0.1f) {
            step(1, 0.1f);
            for (std::size_t i = 0; i < avatars.size(); ++i)
                if (shown[i].at < 0 && avatars[i]->isVisible())
                    shown[i] = { now, avatars[i]->getNowPlayMotion() };
        }
        return shown;
    }
    RoomLogin* queue { nullptr };
};

TEST_F(RoomLoginTest, ArrivalsOfOneFrameShowUpOneAfterAnotherWithTheirLoginMotion)
{
    std::vector<RoomAvatar*> avatars;
    for (std::uint32_t id : { 11u, 12u, 13u }) {
        auto [avatar, guardian] = pair(id);
        queue->addPush(id, avatar, guardian, RoomAvatar::Login, RoomGuardian::Login);
        EXPECT_FALSE(avatar->isVisible());
        EXPECT_FALSE(guardian->isVisible());
        avatars.push_back(avatar);
    }
    const auto shown = whenShown(avatars);
    // The tolerance is a little more than one sampling step of 0.1 s, as a reveal is noticed only
    // at the next sample.
    EXPECT_NEAR(shown[0].at, 0.8f, 0.11f);
    EXPECT_NEAR(shown[1].at, 1.8f, 0.11f);
    EXPECT_NEAR(shown[2].at, 2.8f, 0.11f);
    for (const Shown& one : shown)
        EXPECT_EQ(one.motion, RoomAvatar::Login);
    EXPECT_TRUE(queue->getRoomLoginData().empty()) << "a revealed entry erases itself";
    // Entries are children of the queue, so a revealed one has to leave both the list and the node
    // tree.
    EXPECT_TRUE(queue->getChildren().empty());
}

TEST_F(RoomLoginTest, ASecondPushReplacesTheWaitingEntryAtTheEndAndAMotionUpdateSkipsTheEntryMotion)
{
    auto [first, firstGuardian] = pair(11);
    auto [second, secondGuardian] = pair(12);
    queue->addPush(11, first, firstGuardian, RoomAvatar::Login, RoomGuardian::Login);
    queue->addPush(12, second, secondGuardian, RoomAvatar::Dance1, RoomGuardian::Healthy);
    // The first entry for 11 goes and the new one is added behind 12. One entry is waiting at that
    // moment, so its time is 0.8 + 1 = 1.8 s. Avatar 12 was pushed behind the old entry and has
    // 1.8 s as well, which is why both show together below.
    queue->addPush(11, first, firstGuardian, RoomAvatar::Sit, RoomGuardian::Jump);
    const auto list = queue->getRoomLoginData();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]->getAvatarId(), 12u);
    EXPECT_EQ(list[1]->getAvatarId(), 11u);
    EXPECT_FLOAT_EQ(list[1]->getEndTime(), 1.8f) << "counted from the entries then waiting";

    queue->disableMotion(12);
    // Ids that are not queued must leave the list as it is, for both calls.
    queue->disableMotion(99);
    queue->eraseData(99);
    const auto shown = whenShown({ second, first });
    EXPECT_NEAR(shown[0].at, 1.8f, 0.11f);
    EXPECT_NEAR(shown[1].at, 1.8f, 0.11f);
    EXPECT_NE(shown[0].motion, RoomAvatar::Dance1) << "shown without its entry motion";
    EXPECT_EQ(shown[1].motion, RoomAvatar::Sit);
}

TEST_F(RoomLoginTest, AFigureWhoseLogoutRunsIsRevealedWithoutReplacingIt)
{
    auto [avatar, guardian] = pair(11);
    queue->addPush(11, avatar, guardian, RoomAvatar::Login, RoomGuardian::Login);
    avatar->playMotionLogout(false, nullptr);
    // Half a second is less than the 0.8 s wait, so the logout is running while the entry is still
    // queued.
    step(1, 0.5f);
    const auto shown = whenShown({ avatar });
    // The entry asked for the login motion; the reveal shows the figure but leaves the running
    // logout alone.
    EXPECT_EQ(shown[0].motion, RoomAvatar::Logout);
}

} // namespace
