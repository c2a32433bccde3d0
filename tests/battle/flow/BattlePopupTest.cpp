// The popups over a running battle: the open-popup count through every way a
// popup leaves, the pause popup's answers on the battle bus, and the
// disconnection notices of the battle and of its download.

#include "battle/flow/BattlePauseScene.h"
#include "battle/flow/BattleRetireScene.h"
#include "battle/flow/BattlePlayerLeaveScene.h"
#include "battle/flow/BattlePopup.h"
#include "battle/flow/BattleReadyPlayerDeadPopup.h"

#include "battle/engine/BattleEventName.h"
#include "battle/engine/BattleRootEmitter.h"

#include "ui/KitTest.h"

#include "core/MyListener.h"

#include "engine/Label.h"
#include "engine/RefPtr.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Drives real popups on the test scene and reads the process-wide open-popup count as a difference
// from the value taken in SetUp, so a test sees only the popups it opened. Touches go through
// press and time through step, at 60 frames to the second. A listener on the battle bus writes
// each end of a pause into heard, which the pause test compares whole, so a doubled or missing
// event fails. TearDown expects the count back at its start, so a test has to get its popups off
// the scene.
class BattlePopupTest : public kittest::KitTest {
protected:
    void SetUp() override
    {
        // The base set-up runs first, then the count is taken before the test opens anything;
        // opened() is wrong if a popup is added earlier than this.
        KitTest::SetUp();
        m_count = BattlePopup::getAddLayerNum();
        engine::RefPtr<MyListener> listener
            = MyListener::create(BattleRootEmitter::getInstance()->getEmitter(4, 0));
        listener->setCallBack(BattleEventName::ActivePauseEnd, std::function<void()>([this] { heard.push_back("resume"); }));
        m_listener = listener;
    }
    void TearDown() override
    {
        // Back to the start-up's retire popup, which later tests of the process meet.
        BattleRetireScene::install();
        // The listener is let go while the emitter it was created on still exists; delInstance
        // comes after it. The count is compared last, so a popup that goes only with the base
        // teardown is not taken for a leak.
        m_listener = nullptr;
        KitTest::TearDown();
        BattleRootEmitter::delInstance();
        // No popup outlives its test.
        EXPECT_EQ(BattlePopup::getAddLayerNum(), m_count);
    }
    // With 3 popups counted at SetUp and 4 now this gives 1, so leftovers of the process do not
    // disturb the expected numbers.
    int opened() const { return BattlePopup::getAddLayerNum() - m_count; }
    void press(engine::Node* button)
    {
        // A fatal assertion returns from this helper alone: on a null button the tap is skipped
        // and the calling test runs on to its own checks.
        ASSERT_NE(button, nullptr);
        // Raising the number before use gives each tap of a test its own touch id: 1, 2 and so on.
        tap(centreOf(button), ++m_touch);
    }
    static engine::Node* onlyButton(BattlePopup* popup)
    {
        // A one-button frame may hold its button as the close button or as the yes button, so the
        // close button is preferred and the yes button taken when there is none.
        PopupBase* frame = popup->getFrame();
        return frame->getCloseButton() ? frame->getCloseButton() : frame->getYesButton();
    }
    static std::vector<std::string> texts(engine::Node* node)
    {
        // Looks at direct children only, in child order; a label nested deeper, such as one inside
        // a button, is not found.
        std::vector<std::string> found;
        for (engine::Node* child : node->getChildren())
            if (auto* label = dynamic_cast<engine::Label*>(child))
                found.push_back(label->getString());
        return found;
    }

    // Filled by the listener in order of arrival; a test with two phases clears it between them.
    std::vector<std::string> heard;

private:
    int m_count { 0 };
    int m_touch { 0 };
    engine::RefPtr<MyListener> m_listener;
};

