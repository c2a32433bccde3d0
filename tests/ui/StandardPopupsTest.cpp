// The shared popups as the player meets them: the error popup's retry and
// cancel, its way back to the title, the connection-lost popup that leaves
// the scene stack to its callers, the close notice, and the short notices
// that open and close by themselves, and the exchanges' period notice.

#include "ui/PopupTestEnv.h"

#include "ui/KeyBoardBase.h"
#include "ui/MyScene.h"
#include "ui/PopupBase.h"
#include "ui/PopupClose.h"
#include "ui/PopupError.h"
#include "ui/PopupInstantlyBase.h"
#include "ui/PopupTimeout.h"
#include "ui/TradePeriodNotice.h"

#include "engine/Label.h"
#include "engine/RefPtr.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

using engine::Node;
using engine::Vec2;

namespace {

// Each test starts a plain screen with runScreen, pushes a popup scene over it with open, then
// drives it with press or backKey and steps the director before looking at the scene stack. The
// order matters because pushes and pops show in the running scene only after a step, while the
// stack depth changes at once.
class StandardPopupsTest : public popuptest::PopupTestEnv {
protected:
    // Pushes the scene over the running screen and waits out the scale-in.
    static void open(engine::Scene* scene)
    {
        // A failed ASSERT leaves only this helper, not the calling test, and it compiles only
        // because the helper returns void.
        ASSERT_NE(scene, nullptr);
        director()->pushScene(scene);
        step(20);
        ASSERT_EQ(director()->getRunningScene(), scene);
    }
    // The tap goes to the middle of the button's own content box, converted to world space so that
    // the position and scale of its ancestors count. The id is raised before use, so the presses
    // of one test carry 1, 2, 3 and no two share a touch.
    void press(Node* button)
    {
        ASSERT_NE(button, nullptr);
        const engine::Size size = button->getContentSize();
        tap(button->convertToWorldSpace(Vec2(size.width / 2, size.height / 2)), ++m_touchId);
    }
    // Looks at direct children only and returns the first of type T, or null when there is none.
    // The scene must not be null.
    template <class T>
    static T* popupIn(engine::Scene* scene)
    {
        for (Node* child : scene->getChildren())
            if (auto* popup = dynamic_cast<T*>(child))
                return popup;
        return nullptr;
    }
    // Gives null when the popup node is not a PopupBase. The popup itself is dereferenced and must
    // not be null.
    static PopupBase* frameOf(PopupBaseScene* popup) { return dynamic_cast<PopupBase*>(popup->getPopupNode()); }
    // Collects the strings of the direct label children in child order; labels nested deeper, such
    // as those inside a button, are not found.
    static std::vector<std::string> texts(Node* node)
    {
        std::vector<std::string> found;
        for (Node* child : node->getChildren())
            if (auto* label = dynamic_cast<engine::Label*>(child))
                found.push_back(label->getString());
        return found;
    }

    // Last touch id used. The fixture is built anew for each test, so it starts again at 0.
    int m_touchId { 0 };
};

TEST_F(StandardPopupsTest, TheErrorPopupShowsTheCodeOverTheScreen)
{
    runScreen();
    MyScene* scene = PopupError::scene(500, [] {}, [] {});
    open(scene);
    auto* popup = popupIn<PopupError>(scene);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getTag(), PopupBaseScene::kSceneTag);
    PopupBase* frame = frameOf(popup);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->getPosition(), centre());
    EXPECT_EQ(frame->getContentSize(), engine::Size(300, 240));
    Node* base = frame->getBase();
    const std::vector<std::string> shown = texts(base);
    const auto error = std::find(shown.begin(), shown.end(), "エラーが発生しました\n(エラーコード：500)");
    ASSERT_NE(error, shown.end());
    const auto retry = std::find(shown.begin(), shown.end(), "リトライしますか？");
    ASSERT_NE(retry, shown.end());
    // Maps a text found above back to its label. The texts came from the same children, so the
    // null at the end is reached only if the two searches stop agreeing.
    auto labelOf = [&](const std::string& text) {
        for (Node* child : base->getChildren())
            if (auto* label = dynamic_cast<engine::Label*>(child); label && label->getString() == text)
                return label;
        return static_cast<engine::Label*>(nullptr);
    };
    engine::Label* errorLabel = labelOf(*error);
    engine::Label* retryLabel = labelOf(*retry);
    EXPECT_EQ(errorLabel->getStringNumLines(), 2);
    // Both labels are placed from the middle of the 300 x 240 frame, (150, 120): the error 25
    // above it at y 145, the retry question 20 below it at y 100.
    EXPECT_EQ(errorLabel->getPosition(), Vec2(150, 120 + 25));
    EXPECT_EQ(retryLabel->getPosition(), Vec2(150, 120 - 20));
    EXPECT_GT(errorLabel->getPositionY(), retryLabel->getPositionY());
    // The snapshot of the screen lies beneath.
    EXPECT_EQ(std::count_if(popup->getChildren().begin(), popup->getChildren().end(),
                  [](Node* child) { return child->getLocalZOrder() == -1; }),
        2);
}

