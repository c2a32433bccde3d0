// Popups open over a still picture of the screen below, which stays paused
// until the popup is popped; the popup scales in once; touches outside the
// popup reach nothing; the mini frame shows the rank notice.

#include "ui/PopupTestEnv.h"

#include "ui/KeyBoardBase.h"
#include "ui/ModalLayer.h"
#include "ui/MyScene.h"
#include "ui/PopupBaseScene.h"
#include "ui/WaitConnect.h"

#include "engine/Label.h"
#include "engine/RenderTexture.h"
#include "engine/actions/ActionInterval.h"

#include <gtest/gtest.h>

#include <algorithm>

using engine::Node;
using engine::Vec2;

namespace {

class PopupBaseSceneTest : public popuptest::PopupTestEnv {
protected:
    // A 100x60 popup node with a probe over its area.
    static Node* popupNode(popuptest::TouchProbe** probe = nullptr)
    {
        Node* popup = Node::create();
        popup->setName("popup");
        popup->setContentSize(engine::Size(100, 60));
        popup->setAnchorPoint(Vec2(0.5f, 0.5f));
        auto* inner = popuptest::TouchProbe::create(engine::Size(100, 60));
        inner->setPosition(50, 30);
        popup->addChild(inner);
        if (probe)
            *probe = inner;
        return popup;
    }

    static PopupBaseScene* layerOf(engine::Scene* scene)
    {
        return dynamic_cast<PopupBaseScene*>(scene->getChildByTag(PopupBaseScene::kSceneTag));
    }

    // The still pictures the popup layer holds.
    static long snapshotsOf(engine::Scene* scene)
    {
        const auto& children = layerOf(scene)->getChildren();
        return std::count_if(children.begin(), children.end(),
            [](Node* child) { return dynamic_cast<engine::RenderTexture*>(child) != nullptr; });
    }
};

std::vector<std::string> allLines(const engine::RenderTexture* render)
{
    return render->getCapture().lines;
}

TEST_F(PopupBaseSceneTest, OpensOverAFrozenPictureOfThePausedScreen)
{
    engine::Layer* screen = runScreen();
    Node* mover = Node::create();
    mover->setName("mover");
    screen->addChild(mover);
    mover->runAction(engine::MoveBy::create(1.0f, Vec2(60, 0)));
    step(15);
    const float xAtPush = mover->getPositionX();
    ASSERT_GT(xAtPush, 0);

    int pops = 0;
    MyScene* scene = PopupBaseScene::getNewScene(popupNode(), [&pops] { ++pops; });
    ASSERT_NE(scene, nullptr);
    director()->pushScene(scene);
    step();
    ASSERT_EQ(director()->getRunningScene(), scene);

    PopupBaseScene* layer = layerOf(scene);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getLocalZOrder(), 0);
    // Bottom to top: blocking layer and snapshot at -1, the mask and the
    // popup at 0, the hidden mini frame on top.
    auto* snapshot = dynamic_cast<engine::RenderTexture*>(
        *std::find_if(layer->getChildren().begin(), layer->getChildren().end(),
            [](Node* child) { return dynamic_cast<engine::RenderTexture*>(child) != nullptr; }));
    ASSERT_NE(snapshot, nullptr);
    EXPECT_EQ(snapshot->getLocalZOrder(), -1);
    EXPECT_EQ(snapshot->getContentSize(), screen->getContentSize());
    EXPECT_EQ(snapshot->getPosition(), Vec2(screen->getContentSize().width / 2, screen->getContentSize().height / 2));
    ASSERT_NE(layer->getModalLayer(), nullptr);
    EXPECT_EQ(layer->getModalLayer()->getLocalZOrder(), -1);
    auto* mask = dynamic_cast<engine::LayerColor*>(layer->getChildByName(PopViewScene::kMaskName));
    ASSERT_NE(mask, nullptr);
    EXPECT_EQ(mask->getOpacity(), 100);
    EXPECT_EQ(mask->getColor(), engine::Color3B(0, 0, 0));
    EXPECT_EQ(mask->getContentSize(), director()->getVisibleSize());
    Node* mini = layer->getChildByTag(PopViewScene::kMiniFrameTag);
    ASSERT_EQ(mini, layer->getMiniFrame());
    EXPECT_EQ(mini->getLocalZOrder(), PopViewScene::kMiniFrameTag);
    EXPECT_EQ(mini->getOpacity(), 0);
    EXPECT_EQ(mini->getName(), "PopupMini");
    EXPECT_EQ(mini->getPosition(), centre());
    Node* popup = layer->getPopupNode();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getParent(), layer);
    EXPECT_EQ(popup->getPosition(), Vec2(layer->getContentSize().width / 2, layer->getContentSize().height / 2));

    // The picture shows the mover where it was at the push; the screen is paused.
    const std::vector<std::string> lines = allLines(snapshot);
    const auto moverLine = std::find_if(lines.begin(), lines.end(),
        [](const std::string& line) { return line.find("name=\"mover\"") != std::string::npos; });
    ASSERT_NE(moverLine, lines.end());
    step(30);
    EXPECT_EQ(mover->getPositionX(), xAtPush);
    // What changes below while the popup is up does not show through.
    mover->setName("renamed");
    step();
    EXPECT_EQ(allLines(snapshot), lines);

    director()->popScene();
    step(2);
    EXPECT_GT(mover->getPositionX(), xAtPush);
    EXPECT_EQ(pops, 1);
}

