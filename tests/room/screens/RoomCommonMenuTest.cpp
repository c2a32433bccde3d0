// The walking room's long presses: the own avatar's status screen and the
// name refresh on its return, another avatar's menu and each of its choices
// for the menu target (with a target that left meanwhile), the friend
// request's outcome, and the guardian's detail.

#include "room/RecordingSocket.h"
#include "room/RoomTestEnv.h"

#include "avatar/AvatarStatus.h"
#include "avatar/data/AvatarAppear.h"
#include "core/ServerResponse.h"
#include "guild/data/GuildMainData.h"
#include "guild/data/UserGuild.h"
#include "room/screens/LobbyAvatarPopup.h"
#include "room/screens/RoomCommon.h"
#include "room/screens/RoomMenuScenes.h"
#include "tutorial/data/UserUnlockSystem.h"
#include "ui/MyScene.h"

#include "engine/Label.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace roomtest;

// Runs the room's long-press handling against recorded surroundings, with no real screens or
// network. A touch on a figure leads to a screen, a menu or a message; the fixture's replaced
// screen openers write each opening as a line of text and return an empty scene, and the room's
// socket keeps what was sent. The tests compare those records with the room's popup flag, which
// spans the time a screen lies over the room. Because screens are really pushed, a test has to pop
// them and let frames pass before the room runs again.
class MenuRoom final : public RoomCommon {
public:
    static MenuRoom* create(SocketNameSpace nameSpace)
    {
        // The room gets the visible size less 220 points of height. The helper returns the object
        // only if init succeeded, so callers have to expect null.
        auto* room = new MenuRoom();
        const engine::Size size = engine::Director::getInstance()->getVisibleSize();
        return engine::autoreleaseIfInitialised(
            room, room->init(nameSpace, engine::Rect(0, 0, size.width, size.height - 220), 0));
    }
    void onNice(const std::string& avatarName) override { nices.push_back(avatarName); }
    std::vector<std::string> nices;
    // Held by the room itself, so the messages can be read for as long as the room lives.
    engine::RefPtr<RecordingSocket> socket { RecordingSocket::create() };

protected:
    // Returns the same socket for any name space, so Lobby, Guild and BattleWait rooms need no
    // setup of their own.
    Socket* findSocket(SocketNameSpace) override { return socket.get(); }
    bool hasSocket(SocketNameSpace) override { return true; }
    // Does nothing, so the recorded messages stay readable even if the room lets go of its
    // connection.
    void dropSocket(SocketNameSpace) override { }
};

class RoomCommonMenuTest : public RoomTestEnv {
protected:
    void SetUp() override
    {
        RoomTestEnv::SetUp();
        // Every screen the menu opens is recorded with its arguments and
        // stands in as an empty screen.
        RoomMenuScenes scenes;
        // The two flags become two digits, so "myStatus 10" means true, then false.
        scenes.myStatus = [this](bool a, bool b) { return opened("myStatus " + flags(a, b)); };
        scenes.otherStatus = [this](std::uint32_t own, std::uint32_t avatar, bool flag) {
            return opened("otherStatus " + std::to_string(own) + " " + std::to_string(avatar) + (flag ? " 1" : " 0"));
        };
        scenes.friendApply = [this](std::uint8_t kind) { return opened("friendApply " + std::to_string(kind)); };
        // This opener takes the avatar id as a string where the others take a number; the word
        // "text" in the record marks that.
        scenes.guildInviteCheck = [this](const std::string& avatar) { return opened("guildInvite text " + avatar); };
        scenes.guildRequestDetail
            = [this](std::uint32_t avatar) { return opened("guildRequest " + std::to_string(avatar)); };
        scenes.partnerRequest = [this](std::uint32_t avatar) { return opened("partner " + std::to_string(avatar)); };
        // The guardian is only tested for null and never read, so the tests may pass a null
        // pointer.
        scenes.guardianDetail = [this](UserGuardian* guardian, bool own) {
            return opened(std::string("guardian ") + (guardian ? "set" : "none") + (own ? " own" : " other"));
        };
        RoomMenuScenes::install(scenes);
    }

    void TearDown() override
    {
        // The installed openers hold a pointer to this fixture and would outlive it, so they are
        // replaced before the environment goes down.
        RoomMenuScenes::install({});
        RoomTestEnv::TearDown();
    }

    // Checks with EXPECT because ASSERT cannot be used in a function that returns a value.
    MenuRoom* makeRoom(SocketNameSpace nameSpace)
    {
        MenuRoom* room = MenuRoom::create(nameSpace);
        EXPECT_TRUE(room);
        scene->addChild(room);
        room->setSocketNameSpace(nameSpace);
        return room;
    }

