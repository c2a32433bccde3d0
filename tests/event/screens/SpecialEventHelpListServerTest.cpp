// The help-request list against the stand-in server over the package's
// pictures: an empty list shows only its notice and a refresh with
// requests replaces it by the table; a card's state leads to the failure
// acknowledgement, the join-over notice at the join limit, or the join
// confirmation with the Norap after the fee.

#include "event/screens/EventServerScreenEnv.h"

#include "event/data/SpecialEventData.h"
#include "event/screens/RaidPopups.h"
#include "event/screens/SpecialEventHelpListJoinOverPopup.h"
#include "event/screens/SpecialEventHelpListScene.h"

#include "data/Define.h"
#include "ui/Layout.h"
#include "ui/MyScene.h"
#include "ui/SceneTable.h"
#include "ui/TimeAction.h"

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Label.h"

#include <string>

using namespace battle_requests_test;

namespace {

constexpr int kNone = 0, kBattle = 1, kWait = 2, kSuccess = 3, kFailure = 4;
// Serves as fee and as the user's Norap balance, so a join is just affordable and leaves 3 - 3 =
// 0.
constexpr int kFee = 3;

// Returns the first label whose whole text equals the given one, or null; part of a text does not
// count.
engine::Label* labelWith(engine::Node* root, const std::string& text)
{
    engine::Label* found = nullptr;
    Layout::nodeChildrenRunFunc(root, [&](engine::Node* node) {
        if (auto* label = dynamic_cast<engine::Label*>(node); !found && label && label->getString() == text)
            found = label;
    });
    return found;
}

// A "help_request_data" answer of requests in the given states, rooms r0, r1, ...
std::string answer(std::initializer_list<int> states)
{
    // The requests are an object keyed "0", "1" and so on, not an array. For { kNone, kWait } it
    // holds room r0 with avatar 3000 and state 0, then room r1 with avatar 3001 and state 2.
    std::string out = R"({"code":1,"help_request_data":{)";
    int i = 0;
    for (int state : states) {
        // The comma goes before each entry except the first, so an empty list still gives valid
        // JSON.
        if (i)
            out += ",";
        out += "\"" + std::to_string(i) + R"(":{"room_name":"r)" + std::to_string(i) + R"(","avatar_id":)"
            + std::to_string(3000 + i) + R"(,"state":)" + std::to_string(state) + R"(,"name":"p"})";
        ++i;
    }
    return out + "}}";
}

class SpecialEventHelpListServerTest : public event_screens_test::EventServerScreenEnv {
protected:
    // The server starts once for the whole suite, so requests of earlier tests may still be
    // counted; compare counts with a value taken before.
    static void SetUpTestSuite() { startServer({ "--special-event", "raid" }); }

