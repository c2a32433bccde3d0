// The battle screen over one client's battle of four (the local player on
// entry 1), its controller on a connection that goes nowhere: what the
// screen builds, the count-down kept to one number, the steps of the start
// and the end staging, the chat line of a cheer's time, the notices of
// players who left, and the one end a tap on the ended screen sends.

#include "../view/GuardianBattleViewTestEnv.h"

#include "guardian_battle/engine/GuardianBattleEvent.h"
#include "guardian_battle/net/GuardianBattleMainController.h"
#include "guardian_battle/net/GuardianBattleSockets.h"
#include "guardian_battle/screens/GuardianBattleDebugButtons.h"
#include "guardian_battle/screens/GuardianBattleMainView.h"
#include "guardian_battle/staging/GuardianBattleDirectionAnim.h"
#include "guardian_battle/view/GuardianBattleCharDebugView.h"
#include "guardian_battle/view/GuardianBattleChat.h"
#include "guardian_battle/view/GuardianBattleChatBalloon.h"
#include "guardian_battle/view/GuardianBattleTagSkillGageView.h"

#include "core/Debug.h"
#include "core/MyListener.h"
#include "core/SocketManager.h"
#include "data/ResourceSimple.h"

#include "net/SocketIO.h"

#include "engine/RefPtr.h"
#include "engine/Touch.h"
#include "engine/layout/LayoutLookup.h"
#include "room/screens/ChatFooter.h"

#include <optional>
#include <string>
#include <vector>

namespace {

// Every call is a no-op and no handler is kept, so the controller runs without a network and
// nothing ever arrives from the room. The tests drive the view directly instead.
class QuietMainSocket final : public GuardianBattleMainSocket {
public:
    static QuietMainSocket* create()
    {
        auto* socket = new QuietMainSocket();
        return engine::autoreleaseIfInitialised(socket, socket->init());
    }
    void connectSocket(engine::Node*) override { }
    void disconnectSocket() override { }
    void emit(const std::string&, const VariantMap&) override { }
    void on(const std::string&, const SocketHandler&) override { }

protected:
    Socket* findSocket(bool) override { return nullptr; }
    void destroySocket() override { }
};

// Only the socket is replaced; the rest is the real controller's behaviour.
class QuietController final : public GuardianBattleMainController {
public:
    static QuietController* create(GuardianBattleMainModel* model, GuardianBattleMainView* view)
    {
        auto* controller = new QuietController();
        // The view is passed twice because it fills both of the roles that init takes after the
        // model.
        return engine::autoreleaseIfInitialised(controller, controller->init(model, view, view));
    }

protected:
    GuardianBattleMainSocket* createSocket() override { return QuietMainSocket::create(); }
};

// The real screen with two hooks replaced: its controller gets the quiet socket, and a change of
// scene is only counted, so the view under test stays where it is.
class TestMainView final : public GuardianBattleMainView {
public:
    ENGINE_CREATE_FUNC(TestMainView)
    GuardianBattleMainController* createController() override { return QuietController::create(getModel(), this); }
    void nextScene() override { ++nextScenes; }
    int nextScenes { 0 };
};

class GuardianBattleMainViewTest : public gbviewtest::GuardianBattleViewTest {
protected:
    // The screen's chat joins its room through the registry's socket and its
    // balloons ask for the players' pictures: both go with the test, or what
    // is still in flight would hold the next test's downloads.
    void TearDown() override
    {
        // The views go first, while the singletons that their chat and balloons use still exist.
        scene->removeAllChildren();
        SocketManager::delInstance();
        net::SocketIO::shutdown();
        ResourceSimple::delInstance();
        GuardianBattleViewTest::TearDown();
    }

