// The layers under every popup: the dim mask and the hidden notice frame
// with its rank notice, and the still picture of a node.

#include "ui/PopupTestEnv.h"

#include "ui/PopViewReportLayer.h"
#include "ui/RenderSceneBase.h"

#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/RefPtr.h"
#include "engine/RenderTexture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

using engine::Node;
using engine::Vec2;

namespace {

class PopViewSceneTest : public popuptest::PopupTestEnv {
protected:
    void TearDown() override
    {
        // The source is static and would otherwise answer in later tests as well.
        PopViewScene::setUnlockRankSource(nullptr);
        PopupTestEnv::TearDown();
    }
};

TEST_F(PopViewSceneTest, TheMaskAndTheHiddenNoticeFrame)
{
    PopViewScene* view = PopViewScene::create();
    ASSERT_NE(view, nullptr);
    auto* mask = dynamic_cast<engine::LayerColor*>(view->getChildByName(PopViewScene::kMaskName));
    ASSERT_NE(mask, nullptr);
    EXPECT_EQ(mask->getLocalZOrder(), 0);
    // 100 of 255, so the screen below stays visible at about three fifths of its brightness.
    EXPECT_EQ(mask->getOpacity(), 100);
    EXPECT_EQ(mask->getColor(), engine::Color3B(0, 0, 0));
    EXPECT_EQ(mask->getContentSize(), director()->getVisibleSize());
    EXPECT_EQ(mask->getPosition(), Vec2::ZERO);
    Node* mini = view->getChildByTag(PopViewScene::kMiniFrameTag);
    ASSERT_NE(mini, nullptr);
    EXPECT_EQ(mini, view->getMiniFrame());
    EXPECT_EQ(mini->getName(), "PopupMini");
    EXPECT_EQ(mini->getLocalZOrder(), PopViewScene::kMiniFrameTag);
    EXPECT_EQ(mini->getOpacity(), 0);
    EXPECT_EQ(mini->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(mini->getPosition(), centre());
    // Hidden with all it holds: the frame's own picture shows over no popup.
    ASSERT_GT(mini->getChildrenCount(), 0u);
    // The displayed opacity is the child's own multiplied by that of its parents. Checking it on
    // the children shows that the frame passes its 0 down to them.
    for (Node* child : mini->getChildren())
        EXPECT_EQ(child->getDisplayedOpacity(), 0) << child->getName();
    // Showing the notice raises the frame to full opacity, and its children follow from 0 to 255.
    view->unlockSystemPopView(1);
    for (Node* child : mini->getChildren())
        EXPECT_EQ(child->getDisplayedOpacity(), 255) << child->getName();

    // Without its layout file the frame is an empty node and the layer still works.
    engine::FileUtils::getInstance()->setSearchPaths({ "Images" });
    // The first view has already looked the layout up. The cached result has to go, or the next
    // lookup could still be answered from it.
    engine::FileUtils::getInstance()->purgeCachedEntries();
    std::filesystem::remove(root() + "Layouts/Popup/PopupMini.csb");
    PopViewScene* bare = PopViewScene::create();
    ASSERT_NE(bare, nullptr);
    ASSERT_NE(bare->getMiniFrame(), nullptr);
    EXPECT_EQ(bare->getMiniFrame()->getChildrenCount(), 0u);
    // Nothing is compared after these two calls; they have to get through with a frame that holds
    // no layout.
    bare->unlockSystemPopView(1);
    bare->closePopView();
}

TEST_F(PopViewSceneTest, TheReportLayerShowsItsTextInTheNoticeFrame)
{
    PopViewReportLayer* report = PopViewReportLayer::create("受け取りました");
    ASSERT_NE(report, nullptr);
    ASSERT_NE(report->getChildByName(PopViewScene::kMaskName), nullptr);
    Node* mini = report->getMiniFrame();
    EXPECT_EQ(mini->getOpacity(), 255);
    // The report layer moves the frame to the origin, whereas the plain layer leaves it at the
    // centre of the screen.
    EXPECT_EQ(mini->getPosition(), Vec2::ZERO);
    engine::Label* label = nullptr;
    // The label is looked for by type among the frame's direct children; if there were several,
    // the last would be taken.
    for (Node* child : mini->getChildren())
        if (auto* found = dynamic_cast<engine::Label*>(child))
            label = found;
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "受け取りました");
    EXPECT_EQ(label->getTextColor(), engine::Color4B(255, 255, 0, 255));
    EXPECT_EQ(label->getSystemFontSize(), PopViewReportLayer::kFontSize);
    EXPECT_EQ(label->getPosition(), Vec2(130, 60));
}

TEST_F(PopViewSceneTest, ThePictureOfANodeStaysAsItWasTaken)
{
    engine::Layer* screen = runScreen();
    Node* marker = Node::create();
    marker->setName("before");
    screen->addChild(marker);
    // The picture is not added to any scene, so this reference keeps it alive over the steps
    // below.
    const engine::RefPtr<engine::RenderTexture> picture(RenderSceneBase::getSceneRender(screen));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->getContentSize(), screen->getContentSize());
    EXPECT_EQ(picture->getPosition(), Vec2(screen->getContentSize().width / 2, screen->getContentSize().height / 2));
    EXPECT_EQ(picture->getDepthStencilFormat(), engine::RenderTexture::DepthStencilFormat::Depth24Stencil8);
    EXPECT_TRUE(picture->getTexture()->isAntialiased());
    EXPECT_EQ(picture->getCaptureCount(), 1);
    // A copy, so that the later comparison is with the lines as they were before the rename.
    const std::vector<std::string> lines = picture->getCapture().lines;
    // The closing quote is part of the search, so "after" does not match a node whose name merely
    // begins that way.
    auto holds = [](const std::vector<std::string>& all, const std::string& name) {
        return std::any_of(all.begin(), all.end(),
            [&](const std::string& line) { return line.find("name=\"" + name + "\"") != std::string::npos; });
    };
    EXPECT_TRUE(holds(lines, "before"));
    // The rename and the five frames after it must not reach the picture already taken.
    marker->setName("after");
    step(5);
    EXPECT_EQ(picture->getCapture().lines, lines);

