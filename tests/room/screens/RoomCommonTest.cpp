// The walking room without a server: the field tap and its debounce, the
// figure pairs that the protocol's hooks make, replace and remove, the
// depth order, the Nice results, the waiting room's members and the chat
// balloons.

#include "room/RoomTestEnv.h"

#include "avatar/AvatarStatus.h"
#include "avatar/data/AvatarAppear.h"
#include "core/ServerResponse.h"
#include "room/screens/RoomBgBase.h"
#include "room/screens/RoomCommon.h"
#include "room/screens/RoomLogin.h"
#include "profile/data/OtherStatusManager.h"
#include "ui/CommentBalloon.h"

#include "data/FileAsync.h"

#include "anim/AnimNode.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "avatar/AvatarAnim.h"

#include <gtest/gtest.h>

namespace {

using namespace roomtest;

// Plays the part of the protocol by calling a room's hooks directly, then reads back the figures,
// the login queue, the stored avatar record and the sound log. The fixture puts a lobby room into
// the scene and switches its touches on; tests bring peers in through enter() and let time pass
// with step(). An entered peer first waits hidden in the login queue, so a test that needs it
// visible has to step on for long enough, 80 frames here, before it acts. The subclass overrides
// two of the room's callbacks only to record that they ran.
class TestRoom final : public RoomCommon {
public:
    // The field is 220 units shorter than the visible area, which leaves a strip at the top where
    // a tap belongs to no walk; the tap test uses it. The room comes back autoreleased, so the
    // caller has to add it to a parent to keep it.
    static TestRoom* create(SocketNameSpace nameSpace)
    {
        auto* room = new TestRoom();
        const engine::Size size = engine::Director::getInstance()->getVisibleSize();
        return engine::autoreleaseIfInitialised(
            room, room->init(nameSpace, engine::Rect(0, 0, size.width, size.height - 220), 0));
    }
    // Rises once for a gain above 0 and once for a total that is set, but not for a gain of 0.
    void onNiceGetFriendPt() override { ++friendPointViews; }
    void eraseAvatarCallBack(std::uint32_t avatarId) override { erased.push_back(avatarId); }
    int friendPointViews { 0 };
    std::vector<std::uint32_t> erased;
};

class RoomCommonTest : public RoomTestEnv {
protected:
    // The base set-up has to run first because it provides the scene. The scene then owns the
    // room, and the fixture's raw pointer is good only as long as the room stays in it.
    void SetUp() override
    {
        RoomTestEnv::SetUp();
        room = TestRoom::create(SocketNameSpace::Lobby);
        ASSERT_NE(room, nullptr);
        scene->addChild(room);
        room->enableTouch(room, room, false);
    }
    // Derives the owner's id as avatarId - 1000, so avatar 3003 belongs to 2003. The ids are
    // unsigned: an avatar id below 1000 would wrap round to a huge owner id.
    void enter(std::uint32_t avatarId, const engine::Vec2& pos, std::uint8_t motion = 8, const std::string& name = "ミナ")
    {
        room->onRoomEntryAvatar(avatarId - 1000, avatarId, name, 20, 1320, AvatarAppear::create(VariantMap {}), 0,
            guardianRecord(), 1, 1, "星見会", 0, 0, pos, motion);
    }
    static float friendPoints() { return ServerResponse::getIVal(AvatarData::readAvatarData(), "friend_pt", -1); }
    // Ends every running section of the figure's rig now.
    static void endMotion(RoomAvatar* avatar)
    {
        // The frame before lets a motion that was only just asked for get going, and the two
        // frames after let its end take effect. The departure test relies on the latter when it
        // expects the figure to be gone right after this call.
        step();
        avatar->getRig()->getAnimNode()->endSectionNow();
        step(2);
    }
    TestRoom* room { nullptr };
};

TEST_F(RoomCommonTest, TwoTapsInTheDelayWalkOnceToTheLaterAndAButtonsTapWalksNot)
{
    RoomAvatar* me = room->getMyAvatar();
    const engine::Vec2 start = me->getPosition();
    // The first tap falls at 0 s and the second at 0.1 s. At 0.2 s the first tap's 0.15 s have
    // passed and still nothing moves, which shows that the second tap replaced the first one's
    // wait. Four frames later, about 0.167 s after the second tap, the walk has begun.
    tap({ 250, 60 });
    step(6, 1.0f / 60); // 0.1 s
    tap({ 280, 40 });
    step(6, 1.0f / 60);
    EXPECT_EQ(room->getBg()->getMove(), engine::Vec2()) << "0.15 s after the later tap, not before";
    step(4, 1.0f / 60);
    // The tap is given in screen coordinates while the room announces its spot in the
    // background's, so the point is converted before the two are compared.
    const engine::Vec2 pointer = room->getBg()->convertToNodeSpace({ 280, 40 });
    EXPECT_NE(room->getBg()->getMove(), engine::Vec2());
    EXPECT_NE(me->getPosition(), start);
    // The feet go to the tapped point; the announced spot is where the walk ends.
    EXPECT_NEAR(room->getAvatarPos().x, pointer.x, 1e-3);
    // A figure's position lies half its height above its feet, hence the added half height on y
    // alone.
    EXPECT_NEAR(room->getAvatarPos().y, pointer.y + me->getContentSize().height / 2, 1e-3);

    // Sets the move back to zero; otherwise the checks below would still see the first walk.
    room->getBg()->stopMove();
    tap({ 250, 60 });
    // Set after the tap but before the delay has run out: the room looks at the flag when the wait
    // ends, not when the finger comes down.
    room->setTouchCancelFlg(true); // one of the screen's own buttons took the tap
    step(12);
    EXPECT_EQ(room->getBg()->getMove(), engine::Vec2());
    // Also matters for the next case: if the flag stayed set, the tap outside the field would be
    // dropped because of it and prove nothing about the field's bounds.
    EXPECT_FALSE(room->getTouchCancelFlg()) << "cleared after the dropped tap";

    // The field ends at height - 220, so this point lies 120 units above its upper edge.
    tap({ 250, visible().height - 100 }); // outside the field
    step(12);
    EXPECT_EQ(room->getBg()->getMove(), engine::Vec2());
}

TEST_F(RoomCommonTest, EntriesMakeReplaceAndKeepFigurePairs)
{
    enter(kOwnAvatar, { 1, 1 });
    // The one figure counted is the player's own, which the room holds from the start.
    EXPECT_EQ(room->getAvatars().size(), 1u) << "the own avatar's entry is ignored";
    // A peer's message without avatar data reads avatar id 0: no member.
    room->onSocketGetAvatarData(VariantMap { { "avatar_data", "junk" }, { "pos_x", 5 } });
    room->onSocketGetAvatarData(VariantMap {});
    EXPECT_EQ(room->getAvatars().size(), 1u);
    // Neither the own entry nor the two unusable messages may leave anything waiting in the queue.
    EXPECT_TRUE(room->getLogin()->getRoomLoginData().empty());

    enter(3003, { 300, 350 }, RoomAvatar::Sit);
    // Held by a counted reference because the room lets go of this figure further down, and the
    // test still compares it and asks for its parent afterwards.
    const engine::RefPtr<RoomAvatar> first = room->findAvatar(3003);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(room->findGuardian(3003), nullptr);
    // The guardian is placed 40 to the left of its avatar and 30 below: (300 - 40, 350 - 30) is
    // (260, 320). The later entry at (100, 120) gives (60, 90) in the same way.
    EXPECT_EQ(room->findGuardian(3003)->getPosition(), engine::Vec2(260, 320));
    ASSERT_EQ(room->getLogin()->getRoomLoginData().size(), 1u);
    // The guardian's motion is worked out from the avatar's: a member that enters sitting has a
    // guardian that enters jumping.
    EXPECT_EQ(room->getLogin()->getRoomLoginData()[0]->getGuardianMotion(), RoomGuardian::Jump);
    ASSERT_NE(first->getChildByTag(RoomCommon::kPlateTag), nullptr);

    // A repeated entry moves the shown figure at once and queues nothing.
    step(60);
    // Only works this way once the figure has been revealed, which the 60 frames above see to. The
    // figure object itself has to survive, as the pointer check shows.
    enter(3003, { 100, 120 }, RoomAvatar::Login, "別名");
    EXPECT_EQ(room->findAvatar(3003), first.get());
    EXPECT_EQ(first->getPosition(), engine::Vec2(100, 120));
    EXPECT_EQ(room->findGuardian(3003)->getPosition(), engine::Vec2(60, 90));
    EXPECT_TRUE(room->getLogin()->getRoomLoginData().empty());

    // An entry while the figure logs out replaces it with a new one through the queue.
    room->onLeaveRoom(3003);
    enter(3003, { 200, 200 });
    RoomAvatar* second = room->findAvatar(3003);
    EXPECT_NE(second, first.get());
    EXPECT_EQ(room->getLogin()->getRoomLoginData().size(), 1u);
    // The old figure is taken out of the room at once and does not play its logout to the end
    // beside the new one.
    EXPECT_EQ(first->getParent(), nullptr);
}

TEST_F(RoomCommonTest, AMemberLeavingTwicePlaysOneLogoutAndGoesWithItsGuardian)
{
    std::vector<std::uint32_t> departures;
    room->setOnLeaveRoomCallback([&](std::uint32_t id) { departures.push_back(id); });
    enter(3003, { 300, 350 });
    // Long enough for the queue to reveal the member; without it the test would exercise the
    // departure of a queued member, which is the second part below.
    step(80);
    RoomAvatar* avatar = room->findAvatar(3003);
    ASSERT_TRUE(avatar->isVisible());
    // Drops the sounds of the entry, so that what the log holds afterwards comes from the
    // departures alone.
    log.clear();
    room->onLeaveRoom(3003);
    room->onLeaveRoom(3003);
    room->onLeaveRoom(4004); // never shown
    room->onLeaveRoom(kOwnAvatar);
    // The callback reports what the hook was told, not what was shown: the repeated id and the
    // unknown 4004 are both passed on. Only the player's own id is held back.
    EXPECT_EQ(departures, (std::vector<std::uint32_t> { 3003, 3003, 4004 }));
    EXPECT_EQ(log, (std::vector<std::string> { "se Se/General/Evolution.ogg" })) << "one logout";
    // The name plate goes as soon as the logout starts, while the figure itself stays until the
    // motion has ended.
    EXPECT_EQ(avatar->getChildByTag(RoomCommon::kPlateTag), nullptr);
    endMotion(avatar);
    EXPECT_EQ(room->findAvatar(3003), nullptr);
    EXPECT_EQ(room->findGuardian(3003), nullptr);
    // Two departures, but one erase: this callback follows the removal of the figure, not the
    // message.
    EXPECT_EQ(room->erased, (std::vector<std::uint32_t> { 3003 }));

    // A member that leaves while queued goes unseen.
    enter(5005, { 300, 350 });
    room->onLeaveRoom(5005);
    // The figure can still be found here, since even a member that was never revealed is removed
    // only when its logout motion ends.
    RoomAvatar* queued = room->findAvatar(5005);
    endMotion(queued);
    EXPECT_EQ(room->findAvatar(5005), nullptr);
    EXPECT_TRUE(room->getLogin()->getRoomLoginData().empty());
}

TEST_F(RoomCommonTest, WalksAndMotionsReachOnlyShownMembersAndAQueuedMotionGivesWay)
{
    enter(3003, { 300, 350 });
    room->onRoomUpdateAvatarMotion(3003, RoomAvatar::Dance1);
    // A cleared flag tells the queue to reveal the figure without the entry motion. The entry
    // itself stays in place, so the member still appears at its turn, already dancing.
    EXPECT_EQ(room->getLogin()->getRoomLoginData()[0]->getMotionFlg(), 0);
    step(80);
    EXPECT_EQ(room->findAvatar(3003)->getNowPlayMotion(), RoomAvatar::Dance1) << "not replaced by the login";

    // An unknown id and the player's own are both passed over: the server's echo of the own
    // position must not start a walk on the own figure.
    room->onRoomUpdateAvatarPos(9999, { 1, 1 }, 0);
    room->onRoomUpdateAvatarPos(kOwnAvatar, { 1, 1 }, 0);
    EXPECT_EQ(room->getMyAvatar()->getMove(), engine::Vec2());
    room->onRoomUpdateAvatarPos(3003, { 300, 450 }, 0);
    // The move is the way still to go, (300, 450) - (300, 350), and not the target itself.
    EXPECT_EQ(room->findAvatar(3003)->getMove(), engine::Vec2(0, 100));
    // The same message starts the guardian's delay; it sets off later than its avatar.
    EXPECT_EQ(room->findGuardian(3003)->getFollowState(), RoomGuardian::AboutToFollow);
}

TEST_F(RoomCommonTest, TheGuardianIsDrawnInFrontOnlyWhileThePairWalksUp)
{
    enter(3003, { 300, 350 });
    // The depth order is worked out as frames pass, so a step has to come between a change and the
    // check that reads the order.
    step();
    RoomAvatar* avatar = room->findAvatar(3003);
    RoomGuardian* guardian = room->findGuardian(3003);
    EXPECT_GT(avatar->getLocalZOrder(), guardian->getLocalZOrder());
    avatar->startMove({ 0, 200 });
    step();
    EXPECT_LT(avatar->getLocalZOrder(), guardian->getLocalZOrder()) << "walking straight up";
    avatar->startMove({ 0, -200 });
    step();
    EXPECT_GT(avatar->getLocalZOrder(), guardian->getLocalZOrder()) << "walking down";

    // Ordered by the feet, highest first.
    room->getMyAvatar()->setPosition(300, 100);
    // The walk down is still running; stopped first, it cannot carry the figure away from the
    // place set next.
    avatar->stopMove();
    avatar->setPosition(300, 500);
    step();
    // At y 500 the member stands further back than the own figure at y 100, so it gets the lower
    // order and is drawn first.
    EXPECT_LT(avatar->getLocalZOrder(), room->getMyAvatar()->getLocalZOrder());
}

TEST_F(RoomCommonTest, NiceResultsShowOnTheFigureAndSetTheOwnFriendPoints)
{
    enter(3003, { 300, 350 });
    // The figure already has children such as its plate, so the animation is measured against this
    // count and not against a fixed number.
    const std::size_t children = room->findAvatar(3003)->getChildrenCount();
    room->onRoomGetFriendPoint(3003, 0);
    room->onRoomGetFriendPoint(kOwnAvatar, 0);
    EXPECT_EQ(room->findAvatar(3003)->getChildrenCount(), children) << "no animation for 0";
    // The test record starts with 7 points. A gain of 0 leaves them, and the later 10 makes 17.
    EXPECT_EQ(friendPoints(), 7);
    EXPECT_EQ(room->friendPointViews, 0);
    room->onRoomGetFriendPoint(3003, 10);
    // A peer's gain adds one child, the animation, and leaves the player's own points alone.
    EXPECT_EQ(room->findAvatar(3003)->getChildrenCount(), children + 1);
    room->onRoomGetFriendPoint(kOwnAvatar, 10);
    EXPECT_EQ(friendPoints(), 17);
    room->onRoomSetSelfFriendPoint(3003, 50);
    EXPECT_EQ(friendPoints(), 17) << "another avatar's total is not the player's";
    // This hook sets the total instead of adding to it, so 0 is a real value here: it is stored
    // and announced, unlike a gain of 0.
    room->onRoomSetSelfFriendPoint(kOwnAvatar, 0);
    EXPECT_EQ(friendPoints(), 0);
    EXPECT_EQ(room->friendPointViews, 2);
    // Nobody has this id; the call passes if it simply returns.
    room->onRoomGetFriendPoint(9999, 10);
}

TEST_F(RoomCommonTest, GainedFriendPointsStopAtTheHighestHoldingAndANegativeStoreCountsAsNone)
{
    // Reads the whole record, changes one entry and writes it back, so the rest of the avatar data
    // stays as it was.
    const auto stored = [](Variant points) {
        VariantMap data = AvatarData::readAvatarData();
        data["friend_pt"] = std::move(points);
        AvatarData::writeAvatarData(data);
    };
    const auto held = [] { return ServerResponse::getIVal(AvatarData::readAvatarData(), "friend_pt", -1); };
    // Five below the limit, a gain of 10 would run 5 past it and wrap in 32 bits; the sum has to
    // stop at the limit. The next gain starts from the limit itself.
    stored(Variant(INT32_MAX - 5));
    room->onRoomGetFriendPoint(kOwnAvatar, 10);
    EXPECT_EQ(held(), INT32_MAX);
    room->onRoomGetFriendPoint(kOwnAvatar, 65535);
    EXPECT_EQ(held(), INT32_MAX);
    // Added plainly, -40 and 10 would give -30. The negative holding counts as 0, so 10 is left.
    stored(Variant(-40));
    room->onRoomGetFriendPoint(kOwnAvatar, 10);
    EXPECT_EQ(held(), 10);
}

TEST_F(RoomCommonTest, ChatBalloonsStandOverTheSpeakersHead)
{
    enter(3003, { 300, 350 });
    RoomAvatar* avatar = room->findAvatar(3003);
    room->onChatMessage(3003, "こんにちは");
    room->onChatStamp(3003, 12, true);
    room->onChatMessage(9999, "誰?");
    std::vector<CommentBalloon*> balloons;
    // Balloons hang on the figure next to its other children, so they are picked out by type.
    for (engine::Node* child : avatar->getChildren())
        if (auto* balloon = dynamic_cast<CommentBalloon*>(child))
            balloons.push_back(balloon);
    // The text and the stamp have one balloon each, and the second does not remove the first. The
    // message from the unknown 9999 leaves none on this figure.
    ASSERT_EQ(balloons.size(), 2u);
    EXPECT_EQ(balloons[0]->getLocalZOrder(), 100);
    // Positions are in the figure's own space: centred on its width, 5 units above its top.
    EXPECT_FLOAT_EQ(balloons[0]->getPositionY(), avatar->getContentSize().height + 5);
    EXPECT_FLOAT_EQ(balloons[0]->getPositionX(), avatar->getContentSize().width / 2);
}

TEST_F(RoomCommonTest, TheWaitingRoomDrawsItsMembersWithHostAndTeamMarks)
{
    TestRoom* waiting = TestRoom::create(SocketNameSpace::BattleWait);
    ASSERT_NE(waiting, nullptr);
    scene->addChild(waiting);
    const VariantMap member { { "avatar_data",
                                  VariantMap { { "own_id", 1002 }, { "avatar_id", 3003 }, { "avatar_name", "ミナ" },
                                      { "rank", 20 }, { "total_point", 1320 }, { "appear_data", VariantMap {} } } },
        { "guardian_data", guardianRecord() }, { "pos_x", 0 }, { "pos_y", 0 }, { "motion", 0 } };
    // The second argument is the host's avatar id. It equals the member's own id here, which is
    // why the plate carries the host mark; the 2 is the team whose icon is drawn.
    waiting->drawAvatar(member, 3003, 2);
    RoomAvatar* avatar = waiting->findAvatar(3003);
    ASSERT_NE(avatar, nullptr);
    EXPECT_NE(avatar->getPosition(), engine::Vec2(0, 0)) << "(0, 0) is a random start";
    engine::Node* plate = avatar->getChildByTag(RoomCommon::kPlateTag);
    ASSERT_NE(plate, nullptr);
    EXPECT_EQ(plate->getChildrenCount(), 5u) << "frame, name, rank line, host mark, team icon";
    ASSERT_NE(plate->getChildByTag(RoomCommon::kTeamIconTag), nullptr);

    // The list may name avatars that are not in the room; 9999 is passed over.
    waiting->updateTeamIcon({ { 3003, 3 }, { 9999, 1 } });
    auto* icon = dynamic_cast<engine::Sprite*>(avatar->getChildByTag(RoomCommon::kPlateTag)->getChildByTag(RoomCommon::kTeamIconTag));
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(RoomCommon::getTeamIconPath(3), "Parts/Quest/CTag.png");
    // A team number without an icon gives an empty path.
    EXPECT_EQ(RoomCommon::getTeamIconPath(4), "");
    waiting->changeName(avatar, "ミナ2");
    auto* name = dynamic_cast<engine::Label*>(avatar->getChildByTag(RoomCommon::kPlateTag)->getChildByTag(AvatarStatus::kNameTag));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->getString(), "ミナ2");