    // Starts a battle and puts the screen over it. The change runs before the avatar ids are
    // written, so it may replace the whole start map and each player still gets 2000 plus its
    // entry, entry 3 becoming 2003. Returns null if the screen cannot be built, which the tests
    // assert against.
    TestMainView* open(const std::function<void(VariantMap&)>& change = {})
    {
        startBattle([&](VariantMap& start) {
            // The default argument is an empty std::function, and calling that would throw.
            if (change)
                change(start);
            VariantMap players = ServerResponse::getMap(start, "guardian_battle_player");
            for (auto& [key, player] : players) {
                // The record and the player map are local copies, so both have to be stored back
                // for the new id to reach the start data.
                VariantMap record = player.getMap();
                record["avatar_id"] = 2000 + ServerResponse::getIVal(record, "entry_id", 0);
                player = record;
            }
            start["guardian_battle_player"] = players;
        });
        TestMainView* view = TestMainView::create();
        // The generated create() takes no arguments, so the model is handed over in this second
        // init.
        if (!view || !view->init(model()))
            return nullptr;
        scene->addChild(view);
        step();
        return view;
    }
    // A missing node gives -1, which keeps it apart from a node that exists but has no children.
    static int children(engine::Node* node) { return node ? static_cast<int>(node->getChildrenCount()) : -1; }
    // Null both when nothing carries the staging tag and when the node that carries it is of
    // another type.
    static GuardianBattleDirectionAnim* staging(engine::Node* view)
    {
        return dynamic_cast<GuardianBattleDirectionAnim*>(view->getChildByTag(GuardianBattleMainView::kStagingTag));
    }
};

TEST_F(GuardianBattleMainViewTest, BuildsAFigurePanelAndBalloonPerGuardianAndThePlayersControls)
{
    TestMainView* view = open();
    ASSERT_TRUE(view);
    for (int entry = 1; entry <= 4; ++entry) {
        SCOPED_TRACE(entry);
        EXPECT_TRUE(view->getChildByName("CharView" + std::to_string(entry)));
        EXPECT_TRUE(view->getChildByName("CharStatus" + std::to_string(entry)));
        // Balloons are keyed by avatar id, not by entry, so entry 1 is looked up as 2001.
        EXPECT_EQ(view->getBalloons().count(static_cast<std::uint32_t>(2000 + entry)), 1u);
    }
    for (const char* name : { "CSB", "SelectTarget", "InputView", "TagSkillGage", "chat", "CheerInput", "CheerInputLayer" })
        EXPECT_TRUE(view->getChildByName(name)) << name;
    for (const int tag : { 102, 103, 104, 105 })
        EXPECT_FALSE(view->getLayout()->getChildByTag(tag)) << tag;
    EXPECT_TRUE(view->getChildByTag(GuardianBattleMainView::kStagingTag)) << "the wait until the room is ready";
    // The checks below for absent debug controls mean something only while the flag is off, so a
    // flag left on by another test fails here first.
    EXPECT_FALSE(Debug::getInstance()->getDebugUserFlg());
    for (engine::Node* child : view->getChildren())
        EXPECT_FALSE(dynamic_cast<GuardianBattleCharDebugView*>(child)) << "no debug panel without the flag";
    EXPECT_FALSE(view->getChildByName("DebugStop"));
    EXPECT_FALSE(view->getChildByName("DebugViewTypeSta"));

    // A count-down set again and again leaves one number in its holder.
    engine::Node* holder = view->getLayout()->getChildByTag(GuardianBattleMainView::kCountHolderTag);
    EXPECT_EQ(children(holder), 1);
    // The values run through zero and below it, as the holder must keep a single number for those
    // too.
    for (const int count : { 2, 1, 0, -1 })
        view->setCountTime(count);
    EXPECT_EQ(children(holder), 1);
    // The number the view remembers must be the one on display, not one that has been replaced.
    EXPECT_EQ(view->getCountNumber()->getParent(), holder);
}

TEST_F(GuardianBattleMainViewTest, WithTheDebugFlagTheTypeButtonsTurnEveryPanelAndTheStopHoldsTheBattleUntilALongPress)
{
    // A local battle, started: nothing waits over the screen.
    Debug::getInstance()->setDebugUserFlg(true);
    TestMainView* view = open([](VariantMap& start) {
        start = gbtest::startData(1);
        gbtest::patchChar(start, 1, { { "avatar_id", 2001 }, { "img_id", 1 }, { "tribe_id", gbviewtest::kTribe } });
    });
    // Reset before the first assertion, so that a failure cannot leave the flag on for later
    // tests.
    Debug::getInstance()->setDebugUserFlg(false);
    ASSERT_TRUE(view);
    step(2);
    ASSERT_TRUE(staging(view));
    // The motion's length is counted in its own frames, and the test allows two steps for each
    // plus four to spare: a motion of 30 frames would get 64 steps.
    step(staging(view)->getMotionFrame(GuardianBattleDirectionAnim::kStart) * 2 + 4);
    ASSERT_EQ(model()->getProcNow(), GuardianBattleMainModel::kProcStartEnd);
    std::vector<GuardianBattleCharDebugView*> panels;
    int figures = 0;
    for (engine::Node* child : view->getChildren()) {
        if (auto* panel = dynamic_cast<GuardianBattleCharDebugView*>(child))
            panels.push_back(panel);
        // The name only has to begin with "CharView", so the figure of any entry counts, whatever
        // its number.
        figures += child->getName().rfind("CharView", 0) == 0 ? 1 : 0;
    }
    ASSERT_FALSE(panels.empty());
    EXPECT_EQ(static_cast<int>(panels.size()), figures) << "one panel a guardian";
    // The middle is taken in the node's own space and then converted, so the node's anchor,
    // position and scale are all accounted for.
    const auto centre = [](engine::Node* node) {
        return node->convertToWorldSpace(engine::Vec2(node->getContentSize().width / 2, node->getContentSize().height / 2));
    };
    // Out of order, so that each tap changes every panel.
    for (const std::int8_t type : { 3, 1, 4, 2, 0 }) {
        SCOPED_TRACE(static_cast<int>(type));
        // The type is also the index into the button names, so the order of that table has to
        // match the view types.
        engine::Node* button = view->getChildByName(std::string("DebugViewType") + GuardianBattleDebugButtons::kViewTypeNames[type]);
        ASSERT_TRUE(button);
        tap(centre(button));
        for (GuardianBattleCharDebugView* panel : panels)
            EXPECT_EQ(panel->getViewType(), type);
    }

    engine::Node* stop = view->getChildByName("DebugStop");
    ASSERT_TRUE(stop);
    tap(centre(stop));
    EXPECT_EQ(model()->getStopFlg(), GuardianBattleMainModel::kStopInput);
    ASSERT_TRUE(view->getChildByName(GuardianBattleDebugButtons::kStopLayerName));
    // The layer takes the next tap on the button: the battle stays stopped under one layer.
    tap(centre(stop));
    EXPECT_EQ(model()->getStopFlg(), GuardianBattleMainModel::kStopInput);
    // Layers are counted by hand because getChildByName returns a single match and would hide a
    // second layer.
    int layers = 0;
    for (engine::Node* child : view->getChildren())
        layers += child->getName() == GuardianBattleDebugButtons::kStopLayerName ? 1 : 0;
    EXPECT_EQ(layers, 1);

    const engine::Vec2 point(160, 300);
    touchBegan(1, point);
    // The finger stays down at one point for 1.5 seconds before it lifts, which is what sets this
    // press apart from the taps above.
    advance(1.5f);
    touchEnded(1, point);
    step();
    EXPECT_FALSE(view->getChildByName(GuardianBattleDebugButtons::kStopLayerName));
    EXPECT_EQ(model()->getStopFlg(), GuardianBattleMainModel::kStopNone);
}

TEST_F(GuardianBattleMainViewTest, AnotherStepThanReadyOrResultChangesNothing)
{
    TestMainView* view = open();
    ASSERT_TRUE(view);
    // The node itself is remembered, so that a new wait put in the old one's place would also be
    // noticed.
    engine::Node* wait = view->getChildByTag(GuardianBattleMainView::kStagingTag);
    for (const int proc : { 0, 2, 4, -1 })
        view->onSetProcId(proc);
    // Ninety frames leave time for a delayed reaction, and the check for running actions below
    // rules out one still to come.
    step(90);
    EXPECT_EQ(view->getChildByTag(GuardianBattleMainView::kStagingTag), wait);
    EXPECT_EQ(view->getNumberOfRunningActions(), 0u);
}

TEST_F(GuardianBattleMainViewTest, ALocalBattleIsReadyAtOnceAndTheStartBannersEndStartsIt)
{
    // One entry: local play, so the screen's end of building makes the ready step at once.
    TestMainView* view = open([](VariantMap& start) {
        // The start data is replaced as a whole by a battle of one entry, and that entry is then
        // given the ids the view needs for its figure.
        start = gbtest::startData(1);
        gbtest::patchChar(start, 1, { { "avatar_id", 2001 }, { "img_id", 1 }, { "tribe_id", gbviewtest::kTribe } });
    });
    ASSERT_TRUE(view);
    // The rest depends on local play: the quiet socket delivers nothing, so no message from a room
    // could move the battle on.
    ASSERT_TRUE(model()->getLocalFlg());
    step(2);
    GuardianBattleDirectionAnim* banner = staging(view);
    ASSERT_TRUE(banner) << "the wait has gone and the banner came on the next frame";
    EXPECT_EQ(model()->getProcNow(), GuardianBattleMainModel::kProcReadyEnd);
    // Steps past the banner's full length, at two steps per motion frame, so that its end callback
    // has run.
    step(banner->getMotionFrame(GuardianBattleDirectionAnim::kStart) * 2 + 4);
    EXPECT_FALSE(staging(view)) << "the banner leaves at its end";
    EXPECT_EQ(model()->getProcNow(), GuardianBattleMainModel::kProcStartEnd);
}

TEST_F(GuardianBattleMainViewTest, TheEndShowsTimeUpOnlyWhenTheCountRanOutThenTheOutcomeAndATapEndsOnce)
{
    // The initial count decides the case: 3 leaves time on the clock and goes straight to the
    // outcome, while 0 has run out and shows time up first.
    struct Case {
        int countInit;
        bool timeUp;
    };
    for (const Case c : { Case { 3, false }, Case { 0, true } }) {
        SCOPED_TRACE(c.countInit);
        TestMainView* view = open([&](VariantMap& start) {
            start["guardian_battle_setting"] = gbtest::settingMap(c.countInit);
        });
        ASSERT_TRUE(view);
        // The result step is set directly, so no battle has to be fought. The wait must go at
        // once, while the banner comes only after the delay.
        view->onSetProcId(GuardianBattleMainModel::kProcResult);
        EXPECT_FALSE(view->getChildByTag(GuardianBattleMainView::kStagingTag));
        // The delay is in seconds and is turned into frames at 60 a second, with two more to
        // spare: 1.5 seconds would give 92 steps.
        step(static_cast<int>(GuardianBattleMainView::kEndDelay * 60) + 2);
        GuardianBattleDirectionAnim* banner = staging(view);
        ASSERT_TRUE(banner);
        // The expected motion comes from the model's own result, so the test holds whichever way
        // this unplayed battle is decided.
        const std::string outcome = GuardianBattleMainView::resultStaging(model()->getOwnResult()).motion;
        step(2);
        EXPECT_EQ(banner->getCurrentSection(), c.timeUp ? GuardianBattleDirectionAnim::kTimeUp : outcome);
        if (c.timeUp) {
            // The same banner plays both motions one after the other, so the pointer stays in use
            // once time up has ended.
            step(banner->getMotionFrame(GuardianBattleDirectionAnim::kTimeUp) * 2 + 4);
            EXPECT_EQ(banner->getCurrentSection(), outcome);
        }
        int ends = 0;
        // The listener is a child of the view and refers to the local counter, so it leaves with
        // the view at the end of each pass.
        MyListener* heard = MyListener::create(view);
        heard->setCallBack(GuardianBattleEvent::kInputEndBattle, std::function<void()>([&] { ++ends; }));
        view->addChild(heard);
        touchBegan(1, engine::Vec2(160, 300));
        EXPECT_FLOAT_EQ(view->getScale(), 1.0f) << "a press on the ended battle does not zoom it";
        touchEnded(1, engine::Vec2(160, 300));
        step();
        // A second full tap after the press above: the end must still have been sent only once.
        tap(engine::Vec2(160, 300));
        EXPECT_EQ(ends, 1);
        // Both cases run in one scene, so the first screen has to go before the second is opened.
        view->removeFromParent();
    }
}

TEST_F(GuardianBattleMainViewTest, OutcomesAndCheerTimesHaveTheirStagingAndChatLines)
{
    struct Outcome {
        int result;
        const char* jingle;
        const char* motion;
    };
    // The motion names are keys into the animation and must match it letter for letter, "drow"
    // included.
    for (const Outcome o : { Outcome { 0, "Jingle/General/Even.ogg", "drow" }, Outcome { 1, "Jingle/General/Win.ogg", "win" },
             Outcome { 2, "Jingle/General/Lose.ogg", "gameover" } }) {
        const auto staging = GuardianBattleMainView::resultStaging(o.result);
        EXPECT_STREQ(staging.jingle, o.jingle) << o.result;
        EXPECT_STREQ(staging.motion, o.motion) << o.result;
    }
    // An empty optional means that no chat line is written at all, which differs from an empty
    // line.
    struct Cheer {
        int ms;
        std::optional<std::string> text;
    };
    // The line starts at 2 ms: 1, 0 and negative times give none, while 2 ms is already shown, as
    // 0.00. 1234 ms is 1.234 seconds and reads 1.23.
    for (const Cheer& c : { Cheer { 0, std::nullopt }, Cheer { 1, std::nullopt }, Cheer { -5, std::nullopt },
             Cheer { 2, "《0.00秒！》" }, Cheer { 1234, "《1.23秒！》" }, Cheer { 20000, "《20.00秒！》" } })
        EXPECT_EQ(GuardianBattleMainView::cheerTimeText(c.ms), c.text) << c.ms;
}

TEST_F(GuardianBattleMainViewTest, EachPlayerWhoLeftHasANoticeOfItsOwnThatGoesAway)
{
    TestMainView* view = open();
    ASSERT_TRUE(view);
    // Two notices are opened in the same frame. Each is named after its entry, so the second
    // neither replaces nor hides the first.
    view->showPlayerLost(1);
    view->showPlayerLost(2);
    view->showPlayerLost(9);
    EXPECT_TRUE(view->getChildByName("1pop"));
    EXPECT_TRUE(view->getChildByName("2pop"));
    EXPECT_FALSE(view->getChildByName("9pop")) << "an entry without a guardian names nobody";
    // One wait of 150 frames has to see both notices gone.
    step(150);
    EXPECT_FALSE(view->getChildByName("1pop"));
    EXPECT_FALSE(view->getChildByName("2pop"));
}

// The SP figures stand clear of the chat's input row, where a player reads them.
TEST_F(GuardianBattleMainViewTest, TheSpFiguresStandClearOfTheChatsInputRowDrawnOverThePanelsFoot)
{
    TestMainView* view = open();
    ASSERT_TRUE(view);
    auto* chat = dynamic_cast<GuardianBattleChat*>(view->getChildByName("chat"));
    engine::Node* input = view->getChildByName("InputView");
    ASSERT_TRUE(chat && chat->getFooter() && input);
    // The figures are found by their tag among the nodes under the input panel.
    engine::Node* sp = engine::layout::findNodeByTag(input, 249);
    ASSERT_TRUE(sp);
    // Boxes are compared in world space because the two nodes have different parents. Two opposite
    // corners are enough as long as the nodes are not rotated.
    auto worldBox = [](const engine::Node* node) {
        const engine::Vec2 low = node->convertToWorldSpace(engine::Vec2::ZERO);
        const engine::Vec2 high = node->convertToWorldSpace(engine::Vec2(node->getContentSize().width, node->getContentSize().height));
        return engine::Rect(low.x, low.y, high.x - low.x, high.y - low.y);
    };
    const engine::Rect figures = worldBox(sp);
    // An empty label would have no width and could pass the next check without showing anything.
    EXPECT_GT(figures.size.width, 0);
    // Touching edges are allowed; only an overlap fails.
    EXPECT_GE(figures.getMinY(), worldBox(chat->getFooter()).getMaxY());
}

} // namespace

