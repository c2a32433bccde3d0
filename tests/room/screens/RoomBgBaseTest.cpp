// The room's field: the seasonal picture choice over hostile stored lists,
// the own avatar's walk with the camera that never leaves the field, and
// the still field of the waiting room.

#include "room/RoomTestEnv.h"

#include "data/DefinePath.h"
#include "login/requests/LoginUsualWriters.h"
#include "room/screens/RoomAvatar.h"
#include "room/screens/RoomBgBase.h"
#include "ui/TouchMovePointerAnim.h"

#include "anim/AnimNode.h"
#include "avatar/AvatarAnim.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace roomtest;

// Checks the fields that lie behind the room's figures, in two parts. The first stores season
// lists and tells from the size of the created field whether the seasonal picture or the fallback
// was used. The second places a field with the own avatar as its child, starts a walk through
// startMoveMyAvatar and follows both positions frame by frame. Stored seasons belong to the room
// class and not to one field, so they have to be written before create() is called.
class RoomBgBaseTest : public RoomTestEnv {
protected:
    // The base environment comes up first. The lobby and battle folders set here are the ones the
    // tests write their sheets into, so the two must agree.
    void SetUp() override
    {
        RoomTestEnv::SetUp();
        DefinePathUtil::getInstance()->setDefineContents(VariantMap { { "DEF_PATH_REFERENCE_AVATAR_MOTION", "Avatar/" },
            { "DEF_PATH_REFERENCE_LOBBY_BG", "img/lobby_bg/" }, { "DEF_PATH_REFERENCE_BATTLE_BG", "img/battle_bg/" } });
    }
    // The field at the centre of the screen with the own avatar at its centre.
    std::pair<RoomBgBase*, RoomAvatar*> field(RoomBgBase* bg)
    {
        // The field is placed by its middle and the avatar stands at the middle of the picture, so
        // a walk starts with the avatar in the centre of the screen. As a child of the field, the
        // avatar has its position in field coordinates: scrolling moves it on the screen without
        // changing that position.
        bg->setPosition(visible().width / 2, visible().height / 2);
        scene->addChild(bg);
        RoomAvatar* avatar = RoomAvatar::create(nullptr, kOwnId, kOwnAvatar, "アオイ", 1, 1, 0, 0, 0, "", 0, 0);
        avatar->setPosition(bg->getContentSize().width / 2, bg->getContentSize().height / 2);
        bg->addChild(avatar);
        return { bg, avatar };
    }
    // Counts how often a motion was started, which the last history entry alone could not tell.
    // The space after the name keeps a longer name with the same beginning from being counted.
    static int plays(RoomAvatar* avatar, const std::string& section)
    {
        const auto& history = avatar->getRig()->getAnimNode()->getHistory();
        return static_cast<int>(std::count_if(history.begin(), history.end(),
            [&](const std::string& line) { return line.rfind("play " + section + " ", 0) == 0; }));
    }
    static engine::Size pictureSize(RoomBgBase* bg) { return bg->getContentSize(); }
};

TEST_F(RoomBgBaseTest, TheFirstSeasonInDateChoosesThePictureAndAnythingElseFallsBack)
{
    // Sheet 5 holds the frame named after its id, sheet 6 exists but lacks that frame, and 7 is
    // never written. These are the three ways a picture id can turn out.
    writeSheet("img/lobby_bg/5/", "5", { "lobby_bg_5.png" });
    writeSheet("img/lobby_bg/6/", "6", { "lobby_bg_other.png" });
    // Zero for both start and end, or -1 for both, means no limit in time. The range from 1 to 2
    // is long over on any real clock.
    const VariantMap always { { "start", 0 }, { "end", 0 }, { "img_id", 5 } };
    const VariantMap forever { { "start", -1 }, { "end", -1 }, { "img_id", 5 } };
    const VariantMap past { { "start", 1 }, { "end", 2 }, { "img_id", 5 } };
    const VariantMap noPicture { { "start", 0 }, { "end", 0 }, { "img_id", 0 } };
    const VariantMap noFrame { { "start", 0 }, { "end", 0 }, { "img_id", 6 } };
    const VariantMap noSheet { { "start", 0 }, { "end", 0 }, { "img_id", 7 } };
    struct Case {
        const char* what;
        VariantMap stored;
        bool seasonal;
    };
    const engine::Size fallback { 800, 700 };
    // In the fourth case entry 0 is in date but has picture 0; the search must stop there and not
    // go on to entry 1, which has a usable picture. In the last case "x" and "y" must count as no
    // limit and "5" as the number 5.
    for (const Case& c : {
             Case { "under season", { { "season", VariantMap { { "0", always } } } }, true },
             Case { "the map itself", { { "0", forever } }, true },
             Case { "out of date", { { "0", past } }, false },
             Case { "the first in date decides, even without a picture", { { "season", VariantMap { { "0", noPicture }, { "1", always } } } }, false },
             Case { "a sheet without the frame", { { "0", noFrame } }, false },
             Case { "no sheet", { { "0", noSheet } }, false },
             Case { "nothing stored", {}, false },
             Case { "entries that are no maps", { { "0", "text" }, { "1", 12 }, { "2", VariantVector {} } }, false },
             Case { "text where numbers stand", { { "0", VariantMap { { "start", "x" }, { "end", "y" }, { "img_id", "5" } } } }, true },
         }) {
        SCOPED_TRACE(c.what);
        // Writing succeeds even for entries that are no maps, and each write replaces the list of
        // the case before.
        ASSERT_TRUE(RoomBgLobby::writeData(c.stored));
        RoomBgLobby* lobby = RoomBgLobby::create();
        ASSERT_NE(lobby, nullptr);
        // The size stands in for the picture: 800 by 700 is the fallback, and the seasonal sheet
        // must give another size.
        EXPECT_EQ(pictureSize(lobby) == fallback, !c.seasonal) << pictureSize(lobby).width;
        ASSERT_TRUE(RoomBgGuild::writeData(c.stored));
        RoomBgGuild* guild = RoomBgGuild::create();
        EXPECT_EQ(pictureSize(guild) == fallback, !c.seasonal) << "both rooms share the path and prefix";
    }
}

