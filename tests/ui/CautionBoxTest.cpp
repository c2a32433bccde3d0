// The caution box with its notes and added node, and the press-and-hold
// unlock hint.

#include "ui/KitTest.h"

#include "ui/PopViewScene.h"
#include "ui/UiCaution.h"
#include "ui/UnlockView.h"

#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Scale9Sprite.h"
#include "engine/Scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Node;
using engine::Vec2;

// Walks depth first, a node before its children, so the texts come out in child order. It appends,
// so a caller that reuses a vector must clear it first.
void collectTexts(Node* node, std::vector<std::string>& out)
{
    if (auto* label = dynamic_cast<engine::Label*>(node))
        out.push_back(label->getString());
    for (Node* child : node->getChildren())
        collectTexts(child, out);
}

class CautionBoxTest : public kittest::KitTest {
protected:
    // The rank source is set through a static call and would outlast the test that set it. It is
    // reset here so that the next test starts without it.
    void TearDown() override
    {
        PopViewScene::setUnlockRankSource(nullptr);
        KitTest::TearDown();
    }
};

TEST_F(CautionBoxTest, NotesAreThePiecesBetweenMarks)
{
    struct Case {
        const char* text;
        std::vector<std::string> notes;
    };
    // Text before the first mark is a note of its own, and empty pieces are dropped. One line
    // break is taken off the end of a piece: in the fifth case the first piece "\n" becomes empty
    // and vanishes, while the second, "\n\n", keeps one break and stays as a note.
    const std::vector<Case> cases {
        { "◆一つ目\n◆二つ目", { "一つ目", "二つ目" } },
        { "前置き◆本文", { "前置き", "本文" } },
        { "", {} },
        { "◆", {} },
        { "◆\n◆\n\n", { "\n" } },
        { "◆a◆◆b", { "a", "b" } },
        { "印なし", { "印なし" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        UiCaution* caution = UiCaution::create("注意", c.text, 280, 10, 8);
        ASSERT_NE(caution, nullptr);
        std::vector<std::string> notes;
        float heights = 0;
        for (engine::Label* note : caution->getNotes()) {
            notes.push_back(note->getString());
            // Each note adds its own height and 3 points of spacing. With no notes the sum stays
            // 0.
            heights += note->getContentSize().height + 3;
            EXPECT_FLOAT_EQ(note->getDimensions().width, 280 - 16 - 10 - 3);
            EXPECT_FLOAT_EQ(note->getPositionX(), 23);
        }
        EXPECT_EQ(notes, c.notes);
        std::vector<std::string> shown;
        collectTexts(caution, shown);
        // The title, then a mark and a note for each note.
        EXPECT_EQ(shown.size(), 1 + 2 * c.notes.size());
        engine::Scale9Sprite* box = caution->getBox();
        EXPECT_FLOAT_EQ(box->getContentSize().width, 280);
        // The box is as high as its title, its first child, plus 10 and the sum of the notes. The
        // tolerance covers rounding, since the heights are added up here separately.
        EXPECT_NEAR(box->getContentSize().height, heights + 10 + dynamic_cast<engine::Label*>(box->getChildren().front())->getContentSize().height, 1e-3);
        EXPECT_EQ(caution->getContentSize(), box->getContentSize());
    }
}

TEST_F(CautionBoxTest, AnAddedNodeGrowsTheBoxAtTheBottom)
{
    struct Case {
        UiCaution::UiCautionNodePosition position;
        float x;
    };
    // The button is 60 wide and anchored in its middle, so its x is a centre. Left gives the
    // margin of 7 plus half the width, 37; right mirrors that to 243; centre is half of 280 and
    // ignores the margin.
    for (const Case& c : { Case { UiCaution::Center, 140 }, Case { UiCaution::Left, 7 + 30 }, Case { UiCaution::Right, 280 - 30 - 7 } }) {
        SCOPED_TRACE(int(c.position));
        UiCaution* caution = UiCaution::create("注意", "◆一つ目\n◆二つ目", 280, 10, 8);
        const float height = caution->getBox()->getContentSize().height;
        engine::Label* first = caution->getNotes().front();
        // Measured from the top because y counts from the bottom of the box. When the box grows by
        // 30, a note must move up by 30 to stay where the player sees it.
        const float fromTop = height - first->getPositionY();
        Node* button = Node::create();
        button->setContentSize({ 60, 20 });
        button->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
        caution->addNode(button, c.position, 5, 7);
        engine::Scale9Sprite* box = caution->getBox();
        // The growth is the node's height of 20 plus the margin of 5 above and below it.
        EXPECT_FLOAT_EQ(box->getContentSize().height, height + 30);
        EXPECT_EQ(caution->getContentSize(), box->getContentSize());
        EXPECT_EQ(button->getParent(), box);
        // The bottom margin of 5 plus half the node's height puts the centre at 15.
        EXPECT_EQ(button->getPosition(), Vec2(c.x, 15));
        EXPECT_EQ(first->getParent(), box);
        EXPECT_FLOAT_EQ(box->getContentSize().height - first->getPositionY(), fromTop);
    }
}

TEST_F(CautionBoxTest, TheUnlockHintShowsWhileTheFingerIsDown)
{
    // The hint goes onto the running scene's second child, the first after
    // its camera.
    engine::Scene* own = engine::Scene::create();
    // The order of the two layers matters: the overlay goes in first and so follows the camera,
    // and the button's screen comes after it. The hint's parent can then be told apart from the
    // button's own layer.
    auto* overlay = engine::Layer::create();
    own->addChild(overlay);
    auto* screen = engine::Layer::create();
    own->addChild(screen);
    director()->replaceScene(own);
    // The replaced scene becomes the running one with the next frame, and the hint looks for its
    // parent in the running scene.
    step();
    ASSERT_EQ(director()->getRunningScene(), own);
    Node* button = Node::create();
    button->setContentSize({ 60, 40 });
    button->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    button->setPosition(160, 100);
    screen->addChild(button);
    UnlockView* guild = UnlockView::create(button, UnlockView::Guild);
    ASSERT_NE(guild, nullptr);
    // Set after the view was created, so the rank must be read no earlier than the press. The 99
    // for other kinds would give away a wrong kind being passed on.
    PopViewScene::setUnlockRankSource([](std::uint8_t kind) { return kind == UnlockView::Guild ? 12 : 99; });
    step();

    const Vec2 at(160, 100);
    touchBegan(1, at);
    // No frame is stepped after the touch: the hint has to be there as soon as the finger is down,
    // and gone as soon as it is lifted.
    Node* popup = guild->getPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getParent(), overlay);
    EXPECT_EQ(popup->getLocalZOrder(), UnlockView::kPopupZ);
    std::vector<std::string> shown;
    collectTexts(popup, shown);
    EXPECT_EQ(shown, (std::vector<std::string> { "この機能は", "Rank12", "で解放されます" }));
    EXPECT_EQ(button->getScale(), 1);
    touchEnded(1, at);
    EXPECT_EQ(guild->getPopup(), nullptr);
    EXPECT_EQ(overlay->getChildrenCount(), 0u);

    // A cancelled touch hides it too; the next press shows a new one.
    touchBegan(2, at);
    ASSERT_NE(guild->getPopup(), nullptr);
    touchCancelled(2, at);
    EXPECT_EQ(overlay->getChildrenCount(), 0u);
    step(2);
    touchBegan(3, at);
    EXPECT_EQ(overlay->getChildrenCount(), 1u);
    touchEnded(3, at);

    // An unknown kind shows rank 0.
    Node* other = Node::create();
    other->setContentSize({ 60, 40 });
    other->setPosition(100, 300);
    screen->addChild(other);
    // Kind 7 would get 99 from the source set above, so the expected rank 0 shows that the
    // source's answer isn't used for unknown kinds.
    UnlockView* unknown = UnlockView::create(other, 7);
    step(2);
    // The middle of the 60 by 40 node, converted from its own space, so the point is right
    // whatever the node's anchor is.
    const Vec2 otherAt = other->convertToWorldSpace(Vec2(30, 20));
    touchBegan(4, otherAt);
    ASSERT_NE(unknown->getPopup(), nullptr);
    shown.clear();
    collectTexts(unknown->getPopup(), shown);
    EXPECT_EQ(shown.at(1), "Rank0");
    // A target that goes while the finger is down takes its hint with it.
    other->removeFromParent();
    // Touch 4 is not ended or cancelled, so the hint can go only because its target has left. That
    // may take until the frame ends.
    step();
    EXPECT_EQ(overlay->getChildrenCount(), 0u);
}

} // namespace
