// The avatar slot list against the stand-in server: the first page and the
// arrows, a card's actions opening only their own confirmation, the
// purchase of a slot with stones (charged once when a lost answer is sent
// again, the list rebuilt once it is in front, the stone shortage), hostile
// purchase answers, and the switch and creation, each ending in a new login
// with the avatar now current.

#include "profile/ProfileServerTestEnv.h"

#include "profile/screens/MyStatusAvatarChangeCheck.h"
#include "profile/screens/MyStatusAvatarChangeScene.h"
#include "profile/screens/MyStatusAvatarSettingPopup.h"
#include "profile/screens/MyStatusAvatarSlotPurchase.h"
#include "profile/screens/StatusScreenSources.h"

#include "avatar/data/AvatarData.h"
#include "avatar/data/UserAvatar.h"
#include "avatar/data/UserAvatarBase.h"
#include "core/ServerResponse.h"
#include "data/UserData.h"
#include "ui/PopupError.h"
#include "ui/SceneTable.h"
#include "ui/TouchNode.h"

#include "engine/View.h"

#include <string>
#include <vector>

using namespace profiletest;
using namespace battle_requests_test;

namespace {

using Slots = std::map<std::uint8_t, engine::RefPtr<UserAvatarSlot>>;

Slots slotsOf(const std::vector<std::pair<int, int>>& numberAndAvatar)
{
    Slots slots;
    for (const auto& [number, avatar] : numberAndAvatar)
        slots[static_cast<std::uint8_t>(number)] = UserAvatarSlot::create(VariantMap {
            { "slot_id", static_cast<std::int64_t>(number) }, { "avatar_id", static_cast<std::int64_t>(avatar) } });
    return slots;
}

class AvatarSlotListServerTest : public ProfileServerTestEnv {
protected:
    void SetUp() override
    {
        ProfileServerTestEnv::SetUp();
        useWindow();
        useAccount(kHostOwn, kHostAvatar);
        // A named empty scene marks the arrival at the login without running the login itself.
        SceneTable::setBuilder(SceneTable::Screen::Login, [] { return standIn("LoginStandIn"); });
        // Only the shortage notice is exchanged; the other sources stay as installed. The
        // untouched copy is kept so TearDown can put it back, which it must, since the new
        // function captures this fixture.
        StatusScreenSources sources = StatusScreenSources::get();
        m_oldSources = sources;
        sources.stoneShortage = [this](std::uint32_t need) {
            m_shortages.push_back(need);
            return standIn("StoneShortageStandIn");
        };
        StatusScreenSources::install(sources);
        // No popup is shown. The "yes" action is kept so that a test decides when the request is
        // sent again, and the "no" action is dropped.
        ServerResponse::setOnReconnectPopup(
            [this](std::function<void()> yes, std::function<void()>) { m_resend = std::move(yes); });
        engine::Director::getInstance()->pushScene(standIn("MenuStandIn"));
        frames(1);
    }
    // The scenes go first, while the replaced sources and login builder are still in place, so no
    // open screen sees them change.
    void TearDown() override
    {
        ServerResponse::setOnReconnectPopup(nullptr);
        engine::Director::getInstance()->popToRootScene();
        frames(1);
        StatusScreenSources::install(m_oldSources);
        SceneTable::setBuilder(SceneTable::Screen::Login, nullptr);
        ProfileServerTestEnv::TearDown();
    }