TEST_F(RoomBgBaseTest, TheLobbyDownloadKeepsTheSeasonsAsSentAndABrokenOneKeepsTheStoredOnes)
{
    const VariantMap seasons { { "season", VariantMap { { "0", VariantMap { { "start", 0 }, { "end", 0 }, { "img_id", 5 } } } } } };
    LoginUsualWriters::write(LoginUsual::Lobby, { { "lobby_bg", seasons } }, kOwnAvatar);
    ASSERT_EQ(RoomBgLobby::getSeasonData().size(), 1u);
    EXPECT_EQ(RoomBgLobby::getSeasonData()[0].imgId, 5u);
    // Text in place of the season map must leave the list alone. One entry is still there
    // afterwards, where a cleared list would give 0.
    LoginUsualWriters::write(LoginUsual::Lobby, { { "lobby_bg", "broken" } }, kOwnAvatar);
    EXPECT_EQ(RoomBgLobby::getSeasonData().size(), 1u);
}

TEST_F(RoomBgBaseTest, TheCameraFollowsTheWalkButNeverScrollsPastTheFieldsEdge)
{
    auto [bg, avatar] = field(RoomBgLobby::create());
    const float width = bg->getContentSize().width;
    // The tapped point and the move are separate arguments: the mark goes to 700, while the walk
    // adds 600 to the avatar's own position.
    bg->startMoveMyAvatar(avatar, { 700, 350 }, { 600, 0 });
    ASSERT_NE(bg->getPointer(), nullptr);
    EXPECT_FLOAT_EQ(bg->getPointer()->getPositionX(), 700) << "the mark stands on the tapped point";
    float lowest = bg->getPositionX();
    for (int frame = 0; frame < 200 && (bg->getMove().x != 0); ++frame) {
        step();
        lowest = std::min(lowest, bg->getPositionX());
        // The avatar stays on the middle line while the field can scroll.
        const float screenX = bg->convertToWorldSpace(avatar->getPosition()).x;
        // The field hangs by its middle, so its right edge meets the screen's right edge at
        // visible width - width / 2, the lowest x it may take. Down to one point before that limit
        // the camera must keep the avatar near the middle; after it the field stands still and the
        // avatar moves away from the centre.
        if (bg->getPositionX() > visible().width - width / 2 + 1) {
            EXPECT_NEAR(screenX, visible().width / 2, 3.5f) << frame;
        }
    }
    EXPECT_FLOAT_EQ(lowest, visible().width - width / 2) << "clamped at the right edge";
    EXPECT_FLOAT_EQ(avatar->getPositionX(), width / 2 + 600) << "the avatar walks on";
    step();
    EXPECT_FALSE(bg->isScheduled(RoomBgBase::kMoveKey));
}

TEST_F(RoomBgBaseTest, ANewTapKeepsTheWalkMotionAndAZeroMoveEndsAtTheNextFrame)
{
    auto [bg, avatar] = field(RoomBgGuild::create());
    bg->startMoveMyAvatar(avatar, {}, { 40, 20 });
    step(5);
    // Comes while the first walk is still running and points the other way. The figure must turn,
    // but starting the walk motion again would show up as a second play entry.
    bg->startMoveMyAvatar(avatar, {}, { -40, 0 });
    step(2);
    EXPECT_EQ(plays(avatar, "walk"), 1) << "the running walk's motion goes on";
    EXPECT_TRUE(avatar->isFlipX());

    // Taken before stopMove(), so the check below also shows that stopping does not shift the
    // avatar. The empty move that follows must clear its own schedule too.
    const engine::Vec2 at = avatar->getPosition();
    bg->stopMove();
    bg->startMoveMyAvatar(avatar, {}, {});
    step(3);
    EXPECT_EQ(avatar->getPosition(), at);
    EXPECT_FALSE(bg->isScheduled(RoomBgBase::kMoveKey));
}

TEST_F(RoomBgBaseTest, TheWaitingRoomsFieldStaysStillAndFallsBackToTheBattlePicture)
{
    writeSheet("img/battle_bg/3/", "3", { "battle_bg_3.png" });
    EXPECT_NE(RoomBgQuestStartingWait::create(3)->getContentSize(), engine::Size(320, 568));
    // Id 0 and id 9 have no sheet, unlike id 3 above, so both get the 320 by 568 picture.
    for (std::uint32_t id : { 0u, 9u })
        EXPECT_EQ(RoomBgQuestStartingWait::create(id)->getContentSize(), engine::Size(320, 568)) << id;

    auto [bg, avatar] = field(RoomBgQuestStartingWait::create(0));
    const engine::Vec2 still = bg->getPosition();
    bg->startMoveMyAvatar(avatar, {}, { 100, 100 });
    // Enough frames for the walk to finish: the avatar starts at (160, 284), the middle of the
    // fallback picture, and must reach (260, 384).
    for (int frame = 0; frame < 120; ++frame)
        step();
    EXPECT_EQ(bg->getPosition(), still);
    EXPECT_EQ(avatar->getPosition(), engine::Vec2(260, 384));
}

} // namespace
