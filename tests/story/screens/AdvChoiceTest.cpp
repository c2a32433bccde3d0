// The choice screen over the player, as start-up installs it: its buttons
// stand top to bottom in document order above the text window, a tap sets
// the next shot and closes the screen once, and an empty label goes on in
// order.

#include "story/screens/StoryScreenTestEnv.h"

#include "story/screens/AdvChoice.h"

#include "ui/MyScene.h"

#include "engine/Director.h"
#include "engine/Label.h"

using namespace storyscreen;

namespace {

class AdvChoiceTest : public StoryScreenTest {
protected:
    void SetUp() override
    {
        StoryScreenTest::SetUp();
        AdvScene::Openers openers;
        openers.choice = [](AdvScene* layer, AdvControlChoiceManager* choices, AdvScene::PendingJump jump)
            -> engine::Scene* { return AdvChoice::scene(layer, choices, std::move(jump)); };
        AdvScene::setOpeners(openers);
    }
    // The story up to its first shot's end, then the tap that opens the choice.
    AdvScene* openChoice()
    {
        AdvScene* layer = AdvScene::create(
            script("<shot><control type=\"choice\"><select goto=\"a\">one</select><select goto=\"b\">two</select>"
                   "<select goto=\"\">three</select></control><message>?</message></shot>"
                   "<shot tag=\"next\"><message name=\"N\">n</message></shot>"
                   "<shot tag=\"a\"><message name=\"A\">a</message></shot>"
                   "<shot tag=\"b\"><message name=\"B\">b</message></shot>"),
            1, 1, 0, 0);
        EXPECT_NE(layer, nullptr);
        m_scene->addChild(layer);
        advance(1.5f);
        EXPECT_EQ(layer->getPlayState(), AdvScene::ShotEnded);
        tap(engine::Vec2(160, 400));
        step(2);
        for (engine::Node* child : director()->getRunningScene()->getChildren())
            if (auto* choice = dynamic_cast<AdvChoice*>(child))
                m_choice = choice;
        return layer;
    }
    engine::Node* button(int index) const
    {
        return m_choice->getChildByTag(AdvChoice::kContainerTag)->getChildByName("choice" + std::to_string(index));
    }

    AdvChoice* m_choice { nullptr };
};

TEST_F(AdvChoiceTest, buttonsStandTopToBottomInDocumentOrderAndTheTappedOneDecidesTheNextShot)
{
    AdvScene* layer = openChoice();
    ASSERT_NE(m_choice, nullptr);
    EXPECT_EQ(director()->getRunningScene()->getName(), "AdvChoice");
    std::vector<float> heights;
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(button(i), nullptr);
        const engine::Vec2 centre = button(i)->convertToWorldSpace(
            engine::Vec2(button(i)->getContentSize().width / 2, button(i)->getContentSize().height / 2));
        EXPECT_FLOAT_EQ(centre.x, m_choice->getContentSize().width / 2);
        heights.push_back(centre.y);
    }
    EXPECT_FLOAT_EQ(heights[0] - heights[1], AdvChoice::kButtonHeight + AdvChoice::kButtonGap);
    EXPECT_FLOAT_EQ(heights[1] - heights[2], AdvChoice::kButtonHeight + AdvChoice::kButtonGap);
    auto* word = dynamic_cast<engine::Label*>(button(0)->getChildren().front());
    ASSERT_NE(word, nullptr);
    EXPECT_EQ(word->getString(), "one");

    sounds.clear();
    tap(button(1));
    EXPECT_EQ(sounds.size(), 1u);
    // A second tap before the pop lands changes nothing and pops nothing more.
    m_choice->selectChoice(0);
    advance(0.2f);
    EXPECT_EQ(director()->getRunningScene(), m_scene);
    EXPECT_EQ(layer->getNameLabel()->getString(), "B");
}

TEST_F(AdvChoiceTest, aChoiceWithoutLabelGoesOnWithTheShotAfterTheChoicesShot)
{
    AdvScene* layer = openChoice();
    ASSERT_NE(m_choice, nullptr);
    tap(button(2));
    advance(0.2f);
    EXPECT_EQ(layer->getNameLabel()->getString(), "N");
}

TEST_F(AdvChoiceTest, noScreenIsMadeWithoutChoices)
{
    EXPECT_EQ(AdvChoice::scene(nullptr, nullptr, AdvScene::PendingJump()), nullptr);
}

} // namespace