    // The account's avatar data with its stones, and its open slots.
    static void useAccount(std::uint32_t own, std::uint32_t avatar, int stones = 60,
        const std::vector<std::pair<int, int>>& slots = { { 1, 2001 } })
    {
        as(own, avatar);
        // The stones are split into two fields: 60 becomes 50 in purchase_point and 10 in
        // give_point. A count below 10 would make the first negative. A failed assertion in here
        // leaves only this function, not the calling test.
        ASSERT_TRUE(AvatarData::writeAvatarData(VariantMap { { "avatar_id", std::to_string(avatar) },
            { "own_id", std::to_string(own) }, { "name", std::string("Mira") }, { "rank", std::string("7") },
            { "purchase_point", std::to_string(stones - 10) }, { "give_point", std::string("10") } }));
        // Keyed by the slot number as text. An avatar id of 0 makes a slot that is open but empty,
        // and it gets no name.
        VariantMap stored;
        for (const auto& [number, id] : slots)
            stored[std::to_string(number)] = VariantMap { { "slot_id", static_cast<std::int64_t>(number) },
                { "avatar_id", static_cast<std::int64_t>(id) }, { "release_rank", static_cast<std::int64_t>(0) },
                { "name", std::string(id ? "Mira" : "") } };
        // Replaces the whole stored list, so slots from an earlier call do not linger.
        ASSERT_TRUE(AvatarData::writeAvatarSlot(stored));
    }
    // Returns the list node, which belongs to the scene just pushed, so the pointer is good only
    // while that scene stays on the stack. It is null when the scene could not be built or holds
    // no such child, hence the check in the callers.
    static MyStatusAvatarChangeScene* openList()
    {
        MyScene* scene = MyStatusAvatarChangeScene::scene();
        EXPECT_NE(scene, nullptr);
        if (!scene)
            return nullptr;
        engine::Director::getInstance()->pushScene(scene);
        frames(2);
        return dynamic_cast<MyStatusAvatarChangeScene*>(scene->getChildByName("MyStatusAvatarChangeScene"));
    }
    static bool reaches(const std::string& name)
    {
        return waitFor([&] { return runningName() == name; });
    }
    static void touch(engine::Node* node, bool began)
    {
        const engine::Size size = node->getContentSize();
        engine::View* view = engine::Director::getInstance()->getView();
        // The view expects screen coordinates, so the node's centre goes from local to world to
        // screen.
        const engine::Vec2 at
            = view->convertWorldToScreen(node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2)));
        // Both halves use the same touch id, 7, so the end is matched to its beginning.
        if (began)
            view->handleTouchBegan(7, at);
        else
            view->handleTouchEnded(7, at);
        frames(2);
    }
    // Makes a new avatar object on each call, so the result does not come from the copy the open
    // list holds. Without an avatar the count is 0.
    static std::uint64_t storedStones()
    {
        const engine::RefPtr<UserAvatar> avatar(UserAvatar::createWithNowAvatar());
        return avatar ? avatar->getPoint() : 0;
    }

    // The price passed to each shortage notice, in the order they were asked for.
    std::vector<std::uint32_t> m_shortages;
    // Empty until a lost answer calls the reconnect hook; tests wait on that change.
    std::function<void()> m_resend;

private:
    StatusScreenSources m_oldSources;
};