TEST_F(BattlePopupTest, ANamedPopupReplacesItsNamesakeAndEveryWayOutCountsOnce)
{
    // The reference keeps the first popup alive after its replacement, so that its missing parent
    // can still be read below.
    const engine::RefPtr<BattlePauseScene> first = BattlePauseScene::addNowScene(scene);
    ASSERT_NE(first.get(), nullptr);
    EXPECT_EQ(first->getLocalZOrder(), BattlePopup::kLayerZOrder);
    EXPECT_EQ(first->getParentLayer(), scene);
    // The second popup carries the same name and pushes the first off the scene: one up, one down,
    // so the count stays at 1 instead of reaching 2.
    BattlePauseScene::addNowScene(scene);
    EXPECT_EQ(opened(), 1);
    EXPECT_EQ(first->getParent(), nullptr);

    // Two players lost one after the other: one notice, counted once.
    BattlePlayerLeaveScene::addNowScene(scene, "A");
    // Both leave scenes share one layer name, so this replaces the notice for "A". The 2 is the
    // pause popup plus one notice.
    BattleOwnLeaveScene::addNowScene(scene);
    EXPECT_EQ(opened(), 2);

    // The battle's end takes them off by name.
    scene->removeChildByName(BattlePauseScene::LAYER_NAME);
    // The popup's own closing is not used here; being removed by its parent has to lower the count
    // just the same.
    scene->removeChildByName(BattlePlayerLeaveScene::LAYER_NAME);
    EXPECT_EQ(opened(), 0);
    EXPECT_EQ(scene->getChildByName(BattlePlayerLeaveScene::LAYER_NAME), nullptr);

    // A screen that goes with its popup open lowers the count too.
    engine::RefPtr<engine::Node> layer = engine::Node::create();
    // This layer is never put on the scene, and its popup is counted all the same.
    BattlePauseScene::addNowScene(layer.get());
    EXPECT_EQ(opened(), 1);
    layer = nullptr;
    step(); // the frame's end lets it go
    EXPECT_EQ(opened(), 0);
}

TEST_F(BattlePopupTest, ALeaveNoticeClosesItselfAfterTwoSecondsUnlessClosedFirst)
{
    // The player's name holds format marks on purpose: the label must show them as they are, which
    // fails if the name is ever used as a format string.
    const engine::RefPtr<BattlePlayerLeaveScene> notice = BattlePlayerLeaveScene::addNowScene(scene, "100%s%d");
    ASSERT_NE(notice.get(), nullptr);
    const std::vector<std::string> shown = texts(notice->getFrame());
    EXPECT_NE(std::find(shown.begin(), shown.end(), "100%s%dとの接続が切れました\nCPU操作に切り替えます"), shown.end());
    EXPECT_EQ(notice->getFrame()->getContentSize().width, 300);
    // Two seconds are 120 frames: after 115 the notice must still be open, and after 10 more, at
    // 125, it must be gone.
    step(60 * 2 - 5);
    EXPECT_EQ(opened(), 1);
    step(10);
    EXPECT_EQ(notice->getParent(), nullptr);
    EXPECT_EQ(opened(), 0);

    // "閉じる" at once: closed now, and its timer does nothing later to the
    // popup that follows it.
    const engine::RefPtr<BattleOwnLeaveScene> own = BattleOwnLeaveScene::addNowScene(scene);
    // Half a second in, well before the timer's 120 frames, the player closes the notice by hand.
    step(30);
    press(onlyButton(own.get()));
    EXPECT_EQ(own->getParent(), nullptr);
    EXPECT_EQ(opened(), 0);
    const engine::RefPtr<BattlePauseScene> pause = BattlePauseScene::addNowScene(scene);
    // With the 30 frames before the press this makes 180 since the notice opened, past its 120. A
    // timer still alive would show as a lost pause popup or a wrong count.
    step(150);
    EXPECT_EQ(pause->getParent(), scene);
    EXPECT_EQ(opened(), 1);
    // The pause popup has stayed open for 150 frames, so it is taken off by hand to bring the
    // count back for TearDown.
    scene->removeChildByName(BattlePauseScene::LAYER_NAME);
}

TEST_F(BattlePopupTest, PauseResumesOnBackAndHandsRetireToTheConfirmationWithoutARoom)
{
    engine::RefPtr<BattlePauseScene> pause = BattlePauseScene::addNowScene(scene);
    step(20);
    const std::vector<std::string> shown = texts(pause->getFrame());
    EXPECT_NE(std::find(shown.begin(), shown.end(), "Pause"), shown.end());
    EXPECT_EQ(pause->getFrame()->getContentSize(), engine::Size(300, 250));
    backKey(); // "戻る"
    step();
    // Comparing the whole list proves that the back key ended the pause once, not twice.
    EXPECT_EQ(heard, std::vector<std::string> { "resume" });
    EXPECT_EQ(pause->getParent(), nullptr);
    EXPECT_EQ(opened(), 0);

    // "リタイア": the confirmation opens over the same layer, with no room
    // (the plain note, a raid's too); the pause popup says nothing itself.
    heard.clear();
    engine::Node* openedOn = nullptr;
    // A non-null marker that is never dereferenced: it tells an opener called with a null room
    // from an opener that was not called at all. The false in emphasis serves the same way.
    auto* roomGiven = reinterpret_cast<BattleRoom*>(0x10);
    bool emphasis = false;
    std::function<void()> retire, cancel;
    BattlePauseScene::setRetireOpener([&](engine::Node* parent, BattleRoom* room, bool emph,
                                          std::function<void()> onRetire, std::function<void()> onCancel) {
        openedOn = parent;
        roomGiven = room;
        emphasis = emph;
        retire = std::move(onRetire);
        cancel = std::move(onCancel);
    });
    // A fresh popup is needed, as the first one left with the back key; assigning it also lets go
    // of the old one.
    pause = BattlePauseScene::addNowScene(scene);
    step(20);
    // The yes button is the retire answer. The opener stores its arguments without opening
    // anything, so the zero count below means that the pause popup itself has left.
    press(pause->getFrame()->getYesButton());
    EXPECT_EQ(openedOn, scene);
    EXPECT_EQ(roomGiven, nullptr);
    EXPECT_TRUE(emphasis);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(opened(), 0);
    // Calling an empty std::function throws, so both answers are checked before use.
    ASSERT_TRUE(retire && cancel);
    // Both answers run after the pause popup has left the scene, and each of them must still end
    // the pause, hence two entries.
    retire();
    cancel();
    EXPECT_EQ(heard, (std::vector<std::string> { "resume", "resume" }));
}

