// The friend-request popup against the stand-in server: the single and the
// bulk form by the number of candidates, the order marks of picked rows,
// rows that cannot be picked, the bulk button asking only those who may be
// asked, and the end popup over it once sent.

#include "profile/ProfileServerTestEnv.h"

#include "friend/FriendTestSupport.h"

#include "friend/requests/FriendApplyConnect.h"
#include "friend/screens/FriendApplyScene.h"
#include "ui/MyScene.h"

#include "engine/View.h"
#include "engine/ui/Widget.h"
#include "engine/ui/Text.h"

using namespace profiletest;

namespace {

// Builds the candidate entries from which the friend-request popup makes its rows, in the shape
// FriendApply's setList takes. Each test fills that singleton first and then opens the popup,
// because the choice between single and bulk form and the row count come from the list at that
// moment. Picks are made by calling tapRow, or by touches sent through the view where the button's
// own enabled state matters. What the popup asked for is then read from the logged request.
VariantMap candidate(int ownId, int avatarId, int state)
{
    return VariantMap { { "status_data", VariantMap { { "own_id", ownId }, { "avatar_id", avatarId } } },
        { "state", state } };
}

class FriendApplySceneServerTest : public ProfileServerTestEnv {
protected:
    void TearDown() override
    {
        // The candidate list lives in a singleton, so it is dropped here or the next test's popup
        // would start with these rows.
        friendtest::dropFriendData();
        ProfileServerTestEnv::TearDown();
    }

    FriendApplyScene* open(std::uint8_t kind)
    {
        MyScene* popup = FriendApplyScene::scene(kind);
        if (!popup)
            return nullptr;
        // The pushed scene takes over in the frame that follows. Null comes back both when no
        // scene was built and when the tagged child is no FriendApplyScene, so the tests assert
        // the result before using it.
        engine::Director::getInstance()->pushScene(popup);
        engine::Director::getInstance()->mainLoop(1.0f / 60);
        return dynamic_cast<FriendApplyScene*>(popup->getChildByTag(PopupBaseScene::kSceneTag));
    }

    // The decide button of the bulk popup, found as the player sees it.
    static engine::ui::Widget* decideOf(engine::Node* node)
    {
        // Depth first in child order. Both the name and the widget type must match, so a plain
        // node of that name is passed over and its children are still searched.
        for (engine::Node* child : node->getChildren()) {
            auto* button = dynamic_cast<engine::ui::Widget*>(child);
            if (button && child->getName() == "yButton")
                return button;
            if (engine::ui::Widget* below = decideOf(child))
                return below;
        }
        return nullptr;
    }
    static void tap(engine::Node* node)
    {
        const engine::Size size = node->getContentSize();
        engine::View* view = engine::Director::getInstance()->getView();
        // Takes the middle of the node from its own space to the world and then to the screen.
        // Going through the view instead of calling the callback lets a disabled button swallow
        // the touch.
        const engine::Vec2 at = view->convertWorldToScreen(node->convertToWorldSpace({ size.width / 2, size.height / 2 }));
        view->handleTouchBegan(5, at);
        // The same touch id and the same point as the start, so the pair counts as a tap and not
        // as a drag.
        view->handleTouchEnded(5, at);
        frames(3);
    }

    static int stateNone() { return DefineUtil::getDefine().DEF_FRIEND_APPLY_STATE_NONE; }
    static int stateApplying() { return DefineUtil::getDefine().DEF_FRIEND_APPLY_STATE_APPLYING; }
};

TEST_F(FriendApplySceneServerTest, PickedRowsCarryTheirOrderAndTheBulkButtonAsksOnlyThoseWhoMayBeAsked)
{
    // Four rows: row 2 has a request pending; 1002 owns 2002 and 2003.
    FriendApply::getInstance()->setList(VariantMap { { "0", candidate(1002, 2002, stateNone()) },
        { "1", candidate(1002, 2003, stateNone()) }, { "2", candidate(1002, 2003, stateApplying()) },
        { "3", candidate(1002, 2003, stateNone()) } });
    FriendApplyScene* popup = open(4);
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->isBulk());
    EXPECT_FALSE(popup->isDecideEnabled());
    // checkSelected gives a row's place in the order of picking, with 0 for not picked. Row 3 goes
    // first and row 1 second, so they read 1 and 2; dropping row 3 moves row 1 up to 1.
    popup->tapRow(3);
    popup->tapRow(1);
    EXPECT_EQ(popup->checkSelected(1), 2);
    EXPECT_EQ(popup->checkSelected(3), 1);
    popup->tapRow(3);
    EXPECT_EQ(popup->checkSelected(1), 1) << "renumbered";
    popup->tapRow(2);
    EXPECT_EQ(popup->checkSelected(2), 0) << "a pending row cannot be picked";
    popup->tapRow(1);
    EXPECT_FALSE(popup->isDecideEnabled()) << "nobody picked again";

