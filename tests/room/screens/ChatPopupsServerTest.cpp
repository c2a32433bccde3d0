// The chat popups and the posted picture's request against the stand-in
// server: the caution reported once (its button usable again after a failed
// report), the free-text date, and the equipment of a posted picture.

#include "data/DataFlowServerFixture.h"

#include "core/DateTime.h"
#include "data/Define.h"
#include "data/FileAsync.h"
#include "data/UserData.h"
#include "room/data/ChatImgScaleData.h"
#include "room/requests/ChatImgScaleConnect.h"
#include "room/screens/ChatEditCheckPopup.h"
#include "room/screens/ChatFirstPostPopup.h"
#include "ui/MyScene.h"
#include "ui/PopupError.h"

#include "engine/Director.h"
#include "engine/RefPtr.h"
#include "engine/ui/Widget.h"

#include <gtest/gtest.h>

namespace {

// Runs two chat popups and the picture request from a player with fixed ids and a birthday. The
// caution tests push its scene with pushCaution(), pass the popup its own close button as the
// tapped widget, then step frames until the answer has taken effect. The picture test waits for
// the request's finish callback and reads the result through a separate data object. The date test
// calls a static function with a fixed time, so it sends no request.
class ChatPopupsServerTest : public datatest::DataFlowServerFixture {
protected:
    void SetUp() override
    {
        DataFlowServerFixture::SetUp();
        loadCodes();
        UserData::getInstance()->setOwnId(1001);
        UserData::getInstance()->setAvatarId(2001);
        UserData::getInstance()->setData({ { "birthday", "2000-04-01" } });
    }

    void TearDown() override
    {
        // The file loader singleton is dropped before the base fixture takes down what it set up.
        FileAsync::delInstance();
        DataFlowServerFixture::TearDown();
    }

    // Opens the caution as the running scene and returns its popup, or null when the scene holds
    // none. The callback keeps a reference to the caller's counter, so that variable must outlive
    // the popup.
    static ChatFirstPostPopup* pushCaution(int& called)
    {
        MyScene* scene = ChatFirstPostPopup::scene(nullptr, [&called] { ++called; });
        // An ASSERT would not compile here, since its bare return needs a void function.
        EXPECT_TRUE(scene);
        engine::Director::getInstance()->pushScene(scene);
        // The lookup below searches the running scene, so the pushed one first gets two frames to
        // take over.
        step(2);
        return childOf<ChatFirstPostPopup>(runningScene());
    }

    // Finds the close button through the popup's frame; either failed cast gives null.
    static engine::ui::Widget* closeButton(ChatFirstPostPopup* popup)
    {
        auto* frame = dynamic_cast<PopupBase*>(popup->getPopupNode());
        return frame ? dynamic_cast<engine::ui::Widget*>(frame->getBackButton()) : nullptr;
    }
};

TEST_F(ChatPopupsServerTest, AFailedReportLeavesTheCautionOpenWithItsButtonUsable)
{
    int called = 0;
    ChatFirstPostPopup* popup = pushCaution(called);
    ASSERT_TRUE(popup);
    engine::ui::Widget* button = closeButton(popup);
    ASSERT_TRUE(button);
    // The fault is in place before the button is pressed, so the report sent by that press is the
    // one that gets code 902.
    addFault(R"({"path":"user/showed_chat_warning.php","fault":"answer","answer":{"code":902}})");
    popup->callbackSelect(button);
    // Checked with no frame in between: the button must lock within the call itself, or a second
    // tap could send a second report.
    EXPECT_FALSE(button->isEnabled());
    PopupError* error = nullptr;
    // The condition also stores the popup it finds, so the pointer is ready for use once the wait
    // succeeds.
    ASSERT_TRUE(waitFor([&] { return (error = topPopup<PopupError>()) != nullptr; }));
    error->callbackNo(nullptr);
    step(2);
    EXPECT_TRUE(button->isEnabled());
    EXPECT_FALSE(UserData::getInstance()->getDisplayedChatWarning());
    EXPECT_EQ(called, 0);
    // The same popup object is expected, not another caution opened in its place.
    EXPECT_EQ(childOf<ChatFirstPostPopup>(runningScene()), popup);
}

TEST_F(ChatPopupsServerTest, AReportedCautionSetsTheFlagRunsTheCallbackAndCloses)
{
    int called = 0;
    ChatFirstPostPopup* popup = pushCaution(called);
    ASSERT_TRUE(popup);
    popup->callbackSelect(closeButton(popup));
    ASSERT_TRUE(waitFor([&] { return called == 1; }));
    EXPECT_TRUE(UserData::getInstance()->getDisplayedChatWarning());
    // The callback can be seen before the scene has gone, so the closing gets two more frames.
    step(2);
    EXPECT_EQ(childOf<ChatFirstPostPopup>(runningScene()), nullptr);
    EXPECT_EQ(httpLog(ChatFirstPostPopup::kPath).size(), 1u);
}

TEST_F(ChatPopupsServerTest, ThePostedPictureRequestStoresItsEquipment)
{
    ChatImgScaleConnect* request = ChatImgScaleConnect::create();
    request->setImgPostData({ { "weapon", "501" }, { "body", "601" } });
    bool finished = false;
    request->setOnFinishedUpdate([&] { finished = true; });
    screen()->addChild(request);
    request->connect();
    ASSERT_TRUE(waitFor([&] { return finished; }));
    EXPECT_EQ(postedParams(ChatImgScaleConnect::kPath).count("img_post_data"), 1u);
    // A data object made after the request ended still finds the equipment, so the result is kept
    // outside the request.
    engine::RefPtr<ChatImgScaleData> data = ChatImgScaleData::create();
    ASSERT_TRUE(data->getEquipData(501));
    // The entry is looked up by the posted id, 501, and carries a different equipment id, 9001.
    EXPECT_EQ(data->getEquipData(501)->getEquipId(), 9001u);
    EXPECT_TRUE(data->getEquipData(601));
}

// With the limit at 16, the expected year is the birth year plus 16. Someone born 2011-03-10 is 15
// on 2026-05-20 and turns 16 in 2027, while someone born 2010-10-10 turns 16 later in 2026. A
// birthday without three numeric parts gives an empty text.
TEST_F(ChatPopupsServerTest, TheFreeTextDateComparesMonthAndDay)
{
    // 2026-05-20 12:00 in Japan.
    const std::int32_t now = DateTime::toUnixTime("2026-05-20 12:00:00", DateTime::TimeDiff::Japan);
    struct Case {
        std::uint16_t age;
        const char* birthday;
        const char* date;
    };
    const Case cases[] = {
        { 15, "2011-03-10", "2027年03月10日 00:00〜" }, // passed this year
        { 15, "2010-10-10", "2026年10月10日 00:00〜" }, // still to come
        { 15, "2011-05-03", "2027年05月03日 00:00〜" }, // earlier this month: passed
        { 15, "2011-05-20", "2027年05月20日 00:00〜" }, // today: the age already counts it
        { 15, "2010-05-28", "2026年05月28日 00:00〜" }, // later this month
        { 15, "2011-05", "" },
        { 15, "", "" },
        { 15, "a-b-c", "" },
    };
    // The birthday is added to the message because it tells the failing row apart.
    for (const Case& c : cases)
        EXPECT_EQ(ChatEditCheckPopup::getFreeTextDate(16, c.age, c.birthday, now), c.date) << c.birthday;
}

} // namespace
