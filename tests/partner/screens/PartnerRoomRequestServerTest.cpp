// The partner request from a room through the stand-in server: the lookup
// by the avatar's id, the row and its question (with the warning while a
// request is pending), the request, and the notice whose close leaves the
// player in the room with no partner popup left; a lookup that finds nobody
// shows the popup without a row; a lookup the server refuses shows its
// notice, whose close leaves the player in the room.

#include "partner/PartnerServerTestEnv.h"

#include "partner/requests/PartnerNotEntryConnects.h"
#include "partner/screens/PartnerErrorPopup.h"
#include "partner/screens/PartnerMainInfoView.h"
#include "partner/screens/PartnerRequestPopups.h"

#include "core/ServerResponse.h"
#include "data/DefineCode.h"
#include "ui/MyScene.h"
#include "ui/PopupBaseScene.h"

#include "engine/Director.h"
#include "engine/Label.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class PartnerRoomRequestServerTest : public partnertest::PartnerServerTest {
protected:
    template <class Popup> static Popup* popupNamed(const std::string& name)
    {
        Popup* popup = nullptr;
        waitFor([&] {
            engine::Scene* running = engine::Director::getInstance()->getRunningScene();
            popup = running && running->getName() == name
                ? dynamic_cast<Popup*>(running->getChildByTag(PopupBaseScene::kSceneTag))
                : nullptr;
            return popup != nullptr;
        });
        return popup;
    }
    static std::size_t depth() { return engine::Director::getInstance()->getSceneStackDepth(); }
    static bool shows(engine::Node* node, const std::string& text)
    {
        return findBelow<engine::Label>(node, [&](engine::Label* label) { return label->getString() == text; });
    }
    // Pressed once the popup has scaled in: while it grows, the row's
    // thumbnail (which opens the player's status) and its button cover the
    // same point.
    static void pressScaledIn(engine::Node* button)
    {
        step(static_cast<int>((PopupBaseScene::kScaleInDelay + PopupBaseScene::kScaleInTime) * 60) + 2);
        press(button);
    }
    // The room's long-press menu pushes the request over the room.
    static void fromTheRoom(std::uint32_t avatarId)
    {
        MyScene* popup = PartnerRequestSearchListRoomScene::scene(avatarId);
        ASSERT_TRUE(popup);
        engine::Director::getInstance()->pushScene(popup);
    }
};

TEST_F(PartnerRoomRequestServerTest, TheRequestFromARoomEndsBackInTheRoom)
{
    fromTheRoom(partnertest::kOther.avatarId);
    auto* room = popupNamed<PartnerRequestSearchListRoomScene>("PartnerRequestSearchListRoomScene");
    ASSERT_TRUE(room);
    ASSERT_TRUE(waitFor([&] { return room->getRow() != nullptr; }));
    const VariantMap sent = postedParams(PartnerNotEntryUserSearchConnect::kPath);
    EXPECT_EQ(ServerResponse::getString(sent, "search_avatar_id", ""), "2101");
    EXPECT_EQ(ServerResponse::getString(sent, "search_user_name", "?"), "");
    EXPECT_EQ(ServerResponse::getString(sent, "search_usual_login_time", ""), "0");

    engine::Node* button = room->getRow()->getChildByTag(1)->getChildByTag(PartnerMainInfoView::kButtonTag);
    ASSERT_TRUE(button);
    pressScaledIn(button);
    auto* ask = popupNamed<PartnerRequestSearchListRoomCheckPopup>("PartnerRequestSearchListRoomCheckPopup");
    ASSERT_TRUE(ask);
    EXPECT_TRUE(shows(ask, "このプレイヤーに\nパートナー申請しますか？"));
    EXPECT_EQ(ask->getOpponentOwnId(), partnertest::kOther.ownId);
    ask->callbackYes(nullptr);
    auto* done = popupNamed<PartnerRequestEndPopup>("PartnerRequestSearchListRoomEndPopup");
    ASSERT_TRUE(done);
    step(4);
    EXPECT_EQ(depth(), 4u) << "the question and the room popup wait under the notice";
    done->callbackYes(nullptr);
    ASSERT_TRUE(waitFor([] { return depth() == 1; }));
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), runningScene());
    step(4);
    EXPECT_EQ(depth(), 1u) << "the room itself stays";

    // With that request pending, the next question warns that it goes.
    fromTheRoom(partnertest::kOther.avatarId);
    room = popupNamed<PartnerRequestSearchListRoomScene>("PartnerRequestSearchListRoomScene");
    ASSERT_TRUE(room);
    ASSERT_TRUE(waitFor([&] { return room->getRow() != nullptr; }));
    pressScaledIn(room->getRow()->getChildByTag(1)->getChildByTag(PartnerMainInfoView::kButtonTag));
    ask = popupNamed<PartnerRequestSearchListRoomCheckPopup>("PartnerRequestSearchListRoomCheckPopup");
    ASSERT_TRUE(ask);
    EXPECT_TRUE(shows(ask, "現在、パートナー申請中です\n現在の申請を取り下げて\nこのプレイヤーに申請しますか？"));
    ask->callbackNo(nullptr);
    step(2);
    room->callbackClose(nullptr);
    ASSERT_TRUE(waitFor([] { return depth() == 1; }));
}

TEST_F(PartnerRoomRequestServerTest, ALookupThatFindsNobodyShowsThePopupWithoutARow)
{
    for (const char* answer : { R"({"code":1,"search_data":{}})", R"({"code":1})", R"({"code":1,"search_data":[7]})" }) {
        SCOPED_TRACE(answer);
        control("POST", "reset", "{}");
        scriptAnswer(PartnerNotEntryUserSearchConnect::kPath, answer);
        engine::Director::getInstance()->pushScene(PartnerRequestSearchListRoomScene::scene(2101));
        auto* room = popupNamed<PartnerRequestSearchListRoomScene>("PartnerRequestSearchListRoomScene");
        ASSERT_TRUE(room);
        ASSERT_TRUE(waitFor([&] { return room->getPopupNode() != nullptr; }));
        EXPECT_EQ(room->getRow(), nullptr);
        room->callbackClose(nullptr);
        ASSERT_TRUE(waitFor([] { return depth() == 1; }));
    }
}

TEST_F(PartnerRoomRequestServerTest, ALookupTheServerRefusesEndsBackInTheRoomAfterItsNotice)
{
    // A player who already has a partner is no one a request can find.
    fromTheRoom(partnertest::kPaired.avatarId);
    auto* notice = popupNamed<PartnerErrorPopup>("PartnerErrorPopup");
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->getCode(), DefineCodeUtil::getDefine().DEF_RETURN_CODE_ERROR_USER_NOT_EXIST);
    EXPECT_TRUE(shows(notice, "該当のユーザーが\n見つかりませんでした"));
    EXPECT_EQ(depth(), 3u) << "the notice over the room popup";
    notice->callbackYes(nullptr);
    ASSERT_TRUE(waitFor([] { return depth() == 1; })) << "no empty popup is left over the room";
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), runningScene());
    step(4);
    EXPECT_EQ(depth(), 1u) << "the room itself stays";
}

} // namespace
