// The info panels from their layouts in the package and the name blocks:
// what each tagged child shows, the comment's cut, the check pair, a weapon
// kind without icon, and the blocks' rows, tags and sizes.

#include "ui/KitTest.h"

#include "avatar/AvatarInfo2.h"
#include "avatar/AvatarStatus.h"
#include "avatar/AvatarThumTouch.h"
#include "avatar/data/UserAvatar.h"
#include "data/Define.h"

#include "engine/Label.h"
#include "engine/RefPtr.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Sets up the weapon kind numbers that the panels need to choose an icon. They live in the
// DefineUtil singleton, so the fixture fills it before each test and removes it afterwards.
class AvatarInfoPanelTest : public kittest::KitTest {
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        // The sword's kind has an icon; 0 names no kind.
        DefineUtil::getInstance()->setDefineContents(VariantMap { { "DEF_WEAPON_KIND_SWORD", 11 },
            { "DEF_WEAPON_KIND_SPEAR", 12 }, { "DEF_WEAPON_KIND_AXE", 13 }, { "DEF_WEAPON_KIND_BOW", 14 },
            { "DEF_WEAPON_KIND_GUN", 15 }, { "DEF_WEAPON_KIND_THROW", 16 }, { "DEF_WEAPON_KIND_CANE", 17 },
            { "DEF_WEAPON_KIND_MUSICAL", 18 }, { "DEF_WEAPON_KIND_MEDICINE", 19 } });
    }
    void TearDown() override
    {
        KitTest::TearDown();
        // Without this the numbers set here would stay in the singleton for whatever test runs
        // next in the same process.
        DefineUtil::delInstance();
    }
    static std::string textOf(engine::Node* panel, int tag)
    {
        auto* text = dynamic_cast<engine::ui::Text*>(panel->getChildByTag(tag));
        return text ? text->getString() : "<none>";
    }
    // The map has neither a weapon kind nor a last login time, and the wide panel test relies on
    // both gaps: no icon on the thumbnail, and the date text for 0.
    static engine::RefPtr<UserAvatarStatusOther> other(const std::string& comment)
    {
        return engine::RefPtr<UserAvatarStatusOther>(UserAvatarStatusOther::create(VariantMap {
            { "own_id", 7001 }, { "avatar_id", 8001 }, { "name", "ソラ" }, { "rank", 42 }, { "comment", comment },
            { "hp", 10 }, { "atk", 5 } }));
    }
};

} // namespace

TEST_F(AvatarInfoPanelTest, ACommentOfMoreThanTwentyCharactersIsCut)
{
    // The limit lies between 20 and 21 characters. Twenty kana stay whole, the 21st is dropped and
    // the ellipsis added; the 26 Latin letters are cut after "t", the twentieth. Characters count
    // and not bytes, as a kana takes several bytes in UTF-8.
    const struct {
        std::string comment;
        std::string shown;
    } cases[] = {
        { "", "" },
        { "あいうえおかきくけこさしすせそたちつてと", "あいうえおかきくけこさしすせそたちつてと" },
        { "あいうえおかきくけこさしすせそたちつてとな", "あいうえおかきくけこさしすせそたちつてと……" },
        { "abcdefghijklmnopqrstuvwxyz", "abcdefghijklmnopqrst……" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.comment);
        EXPECT_EQ(AvatarInfo2::cutComment(c.comment), c.shown);
    }
}

TEST_F(AvatarInfoPanelTest, TheWidePanelShowsTheRecordAndSwitchesItsCheckMarks)
{
    // The comment has 21 characters, so the panel must show the cut form although the record was
    // given the full text.
    const engine::RefPtr<UserAvatarStatusOther> record = other("あいうえおかきくけこさしすせそたちつてとな");
    // The argument is the initial state of the check mark: with false, tag 7 is visible and tag 8
    // hidden until changeCheck swaps them.
    engine::Node* view = record->createAvatarInfoView2(false);
    auto* panel = dynamic_cast<AvatarInfo2*>(view);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getContentSize(), AvatarInfo2::getCsbSize());
    engine::Node* inner = panel->getPanel();
    EXPECT_EQ(textOf(inner, 4), "Rank42");
    EXPECT_EQ(textOf(inner, 5), "ソラ");
    EXPECT_EQ(textOf(inner, 6), "あいうえおかきくけこさしすせそたちつてと……");
    // The expected text comes from the same formatter with 0, so the test does not depend on its
    // wording.
    EXPECT_EQ(textOf(inner, 3), UserAvatarStatusOther::getLastLoginDateString(0));
    ASSERT_NE(panel->getThum(), nullptr);
    // The thumbnail has to hang in the inner panel from the layout, under tag 2, and not directly
    // on the outer node.
    EXPECT_EQ(panel->getThum()->getParent(), inner);
    EXPECT_EQ(panel->getThum()->getTag(), 2);
    EXPECT_TRUE(inner->getChildByTag(7)->isVisible());
    EXPECT_FALSE(inner->getChildByTag(8)->isVisible());
    panel->changeCheck(true);
    EXPECT_FALSE(inner->getChildByTag(7)->isVisible());
    EXPECT_TRUE(inner->getChildByTag(8)->isVisible());

    // Weapon kind 0 has no icon: the thumbnail keeps only its own children.
    const engine::RefPtr<AvatarThumTouch> bare(AvatarThumTouch::create(7001, AvatarAppearanceData {},
        "Parts/Thum/RoundThumbnailMountBlue.png", "Parts/Thum/RoundThumbnailFrameBlue.png", nullptr, nullptr,
        nullptr));
    // Comparing with a thumbnail built directly, instead of with a fixed number, keeps the test
    // valid when the thumbnail gains or loses children of its own.
    EXPECT_EQ(panel->getThum()->getChildrenCount(), bare->getChildrenCount());
    // 11 is the sword's number from SetUp, so this thumbnail must have exactly one child more than
    // the bare one: the icon.
    const engine::RefPtr<AvatarInfo2> sword(AvatarInfo2::create(7001, nullptr, 11, 1, 0, "", "", false));
    EXPECT_EQ(sword->getThum()->getChildrenCount(), bare->getChildrenCount() + 1);
}

