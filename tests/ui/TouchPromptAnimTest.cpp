// The touch prompt, the tapping hand and the move marker over the package's
// animations.

#include "ui/KitTest.h"

#include "ui/TouchAnim.h"
#include "ui/TouchHandAnim.h"
#include "ui/TouchMovePointerAnim.h"

#include "anim/AnimNode.h"
#include "engine/EventDispatcher.h"
#include "engine/RefPtr.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class TouchPromptAnimTest : public kittest::KitTest {
protected:
    // The sections played over the frames, one entry per change.
    static std::vector<std::string> sectionsOver(anim::AnimNode* node, int frames)
    {
        std::vector<std::string> seen { node->getCurrentSection() };
        for (int i = 0; i < frames; ++i) {
            step();
            if (seen.back() != node->getCurrentSection())
                seen.push_back(node->getCurrentSection());
        }
        return seen;
    }
};

// The first touch anywhere is taken and reported once; touch goes off at
// once, so later touches (and a second finger) reach what lies below.
TEST_F(TouchPromptAnimTest, TheTouchPromptReportsTheFirstTouchOnly)
{
    int below = 0;
    engine::EventListenerTouchOneByOne* under = engine::EventListenerTouchOneByOne::create();
    under->onTouchBegan = [&below](engine::Touch*, engine::Event*) {
        ++below;
        return true;
    };
    // A node behind the prompt: it hears only what the prompt lets through.
    engine::Node* behind = engine::Node::create();
    scene->addChild(behind);
    director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(under, behind);

    std::vector<engine::Ref*> reports;
    TouchAnim* prompt = TouchAnim::create([&reports](engine::Ref* sender) { reports.push_back(sender); });
    ASSERT_NE(prompt, nullptr);
    scene->addChild(prompt);
    ASSERT_NE(prompt->getAnim(), nullptr);
    EXPECT_EQ(prompt->getAnim()->getCurrentSection(), TouchAnim::kSection);
    EXPECT_TRUE(prompt->getAnim()->isLooping());
    step(90);
    EXPECT_TRUE(prompt->getAnim()->isPlaying());

    // Far from the prompt: it needs no hit on itself.
    touchBegan(1, engine::Vec2(300, 540));
    touchBegan(2, engine::Vec2(20, 20));
    touchEnded(1, engine::Vec2(300, 540));
    touchEnded(2, engine::Vec2(20, 20));
    step();
    tap(engine::Vec2(160, 284));
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0], prompt);
    EXPECT_FALSE(prompt->hasTouchListener());
    EXPECT_EQ(below, 2);

    EXPECT_EQ(TouchAnim::create(TouchAnim::Callback {}), nullptr);
}

// A callback that removes the prompt (the usual close of a result screen)
// does so safely in the middle of the touch.
TEST_F(TouchPromptAnimTest, TheCallbackMayRemoveThePrompt)
{
    int calls = 0;
    engine::RefPtr<TouchAnim> prompt = TouchAnim::create([&calls](engine::Ref* sender) {
        ++calls;
        static_cast<engine::Node*>(sender)->removeFromParent();
    });
    scene->addChild(prompt.get());
    tap(engine::Vec2(160, 284));
    tap(engine::Vec2(160, 284));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(prompt->getParent(), nullptr);
}

// The hand comes in once, taps for ever, and hides for good after its end.
TEST_F(TouchPromptAnimTest, TheHandTapsUntilItsEndThenHides)
{
    TouchHandAnim* hand = TouchHandAnim::create();
    ASSERT_NE(hand, nullptr);
    anim::AnimNode* anim = hand->getAnim();
    ASSERT_NE(anim, nullptr);
    EXPECT_EQ(hand->getContentSize(), anim->getContentSize());
    EXPECT_EQ(hand->getAnchorPoint(), engine::Vec2::ANCHOR_MIDDLE);
    EXPECT_FALSE(hand->isIgnoreAnchorPointForPosition());
    EXPECT_EQ(hand->getPosition(), engine::Vec2(anim->getContentSize().width / 2, anim->getContentSize().height / 2));
    scene->addChild(hand);

    EXPECT_EQ(sectionsOver(anim, 120), (std::vector<std::string> { "hand_start", "hand_repeat" }));
    EXPECT_TRUE(anim->isPlaying());
    EXPECT_FALSE(anim->isLooping()); // repeated by the end handler, once at a time

    anim->playSection("hand_end", false);
    step(60);
    EXPECT_FALSE(anim->isVisible());
    EXPECT_EQ(anim->getCurrentSection(), "hand_end");
    EXPECT_FALSE(anim->isPlaying());
}

// The marker shows nothing until it plays; stopped, it is hidden and frozen;
// played again it starts from its opening.
TEST_F(TouchPromptAnimTest, TheMoveMarkerShowsOnlyWhilePlaying)
{
    TouchMovePointerAnim* marker = TouchMovePointerAnim::create();
    ASSERT_NE(marker, nullptr);
    anim::AnimNode* anim = marker->getAnim();
    scene->addChild(marker);
    const engine::Size size = anim->getContentSize();
    EXPECT_EQ(marker->getContentSize(), size);
    EXPECT_EQ(anim->getPosition(), engine::Vec2(size.width / 2, size.height / 2));
    step(30);
    EXPECT_FALSE(anim->isVisible());
    EXPECT_EQ(anim->getCurrentSection(), "");

    marker->playAnim();
    EXPECT_TRUE(anim->isVisible());
    EXPECT_EQ(sectionsOver(anim, 120), (std::vector<std::string> { "MovePointer_start", "MovePointer_Repeat" }));

    marker->stopAnim();
    const int frame = anim->getCurrentFrame();
    step(20);
    EXPECT_FALSE(anim->isVisible());
    EXPECT_EQ(anim->getCurrentFrame(), frame);

    marker->playAnim();
    EXPECT_TRUE(anim->isVisible());
    EXPECT_EQ(anim->getCurrentSection(), "MovePointer_start");
    step(20);
    EXPECT_EQ(anim->getCurrentSection(), "MovePointer_Repeat");
}

} // namespace