    // The owner's id is the avatar's id less 1000, so avatar 1234 belongs to 234. Touches in the
    // tests must use the same pair.
    static void enter(RoomCommon* room, std::uint32_t avatarId, const std::string& name = "ミナ")
    {
        room->onRoomEntryAvatar(avatarId - 1000, avatarId, name, 20, 1320, AvatarAppear::create(VariantMap {}), 0,
            guardianRecord(), 1, 1, "星見会", 0, 0, { 200, 300 }, 8);
    }

    // Pops whatever the menu pushed, so the room runs again.
    void closePushed()
    {
        // Takes down several stacked screens, leaving the room's own scene at the bottom. The
        // frames afterwards let the room come back to the front, which is when it clears its popup
        // flag.
        while (director()->getSceneStackDepth() > 1)
            director()->popScene();
        step(2);
    }

    static std::string flags(bool a, bool b) { return std::string(a ? "1" : "0") + (b ? "1" : "0"); }

    // Returns a real, empty scene, because the room pushes whatever it is given.
    MyScene* opened(const std::string& what)
    {
        screens.push_back(what);
        return MyScene::create();
    }

    std::vector<std::string> screens;
};

TEST_F(RoomCommonMenuTest, TheOwnAvatarOpensTheStatusScreenAndItsNameShowsOnReturn)
{
    struct Case {
        SocketNameSpace nameSpace;
        const char* expected;
    };
    for (const Case& c : { Case { SocketNameSpace::Lobby, "myStatus 11" }, Case { SocketNameSpace::BattleWait, "myStatus 10" } }) {
        screens.clear();
        MenuRoom* room = makeRoom(c.nameSpace);
        room->onTouchRoomAvatar(kOwnId, kOwnAvatar);
        EXPECT_EQ(screens, (std::vector<std::string> { c.expected }));
        EXPECT_TRUE(room->getPopupOpenFlg());
        // The new name is written while the status screen covers the room, as a rename there would
        // do. The room's figure must pick it up on return, without a message from the server.
        ASSERT_TRUE(AvatarData::writeAvatarData(
            VariantMap { { "avatar_id", kOwnAvatar }, { "name", "アオイ改" }, { "rank", 12 } }));
        step(2);
        EXPECT_TRUE(room->getPopupOpenFlg()) << "the room waits while the status screen is over it";
        closePushed();
        EXPECT_FALSE(room->getPopupOpenFlg());
        RoomAvatar* me = room->getMyAvatar();
        EXPECT_EQ(me->getAvatarName(), "アオイ改");
        engine::Node* plate = me->getChildByTag(RoomCommon::kPlateTag);
        auto* label = plate ? dynamic_cast<engine::Label*>(plate->getChildByTag(AvatarStatus::kNameTag)) : nullptr;
        if (label) {
            EXPECT_EQ(label->getString(), "アオイ改");
        }
        // Takes the room away so that the next case does not run with two rooms in the scene.
        room->removeFromParent();
    }
}

TEST_F(RoomCommonMenuTest, AnotherAvatarOpensItsMenuWhoseChoicesRunForTheTarget)
{
    MenuRoom* room = makeRoom(SocketNameSpace::Lobby);
    enter(room, 1234, "ミナ");
    room->onTouchRoomAvatar(234, 1234);
    EXPECT_TRUE(room->getPopupOpenFlg());
    EXPECT_EQ(room->getMenuAvatarId(), 1234u);
    LobbyAvatarPopup* menu = nullptr;
    // The menu is looked for by type among the room's children, since it is added there and not
    // pushed as a scene.
    for (engine::Node* child : room->getChildren())
        if (auto* found = dynamic_cast<LobbyAvatarPopup*>(child))
            menu = found;
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->getLocalZOrder(), LobbyAvatarPopup::kLocalZ);
    // Goes through the menu itself, which passes the choice on a frame later. The table below
    // calls callbackPopup directly and so sees the result at once.
    menu->choose(0);
    EXPECT_TRUE(screens.empty()) << "the choice runs at the next frame";
    step(2);
    EXPECT_EQ(screens, (std::vector<std::string> { "otherStatus 234 1234 1" }));
    closePushed();
    EXPECT_TRUE(room->getPopupOpenFlg()) << "the menu's return does not clear it";

    struct Case {
        const char* what;
        std::int8_t choice;
        std::uint32_t guild;
        std::vector<std::string> opened;
    };
    // Choice 3 has two outcomes, decided by the player's own guild id: 77 leads to an invitation,
    // 0 to a request to the target's guild. The target stays 1234 from the touch above, and -1 and
    // 9 must open nothing.
    const Case cases[] = {
        { "a member of a guild invites: the id as text", 3, 77, { "guildInvite text 1234" } },
        { "no guild: the target's guild for a join request", 3, 0, { "guildRequest 1234" } },
        { "the partner request", 4, 0, { "partner 1234" } },
        { "closed", -1, 0, {} },
        { "an unknown choice", 9, 0, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        screens.clear();
        GuildMainData::getInstance()->setData({ { "guild_id", static_cast<int>(c.guild) } });
        room->callbackPopup(c.choice);
        EXPECT_EQ(screens, c.opened);
        closePushed();
    }
}