TEST_F(AvatarInfoPanelTest, TheInfoViewFillsItsLayout)
{
    const engine::RefPtr<UserAvatarStatusOther> record = other("");
    engine::Node* view = record->createAvatarInfoView(nullptr);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
    // The layout sits one level below the view, under tag 1. Its tags differ from those of the
    // wide panel: the rank is 3 here and 4 there.
    engine::Node* panel = view->getChildByTag(1);
    EXPECT_EQ(textOf(panel, 3), "Rank42");
    EXPECT_EQ(textOf(panel, 5), "ソラ");
    // The expected number is taken from the record, so this checks that the total is shown and not
    // how it is computed.
    EXPECT_EQ(textOf(panel, 6), std::to_string(record->getTotalPower()));
    // The thumbnail is nested: tag 2 is its holder in the layout, and the thumbnail is that
    // holder's child with tag 1.
    EXPECT_NE(dynamic_cast<AvatarThumTouch*>(panel->getChildByTag(2)->getChildByTag(1)), nullptr);
}

TEST_F(AvatarInfoPanelTest, NameBlocksStackTheirRowsAndTakeTheirSize)
{
    // An empty guild name must leave out the guild row altogether, so the block is exactly as
    // large as its name label.
    engine::Node* single = AvatarStatus::makeRankTotalOwn("ミナ", "");
    auto* name = dynamic_cast<engine::Label*>(single->getChildByTag(AvatarStatus::kNameTag));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(single->getChildByTag(AvatarStatus::kGuildTag), nullptr);
    EXPECT_EQ(single->getContentSize(), name->getContentSize());
    EXPECT_EQ(name->getTextColor(), Layout::getOwnColor().text);

    engine::Node* guild = AvatarStatus::makeRankTotalOther("ミナ", "白き翼");
    auto* guildRow = dynamic_cast<engine::Label*>(guild->getChildByTag(AvatarStatus::kGuildTag));
    auto* guildName = dynamic_cast<engine::Label*>(guild->getChildByTag(AvatarStatus::kNameTag));
    ASSERT_NE(guildRow, nullptr);
    // The flag is a child of the guild label and not a row, so it adds nothing to the height
    // compared below.
    EXPECT_EQ(guildRow->getChildrenCount() > 0, true); // the flag
    EXPECT_EQ(guildRow->getTextColor(), Layout::getTeamColor().text);
    EXPECT_EQ(guildName->getTextColor(), Layout::getOtherColor().text);
    // The block's height is the plain sum of its rows, with no gap between them. The float
    // comparison allows for rounding.
    EXPECT_FLOAT_EQ(guild->getContentSize().height,
        guildRow->getContentSize().height + guildName->getContentSize().height);
    EXPECT_GT(guildName->getPositionY(), guildRow->getPositionY());

    // With numbers in place of the guild name the block gets three rows: rank, name and total.
    engine::Node* ranked = AvatarStatus::makeRankTotalOther("ミナ", 12, 3456);
    auto* rank = dynamic_cast<engine::Label*>(ranked->getChildByTag(AvatarStatus::kRankTag));
    auto* total = dynamic_cast<engine::Label*>(ranked->getChildByTag(AvatarStatus::kTotalTag));
    auto* row = dynamic_cast<engine::Label*>(ranked->getChildByTag(AvatarStatus::kNameTag));
    ASSERT_TRUE(rank && total && row);
    EXPECT_EQ(rank->getString(), "Rank:12");
    EXPECT_EQ(total->getString(), "総合力:3456");
    // Together with the next line this fixes the order of the three rows by Y: total lowest, then
    // name, then rank.
    EXPECT_LT(total->getPositionY(), row->getPositionY());
    EXPECT_LT(row->getPositionY(), rank->getPositionY());
    EXPECT_FLOAT_EQ(ranked->getContentSize().height,
        rank->getContentSize().height + total->getContentSize().height + row->getContentSize().height);
    EXPECT_EQ(ranked->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
}
