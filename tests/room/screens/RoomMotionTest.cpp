// The motion picker: six emote buttons in two columns that hand their code
// to the callback and close the balloon; and the chat balloon's two looks.

#include "room/RoomTestEnv.h"

#include "room/screens/RoomChatBalloon.h"
#include "room/screens/RoomMotion.h"
#include "ui/CommentBalloon.h"

#include "engine/Menu.h"
#include "engine/Scale9Sprite.h"

#include <gtest/gtest.h>

namespace {

using namespace roomtest;

// Opens the motion picker and the chat balloon without a room and checks their layout and results
// from outside. The picker's buttons are found through the menu in its window, and a button's tag
// is the motion code it hands over. Choosing a button calls the callback at once, while the picker
// itself leaves the scene some frames later.
class RoomMotionTest : public RoomTestEnv { };

TEST_F(RoomMotionTest, SixButtonsInTwoColumnsHandTheirCodeAndCloseThePicker)
{
    std::vector<int> chosen;
    // The counted reference keeps the picker alive after it has left the scene, so that its parent
    // can still be read at the end.
    const engine::RefPtr<RoomMotion> picker = RoomMotion::create(
        BalloonDetailLayer::TipRight, { 125, 210 }, { 200, 300 }, { 0, 78 }, [&](std::uint8_t code) { chosen.push_back(code); });
    ASSERT_NE(picker, nullptr);
    scene->addChild(picker.get(), 52, 7);
    step(10);
    engine::Scale9Sprite* frame = picker->getWindow();
    engine::Menu* menu = nullptr;
    // Takes the first child that is a menu. The pointer is null again after a child of another
    // type, so without a menu the check below fails.
    for (engine::Node* child : frame->getChildren())
        if ((menu = dynamic_cast<engine::Menu*>(child)))
            break;
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->getChildrenCount(), 6u);
    const float width = frame->getContentSize().width;
    const float top = frame->getContentSize().height;
    std::vector<int> tags;
    for (std::size_t i = 0; i < menu->getChildren().size(); ++i) {
        auto* item = static_cast<engine::MenuItem*>(menu->getChildren()[i]);
        tags.push_back(item->getTag());
        EXPECT_FLOAT_EQ(item->getPositionX(), width * (i % 2 ? 0.75f : 0.25f)) << i;
        const float height = item->getContentSize().height;
        // Even indexes go left and odd ones right, and i / 2 is a whole-number division that gives
        // the row. Button 3 is thus in row 1 on the right, one button height and 5 units below
        // button 1.
        EXPECT_FLOAT_EQ(item->getPositionY(), top - 5 - height / 2 - float(i / 2) * (height + 5)) << i;
    }
    EXPECT_EQ(tags, (std::vector<int> { 3, 4, 2, 7, 6, 5 })) << "bow, shy, jump, sit, dance 2, dance 1";

    auto* sit = static_cast<engine::MenuItem*>(menu->getChildByTag(7));
    sit->activate();
    // The code arrives during activate(), before any frame has passed.
    EXPECT_EQ(chosen, (std::vector<int> { 7 }));
    EXPECT_TRUE(sit->isEnabled()) << "enabled again after the choice";
    EXPECT_EQ(log.back(), "se Se/General/ButtonSelect.ogg");
    // Gives the closing animation time to finish before the picker is expected to be gone.
    step(30);
    EXPECT_EQ(picker->getParent(), nullptr) << "the picker hides and leaves";
}

TEST_F(RoomMotionTest, TheChatBalloonShowsATextOrAStampInTheWhiteLook)
{
    CommentBalloon* text = RoomChatBalloon::create("こんにちは");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getType(), CommentBalloon::WhiteOther);
    EXPECT_EQ(text->getPhase(), CommentBalloon::Phase::Opening);
    EXPECT_NE(text->getLabel(), nullptr);
    // The argument's type picks the look: a number makes a stamp balloon, a string a text balloon.
    CommentBalloon* stamp = RoomChatBalloon::create(12u);
    ASSERT_NE(stamp, nullptr);
    EXPECT_NE(stamp->getStamp(), nullptr);
    EXPECT_EQ(stamp->getPhase(), CommentBalloon::Phase::Opening);
}

} // namespace