    // Member maps that name no avatar draw nothing.
    for (const VariantMap& junk : { VariantMap {}, VariantMap { { "avatar_data", 5 } },
             VariantMap { { "avatar_data", VariantMap { { "avatar_id", "x" } } }, { "pos_x", "nan" } } })
        waiting->drawAvatar(junk, 0, 1);
    EXPECT_EQ(waiting->getAvatars().size(), 2u) << "the own figure and the member";

    // A known member gets its new values but stays where it is.
    const engine::Vec2 at = avatar->getPosition();
    VariantMap again = member;
    again["pos_x"] = 5;
    // The points sit in the inner map, so that map is taken out, changed and put back under its
    // key.
    VariantMap data = ServerResponse::getMap(member, "avatar_data");
    data["total_point"] = 2000;
    again["avatar_data"] = data;
    waiting->drawAvatar(again, 0, 0);
    // The message carries pos_x 5, yet the figure keeps the random start it was given before.
    EXPECT_EQ(avatar->getPosition(), at);
    EXPECT_EQ(avatar->getAvatarTotalPoint(), 2000u);
    // Still the one entry from the first drawing: an update is not queued a second time.
    EXPECT_EQ(waiting->getLogin()->getRoomLoginData().size(), 1u);
}

} // namespace

namespace {

TEST_F(RoomCommonTest, LeavingTheRoomDropsTheOtherPlayersStatuses)
{
    // Makes sure there is a file to lose; without it the last check would pass even if leaving did
    // nothing.
    ASSERT_TRUE(OtherStatusManager::getInstance()->writeFile(3001, VariantMap { { "status_data", VariantMap {} } }));
    ASSERT_TRUE(FileAsync::getInstance()->fileExists(OtherStatusManager::kFile, true));
    // The scene's reference goes first and the pool's pending one last, so the room is gone before
    // the file is looked for. The pointer is cleared in between because it would otherwise name a
    // destroyed room.
    room->removeFromParent();
    room = nullptr;
    engine::AutoreleasePool::getInstance()->clear();
    EXPECT_FALSE(FileAsync::getInstance()->fileExists(OtherStatusManager::kFile, true));
}

} // namespace