TEST_F(AvatarSlotListServerTest, theFirstPageAndTheArrowsFollowTheSlots)
{
    struct Start {
        std::vector<std::pair<int, int>> slots;
        std::uint32_t current;
        std::uint16_t page;
    };
    // The page is the zero-based position of its first slot, in steps of two. With four slots,
    // avatar 12 at position 1 gives page 0 and avatar 14 at position 3 gives 2. With three slots
    // the third avatar still gives 0, while 99, which is in no slot, gives 2.
    const Start starts[] = {
        { { { 1, 11 }, { 2, 12 }, { 3, 13 } }, 13, 0 },
        { { { 1, 11 }, { 2, 12 }, { 3, 13 }, { 4, 14 } }, 14, 2 },
        { { { 1, 11 }, { 2, 12 }, { 3, 13 }, { 4, 14 } }, 12, 0 },
        { { { 1, 11 }, { 2, 12 }, { 3, 13 }, { 4, 14 } }, 13, 2 },
        { { { 1, 11 }, { 2, 12 }, { 3, 13 } }, 99, 2 },
        { { { 1, 11 } }, 11, 0 },
        { {}, 11, 0 },
    };
    for (const Start& start : starts)
        EXPECT_EQ(MyStatusAvatarChangeScene::startPage(slotsOf(start.slots), start.current), start.page)
            << start.slots.size() << " slots, current " << start.current;
    struct Arrow {
        bool right;
        std::uint16_t now;
        std::uint16_t count;
        std::uint16_t target;
    };
    // An arrow moves two positions round a ring of count slots. Right from 4 of 5 is (4 + 2) % 5 =
    // 1; left from 0 of 5 is (0 + 5 - 2) % 5 = 3. With an odd count the target can therefore be
    // odd.
    const Arrow arrows[] = { { true, 4, 6, 0 }, { true, 4, 5, 1 }, { true, 0, 6, 2 }, { false, 0, 6, 4 },
        { false, 0, 5, 3 }, { false, 4, 6, 2 }, { true, 2, 3, 1 } };
    for (const Arrow& arrow : arrows) {
        const auto target = arrow.right ? MyStatusAvatarChangeScene::rightTarget(arrow.now, arrow.count)
                                        : MyStatusAvatarChangeScene::leftTarget(arrow.now, arrow.count);
        EXPECT_EQ(target, arrow.target) << (arrow.right ? "right from " : "left from ") << arrow.now;
    }
}

TEST_F(AvatarSlotListServerTest, aCardsActionsOpenOnlyTheirConfirmationAndFullSlotsShowTheBalloon)
{
    useAccount(kHostOwn, kHostAvatar, 60, { { 1, 2001 }, { 2, 0 } });
    // Slot 3 opens at a rank.
    VariantMap stored = AvatarData::readAvatarSlot();
    // Added by reading and rewriting the stored list, because useAccount gives every slot a
    // release rank of 0. The account has rank 7, so rank 20 keeps this slot closed.
    stored["3"] = VariantMap { { "slot_id", std::int64_t { 3 } }, { "avatar_id", std::int64_t { 0 } },
        { "release_rank", std::int64_t { 20 } } };
    ASSERT_TRUE(AvatarData::writeAvatarSlot(stored));
    MyStatusAvatarChangeScene* list = openList();
    ASSERT_NE(list, nullptr);
    // Counts records, including the empty slot and the closed one.
    EXPECT_EQ(list->getSlots().size(), 3u);
    ASSERT_NE(list->getPager(), nullptr);
    EXPECT_EQ(list->getPager()->getNowPage(), 0);

    struct Action {
        bool make;
        std::uint8_t slot;
        const char* opens; // nothing when empty
    };
    // An occupied slot can only be switched to and an open empty one only be filled. The closed
    // slot 3 and number 4, which has no record, allow neither.
    const Action actions[] = { { true, 1, "" }, { false, 1, "MyStatusAvatarChangeCheckPopup" },
        { true, 2, "MyStatusAvatarMakeCheckPopup" }, { false, 2, "" }, { true, 3, "" }, { false, 3, "" },
        { true, 4, "" }, { false, 4, "" } };
    for (const Action& action : actions) {
        SCOPED_TRACE(std::string(action.make ? "make " : "switch ") + std::to_string(action.slot));
        action.make ? list->callbackMake(action.slot) : list->callbackChange(action.slot);
        frames(2);
        if (*action.opens == '\0') {
            EXPECT_EQ(runningName(), "MyStatusAvatarChangeScene");
            continue;
        }
        EXPECT_EQ(runningName(), action.opens);
        // Back to the list, as the next action is judged by what is in front.
        engine::Director::getInstance()->popScene();
        frames(2);
    }

    // Every number has a record: the button is grey and shows the balloon while touched.
    ASSERT_NE(list->getPriceButton(), nullptr);
    // 0 means that no slot number is left to buy.
    EXPECT_EQ(list->freeSlotNo(), 0);
    touch(list->getPriceButton(), true);
    engine::Node* balloon = list->getChildByName(MyStatusAvatarChangeScene::kBalloonName);
    ASSERT_NE(balloon, nullptr);
    EXPECT_TRUE(balloon->isVisible());
    // Releasing the grey button only hides the balloon: the list stays in front and no purchase is
    // sent.
    touch(list->getPriceButton(), false);
    EXPECT_FALSE(balloon->isVisible());
    EXPECT_EQ(runningName(), "MyStatusAvatarChangeScene");
    EXPECT_TRUE(sent(MyStatusAvatarSlotPurchaseUpdate::kPath).empty());
}

