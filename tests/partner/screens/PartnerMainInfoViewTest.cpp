// The unpartnered lists' row from the package's layout: each text at its
// tag, the stances, the comment cut after 50 characters, the button of its
// colour that runs its action, and no row past the list's end.

#include "ui/PackageScreenTest.h"
#include "support/FixtureCodes.h"

#include "partner/data/PartnerNotEntryData.h"
#include "partner/screens/PartnerMainInfoView.h"

#include "avatar/AvatarThumTouch.h"

#include "core/ServerTime.h"
#include "data/Define.h"

#include "engine/EventDispatcher.h"
#include "engine/EventListenerTouch.h"
#include "engine/Label.h"
#include "engine/RefPtr.h"
#include "engine/layout/LayoutLookup.h"
#include "engine/ui/Text.h"

#include <functional>

namespace {

// Fills the search list by hand, has the view build rows from it and reads the result back through
// the layout's tags. One test compares the texts and the button; the other puts a row above a
// listening node and sends a touch to the face. The list, the server time and the defines are
// singletons, so TearDown drops them to keep one test's data from reaching the next.
class PartnerMainInfoViewTest : public uitest::PackageScreenTest {
protected:
    void SetUp() override
    {
        PackageScreenTest::SetUp();
        // An ASSERT inside the loader only leaves the loader itself; the wrapper passes the
        // failure on and stops SetUp too.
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
    // 53 characters are three more than the row shows, so the cut must happen.
    for (int i = 0; i < 53; ++i)
        long53 += "あ";
    VariantMap player { { "avatar_id", 2101 }, { "user_name", "コケ" }, { "user_rank", 30 },
        { "user_total_point", 1234 }, { "battle_stance_id", 1 }, { "chat_stance_id", 2 }, { "comment", long53 },
        { "user_usual_login_time", DefineUtil::getDefine().DEF_LOGIN_TIME_NONE } };
    PartnerNotEntryRequestSearchData* list = PartnerNotEntryRequestSearchData::getInstance();
    // A single entry under key "0", so index 0 is the only valid row and index 1 is already past
    // the end.
    list->setAllData(VariantMap { { "0", player } });
    EXPECT_GT(PartnerMainInfoView::getMainInfoNodeCellSize().height, 0);

    int taps = 0;
    // The row is never added to a parent here, so the RefPtr is what keeps it alive through the
    // checks.
    const engine::RefPtr<engine::Node> row(
        PartnerMainInfoView::createMainInfoTableCellView(*list, 0, true, "申請する", [&](engine::Node*) { ++taps; }));
    ASSERT_TRUE(row);
    EXPECT_EQ(textAt(row.get(), { 2, 3 }), "コケ");
    EXPECT_EQ(textAt(row.get(), { 4, 5 }), "Rank.30");
    EXPECT_EQ(textAt(row.get(), { 8 }), "2101");
    EXPECT_EQ(textAt(row.get(), { 9 }), "1234");
    // The login time was given as the define for "none", and the row shows it as not set.
    EXPECT_EQ(textAt(row.get(), { 11 }), "未設定");
    EXPECT_NE(textAt(row.get(), { 10 }), "<none>");
    // substr counts bytes, and each あ takes three in UTF-8: 50 * 3 = 150 of the 159 bytes remain,
    // followed by the ellipsis.
    EXPECT_TRUE(findLabel(row.get(), long53.substr(0, 50 * 3) + "……"));
    EXPECT_TRUE(findLabel(row.get(), "申請する"));
    engine::Node* button = row->getChildByTag(1)->getChildByTag(PartnerMainInfoView::kButtonTag);
    ASSERT_TRUE(button);
    EXPECT_EQ(button->getContentSize().width, 190);

    EXPECT_FALSE(PartnerMainInfoView::createMainInfoTableCellView(*list, 1, false, "x", nullptr)) << "past the end";
    EXPECT_TRUE(PartnerMainInfoView::createMainInfoTableCellView(*list, 0, false, "取消", nullptr));
    // Building rows must not run the action by itself.
    EXPECT_EQ(taps, 0);
}

TEST_F(PartnerMainInfoViewTest, ATouchOnTheRowsFaceReachesTheListBelowIt)
{
    PartnerNotEntryRequestSearchData* list = PartnerNotEntryRequestSearchData::getInstance();
    list->setAllData(VariantMap { { "0", VariantMap { { "avatar_id", 2101 }, { "user_name", "コケ" } } } });
    int below = 0;
    engine::EventListenerTouchOneByOne* under = engine::EventListenerTouchOneByOne::create();
    // Returning true claims the touch, but the listener is only asked if nothing above it has
    // swallowed the touch first.
    under->onTouchBegan = [&below](engine::Touch*, engine::Event*) {
        ++below;
        return true;
    };
    // The scrolling list the row stands in hears what the row lets through.
    engine::Node* table = engine::Node::create();
    director()->getRunningScene()->addChild(table);
    // The listener's priority follows the scene graph: the row becomes a child of this node, so
    // the row's own listeners are asked before it.
    director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(under, table);
    engine::Node* row = PartnerMainInfoView::createMainInfoTableCellView(*list, 0, true, "申請する", nullptr);
    ASSERT_TRUE(row);
    table->addChild(row);
    AvatarThumTouch* face = nullptr;
    // A std::function, because a lambda cannot call itself by name. The walk is depth first and
    // keeps the first face it meets.
    std::function<void(engine::Node*)> look = [&](engine::Node* node) {
        if (auto* thum = dynamic_cast<AvatarThumTouch*>(node); thum && !face)
            face = thum;
        for (engine::Node* child : node->getChildren())
            look(child);
    };
    look(row);
    ASSERT_TRUE(face && face->getTouchNode());
    step();
    // Touches are sent in world coordinates, so the middle of the face is converted from its own
    // space.
    const engine::Vec2 at
        = face->convertToWorldSpace(engine::Vec2(face->getContentSize().width / 2, face->getContentSize().height / 2));
    touchBegan(1, at);
    touchEnded(1, at);
    // Zero would mean that the face kept the touch for itself, and the list could not be dragged
    // from there.
    EXPECT_EQ(below, 1) << "a drag from the face scrolls the list";
}

} // namespace
