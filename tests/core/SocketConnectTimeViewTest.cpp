/*
 * Tests the timing and the answers of the connection watchdog with a recorder in place of its
 * popup. The fixture adds the view to a layer and advances game time; once the view asks, the hook
 * keeps the title and both answers for the test to use. By default the hook also pushes a scene,
 * as a question covering the screen would, which stops the view's count. Retries are recorded
 * through the callback given at creation.
 */
#include "SocketTestSupport.h"

#include "core/SocketConnectTimeView.h"

#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/RefPtr.h"
#include "engine/Scene.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace sockettest;

namespace {

class SocketConnectTimeViewTest : public SocketFixture {
protected:
    void SetUp() override
    {
        SocketFixture::SetUp();
        // Keeps the answers so that a test can give one later. Each new question overwrites them
        // but adds a title, so the size of m_titles is the number of questions asked.
        SocketConnectTimeView::setOnTimeoutPopup([this](const SocketConnectTimeView::PopupTexts& texts,
                                                     std::function<void()> onYes, std::function<void()> onNo) {
            m_titles.push_back(texts.title);
            m_yes = std::move(onYes);
            m_no = std::move(onNo);
            // The flag is read when the question comes, so a test may change it after SetUp.
            if (m_coverScreen)
                engine::Director::getInstance()->pushScene(engine::Scene::create());
        });
        m_view = SocketConnectTimeView::create([this](engine::Ref* sender) { m_retries.push_back(sender); });
        ASSERT_TRUE(m_view);
        layer()->addChild(m_view.get());
    }
    void TearDown() override
    {
        // Lets go of the view before the base fixture takes the stage down.
        m_view = nullptr;
        SocketFixture::TearDown();
    }

    engine::RefPtr<SocketConnectTimeView> m_view;
    bool m_coverScreen { true };
    std::vector<std::string> m_titles;
    std::vector<engine::Ref*> m_retries;
    std::function<void()> m_yes;
    std::function<void()> m_no;
};

TEST_F(SocketConnectTimeViewTest, AsksAfterThirtySecondsOnTheStageAndNotWhileTheQuestionCoversIt)
{
    pumpGameTime(29.75f, {}, 0.25f);
    EXPECT_TRUE(m_titles.empty());
    pumpGameTime(0.25f, {}, 0.25f);
    EXPECT_EQ(m_titles, (std::vector<std::string> { "通信エラー" }));
    pumpGameTime(65, {}, 0.5f);
    EXPECT_EQ(m_titles.size(), 1u);
}

// With nothing pushed over it the view stays on the running scene and starts counting again after
// each question: 90 / 30 = 3.
TEST_F(SocketConnectTimeViewTest, AsksAgainEveryThirtySecondsWhileNothingCoversTheScreen)
{
    m_coverScreen = false;
    pumpGameTime(90, {}, 0.25f);
    EXPECT_EQ(m_titles.size(), 3u);
}

TEST_F(SocketConnectTimeViewTest, YesLeavesTheScreenAndRetriesOnceOnTheNextFrame)
{
    pumpGameTime(30, {}, 0.25f);
    ASSERT_EQ(m_titles.size(), 1u);
    answer(m_yes);
    // The view leaves its parent within the answer itself, while the retry waits for the next
    // frame. The callback therefore never runs inside the popup's own handler.
    EXPECT_EQ(m_view->getParent(), nullptr);
    EXPECT_TRUE(m_retries.empty());
    // One frame is enough for the delayed retry, and the callback receives the view as its sender.
    pumpGameTime(1.0f / 60);
    EXPECT_EQ(m_retries, (std::vector<engine::Ref*> { m_view.get() }));
    pumpGameTime(60, {}, 0.5f);
    EXPECT_EQ(m_retries.size(), 1u);
    EXPECT_EQ(m_titles.size(), 1u);
}

TEST_F(SocketConnectTimeViewTest, NoReturnsToTheTitleThroughTheClosingTransition)
{
    std::vector<engine::Scene*> replaced;
    // Replaces the scene for real, besides noting it, so the running scene can be compared at the
    // end.
    SocketConnectTimeView::setOnCloseReplace([&replaced](engine::Scene* scene) {
        replaced.push_back(scene);
        engine::Director::getInstance()->replaceScene(scene);
    });
    pumpGameTime(30, {}, 0.25f);
    answer(m_no);
    EXPECT_EQ(m_view->getParent(), nullptr);
    ASSERT_EQ(replaced.size(), 1u);
    EXPECT_TRUE(replaced[0]->getChildByName("TitleScene"));
    pumpGameTime(1, {}, 0.25f);
    // Checked after another second of frames, so a retry that was merely delayed would have shown
    // up by now.
    EXPECT_TRUE(m_retries.empty());
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), replaced[0]);
}

// Covers two ways of stopping a view: removal before its time is up, and clearing the callback
// after yes was already chosen.
TEST_F(SocketConnectTimeViewTest, AViewTakenAwayOrClearedNeverRetries)
{
    pumpGameTime(29, {}, 0.25f);
    m_view->removeFromParent();
    pumpGameTime(60, {}, 0.5f);
    EXPECT_TRUE(m_titles.empty());

    // A retry already on its way does nothing once its creator let go.
    m_view = SocketConnectTimeView::create([this](engine::Ref* sender) { m_retries.push_back(sender); });
    layer()->addChild(m_view.get());
    pumpGameTime(30, {}, 0.25f);
    // One title in all: the removed view never asked, and the new one counted its own 30 seconds
    // from zero.
    ASSERT_EQ(m_titles.size(), 1u);
    answer(m_yes);
    // Must come between the answer and the next frame, because that is when the pending retry
    // would call the callback.
    m_view->clearRetryCallback();
    pumpGameTime(1, {}, 0.25f);
    EXPECT_TRUE(m_retries.empty());
}

// Needs no fixture, as the texts are read without creating a view. The note about returning to the
// title is a text of its own, apart from the message.
TEST(SocketConnectTimeViewTextTest, TheQuestionIsTheConnectionLostPopup)
{
    const auto& texts = SocketConnectTimeView::getPopupTexts();
    EXPECT_EQ(texts.title, "通信エラー");
    EXPECT_EQ(texts.yes, "はい");
    EXPECT_EQ(texts.no, "いいえ");
    EXPECT_EQ(texts.message, "通信が切断されました\n再接続しますか？");
    EXPECT_EQ(texts.note, "※いいえを選ぶとタイトルに戻ります");
}

} // namespace