TEST_F(PopupBaseSceneTest, ThePopupScalesInOnceAndOnPopRunsOnce)
{
    runScreen();
    int pops = 0;
    Node* popup = popupNode();
    popup->setScale(0.8f);
    MyScene* first = PopupBaseScene::getNewScene(popup, [&pops] { ++pops; });
    director()->pushScene(first);
    step();
    EXPECT_EQ(popup->getScale(), 0);
    EXPECT_TRUE(layerOf(first)->getInsertFlg());
    step(5); // within the 0.1 s of delay
    EXPECT_EQ(popup->getScale(), 0);
    EXPECT_EQ(pops, 0);
    step(10); // the 0.15 s scale
    EXPECT_FLOAT_EQ(popup->getScale(), 0.8f);
    EXPECT_EQ(pops, 1);

    // Another popup over it and back: no second scale-in, no second onPop.
    director()->pushScene(PopupBaseScene::getNewScene(popupNode(), nullptr));
    step(20);
    director()->popScene();
    step(20);
    EXPECT_EQ(director()->getRunningScene(), first);
    EXPECT_FLOAT_EQ(popup->getScale(), 0.8f);
    EXPECT_EQ(pops, 1);
}

TEST_F(PopupBaseSceneTest, WithoutAPopupNodeNothingScalesAndOnPopNeverRuns)
{
    runScreen();
    int pops = 0;
    MyScene* scene = PopupBaseScene::getNewScene(nullptr, [&pops] { ++pops; });
    ASSERT_NE(scene, nullptr);
    director()->pushScene(scene);
    step(30);
    PopupBaseScene* layer = layerOf(scene);
    EXPECT_EQ(layer->getPopupNode(), nullptr);
    EXPECT_FALSE(layer->getInsertFlg());
    EXPECT_EQ(pops, 0);
    // Snapshot, blocking layer, mask, mini frame.
    EXPECT_EQ(layer->getChildrenCount(), 4u);
    EXPECT_NE(PopupBaseScene::scene(), nullptr);
}

TEST_F(PopupBaseSceneTest, AFrameTheLayerRemovesIsNoLongerItsPopup)
{
    runScreen();
    Node* popup = popupNode();
    MyScene* scene = PopupBaseScene::getNewScene(popup, nullptr);
    director()->pushScene(scene);
    step(20);
    PopupBaseScene* layer = layerOf(scene);
    ASSERT_EQ(layer->getPopupNode(), popup);
    // A popup that swaps its frame removes the old one; nothing may name it after.
    popup->removeFromParent();
    EXPECT_EQ(layer->getPopupNode(), nullptr);
    Node* other = popupNode();
    layer->addChild(other);
    other->removeFromParent();
    EXPECT_EQ(layer->getPopupNode(), nullptr);
}