TEST_F(RoomCommonMenuTest, InAGuildOnlyItsMasterMayInviteSomeoneWithoutOne)
{
    MenuRoom* room = makeRoom(SocketNameSpace::Lobby);
    // The 0 and the empty name leave this target without a guild, unlike the one in the next test.
    room->onRoomEntryAvatar(234, 1234, "ミナ", 20, 1320, AvatarAppear::create(VariantMap {}), 0, guardianRecord(), 1,
        0, "", 0, 0, { 200, 300 }, 8);
    UserGuild::getInstance()->setData(VariantMap { { "guild_id", 77 } });
    // Opens both features, so that being the guild's master is the one thing that differs between
    // the two cases.
    UserUnlockSystem::getInstance()->setData({ { "guild_state", 1 }, { "partner_state", 1 } });
    struct Case {
        const char* what;
        std::uint32_t master;
        bool invites;
    };
    for (const Case c : { Case { "the master", kOwnAvatar, true }, { "a member", kOwnAvatar + 1, false } }) {
        SCOPED_TRACE(c.what);
        // Both cases are in guild 77. The master is first the player's own avatar, then the id one
        // above it, which makes the player an ordinary member.
        GuildMainData::getInstance()->setData(
            VariantMap { { "guild_id", 77 }, { "guild_master_avatar_id", static_cast<int>(c.master) } });
        room->onTouchRoomAvatar(234, 1234);
        LobbyAvatarPopup* menu = nullptr;
        for (engine::Node* child : room->getChildren())
            if (auto* found = dynamic_cast<LobbyAvatarPopup*>(child))
                menu = found;
        ASSERT_TRUE(menu);
        EXPECT_EQ(menu->isRowEnabled(static_cast<int>(LobbyAvatarPopupProc::Guild)), c.invites);
        // The menu is taken out without a choice being made, so the popup flag is put back by hand
        // before the next touch.
        menu->removeFromParent();
        room->setPopupOpenFlg(false);
    }
    // The unlock record is a singleton that outlives the test; left in place, its open states
    // would reach the tests that follow.
    UserUnlockSystem::delInstance();
}

TEST_F(RoomCommonMenuTest, TheMenuOffersTheGuildAndPartnerRequestsOnlyWhileTheOwnRecordOpensThem)
{
    MenuRoom* room = makeRoom(SocketNameSpace::Lobby);
    // A target in a guild, with partners open and no partner.
    room->onRoomEntryAvatar(234, 1234, "ミナ", 20, 1320, AvatarAppear::create(VariantMap {}), 0, guardianRecord(), 1, 1,
        "星見会", 1, 0, { 200, 300 }, 8);
    // The same target is touched twice and nothing but the unlock record changes, so a difference
    // in the rows can come from that record alone.
    for (const bool open : { false, true }) {
        SCOPED_TRACE(open ? "open" : "closed");
        UserUnlockSystem::getInstance()->setData({ { "guild_state", open ? 1 : 0 }, { "partner_state", open ? 1 : 0 } });
        room->onTouchRoomAvatar(234, 1234);
        LobbyAvatarPopup* menu = nullptr;
        for (engine::Node* child : room->getChildren())
            if (auto* found = dynamic_cast<LobbyAvatarPopup*>(child))
                menu = found;
        ASSERT_TRUE(menu);
        // Rows 3 and 4 have the same numbers as the guild and partner choices.
        EXPECT_EQ(menu->isRowEnabled(3), open);
        EXPECT_EQ(menu->isRowEnabled(4), open);
        // Closes the menu by way of its own choice. The frames let that finish, so the search in
        // the next round finds the new menu.
        menu->choose(-1);
        step(2);
    }
    UserUnlockSystem::delInstance();
}

