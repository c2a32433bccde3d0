// The battle's help button: the popup lives exactly as long as the finger
// stays on the button.

#include "battle/view/BattleObjectHelp.h"

#include "ui/KitTest.h"

#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"

#include <gtest/gtest.h>

namespace {

// The tests send touches by hand at two fixed points and read the popup's visibility and the
// button's scale, 1.1 while pressed and 1.0 otherwise.
class BattleObjectHelpTest : public kittest::KitTest {
protected:
    // The null argument means no equipment, so the popup's blocks have nothing to describe. The
    // button is centred on kOn and gets one frame in the scene before the first touch.
    BattleObjectHelp* help()
    {
        BattleObjectHelp* button = BattleObjectHelp::create(nullptr);
        button->setPosition({ 100, 100 });
        scene->addChild(button);
        step();
        return button;
    }
    static const engine::Vec2 kOn;
    // Lies away from the button; used both for sliding off and for a touch that begins elsewhere.
    static const engine::Vec2 kOff;
};

const engine::Vec2 BattleObjectHelpTest::kOn { 100, 100 };
const engine::Vec2 BattleObjectHelpTest::kOff { 250, 300 };

TEST_F(BattleObjectHelpTest, LiftingOrSlidingOffClosesThePopupAndSlidingBackDoesNotReopenIt)
{
    BattleObjectHelp* button = help();
    EXPECT_FALSE(button->getPopup()->isVisible());

    touchBegan(1, kOn);
    EXPECT_TRUE(button->getPopup()->isVisible());
    EXPECT_FLOAT_EQ(button->getButton()->getScale(), 1.1f);
    touchEnded(1, kOn);
    EXPECT_FALSE(button->getPopup()->isVisible());
    EXPECT_FLOAT_EQ(button->getButton()->getScale(), 1.0f);

    touchBegan(2, kOn);
    // Leaving the button closes the popup for the rest of this touch: coming back with the finger
    // still down is no new press.
    touchMoved(2, kOff);
    EXPECT_FALSE(button->getPopup()->isVisible());
    touchMoved(2, kOn);
    EXPECT_FALSE(button->getPopup()->isVisible());
    touchEnded(2, kOn);

    // A touch that starts elsewhere shows nothing.
    touchBegan(3, kOff);
    EXPECT_FALSE(button->getPopup()->isVisible());
    touchEnded(3, kOff);
}

TEST_F(BattleObjectHelpTest, ACheckThatSaysNoBlocksThePopupAndThePress)
{
    BattleObjectHelp* button = help();
    bool allowed = false;
    // The check reads allowed through a reference, so changing the variable later changes the
    // answer without setting a new check.
    button->setCheckShowPopup([&allowed] { return allowed; });
    touchBegan(1, kOn);
    EXPECT_FALSE(button->getPopup()->isVisible());
    // A refused touch must not look pressed either, so the scale stays at 1.
    EXPECT_FLOAT_EQ(button->getButton()->getScale(), 1.0f);
    touchEnded(1, kOn);
    allowed = true;
    touchBegan(2, kOn);
    EXPECT_TRUE(button->getPopup()->isVisible());
    touchEnded(2, kOn);
}

TEST_F(BattleObjectHelpTest, WithoutEquipmentTheEightBlocksStandEmptyOnTopOfEachOther)
{
    BattleObjectHelp* button = help();
    engine::Node* column = button->getColumn();
    ASSERT_EQ(column->getChildrenCount(), 8u);
    // Carries the upper edge of the block just checked. The children run from bottom to top, so
    // each next block has to begin above it, and the first one above 0.
    float top = 0;
    for (engine::Node* block : column->getChildren()) {
        // Blocks are positioned by their centre, so half the height down gives the lower edge: y
        // 30 with height 20 spans 20 to 40.
        const float bottom = block->getPositionY() - block->getContentSize().height * 0.5f;
        EXPECT_GT(bottom, top) << "blocks overlap";
        top = bottom + block->getContentSize().height;
    }
    // After the loop top is the upper edge of the highest block, which has to be the column's full
    // height.
    EXPECT_FLOAT_EQ(column->getContentSize().height, top);
    EXPECT_FLOAT_EQ(column->getContentSize().width, 250);
}

TEST_F(BattleObjectHelpTest, ASkillsTextTucksTenPointsUpUnderItsName)
{
    BattleObjectHelp* button = help();
    const auto& blocks = button->getColumn()->getChildren();
    ASSERT_EQ(blocks.size(), 8u);
    // From the bottom: the clothes' and the weapon's skill descriptions.
    for (const std::size_t index : { std::size_t { 4 }, std::size_t { 6 } }) {
        SCOPED_TRACE(index);
        ASSERT_FALSE(blocks[index]->getChildren().empty());
        // The content is the block's last child, whatever was put in before it; inside it the name
        // comes first and the text second.
        engine::Node* content = *blocks[index]->getChildren().rbegin();
        ASSERT_EQ(content->getChildrenCount(), 2u);
        engine::Node* name = content->getChildren()[0];
        engine::Node* text = content->getChildren()[1];
        const float nameBottom = name->getPositionY() - name->getContentSize().height * 0.5f;
        // The text's position lies above the name's lower edge: a name centred at y 50 and 20 high
        // ends at 40, and the text sits at 50.
        EXPECT_FLOAT_EQ(text->getPositionY(), nameBottom + 10);
        EXPECT_FLOAT_EQ(text->getPositionX(), 7);
    }
}

} // namespace