// Pins the order inside the yes press: the pop is requested first, then the callback runs. At that
// moment the stack depth has already gone from 2 to 1, yet the running scene is still the popup,
// because the switch waits for the next step.
TEST_F(StandardPopupsTest, YesPopsFirstAndRunsItsCallbackWhileThePopupStillRuns)
{
    runScreen();
    engine::Scene* below = director()->getRunningScene();
    std::vector<std::string> log;
    MyScene* scene = nullptr;
    // The callback captures the variable by reference and reads it when pressed, after this
    // assignment, so it compares against the finished popup scene and not the null above.
    scene = PopupError::scene(
        12,
        [&] {
            log.push_back(director()->getRunningScene() == scene ? "yes while shown" : "yes after");
            log.push_back(director()->getSceneStackDepth() == 1 ? "pop asked" : "no pop");
        },
        [&] { log.push_back("no"); });
    open(scene);
    press(frameOf(popupIn<PopupError>(scene))->getYesButton());
    // Comparing the whole log also proves that yes ran once and that no did not run.
    EXPECT_EQ(log, (std::vector<std::string> { "yes while shown", "pop asked" }));
    step();
    EXPECT_EQ(director()->getRunningScene(), below);

    log.clear();
    scene = PopupError::scene(12, [&] { log.push_back("yes"); }, [&] { log.push_back("no"); });
    open(scene);
    // The back key stands for no here, and the check after the step shows that this path pops the
    // popup too.
    backKey();
    EXPECT_EQ(log, std::vector<std::string> { "no" });
    step();
    EXPECT_EQ(director()->getRunningScene(), below);
}

TEST_F(StandardPopupsTest, WithoutANoCallableNoReturnsToTheTitleWithoutPopping)
{
    runScreen();
    // The second round starts on the title that the first one left running. The stack is one deep
    // again by then, so the same depths hold for both rounds.
    for (const char* how : { "button", "back key" }) {
        SCOPED_TRACE(how);
        MyScene* scene = PopupError::scene(3, [] {});
        open(scene);
        // Wrapped in std::string so that the characters are compared; two char pointers would
        // compare addresses.
        if (std::string(how) == "button")
            press(frameOf(popupIn<PopupError>(scene))->getNoButton());
        else
            backKey();
        // Still the lower screen and the popup: without a no callable nothing is popped. One step
        // later the popup is still the running scene.
        EXPECT_EQ(director()->getSceneStackDepth(), 2u);
        step();
        EXPECT_EQ(director()->getRunningScene(), scene);
        ASSERT_TRUE(titleRuns());
        // The title replaced the whole stack; had it only been put in the popup's place, the lower
        // screen would still count and the depth would be 2.
        EXPECT_EQ(director()->getSceneStackDepth(), 1u);
    }
}

