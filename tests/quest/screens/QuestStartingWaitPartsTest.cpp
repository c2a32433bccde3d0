// The waiting room's status parts: the preparation panel's size and cells,
// the counter of members not ready and the state icon's picture.

#include "quest/screens/QuestStartingWaitTestEnv.h"

#include "quest/screens/QuestStartingWaitParts.h"

#include "avatar/AvatarThumTouch.h"
#include "avatar/data/AvatarAppear.h"

#include "ui/NamedColor.h"

#include "engine/Label.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"

#include <gtest/gtest.h>

namespace {

using namespace waittest;
using Detail = QuestStartingWaitPreparationDetail;

// Sets up a room hosted by the other device, a button for the panel to listen on and an empty
// member map. The tests fill the map through figure() and build the panel with detail(), which
// passes the map's address, so a member's later change can be seen by the panel.
class QuestStartingWaitPartsTest : public QuestStartingWaitTestEnv {
protected:
    void SetUp() override
    {
        QuestStartingWaitTestEnv::SetUp();
        room = makeRoom(kGuest);
        button = engine::Sprite::create("Parts/Quest/ReadinessReviewButton.png");
        button->setPosition(40, 300);
        scene->addChild(button);
    }

    // Makes a member and enters it under its avatar id, replacing an earlier one with the same id.
    // The id before it is always 1000 less, so avatar 2777 gets 1777, and a mix-up of the two ids
    // can't go unnoticed.
    RoomAvatar* figure(std::uint32_t avatarId, bool ready)
    {
        RoomAvatar* avatar = RoomAvatar::create(
            nullptr, avatarId - 1000, avatarId, "ミナ" + std::to_string(avatarId), 10, 100, 0, 0, 0, "", 0, 0);
        avatar->setReadyFlg(ready);
        members[avatarId] = avatar;
        return avatar;
    }

    Detail* detail(std::uint8_t cells)
    {
        Detail* made = Detail::create(button, room.get(), &members, cells);
        scene->addChild(made);
        return made;
    }

    // The pictures of a node's direct children, by the part's names.
    static std::vector<std::string> pictures(engine::Node* node)
    {
        // A picture outside this list yields an empty name and is left out of the result. A part
        // that gains a new picture needs its name here, or the exact comparisons below won't
        // notice it.
        static const std::vector<std::string> names { Detail::kReadyText, Detail::kPreparationText, Detail::kHostText,
            Detail::kHostIcon, QuestStartingWaitPreparationIcon::kBaseImage,
            QuestStartingWaitPreparationIcon::kCompletionImage, QuestStartingWaitStateIcon::kReadyImage,
            QuestStartingWaitStateIcon::kFixedImage, QuestStartingWaitStateIcon::kRecruitImage };
        std::vector<std::string> out;
        for (engine::Node* child : node->getChildren())
            if (std::string name = pictureOf(child, names); !name.empty())
                out.push_back(name);
        return out;
    }