TEST_F(AvatarSlotListServerTest, aSlotBoughtAfterALostAnswerIsChargedOnceAndTheListRebuildsInFront)
{
    MyStatusAvatarChangeScene* list = openList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->getSlots().size(), 1u);
    ASSERT_NE(list->getPriceButton(), nullptr);
    // Press and release together make the tap that opens the confirmation.
    touch(list->getPriceButton(), true);
    touch(list->getPriceButton(), false);
    ASSERT_TRUE(reaches("MyStatusAvatarSlotPurchaseCheckPopup"));
    auto* check = running<MyStatusAvatarSlotPurchaseCheckPopup>();
    ASSERT_NE(check, nullptr);
    // Number 1 has a record, so 2 is the one on offer.
    EXPECT_EQ(check->getSlotNo(), 2);

    // The request reaches the server but its answer is lost, so the client cannot know whether it
    // has paid.
    addFault(R"({"path":"status/release_avatar_slot.php","fault":"cut"})");
    check->callbackYes();
    ASSERT_TRUE(waitFor([&] { return m_resend != nullptr; }));
    EXPECT_EQ(list->getSlots().size(), 1u) << "nothing stored from a lost answer";
    // Moved into a local first, so that another lost answer could fill m_resend again without
    // replacing the function while it runs.
    std::function<void()> again = std::move(m_resend);
    again();
    ASSERT_TRUE(reaches("MyStatusAvatarSlotPurchaseEndPopup"));
    // Both posts name slot 2, yet the stones drop from 60 to 10, one price of 50. Charging each
    // post would have needed 100.
    const auto posts = sent(MyStatusAvatarSlotPurchaseUpdate::kPath);
    ASSERT_EQ(posts.size(), 2u);
    for (const VariantMap& post : posts)
        EXPECT_EQ(ServerResponse::getString(post, "slot_id", ""), "2");
    EXPECT_EQ(storedStones(), 10u) << "60 stones less the price of one slot";

    running<MyStatusAvatarSlotPurchaseEndPopup>()->callbackClose();
    ASSERT_TRUE(reaches("MyStatusAvatarChangeScene"));
    // The list is still the object opened at the start. It takes up the new slot only after some
    // frames in front, so checking at once would see the old one.
    frames(12);
    EXPECT_EQ(list->getSlots().size(), 2u);
    ASSERT_TRUE(list->getSlots().count(2));
    EXPECT_EQ(list->getSlots().at(2)->getReleaseRank(), 0);
    // The avatar held by the list has to be renewed along with its slots, or it would still show
    // 60 stones.
    EXPECT_EQ(list->getAvatar()->getPoint(), 10u);
    EXPECT_EQ(list->freeSlotNo(), 3);

    // Too few stones left for slot 3: the shop's shortage notice with the price.
    list->callbackPurchase();
    frames(2);
    EXPECT_EQ(runningName(), "StoneShortageStandIn");
    // The notice gets the full price of 50, not the 40 that are missing.
    EXPECT_EQ(m_shortages, std::vector<std::uint32_t> { 50 });
    EXPECT_EQ(sent(MyStatusAvatarSlotPurchaseUpdate::kPath).size(), 2u);
}