    void SetUp() override
    {
        EventServerScreenEnv::SetUp();
        // The limit of one joined battle lets a single kWait request in the list reach it.
        DefineUtil::getInstance()->setDefineContents(VariantMap { { "DEF_QUEST_KIND_SPECIAL_EVENT_RAID", 9 },
            { "DEF_QUEST_SPECIAL_EVENT_RAID_JOIN_BATTLE_STATE_NONE", kNone },
            { "DEF_QUEST_SPECIAL_EVENT_RAID_JOIN_BATTLE_STATE_BATTLE", kBattle },
            { "DEF_QUEST_SPECIAL_EVENT_RAID_JOIN_BATTLE_STATE_WAIT", kWait },
            { "DEF_QUEST_SPECIAL_EVENT_RAID_JOIN_BATTLE_STATE_SUCCESS", kSuccess },
            { "DEF_QUEST_SPECIAL_EVENT_RAID_JOIN_BATTLE_STATE_FAILURE", kFailure },
            { "DEF_QUEST_SPECIAL_EVENT_RAID_JOIN_BATTLE_MAX", 1 },
            { "DEF_QUEST_SPECIAL_EVENT_RAID_CONFLUENCE_CONSUME_NORAP", kFee } });
        const VariantMap raid { { "event_data", VariantMap { { "special_event_id", 7 }, { "quest_kind", 9 } } },
            { "user_special_event_data", VariantMap { { "norap", kFee } } } };
        SpecialEventData::getInstance()->setList(VariantMap { { "raid_data", raid } });
        as(kGuestOwn, 2002);
    }
    void TearDown() override
    {
        // The popups and the list go, and a frame runs, before the event data and the defines they
        // use are deleted.
        engine::Director::getInstance()->popToRootScene();
        engine::Director::getInstance()->mainLoop(1.0f / 60);
        SpecialEventData::delInstance();
        DefineUtil::delInstance();
        EventServerScreenEnv::TearDown();
    }
    // The list pushed, its first answer the given one.
    SpecialEventHelpListScene* open(const std::string& first)
    {
        // Queued before the scene is pushed, so that the list's first request already meets it.
        addFault(R"({"path":"special_event/raid/get_help_request.php","fault":"answer","answer":)" + first + "}");
        MyScene* scene = SpecialEventHelpListScene::scene();
        SpecialEventHelpListScene* list = nullptr;
        for (engine::Node* child : scene->getChildren())
            list = list ? list : dynamic_cast<SpecialEventHelpListScene*>(child);
        EXPECT_NE(list, nullptr);
        engine::Director::getInstance()->pushScene(scene);
        // Either outcome ends the wait: the table when there are requests, the empty frame when
        // there are none. The null check is needed because the EXPECT above does not stop the
        // function.
        EXPECT_TRUE(waitFor([list] { return list && (list->getTable() || list->getEmptyFrame()); }));
        return list;
    }
};

TEST_F(SpecialEventHelpListServerTest, AnEmptyListShowsItsNoticeAndARefreshWithRequestsShowsTheTable)
{
    // An answer without help_request_data counts as an empty list.
    SpecialEventHelpListScene* list = open(R"({"code":1})");
    ASSERT_NE(list, nullptr);
    ASSERT_NE(list->getEmptyFrame(), nullptr);
    EXPECT_EQ(list->getTable(), nullptr);
    EXPECT_NE(labelWith(list, SpecialEventHelpListScene::kEmptyText), nullptr);

    // The second answer must be in place before downloadList asks for it.
    addFault(R"({"path":"special_event/raid/get_help_request.php","fault":"answer","answer":)"
        + answer({ kNone, kWait }) + "}");
    list->downloadList();
    ASSERT_TRUE(waitFor([list] { return list->getTable() != nullptr; }));
    // Notice and table exclude each other: the frame is gone once the table is there.
    EXPECT_EQ(list->getEmptyFrame(), nullptr);
    EXPECT_EQ(list->getRowCount(), 2u);
    step(2);
    engine::ui::TableViewCell* first = list->getTable()->cellAtIndex(0);
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->getChildren().empty());
}