// Unlike the error popup, this one only reports which button was pressed. It stays up after yes,
// no and the back key, so a caller that wants it gone has to change the scene itself.
TEST_F(StandardPopupsTest, TheTimeoutPopupLeavesTheSceneStackToItsCallers)
{
    runScreen();
    std::vector<engine::Ref*> pressed;
    MyScene* scene = PopupTimeout::scene(
        [&](engine::Ref* button) { pressed.push_back(button); }, [&](engine::Ref* button) { pressed.push_back(button); });
    open(scene);
    auto* popup = popupIn<PopupTimeout>(scene);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getTag(), Node::INVALID_TAG);
    PopupBase* frame = frameOf(popup);
    EXPECT_EQ(frame->getContentSize(), engine::Size(300, 220));
    const std::vector<std::string> shown = texts(frame->getBase());
    EXPECT_NE(std::find(shown.begin(), shown.end(), "通信が切断されました\n再接続しますか？"), shown.end());
    EXPECT_NE(std::find(shown.begin(), shown.end(), "※いいえを選ぶとタイトルに戻ります"), shown.end());

    press(frame->getYesButton());
    step(2);
    press(frame->getNoButton());
    step(2);
    backKey();
    step(2);
    // Asserted, not just expected, because the three entries are indexed below.
    ASSERT_EQ(pressed.size(), 3u);
    // The callbacks receive a plain Ref, so the cast may fail; an empty name then makes the
    // comparison fail instead of crashing.
    auto nameOf = [](engine::Ref* sender) {
        auto* node = dynamic_cast<Node*>(sender);
        return node ? node->getName() : std::string();
    };
    EXPECT_EQ(nameOf(pressed[0]), "yButton");
    EXPECT_EQ(nameOf(pressed[1]), "nButton");
    // The back key hands over the no button as sender, so a callback cannot tell it from a real
    // press on no.
    EXPECT_EQ(nameOf(pressed[2]), "nButton");
    EXPECT_EQ(director()->getRunningScene(), scene);
    // Three presses later the depth is unchanged: screen plus popup.
    EXPECT_EQ(director()->getSceneStackDepth(), 2u);

    Node* parent = Node::create();
    PopupTimeout* added = PopupTimeout::addNowScene(parent, nullptr, nullptr);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->getParent(), parent);
    // The popup can also be attached to an existing node instead of getting a scene. The largest
    // possible z order keeps it from being sorted below a sibling, and null callbacks are accepted
    // at creation.
    EXPECT_EQ(added->getLocalZOrder(), INT_MAX);
}

TEST_F(StandardPopupsTest, TheCloseNoticeShowsItsMessageAndCloses)
{
    runScreen();
    engine::Scene* below = director()->getRunningScene();
    for (const char* how : { "button", "back key" }) {
        SCOPED_TRACE(how);
        MyScene* scene = PopupClose::scene("保存しました");
        open(scene);
        PopupBase* frame = frameOf(popupIn<PopupClose>(scene));
        ASSERT_NE(frame, nullptr);
        const engine::Size visible = director()->getVisibleSize();
        EXPECT_EQ(frame->getPosition(), Vec2(visible.width / 2, visible.height / 2));
        const std::vector<std::string> shown = texts(frame->getBase());
        EXPECT_NE(std::find(shown.begin(), shown.end(), "保存しました"), shown.end());
        // The notice is closed through its yes button, and the back key has to do the same. Both
        // need one step before the lower screen runs again.
        if (std::string(how) == "button")
            press(frame->getYesButton());
        else
            backKey();
        step();
        EXPECT_EQ(director()->getRunningScene(), below);
    }
}

TEST_F(StandardPopupsTest, TheBackKeyReachesOnlyTheTopHandler)
{
    engine::Layer* screen = runScreen();
    int screenBacks = 0;
    KeyBoardBase* screenKeys = KeyBoardBase::create(0);
    screenKeys->setCallBackAndroidBackKey([&screenBacks] { ++screenBacks; });
    screen->addChild(screenKeys);
    step();
    backKey();
    ASSERT_EQ(screenBacks, 1);

    // An error popup: its frame's handler presses no; the screen hears nothing.
    int noes = 0;
    // No pops this popup, so the steps that follow bring the screen back before the next scene is
    // pushed.
    open(PopupError::scene(1, [] {}, [&noes] { ++noes; }));
    backKey();
    EXPECT_EQ(noes, 1);
    EXPECT_EQ(screenBacks, 1);
    step(2);

    // A bare popup scene: its scene's own handler is on top and does nothing.
    open(PopupBaseScene::scene());
    backKey();
    EXPECT_EQ(screenBacks, 1);
    // The back key did nothing in the bare scene, so the test has to pop it by hand.
    director()->popScene();
    step(2);
    backKey();
    // With the popups gone the screen's handler is on top again and hears the key: the count goes
    // from 1 to 2.
    EXPECT_EQ(screenBacks, 2);
}