// Hostile answers to the purchase: a record that is no map keeps the stored
// one, a refusal offers a retry, the common checks take theirs.
TEST_F(AvatarSlotListServerTest, hostilePurchaseAnswersKeepTheStoredSlots)
{
    struct Case {
        const char* fault;
        const char* screen; // in front afterwards
        const char* slots; // the stored slot numbers afterwards
    };
    // An empty screen name means that one of the common hooks must have run, whatever is in front.
    const Case cases[] = {
        { R"("fault":"answer","answer":{"code":1,"avatar_slot_data":"x","avatar_data":[]})",
            "MyStatusAvatarSlotPurchaseEndPopup", "1" },
        // The answer's map is the whole list.
        { R"("fault":"answer","answer":{"code":1,"avatar_slot_data":{"2":{"slot_id":2}}})",
            "MyStatusAvatarSlotPurchaseEndPopup", "2" },
        { R"("fault":"answer","answer":{"code":31999,"avatar_slot_data":{"1":{},"2":{}}})", "PopupError", "1" },
        { R"("fault":"http500")", "", "1" },
        { R"("fault":"non_json")", "", "1" },
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.fault);
        control("POST", "reset", "{}");
        // Restores slot 1 and the stones for each row; the second row leaves only slot 2 stored.
        useAccount(kHostOwn, kHostAvatar);
        addFault(std::string(R"({"path":"status/release_avatar_slot.php",)") + item.fault + "}");
        int central = 0;
        // Both hooks feed one counter, because a row only asks that the common checks took the
        // answer, not which way they reported it. The second replaces the fixture's own reconnect
        // hook.
        ServerResponse::setOnOpenAndCloseReplace([&](engine::Scene*) { ++central; });
        ServerResponse::setOnReconnectPopup([&](std::function<void()>, std::function<void()>) { ++central; });
        // Starts at the waiting scene itself, so no confirmation lies beneath the result.
        engine::Director::getInstance()->pushScene(MyStatusAvatarSlotPurchaseUpdateScene::scene(2));
        EXPECT_TRUE(waitFor([&] {
            return central > 0 || runningName() == "MyStatusAvatarSlotPurchaseEndPopup" || running<PopupError>();
        }));
        frames(2);
        if (*item.screen == '\0')
            EXPECT_GT(central, 0);
        else if (std::string(item.screen) == "PopupError")
            EXPECT_NE(running<PopupError>(), nullptr);
        else
            EXPECT_EQ(runningName(), item.screen);
        // The stored keys run together: "1" is the untouched list, and "12" would mean that the
        // refused slot had been added.
        std::string numbers;
        for (const auto& [key, value] : AvatarData::readAvatarSlot())
            numbers += key;
        EXPECT_EQ(numbers, item.slots);
        EXPECT_EQ(sent(MyStatusAvatarSlotPurchaseUpdate::kPath).size(), 1u);
        // Cleared inside the loop because the lambda refers to a counter that ends with this row.
        ServerResponse::setOnOpenAndCloseReplace(nullptr);
        engine::Director::getInstance()->popToSceneStackLevel(2);
        frames(2);
    }
}

TEST_F(AvatarSlotListServerTest, aSwitchAndACreationEachEndInANewLoginWithTheAvatarNowCurrent)
{
    // Player 1002 holds avatars in slots 1 and 2.
    useAccount(1002, 2002, 60, { { 1, 2002 }, { 2, 2003 } });
    MyStatusAvatarChangeScene* list = openList();
    ASSERT_NE(list, nullptr);
    list->callbackChange(2);
    ASSERT_TRUE(reaches("MyStatusAvatarChangeCheckPopup"));
    running<MyStatusAvatarChangeCheckPopup>()->callbackYes();
    ASSERT_TRUE(reaches("LoginStandIn"));
    // The new id must already be set when the login appears, as the login is to run for that
    // avatar.
    EXPECT_EQ(UserData::getInstance()->getAvatarId(), 2003u);
    EXPECT_EQ(sent("status/change_main_avatar.php").size(), 1u);

    // Slot 3 bought before: a new avatar is made there.
    engine::Director::getInstance()->popToRootScene();
    frames(2);
    // Popping to the root took the menu and the list away, so the account is written again, now
    // with slot 3 open and empty, and both are opened anew.
    useAccount(1002, 2003, 60, { { 1, 2002 }, { 2, 2003 }, { 3, 0 } });
    engine::Director::getInstance()->pushScene(standIn("MenuStandIn"));
    frames(1);
    list = openList();
    ASSERT_NE(list, nullptr);
    list->callbackMake(3);
    ASSERT_TRUE(reaches("MyStatusAvatarMakeCheckPopup"));
    running<MyStatusAvatarMakeCheckPopup>()->callbackYes();
    ASSERT_TRUE(reaches("LoginStandIn"));
    const auto made = sent("regist/regist_avatar.php");
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(ServerResponse::getString(made[0], "slot_id", ""), "3");
    // The server chooses the new id, so it can only be told apart from 0 and from the two avatars
    // that existed before.
    const std::uint32_t now = UserData::getInstance()->getAvatarId();
    EXPECT_NE(now, 0u);
    EXPECT_NE(now, 2002u);
    EXPECT_NE(now, 2003u);
}