// A panel's back key at the screens' priority (an item popup's close) is
// made before the popup's scene and its handler: it still answers the key.
TEST_F(PopupBaseSceneTest, TheBackKeyOfAPanelMadeBeforeItsSceneAnswers)
{
    runScreen();
    int closes = 0;
    Node* popup = popupNode();
    KeyBoardBase* key = KeyBoardBase::create(0);
    key->setCallBackAndroidBackKey([&closes] { ++closes; });
    popup->addChild(key);
    MyScene* scene = PopupBaseScene::getNewScene(popup, nullptr);
    ASSERT_NE(scene, nullptr);
    director()->pushScene(scene);
    step(20);
    EXPECT_EQ(KeyBoardBaseManager::getInstance()->getKeyBoardBase(), key);
    backKey();
    step(2);
    EXPECT_EQ(closes, 1);
}

TEST_F(PopupBaseSceneTest, TouchesOutsideThePopupReachNothing)
{
    runScreen();
    popuptest::TouchProbe* inPopup = nullptr;
    MyScene* scene = PopupBaseScene::getNewScene(popupNode(&inPopup), nullptr);
    // Something of the popup screen lying under the blocking layer.
    auto* under = popuptest::TouchProbe::create(director()->getVisibleSize(), false);
    under->setPosition(centre());
    layerOf(scene)->addChild(under, -2);
    director()->pushScene(scene);
    step(20);

    tap(Vec2(10, 10), 1);
    tap(Vec2(300, 550), 2);
    step(2);
    EXPECT_EQ(under->began, 0);
    EXPECT_EQ(m_screenProbe->began, 0);
    EXPECT_EQ(inPopup->began, 0);

    tap(centre(), 3);
    step(2);
    EXPECT_EQ(inPopup->began, 1);
    EXPECT_EQ(under->began, 0);
    EXPECT_EQ(m_screenProbe->began, 0);

    // Once popped, the screen takes touches again.
    director()->popScene();
    step(2);
    tap(Vec2(10, 10), 4);
    EXPECT_EQ(m_screenProbe->began, 1);
}

// A popup opened without a callback still shows the screen below it.
TEST_F(PopupBaseSceneTest, WithoutACallbackThePopupStillFreezesTheScreenBelow)
{
    runScreen();
    MyScene* scene = PopupBaseScene::scene(popupNode(), nullptr);
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(snapshotsOf(scene), 1);
}

TEST_F(PopupBaseSceneTest, AWaitingLayerOfTheScreenBelowIsLeftOutOfItsPicture)
{
    // A request's end popup is built while its waiting layer still stands:
    // drawn above everything, a frozen copy of it covered the popup.
    engine::Layer* screen = runScreen();
    Node* request = Node::create();
    screen->addChild(request);
    WaitConnect* wait = WaitConnect::create();
    ASSERT_NE(wait, nullptr);
    wait->setName("wait");
    request->addChild(wait);
    MyScene* scene = PopupBaseScene::scene(popupNode(), nullptr);
    ASSERT_NE(scene, nullptr);
    auto* snapshot = dynamic_cast<engine::RenderTexture*>(
        *std::find_if(layerOf(scene)->getChildren().begin(), layerOf(scene)->getChildren().end(),
            [](Node* child) { return dynamic_cast<engine::RenderTexture*>(child) != nullptr; }));
    ASSERT_NE(snapshot, nullptr);
    const std::vector<std::string> lines = allLines(snapshot);
    EXPECT_FALSE(lines.empty());
    EXPECT_TRUE(std::none_of(lines.begin(), lines.end(),
        [](const std::string& line) { return line.find("WaitConnect") != std::string::npos; }));
    EXPECT_TRUE(wait->isVisible()) << "the waiting layer itself stays until its request ends";
}

TEST_F(PopupBaseSceneTest, ABackgroundIsDrawnLiveBeneathThePopup)
{
    engine::Layer* screen = runScreen();
    engine::Scene* below = director()->getRunningScene();
    MyScene* scene = PopupBaseScene::sceneWithBackground(popupNode(), below);
    ASSERT_NE(scene, nullptr);
    PopupBaseScene* layer = layerOf(scene);
    EXPECT_EQ(snapshotsOf(scene), 0);
    director()->pushScene(scene);
    step(20);

    Node* late = Node::create();
    late->setName("addedAfterThePush");
    screen->addChild(late);
    engine::RenderTexture* picture = RenderSceneBase::getSceneRender(layer);
    ASSERT_NE(picture, nullptr);
    const std::vector<std::string> lines = allLines(picture);
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
        [](const std::string& line) { return line.find("addedAfterThePush") != std::string::npos; }));
}

} // namespace
