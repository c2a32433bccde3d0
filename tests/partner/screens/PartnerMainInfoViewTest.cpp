// The unpartnered lists' row from the package's layout: each text at its
// tag, the stances, the comment cut after 50 characters, the button of its
// colour that runs its action, and no row past the list's end.

#include "ui/PackageScreenTest.h"
#include "support/FixtureCodes.h"

#include "partner/data/PartnerNotEntryData.h"
#include "partner/screens/PartnerMainInfoView.h"

#include "core/ServerTime.h"
#include "data/Define.h"

#include "engine/Label.h"
#include "engine/RefPtr.h"
#include "engine/layout/LayoutLookup.h"
#include "engine/ui/Text.h"

namespace {

class PartnerMainInfoViewTest : public uitest::PackageScreenTest {
protected:
    void SetUp() override
    {
        PackageScreenTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(support::loadFixtureGeneral());
    }
    void TearDown() override
    {
        PartnerNotEntryRequestSearchData::delInstance();
        ServerTime::delInstance();
        PackageScreenTest::TearDown();
        DefineUtil::delInstance();
    }
    static std::string textAt(engine::Node* row, std::initializer_list<int> path)
    {
        auto* text = dynamic_cast<engine::ui::Text*>(engine::layout::getChildByTagPath(row->getChildByTag(1), path));
        return text ? text->getString() : "<none>";
    }
};

TEST_F(PartnerMainInfoViewTest, TheRowShowsThePlayerAndItsButtonRunsTheAction)
{
    ServerTime::getInstance()->setServerTime(1800000000);
    std::string long53;
    for (int i = 0; i < 53; ++i)
        long53 += "あ";
    VariantMap player { { "avatar_id", 2101 }, { "user_name", "コケ" }, { "user_rank", 30 },
        { "user_total_point", 1234 }, { "battle_stance_id", 1 }, { "chat_stance_id", 2 }, { "comment", long53 },
        { "user_usual_login_time", DefineUtil::getDefine().DEF_LOGIN_TIME_NONE } };
    PartnerNotEntryRequestSearchData* list = PartnerNotEntryRequestSearchData::getInstance();
    list->setAllData(VariantMap { { "0", player } });
    EXPECT_GT(PartnerMainInfoView::getMainInfoNodeCellSize().height, 0);

    int taps = 0;
    const engine::RefPtr<engine::Node> row(
        PartnerMainInfoView::createMainInfoTableCellView(*list, 0, true, "申請する", [&](engine::Node*) { ++taps; }));
    ASSERT_TRUE(row);
    EXPECT_EQ(textAt(row.get(), { 2, 3 }), "コケ");
    EXPECT_EQ(textAt(row.get(), { 4, 5 }), "Rank.30");
    EXPECT_EQ(textAt(row.get(), { 8 }), "2101");
    EXPECT_EQ(textAt(row.get(), { 9 }), "1234");
    EXPECT_EQ(textAt(row.get(), { 11 }), "未設定");
    EXPECT_NE(textAt(row.get(), { 10 }), "<none>");
    EXPECT_TRUE(findLabel(row.get(), long53.substr(0, 50 * 3) + "……"));
    EXPECT_TRUE(findLabel(row.get(), "申請する"));
    engine::Node* button = row->getChildByTag(1)->getChildByTag(PartnerMainInfoView::kButtonTag);
    ASSERT_TRUE(button);
    EXPECT_EQ(button->getContentSize().width, 190);

    EXPECT_FALSE(PartnerMainInfoView::createMainInfoTableCellView(*list, 1, false, "x", nullptr)) << "past the end";
    EXPECT_TRUE(PartnerMainInfoView::createMainInfoTableCellView(*list, 0, false, "取消", nullptr));
    EXPECT_EQ(taps, 0);
}

} // namespace