    // The running screen is the scene's child after its camera, also when a
    // child of negative z sorts before the camera; a frozen picture the scene
    // shows under its layer is part of the screen.
    const auto nowHolds = [&](std::initializer_list<const char*> in, std::initializer_list<const char*> out) {
        // Each call takes a new picture. A failed ASSERT leaves only this lambda, and the test
        // goes on with its next line.
        engine::RenderTexture* now = RenderSceneBase::getNowSceneRender();
        ASSERT_NE(now, nullptr);
        for (const char* name : in)
            EXPECT_TRUE(holds(now->getCapture().lines, name)) << name;
        for (const char* name : out)
            EXPECT_FALSE(holds(now->getCapture().lines, name)) << name;
    };
    nowHolds({ "after" }, {});
    engine::LayerColor* backdrop = engine::LayerColor::create(engine::Color4B(0, 0, 0, 255), 10, 10);
    backdrop->setName("backdrop");
    // At z -1 the backdrop sorts ahead of the camera and of the screen. Simply taking the first
    // child would picture it instead of the screen.
    director()->getRunningScene()->addChild(backdrop, -1);
    nowHolds({ "after" }, { "backdrop" });
    // Another child at z -1, but this one is a render texture. It has to appear in the new picture
    // while the plain colour layer beside it stays out.
    engine::RenderTexture* frozen = RenderSceneBase::getSceneRender(screen);
    frozen->setName("frozen");
    director()->getRunningScene()->addChild(frozen, -1);
    nowHolds({ "after", "frozen" }, { "backdrop" });
    EXPECT_EQ(RenderSceneBase::getSceneRender(nullptr), nullptr);
    // A fresh node has size zero, which gives no picture, just as a null node does.
    EXPECT_EQ(RenderSceneBase::getSceneRender(Node::create()), nullptr);
}