    // The bulk button works without a selection: rows 0, 1 and 3 are asked, and row 2 is left out
    // for its pending request.
    popup->callbackAllApply(nullptr);
    ASSERT_TRUE(waitFor([] { return runningName() == "FriendApplyEndPopup"; }));
    const VariantMap params = sent(FriendApplyConnect::kPath).at(0);
    // The two lists are paired by position, so 1002 is repeated for each of his avatars and
    // repeats are not merged.
    EXPECT_EQ(ServerResponse::getString(params, "friend_own_id_data", ""), "1002,1002,1002");
    EXPECT_EQ(ServerResponse::getString(params, "friend_avatar_id_data", ""), "2002,2003,2003");
}

TEST_F(FriendApplySceneServerTest, DecideSendsNothingUntilSomeoneIsPickedAndAgainOnceNobodyIs)
{
    // The taps below need the director's view, so the window is set up before the popup is opened.
    useWindow();
    FriendApply::getInstance()->setList(
        VariantMap { { "0", candidate(1002, 2002, stateNone()) }, { "1", candidate(1002, 2003, stateNone()) } });
    FriendApplyScene* popup = open(4);
    ASSERT_NE(popup, nullptr);
    frames(30); // the scale-in has played
    engine::ui::Widget* decide = decideOf(popup);
    ASSERT_NE(decide, nullptr);
    EXPECT_FALSE(decide->isEnabled());
    // A tap on the disabled button must send nothing. This is settled at the end, where the log
    // may hold a single request.
    tap(decide);
    popup->tapRow(0);
    EXPECT_TRUE(decide->isEnabled());
    popup->tapRow(0);
    EXPECT_FALSE(decide->isEnabled());
    tap(decide);

    popup->tapRow(1);
    tap(decide);
    ASSERT_TRUE(waitFor([] { return runningName() == "FriendApplyEndPopup"; }));
    ASSERT_EQ(sent(FriendApplyConnect::kPath).size(), 1u) << "the taps with nobody picked asked nobody";
    // Row 1 was the one picked when the request went out, so its avatar id stands alone in the
    // list.
    EXPECT_EQ(ServerResponse::getString(sent(FriendApplyConnect::kPath).at(0), "friend_avatar_id_data", ""), "2003");
}

TEST_F(FriendApplySceneServerTest, OneCandidateGetsTheQuestionAndNoneAnEmptyList)
{
    // A list of exactly one gives the single form, here even with a request pending, while in a
    // bulk list such a row cannot be picked.
    FriendApply::getInstance()->setList(VariantMap { { "0", candidate(1002, 2002, stateApplying()) } });
    FriendApplyScene* single = open(0);
    ASSERT_NE(single, nullptr);
    EXPECT_FALSE(single->isBulk()) << "offered whatever his state";
    // Measured with the popup already on the stack, so closing it must give one less. The frame
    // after the callback lets the pop take effect.
    const std::size_t depth = engine::Director::getInstance()->getSceneStackDepth();
    single->callbackNo(nullptr);
    engine::Director::getInstance()->mainLoop(1.0f / 60);
    EXPECT_EQ(engine::Director::getInstance()->getSceneStackDepth(), depth - 1) << "kind 0 closes too";

    FriendApply::getInstance()->setList(VariantMap {});
    FriendApplyScene* empty = open(4);
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->isBulk());
    EXPECT_EQ(empty->getRowCount(), 0u);
    EXPECT_FALSE(empty->isDecideEnabled());
}

TEST_F(FriendApplySceneServerTest, TheFriendPanelCarriesTheRecordAndTheCallersMenu)
{
    // The four values are distinct so that their sum is recognisable: 10 + 20 + 30 + 40 = 100 is
    // what the panel must show under tag 7.
    UserFriend::getInstance()->setList(VariantMap { { "0", VariantMap { { "status_data",
        VariantMap { { "own_id", 1002 }, { "avatar_id", 2002 }, { "name", "ユキ" }, { "rank", 7 }, { "hp", 10 },
            { "sp", 20 }, { "atk", 30 }, { "def", 40 } } } } } });
    engine::Node* menu = engine::Node::create();
    engine::Node* layout = UserFriend::getInstance()->getList().front()->createFriendAvatarInfoView(menu);
    ASSERT_NE(layout, nullptr);
    engine::Node* panel = layout->getChildByTag(1);
    const auto text = [](engine::Node* parent, int tag) {
        auto* label = dynamic_cast<engine::ui::Text*>(parent->getChildByTag(tag));
        return label ? label->getString() : std::string("<none>");
    };
    EXPECT_EQ(text(panel->getChildByTag(3), 4), "ユキ");
    EXPECT_EQ(text(panel->getChildByTag(3), 5), "Rank7");
    EXPECT_EQ(text(panel, 7), "100");
    // The caller's menu is hung into the panel, so the caller gets its buttons placed without
    // knowing the layout.
    EXPECT_EQ(menu->getParent(), panel->getChildByTag(8));
    EXPECT_FALSE(panel->getChildByTag(2)->getChildren().empty()) << "the thumbnail";
    // The size offered without an instance has to agree with the layout actually built, or rows
    // measured with it would not fit.
    EXPECT_EQ(FriendBase::getFriendAvatarInfoView().width, layout->getContentSize().width);
}

} // namespace