// Two taps on "はい" before the next frame both reach the confirmation: the
// second must neither send the request again nor stack a second wait.
TEST_F(AvatarSlotListServerTest, aConfirmationTappedTwiceInOneFrameSendsOnce)
{
    useAccount(1002, 2002, 60, { { 1, 2002 }, { 2, 0 } });
    struct Case {
        const char* what;
        std::function<MyScene*()> check;
        std::function<void()> tapTwice; // on the confirmation in front
        const char* path;
    };
    // The purchase takes number 3, the first without a record. The creation needs a slot object,
    // so it opens the list and borrows its empty slot 2; the list stays on the stack beneath the
    // confirmation and keeps that slot alive.
    const Case cases[] = {
        { "purchase", [] { return MyStatusAvatarSlotPurchaseCheckPopup::scene(3); },
            [] {
                auto* popup = running<MyStatusAvatarSlotPurchaseCheckPopup>();
                popup->callbackYes();
                popup->callbackYes();
            },
            MyStatusAvatarSlotPurchaseUpdate::kPath },
        { "creation", [] { return MyStatusAvatarMakeCheckPopup::scene(openList()->getSlots().at(2).get()); },
            [] {
                auto* popup = running<MyStatusAvatarMakeCheckPopup>();
                popup->callbackYes();
                popup->callbackYes();
            },
            "regist/regist_avatar.php" },
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.what);
        engine::Director* director = engine::Director::getInstance();
        MyScene* check = item.check();
        ASSERT_NE(check, nullptr);
        director->pushScene(check);
        frames(2);
        // Taken with the confirmation already in front, so one waiting scene makes exactly one
        // more.
        const std::size_t depth = director->getSceneStackDepth();
        item.tapTwice();
        // Checked before any frame runs, while both taps have just been handled.
        EXPECT_EQ(director->getSceneStackDepth(), depth + 1) << "one waiting screen";
        ASSERT_TRUE(waitFor([&] { return !sent(item.path).empty(); }));
        // Leaves time for a second request to arrive. Counting right after the first would pass
        // even if another were on its way.
        frames(20);
        EXPECT_EQ(sent(item.path).size(), 1u);
        // Removes whatever the row stacked up, including the list opened for the creation.
        director->popToSceneStackLevel(2);
        frames(2);
    }
}

TEST_F(AvatarSlotListServerTest, theMenusHiddenSwitchEntryOpensTheList)
{
    engine::Director::getInstance()->pushScene(MyStatusAvatarSettingPopup::scene(nullptr));
    frames(2);
    auto* menu = running<MyStatusAvatarSettingPopup>();
    ASSERT_NE(menu, nullptr);
    // The callback is called directly, since the entry is hidden and offers nothing to touch.
    menu->callbackAvatarChange();
    EXPECT_TRUE(reaches("MyStatusAvatarChangeScene"));
}

} // namespace