namespace {

// Converts the lower left and upper right corners, which gives the true box only for nodes that
// are neither rotated nor mirrored.
engine::Rect worldBoxOf(const engine::Node* node)
{
    const engine::Vec2 low = node->convertToWorldSpace(engine::Vec2::ZERO);
    const engine::Vec2 high = node->convertToWorldSpace(engine::Vec2(node->getContentSize().width, node->getContentSize().height));
    return engine::Rect(low.x, low.y, high.x - low.x, high.y - low.y);
}

// Walks the tree depth first and goes on below a match as well. The starting node itself is not
// tested, and matches are added to whatever the list already holds.
void collectNamed(engine::Node* node, const std::string& name, std::vector<engine::Node*>& out)
{
    for (engine::Node* child : node->getChildren()) {
        if (child->getName() == name)
            out.push_back(child);
        collectNamed(child, name, out);
    }
}

} // namespace

// The chat panel is drawn over what lies at the screen's foot: the skill
// buttons with their SP costs stand above it, and the tag gauge above them.
TEST_F(GuardianBattleMainViewTest, TheSkillButtonsAndTheirCostsStandAboveTheChatAndTheTagGaugeAboveThem)
{
    TestMainView* view = open();
    ASSERT_TRUE(view);
    engine::Node* chat = view->getChildByName("chat");
    engine::Node* input = view->getChildByName("InputView");
    engine::Node* gauge = view->getChildByName("TagSkillGage");
    ASSERT_TRUE(chat && input && gauge);
    const float chatTop = worldBoxOf(chat).getMaxY();
    std::vector<engine::Node*> costs;
    collectNamed(input, "spLabel", costs);
    // Without this check the loop below would pass when no cost label was found.
    ASSERT_FALSE(costs.empty());
    for (engine::Node* cost : costs) {
        // The parent of a cost label is its skill button, so both boxes can be checked from the
        // one search.
        EXPECT_GE(worldBoxOf(cost->getParent()).getMinY(), chatTop) << "a skill button under the chat";
        EXPECT_GE(worldBoxOf(cost).getMinY(), chatTop) << "an SP cost under the chat";
    }
    // The gauge's middle is compared, not its foot, because the foot is meant to reach down over
    // the panel.
    EXPECT_GT(gauge->convertToWorldSpace(engine::Vec2(gauge->getContentSize().width / 2, gauge->getContentSize().height / 2)).y,
        worldBoxOf(input).getMaxY());
    // The gauge's foot over the panel's top takes no touch there: a tap on
    // a skill button's top is the button's alone.
    auto* gaugeView = dynamic_cast<GuardianBattleTagSkillGageView*>(gauge);
    ASSERT_TRUE(gaugeView);
    const engine::Rect gaugeBox = worldBoxOf(gauge);
    const float panelTop = worldBoxOf(input).getMaxY();
    // The touch below needs this overlap: without it, the chosen point would not lie over the
    // panel.
    ASSERT_LT(gaugeBox.getMinY(), panelTop) << "the foot reaches over the panel";
    // The point is halfway between the gauge's foot and the panel's top, so it lies in both boxes:
    // with a foot at 100 and a top at 110 it is at 105.
    engine::RefPtr<engine::Touch> onTheFoot(
        engine::Touch::create(1, engine::Vec2(gaugeBox.getMidX(), (gaugeBox.getMinY() + panelTop) / 2)));
    // The handler is called directly, so its answer shows what the gauge itself claims, whatever
    // other nodes would do with the touch.
    EXPECT_FALSE(gaugeView->onTouchBegan(onTheFoot.get(), nullptr));
    engine::RefPtr<engine::Touch> onTheGauge(engine::Touch::create(2, engine::Vec2(gaugeBox.getMidX(), gaugeBox.getMidY())));
    EXPECT_TRUE(gaugeView->onTouchBegan(onTheGauge.get(), nullptr));
    // The gauge accepted this touch, so it is cancelled to avoid leaving a press open when the
    // view is torn down.
    gaugeView->onTouchCancelled(onTheGauge.get(), nullptr);
}