    // The reference keeps the room alive for the panel, which is handed only the bare pointer.
    engine::RefPtr<BattleRoom> room;
    engine::Sprite* button { nullptr };
    Detail::Members members;
};

TEST_F(QuestStartingWaitPartsTest, ThePanelGrowsWithItsCellsAndShowsOnlyWhilePressed)
{
    // Cells stand two to a row, and an odd one still takes a full row. One row is 86 high and each
    // further row adds 52: 3 cells need two rows, 86 + 52 = 138, and 5 need three, 190.
    for (const auto& [cells, height] : std::vector<std::pair<int, float>> { { 1, 86 }, { 2, 86 }, { 3, 138 },
             { 4, 138 }, { 5, 190 }, { 6, 190 } })
        EXPECT_EQ(Detail::panelHeight(static_cast<std::uint8_t>(cells)), height) << cells;
    room->setEntrant({ kHost, kGuest });
    figure(kHost, true);
    Detail* panel = detail(4);
    panel->update();
    EXPECT_FALSE(panel->getPanel()->isVisible());
    EXPECT_EQ(panel->getPanel()->getChildByTag(Detail::kCellTagBase), nullptr) << "no cells while hidden";
    // The tap presses and releases in one go, so the panel is already hidden again when it
    // returns. The cells found afterwards are the proof that it was shown in between, as there
    // were none before.
    tap(button->getPosition());
    // Shown while the touch lasts; the tap's end hides it again.
    EXPECT_FALSE(panel->getPanel()->isVisible());
    EXPECT_NE(panel->getPanel()->getChildByTag(Detail::kCellTagBase), nullptr);
}

TEST_F(QuestStartingWaitPartsTest, CellsPutTheHostFirstMarkTheOwnNameAndShadeEmptySeats)
{
    // The host (the other device here) is the room's second entrant.
    room->setEntrant({ kHost, kThird, kGuest });
    // The host moves from the end of the entrants to the front and the others keep their order,
    // which gives guest, host, third below.
    room->setHostId(kGuest);
    figure(kHost, true);
    figure(kGuest, false);
    Detail* panel = detail(4);
    EXPECT_EQ(panel->getEntrantAvatarIdData(), (std::vector<std::uint32_t> { kGuest, kHost, kThird }));
    // The panel is made visible by hand, without a touch, and its cells are then built directly,
    // so that they can be looked at while it is open.
    panel->getPanel()->setVisible(true);
    panel->createAvatarInfo();
    // A cell's tag is the base plus its place in the sorted list: 0 is the room's host, 1 the own
    // player, 2 the third entrant and 3 the free seat.
    engine::Node* hostCell = panel->getPanel()->getChildByTag(Detail::kCellTagBase);
    engine::Node* ownCell = panel->getPanel()->getChildByTag(Detail::kCellTagBase + 1);
    ASSERT_TRUE(hostCell && ownCell);
    const auto hostPictures = pictures(hostCell);
    EXPECT_NE(std::find(hostPictures.begin(), hostPictures.end(), Detail::kHostText), hostPictures.end());
    EXPECT_EQ(hostCell->getChildByTag(Detail::kReadyTextTag), nullptr) << "the host never shows a ready text";
    EXPECT_EQ(pictureOf(ownCell->getChildByTag(Detail::kReadyTextTag), { Detail::kReadyText }), Detail::kReadyText);
    auto* ownName = findKind<engine::Label>(ownCell->getChildByTag(Detail::kNamePlateTag));
    ASSERT_NE(ownName, nullptr);
    EXPECT_EQ(ownName->getTextColor(), NamedColor::PINK_4B);
    EXPECT_EQ(findKind<engine::Label>(hostCell->getChildByTag(Detail::kNamePlateTag))->getTextColor(), NamedColor::WHITE_4B);
    EXPECT_NE(findKind<AvatarThumTouch>(ownCell), nullptr);
    // A third entrant without a figure and the fourth seat: shaded, no thumbnail.
    for (int i = 2; i < 4; ++i) {
        engine::Node* cell = panel->getPanel()->getChildByTag(Detail::kCellTagBase + i);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(findKind<AvatarThumTouch>(cell), nullptr);
        EXPECT_EQ(cell->getChildByTag(Detail::kNamePlateTag), nullptr);
    }

    // Only the text is exchanged: ownCell and hostCell were fetched before the call and are used
    // after it, so updateTextReadyOnly must leave the cells themselves standing.
    members[kHost]->setReadyFlg(false);
    panel->updateTextReadyOnly();
    EXPECT_EQ(pictureOf(ownCell->getChildByTag(Detail::kReadyTextTag), { Detail::kPreparationText }),
        Detail::kPreparationText);
    EXPECT_EQ(hostCell->getChildByTag(Detail::kReadyTextTag), nullptr);
}

TEST_F(QuestStartingWaitPartsTest, TheCounterShowsWhoIsMissingOrTheCompletionWithItsSound)
{
    log.clear();
    auto* waiting = QuestStartingWaitPreparationIcon::create(1, 3);
    ASSERT_NE(waiting, nullptr);
    EXPECT_EQ(pictures(waiting), std::vector<std::string> { QuestStartingWaitPreparationIcon::kBaseImage });
    EXPECT_TRUE(log.empty());
    // Complete means at least as many ready as entrants. 3 ready of 2, as when a member has just
    // left, counts as complete, and so does an empty room with 0 of 0.
    for (const auto& [ready, entrants] : std::vector<std::pair<int, int>> { { 2, 2 }, { 3, 2 }, { 0, 0 } }) {
        log.clear();
        auto* done = QuestStartingWaitPreparationIcon::create(static_cast<std::uint8_t>(ready), static_cast<std::uint8_t>(entrants));
        EXPECT_EQ(pictures(done), std::vector<std::string> { QuestStartingWaitPreparationIcon::kCompletionImage });
        EXPECT_EQ(log, std::vector<std::string> { std::string("se ") + QuestStartingWaitPreparationIcon::kCompletionSe });
    }
}

TEST_F(QuestStartingWaitPartsTest, TheStateIconIsReadyUnlessOverTheHostOfAnOpenParty)
{
    using Icon = QuestStartingWaitStateIcon;
    // The three flags stand in the order Icon::create takes them; image and blinks are what must
    // come out.
    struct Case {
        bool host, full, fixed;
        const char* image;
        bool blinks;
    };
    // The flags are weighed in turn. Whoever is not the host gets the ready picture, and so does
    // the host of a full party, even with fixed companions. Only a host with free places shows the
    // fixed or the recruiting picture, and only recruiting blinks.
    for (const Case& c : std::vector<Case> { { false, false, false, Icon::kReadyImage, false },
             { false, false, true, Icon::kReadyImage, false }, { true, true, true, Icon::kReadyImage, false },
             { true, false, true, Icon::kFixedImage, false }, { true, false, false, Icon::kRecruitImage, true } }) {
        Icon* icon = Icon::create(c.host, c.full, c.fixed);
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(pictures(icon), std::vector<std::string> { c.image }) << c.host << c.full << c.fixed;
        // Blinking is an action running on the icon itself, so a picture that stands still has
        // none.
        EXPECT_EQ(icon->getNumberOfRunningActions() > 0, c.blinks);
    }
}

} // namespace