// A short notice with a 40x40 popup node.
class InstantNotice final : public PopupInstantlyBase {
public:
    static InstantNotice* create()
    {
        auto* notice = new InstantNotice();
        return engine::autoreleaseIfInitialised(notice, notice->init());
    }
    // The base must be initialised first. The popup goes both into m_popup, which getPopup returns
    // and whose scale the notice drives, and into the children so that it is drawn. A failure at
    // either step makes init return false.
    bool init() override
    {
        if (!PopupInstantlyBase::init())
            return false;
        m_popup = PopupBase::create(engine::Size(40, 40), "", nullptr, "", nullptr);
        if (!m_popup)
            return false;
        addChild(m_popup);
        return true;
    }
};

// Walks the whole cycle: idle, opening, shown, closing, idle. playStart takes effect only when
// idle and playEnd only when shown; calls in other states are dropped. The first number is the
// opening time, the second how long the notice stays.
TEST_F(StandardPopupsTest, AShortNoticeOpensStaysAndClosesByItself)
{
    engine::Layer* screen = runScreen();
    InstantNotice* notice = InstantNotice::create();
    ASSERT_NE(notice, nullptr);
    screen->addChild(notice);
    EXPECT_FALSE(notice->isVisible());
    EXPECT_EQ(notice->getOpacity(), PopupInstantlyBase::kDimAlpha);
    EXPECT_EQ(notice->getContentSize(), director()->getVisibleSize());

    notice->playStart(0.1f, 0.5f);
    EXPECT_TRUE(notice->isVisible());
    EXPECT_EQ(notice->getState(), PopupInstantlyBase::kOpening);
    notice->playStart(0.1f, 0.5f); // ignored while opening
    notice->playEnd(0.1f);         // ignored while opening
    step(8);
    EXPECT_EQ(notice->getState(), PopupInstantlyBase::kShown);
    EXPECT_FLOAT_EQ(notice->getPopup()->getScale(), 1);
    notice->playStart(0.1f, 0.5f); // ignored while shown
    // Enough steps to use up the 0.5 s of display, but too few to finish the closing that follows
    // by itself.
    step(31);
    EXPECT_EQ(notice->getState(), PopupInstantlyBase::kClosing);
    notice->playEnd(0.1f); // ignored while closing
    step(8);
    EXPECT_EQ(notice->getState(), PopupInstantlyBase::kIdle);
    EXPECT_FALSE(notice->isVisible());
    // Closing ends at scale 0, from which the next opening can grow again.
    EXPECT_EQ(notice->getPopup()->getScale(), 0);

    // Again, closed early: the display sequence stops with it.
    notice->playStart(0.1f, 5.0f);
    step(8);
    ASSERT_EQ(notice->getState(), PopupInstantlyBase::kShown);
    notice->playEnd(0.1f);
    EXPECT_EQ(notice->getState(), PopupInstantlyBase::kClosing);
    step(8);
    EXPECT_EQ(notice->getState(), PopupInstantlyBase::kIdle);
    // Eight steps were enough for 0.1 s, so 400 cover more than the 5 s display time. A display
    // sequence still alive would have fired by now.
    step(400);
    EXPECT_EQ(notice->getState(), PopupInstantlyBase::kIdle);
    EXPECT_FALSE(notice->isVisible());
    EXPECT_EQ(notice->getPopup()->getNumberOfRunningActions(), 0u);
}

} // namespace

TEST_F(StandardPopupsTest, ThePeriodNoticeSetsItsTwoLinesAtThreeFifthsOfTheFontsLine)
{
    runScreen();
    // The notice is never added to a parent, so this reference is what keeps it alive during the
    // test.
    engine::RefPtr<PopupBase> popup(createTradePeriodNotice(nullptr));
    ASSERT_NE(popup, nullptr);
    engine::Label* text = nullptr;
    // The labels are direct children of the popup here, not of its base, so texts on getBase would
    // not serve.
    for (Node* child : popup->getChildren())
        if (auto* label = dynamic_cast<engine::Label*>(child); label && label->getString() == "交換期間を過ぎているため\n交換できません")
            text = label;
    ASSERT_NE(text, nullptr);
    // The font's line, not its size: a line of size times 0.6 draws the two lines over each other.
    EXPECT_FLOAT_EQ(text->getLineHeight(), text->getDefaultLineHeight() * 0.6f);
    // The ratio above would hold for a tiny default line too; this sets a floor on the real
    // height.
    EXPECT_GT(text->getLineHeight(), 12.0f);
}