// A popup whose answer makes the battle scene take it off by name.
class EndingPopup final : public BattlePopupLayer {
public:
    static EndingPopup* create(engine::Node* parent)
    {
        // The answer captures the bare parent pointer, so the parent has to outlive the popup. The
        // name it searches for is set after init, once the popup is built.
        auto* popup = new EndingPopup();
        const bool built = popup->init(engine::Size(300, 180), "確認", "はい",
            [parent] { parent->removeChildByName("Ending"); }, "", nullptr);
        if (built)
            popup->setName("Ending");
        return engine::autoreleaseIfInitialised(popup, built);
    }

private:
    EndingPopup() = default;
};

TEST_F(BattlePopupTest, AnAnswerThatRemovesItsPopupFinishesAndCountsOnce)
{
    // No reference is held here, unlike in the other tests, so the removal may drop the popup's
    // last one while its own button callback is still running. The pointer must not be used after
    // the press.
    EndingPopup* popup = EndingPopup::create(scene);
    BattlePopup::addLayer(popup, scene, BattlePopup::kLayerZOrder);
    step(20);
    press(onlyButton(popup));
    EXPECT_EQ(scene->getChildByName("Ending"), nullptr);
    EXPECT_EQ(opened(), 0);
    // One more frame runs so that work still pending for the removed popup would come up inside
    // this test.
    step();
}

TEST_F(BattlePopupTest, DownloadNoticesCloseThemselvesAndCloseEarlyOnlyOnceShown)
{
    const engine::RefPtr<BattleReadyHostPlayerDeadPopup> host = BattleReadyHostPlayerDeadPopup::create();
    ASSERT_NE(host.get(), nullptr);
    scene->addChild(host.get(), BattlePopup::kLayerZOrder);
    // At 60 frames a second, 0.15 s of scaling in is 9 frames: after 3 the close is ignored, and
    // after 15 the popup is shown and accepts it.
    host->playStart(0.15f, 1.5f);
    step(3);
    host->callbackClose(nullptr); // still scaling in: nothing
    EXPECT_EQ(host->getState(), PopupInstantlyBase::kOpening);
    step(12);
    EXPECT_EQ(host->getState(), PopupInstantlyBase::kShown);
    press(host->getPopup()->getCloseButton() ? host->getPopup()->getCloseButton() : host->getPopup()->getYesButton());
    EXPECT_EQ(host->getState(), PopupInstantlyBase::kClosing);
    step(12);
    EXPECT_EQ(host->getParent(), nullptr);

    // The name is a bare format mark, which again has to reach the label unchanged.
    const engine::RefPtr<BattleReadyGuestPlayerDeadPopup> guest = BattleReadyGuestPlayerDeadPopup::create("%s");
    scene->addChild(guest.get(), BattlePopup::kLayerZOrder);
    const std::vector<std::string> shown = texts(guest->getPopup());
    EXPECT_NE(std::find(shown.begin(), shown.end(), "%sとの通信が切断されました\nCPU操作に切り替えます"), shown.end());
    guest->playStart(0.15f, 1.5f);
    // This is 102 frames, past the 9 of opening and the 90 shown, so the popup is still on the
    // scene while it scales out. With another 9 for that it ends at 108, before the 114 reached
    // below.
    step(60 * 3 / 2 + 12);
    EXPECT_EQ(guest->getParent(), scene);
    step(12);
    EXPECT_EQ(guest->getParent(), nullptr);
}

} // namespace