TEST_F(SpecialEventHelpListServerTest, ACardsStateLeadsToItsPopup)
{
    struct Case {
        const char* name;
        std::initializer_list<int> states;
        int state;
        // The text that must appear, or null when the join-over notice is expected, which is found
        // by its type.
        const char* shown;
    };
    // In the second case the tapped card is free, but the other request is waiting and already
    // fills the limit of one, so no confirmation appears.
    const Case cases[] = {
        { "a lost battle, after the failure request", { kFailure }, kFailure,
            SpecialEventHelpListFailurePopup::kText },
        { "a free battle while one is already joined", { kNone, kWait }, kNone, nullptr },
        { "a free battle with exactly the fee", { kNone }, kNone, "ノラップ3個を消費して\n討伐クエストに挑みますか？" },
    };
    engine::Director* director = engine::Director::getInstance();
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        SpecialEventHelpListScene* list = open(answer(test.states));
        ASSERT_NE(list, nullptr);
        const std::size_t depth = director->getSceneStackDepth();
        // Calls the handler directly with row 0, the state and the fee, so the test needs no touch
        // on a card.
        list->cardTap(0, static_cast<std::uint8_t>(test.state), kFee);
        if (test.shown) {
            // The failure popup comes only after its request is answered, so the text is waited
            // for.
            EXPECT_TRUE(waitFor([&] { return labelWith(director->getRunningScene(), test.shown) != nullptr; }));
            // Only the join confirmation shows a balance; the failure case has one request as
            // well, so the state is checked too.
            if (test.states.size() == 1 && test.state == kNone) {
                engine::Node* after = nullptr;
                Layout::nodeChildrenRunFunc(director->getRunningScene(), [&](engine::Node* node) {
                    after = after ? after : (node->getName() == RaidNorapView::kAfterName ? node : nullptr);
                });
                ASSERT_NE(dynamic_cast<engine::Label*>(after), nullptr);
                EXPECT_EQ(static_cast<engine::Label*>(after)->getString(), "0") << "the balance after the fee";
            }
        } else {
            step(2);
            bool over = false;
            for (engine::Node* child : director->getRunningScene()->getChildren())
                over = over || dynamic_cast<SpecialEventHelpListJoinOverPopup*>(child) != nullptr;
            EXPECT_TRUE(over);
        }
        // Each outcome puts exactly one scene on top of the list.
        EXPECT_EQ(director->getSceneStackDepth(), depth + 1);
        director->popToRootScene();
        step(2);
    }
    // Only the kFailure case sends this request, and it has to name the room of the tapped row,
    // r0.
    EXPECT_EQ(sent("special_event/raid/failure_help_request.php").back().at("room_name"), Variant("r0"));
}

TEST_F(SpecialEventHelpListServerTest, TheWaitPopupShowsOnceTheJoinedBattlesAreInAndRefreshesThemAgainBeforeClosing)
{
    ASSERT_NE(open(answer({ kBattle })), nullptr);
    const char* joined = "special_event/raid/get_join_battle_help_request_data.php";
    // Opening the list may have sent this request already, so the checks below count from here.
    const std::size_t before = sent(joined).size();
    // A room the refreshed list no longer holds counts from 0.
    engine::RefPtr<UserSpecialEventRaidHelpRequestDataBase> gone(UserSpecialEventRaidHelpRequestDataBase::create(
        VariantMap { { "room_name", "gone" }, { "avatar_id", 3100 }, { "state", kBattle } }));
    engine::Director* director = engine::Director::getInstance();
    MyScene* scene = RaidWaitPopup::scene(gone.get());
    ASSERT_NE(scene, nullptr);
    RaidWaitPopup* popup = nullptr;
    for (engine::Node* child : scene->getChildren())
        popup = popup ? popup : dynamic_cast<RaidWaitPopup*>(child);
    ASSERT_NE(popup, nullptr);
    director->pushScene(scene);
    const std::size_t depth = director->getSceneStackDepth();
    // The popup is on the stack at once but counts as shown only after its own refresh of the
    // joined battles, which is the first extra request.
    ASSERT_TRUE(waitFor([popup] { return popup->isShown(); }));
    EXPECT_EQ(sent(joined).size(), before + 1);
    step(2);
    engine::Label* countdown = nullptr;
    Layout::nodeChildrenRunFunc(popup, [&](engine::Node* node) {
        if (auto* time = dynamic_cast<TimeAction*>(node); time && node->getName() == RaidWaitPopup::kCountdownName)
            countdown = time->getLabel();
    });
    ASSERT_NE(countdown, nullptr);
    // The room is not in the refreshed data, so the countdown starts from 0 and shows its end text
    // straight away.
    EXPECT_EQ(countdown->getString(), RaidWaitPopup::kEndText);

    popup->callbackClose();
    // The second press comes while the first one's refresh may still be under way; it must neither
    // send again nor pop another scene.
    popup->callbackClose();
    ASSERT_TRUE(waitFor([&] { return director->getSceneStackDepth() == depth - 1; }));
    // One request for showing and one for closing make two.
    EXPECT_EQ(sent(joined).size(), before + 2) << "one refresh on closing, however often pressed";
}

} // namespace
