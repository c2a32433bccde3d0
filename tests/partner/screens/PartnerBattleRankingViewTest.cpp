// A ranked pair's row: the own pair in its own frame, others in red, the
// place sprite with the "%d位" label only beyond the tenth place, and the
// pair's name and PP.

#include "ui/PackageScreenTest.h"
#include "support/FixtureCodes.h"

#include "partner/data/PartnerMainData.h"
#include "partner/screens/PartnerBattleRankingView.h"

#include "data/Define.h"

#include "engine/Label.h"
#include "engine/RefPtr.h"
#include "engine/Sprite.h"

namespace {

// Builds single ranking rows straight from hand-made pair data and checks their node name, width
// and labels. The pair helper varies just the partner id and the rank, so a difference between two
// rows comes from those two values.
class PartnerBattleRankingViewTest : public uitest::PackageScreenTest {
protected:
    void TearDown() override
    {
        PartnerMainData::delInstance();
        PackageScreenTest::TearDown();
    }
    static BasePartnerBattleData::Data pair(std::uint32_t partnerId, std::uint32_t rank)
    {
        BasePartnerBattleData::Data data;
        data.partner_id = partnerId;
        data.rank = rank;
        data.tag_name = "Moss";
        data.total_pp = 4500;
        data.request_user.avatar_id = 2002;
        data.invite_user.avatar_id = 3003;
        return data;
    }
};

TEST_F(PartnerBattleRankingViewTest, TheOwnPairStandsApartAndPlacesBeyondTenGetTheirNumber)
{
    // The row is told apart by the partner id held here, so it must be set before a view is
    // created: 7001 matches the first row, 30 does not match the second.
    PartnerMainData::getInstance()->setAllData(VariantMap { { "partner_id", 7001 } });
    const engine::Rect area(0, 0, 320, 400);
    // The row is never added to a scene, so this reference keeps it alive during the label
    // searches.
    const engine::RefPtr<engine::Node> own(PartnerBattleRankingView::createView(pair(7001, 11), area));
    ASSERT_TRUE(own);
    EXPECT_EQ(own->getName(), "ownPair");
    EXPECT_EQ(own->getContentSize().width, PartnerBattleRankingView::kWidth);
    EXPECT_TRUE(findLabel(own.get(), "11位"));
    EXPECT_TRUE(findLabel(own.get(), "Moss"));
    EXPECT_TRUE(findLabel(own.get(), "4500"));

    // Rank 10 is the last place without a number label, and 11 above is the first with one.
    const engine::RefPtr<engine::Node> other(PartnerBattleRankingView::createView(pair(30, 10), area));
    EXPECT_EQ(other->getName(), "pair");
    EXPECT_FALSE(findLabel(other.get(), "10位")) << "the tenth place has its own sprite";
}

} // namespace
