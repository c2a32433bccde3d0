// The watchdog with nothing in place of its question: the connection-lost
// popup over the screen, answered by taps on its buttons.

#include "ui/PopupTestEnv.h"

#include "core/SocketConnectTimeView.h"
#include "login/screens/TitleScene.h"
#include "ui/PopupBase.h"
#include "ui/PopupTimeout.h"

#include "engine/RefPtr.h"

#include <gtest/gtest.h>

#include <vector>

using engine::Node;
using engine::Vec2;

namespace {

// Puts the view on a running screen and lets it show its own popup, which the tests then answer
// through taps. m_screen remembers that scene, so a test can tell whether it is still the running
// one.
class SocketConnectTimeViewPopupTest : public popuptest::PopupTestEnv {
protected:
    void SetUp() override
    {
        PopupTestEnv::SetUp();
        // Empty hooks make the view use its real popup and its real transition, even if another
        // test had installed its own.
        SocketConnectTimeView::setOnTimeoutPopup({});
        SocketConnectTimeView::setOnCloseReplace({});
        runScreen();
        m_screen = director()->getRunningScene();
        m_view = SocketConnectTimeView::create([this](engine::Ref* sender) { m_retries.push_back(sender); });
        ASSERT_TRUE(m_view);
        m_screen->addChild(m_view.get());
    }
    void TearDown() override
    {
        m_view = nullptr;
        PopupTestEnv::TearDown();
    }
    // Steps 30 s of frames and answers the frame of the popup then on top.
    PopupBase* waitForPopup()
    {
        // At 60 frames a second this is 30 seconds plus half a second of margin for the popup to
        // appear.
        step(30 * 60 + 30);
        // Looks only at direct children of the running scene and returns the inner popup node,
        // which holds the buttons. It gives null when no popup is there, so the callers check
        // before pressing.
        for (Node* child : director()->getRunningScene()->getChildren())
            if (auto* popup = dynamic_cast<PopupTimeout*>(child))
                return dynamic_cast<PopupBase*>(popup->getPopupNode());
        return nullptr;
    }
    // Finds the middle of the button in its own coordinates and turns it into a world position for
    // the tap, then steps two frames so the press can take effect. A null button fails the test
    // and ends only this helper.
    static void press(Node* button)
    {
        ASSERT_NE(button, nullptr);
        tap(button->convertToWorldSpace(
            Vec2(button->getContentSize().width / 2, button->getContentSize().height / 2)));
        step(2);
    }

    engine::Scene* m_screen { nullptr };
    engine::RefPtr<SocketConnectTimeView> m_view;
    std::vector<engine::Ref*> m_retries;
};

TEST_F(SocketConnectTimeViewPopupTest, YesClosesThePopupAndRetriesOnce)
{
    PopupBase* frame = waitForPopup();
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(m_retries.empty());
    press(frame->getYesButton());
    EXPECT_EQ(director()->getRunningScene(), m_screen);
    EXPECT_EQ(m_view->getParent(), nullptr);
    ASSERT_EQ(m_retries.size(), 1u);
    EXPECT_EQ(m_retries[0], m_view.get());
    // Forty seconds is longer than the waiting time, so a view that kept counting after its
    // removal would ask or retry again.
    step(40 * 60);
    EXPECT_EQ(m_retries.size(), 1u);
}

TEST_F(SocketConnectTimeViewPopupTest, NoGoesToTheTitleBehindTheIris)
{
    PopupBase* frame = waitForPopup();
    ASSERT_NE(frame, nullptr);
    press(frame->getNoButton());
    int frames = 0;
    // The limit of 180 frames, three seconds, keeps the loop from running forever if the title
    // never appears.
    while (!director()->getRunningScene()->getChildByName(TitleScene::kLayerName) && frames < 180) {
        step();
        ++frames;
    }
    // The lower bound shows that the title arrives behind a transition and is not swapped in at
    // once.
    EXPECT_GE(frames, 20);
    EXPECT_LT(frames, 180);
    // A depth of 1 means the title took the place of the old screen and wasn't pushed on top of
    // it.
    EXPECT_EQ(director()->getSceneStackDepth(), 1u);
    EXPECT_TRUE(m_retries.empty());
}

} // namespace