TEST_F(PopViewSceneTest, TheNextFrameCallbackRunsOnce)
{
    runScreen();
    RenderSceneBase* layer = RenderSceneBase::create();
    director()->getRunningScene()->addChild(layer);
    int runs = 0;
    layer->setPopImmediate([&runs] { ++runs; });
    // The callback waits in the scheduler under this key and is not run by the call that sets it.
    EXPECT_TRUE(layer->isScheduled(RenderSceneBase::kPopImmediateKey));
    EXPECT_EQ(runs, 0);
    step();
    EXPECT_EQ(runs, 1);
    // Five more frames show that it was taken off the schedule after its one run.
    step(5);
    EXPECT_EQ(runs, 1);
}

TEST_F(PopViewSceneTest, TheRankNoticeReplacesItselfAndShowsTheRank)
{
    image("Telescopic/General/LargeBalloonWhite.png", 146, 170);
    image("Telescopic/General/LargeBalloonWhiteRoot.png", 40, 30);
    image("Parts/General/ChibiNavigator.png", 80, 100);
    // The source never returns 0. A "Rank0" further down therefore comes from the notice itself,
    // for a kind it does not pass on.
    PopViewScene::setUnlockRankSource([](std::uint8_t kind) { return kind == 1 ? 12 : 30; });
    runScreen();
    PopViewScene* view = PopViewScene::create();
    ASSERT_NE(view, nullptr);
    Node* mini = view->getMiniFrame();

    // The balloon is looked up on each call because every notice replaces it. The texts come in
    // child order, with the rank at index 1, and the list is empty when there is no balloon.
    auto rankText = [&] {
        Node* window = mini->getChildByTag(PopViewScene::kBalloonTag);
        std::vector<std::string> texts;
        if (window)
            for (Node* child : window->getChildren())
                if (auto* label = dynamic_cast<engine::Label*>(child))
                    texts.push_back(label->getString());
        return texts;
    };
    view->unlockSystemPopView(1);
    // The second call must replace the first balloon and navigator, so that one of each is counted
    // below.
    view->unlockSystemPopView(1);
    EXPECT_EQ(mini->getOpacity(), 255);
    EXPECT_EQ(std::count_if(mini->getChildren().begin(), mini->getChildren().end(),
                  [](Node* child) { return child->getTag() == PopViewScene::kBalloonTag; }),
        1);
    EXPECT_EQ(std::count_if(mini->getChildren().begin(), mini->getChildren().end(),
                  [](Node* child) { return child->getTag() == PopViewScene::kNavigatorTag; }),
        1);
    EXPECT_EQ(rankText(), (std::vector<std::string> { "この機能は", "Rank12", "で解放されます" }));
    Node* window = mini->getChildByTag(PopViewScene::kBalloonTag);
    // The position is the balloon's middle: its left edge is 10 points into the frame, and it is
    // centred in height.
    EXPECT_EQ(window->getPosition(), Vec2(10 + window->getContentSize().width / 2, mini->getContentSize().height / 2));

    struct Case {
        std::uint8_t kind;
        std::string rank;
    };
    // 6 is still passed to the source and gives 30. 0, 7 and 255 lie outside the kinds it is asked
    // about and show rank 0.
    for (const Case& c : { Case { 6, "Rank30" }, Case { 0, "Rank0" }, Case { 7, "Rank0" }, Case { 255, "Rank0" } }) {
        view->unlockSystemPopView(c.kind);
        EXPECT_EQ(rankText()[1], c.rank) << int(c.kind);
    }
    view->closePopView();
    EXPECT_EQ(mini->getOpacity(), 0);
    // Closing only sets the frame's opacity to 0. The children disappear with it as long as the
    // cascade stays on.
    EXPECT_TRUE(mini->isCascadeOpacityEnabled());
}

} // namespace