TEST_F(RoomCommonMenuTest, NiceGoesOnlyToATargetStillShown)
{
    MenuRoom* room = makeRoom(SocketNameSpace::Lobby);
    enter(room, 1234, "ミナ");
    room->onTouchRoomAvatar(234, 1234);
    // Sends the message and reports the target's name through onNice. The tests below check both
    // records, as neither may grow once the target has left.
    room->callbackPopup(1);
    ASSERT_EQ(room->socket->sent.size(), 1u);
    EXPECT_EQ(room->socket->sent[0].first, "sendNice");
    EXPECT_EQ(ServerResponse::getString(room->socket->sent[0].second, "send_own_id", ""), "234");
    EXPECT_EQ(ServerResponse::getString(room->socket->sent[0].second, "send_avatar_id", ""), "1234");
    EXPECT_EQ(room->nices, (std::vector<std::string> { "ミナ" }));
    EXPECT_TRUE(screens.empty()) << "nothing is pushed";

    // Leaving starts the logout, so the figure is still in the room when the next choice comes.
    // Having a figure is therefore not enough for a Nice to be sent.
    room->onLeaveRoom(1234);
    room->callbackPopup(1);
    EXPECT_EQ(room->socket->sent.size(), 1u) << "a target that left gets no Nice, while its logout plays";
    // Enough frames for the logout to play out and the figure to be removed, which the next line
    // makes sure of before the choice is tried again.
    step(240);
    ASSERT_FALSE(room->findAvatar(1234));
    room->callbackPopup(1);
    EXPECT_EQ(room->socket->sent.size(), 1u) << "nor once its figure is gone";
    EXPECT_EQ(room->nices.size(), 1u);

    // Avatar 1235 never entered this room. The touch still sets the popup flag and replaces 1234
    // as the menu's target.
    room->onTouchRoomAvatar(235, 1235);
    EXPECT_TRUE(room->getPopupOpenFlg()) << "a figure not shown: the target is kept, no menu opens";
    EXPECT_EQ(room->getMenuAvatarId(), 1235u);
}

TEST_F(RoomCommonMenuTest, TheFriendStatusOpensTheRequestScreenOfTheRoomsKindOrClosesWhatWasPushed)
{
    struct Case {
        SocketNameSpace nameSpace;
        std::string expected;
    };
    // The Guild room asks for kind 3, the Lobby and the BattleWait room for kind 2.
    for (const Case& c : { Case { SocketNameSpace::Lobby, "friendApply 2" }, Case { SocketNameSpace::Guild, "friendApply 3" },
             Case { SocketNameSpace::BattleWait, "friendApply 2" } }) {
        screens.clear();
        MenuRoom* room = makeRoom(c.nameSpace);
        // An answer with an entry opens the request screen. An empty one, used further down, takes
        // away the screen on top instead.
        room->callbackFriendStatus({ { "0", VariantMap { { "state", 0 } } } });
        EXPECT_EQ(screens, (std::vector<std::string> { c.expected }));
        closePushed();
        room->removeFromParent();
    }

    screens.clear();
    MenuRoom* room = makeRoom(SocketNameSpace::Lobby);
    engine::Scene* running = director()->getRunningScene();
    // Only the room's own scene is on the stack here, so a pop without a check would remove the
    // room itself.
    room->callbackFriendStatus({});
    step(2);
    EXPECT_EQ(director()->getRunningScene(), running) << "with nothing pushed the room stays";
    // Now there is a screen above the room, and the same empty answer must bring the stack back to
    // a depth of 1 without opening another.
    director()->pushScene(MyScene::create());
    step(2);
    room->callbackFriendStatus({});
    step(2);
    EXPECT_EQ(director()->getSceneStackDepth(), 1u) << "the pushed screen goes";
    EXPECT_TRUE(screens.empty());
}

TEST_F(RoomCommonMenuTest, AGuardianOpensItsDetailOwnOrNot)
{
    MenuRoom* room = makeRoom(SocketNameSpace::Lobby);
    enter(room, 1234);
    room->onTouchRoomGuardian(234, 1234, nullptr);
    // Touched while the first detail is still open, so both openings are recorded in order. The
    // ids decide between "own" and "other", as the guardian is null both times.
    room->onTouchRoomGuardian(kOwnId, kOwnAvatar, nullptr);
    EXPECT_EQ(screens, (std::vector<std::string> { "guardian none other", "guardian none own" }));
    EXPECT_TRUE(room->getPopupOpenFlg());
    closePushed();
    EXPECT_FALSE(room->getPopupOpenFlg()) << "cleared when the room runs again";
}

} // namespace
