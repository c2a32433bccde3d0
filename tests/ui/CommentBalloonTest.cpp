// The comment balloon: its looks by type, sizes, the flip, the open-stay-
// close timing on and off the stage, and reuse from a pool.

#include "ui/KitTest.h"

#include "ui/ChatStampImage.h"
#include "ui/CommentBalloon.h"
#include "ui/NamedColor.h"

#include "engine/Label.h"
#include "engine/Scale9Sprite.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Vec2;

class CommentBalloonTest : public kittest::KitTest {
protected:
    // The stamp source is static, and one test's source captures a local of its test body. It must
    // be gone before another test asks for a stamp.
    void TearDown() override
    {
        ChatStampImage::setSource(nullptr);
        KitTest::TearDown();
    }
    // Uses EXPECT because gtest's ASSERT macros return without a value and can't stand in a
    // function that returns one. The balloon has no parent yet, so a test that steps frames must
    // add it to the scene or hold a reference.
    CommentBalloon* make(std::uint8_t type, const std::string& text, float scale = 1)
    {
        CommentBalloon* balloon = CommentBalloon::createEmpty();
        EXPECT_TRUE(balloon->init(type, text, scale));
        return balloon;
    }
    static std::string imageOf(const engine::Scale9Sprite* balloon)
    {
        return balloon->getTexture() ? balloon->getTexture()->getName() : "";
    }
};

TEST_F(CommentBalloonTest, EachTypeHasItsBalloonAndTextColour)
{
    struct Case {
        std::uint8_t type;
        const char* image;
        engine::Color4B text;
        float outline;
        float drop;
    };
    // The colour of an untouched label, taken at run time so that type 4, which is expected to set
    // no colour, can be compared with it.
    const engine::Color4B labelDefault = engine::Label::createWithTTF("x", "FOT-RodinPro-B.otf", 8)->getTextColor();
    // Types 0 and 1 share one look, and the unknown type 200 falls back to it. Type 2 alone has an
    // outline and a text set 4 points below the middle.
    const std::vector<Case> cases {
        { 0, "Telescopic/Battle/FieldCommentWhite.png", NamedColor::DEEPGRAY_4B, 0, 0 },
        { 1, "Telescopic/Battle/FieldCommentWhite.png", NamedColor::DEEPGRAY_4B, 0, 0 },
        { 2, "Telescopic/Battle/FieldCommentOrange.png", NamedColor::WHITE_4B, 1, 4 },
        { 3, "Telescopic/Battle/SkillNameComment.png", NamedColor::WHITE_4B, 0, 0 },
        { 4, "Telescopic/Battle/SkillNameComment.png", labelDefault, 0, 0 },
        { 5, "Telescopic/General/ChatCommentWhite.png", NamedColor::DEEPGRAY_4B, 0, 0 },
        { 6, "Telescopic/General/ChatCommentYellow.png", NamedColor::BROWN_4B, 0, 0 },
        { 7, "Telescopic/General/ChatCommentBlue.png", NamedColor::WHITE_4B, 0, 0 },
        { 200, "Telescopic/Battle/FieldCommentWhite.png", NamedColor::DEEPGRAY_4B, 0, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        CommentBalloon* balloon = make(c.type, "技");
        EXPECT_EQ(imageOf(balloon->getBalloon()), c.image);
        engine::Label* label = balloon->getLabel();
        EXPECT_EQ(label->getTextColor(), c.text);
        EXPECT_EQ(label->getOutlineSize(), c.outline);
        const engine::Size& size = balloon->getContentSize();
        EXPECT_EQ(balloon->getBalloon()->getContentSize(), size);
        EXPECT_EQ(label->getPosition(), Vec2(size.width / 2, size.height / 2 - c.drop));
        // The text must have the higher order, or the balloon image could be drawn over it.
        EXPECT_EQ(label->getLocalZOrder(), 10);
        EXPECT_EQ(balloon->getBalloon()->getLocalZOrder(), 0);
        // The skill and art plates sit at half scale in the top-left corner.
        const bool plate = c.type == 3 || c.type == 4;
        // Asserted, not just expected, because the next block takes the last child and an empty
        // list has none.
        ASSERT_EQ(balloon->getBalloon()->getChildrenCount(), plate ? 1u : 0u);
        if (plate) {
            auto* sprite = dynamic_cast<engine::Sprite*>(balloon->getBalloon()->getChildren().back());
            ASSERT_NE(sprite, nullptr);
            EXPECT_EQ(sprite->getTexture()->getName(),
                c.type == 3 ? "Parts/Battle/NameCommentSkill.png" : "Parts/Battle/NameCommentArt.png");
            EXPECT_EQ(sprite->getScale(), 0.5f);
            // The y is worked out from the height, so the plate keeps its distance of 3.75 below
            // the top edge however high the balloon grows.
            EXPECT_EQ(sprite->getPosition(), Vec2(11.25f, size.height - 3.75f));
        }
    }
}

TEST_F(CommentBalloonTest, TheBalloonFitsTheTextWithinItsLeastSize)
{
    CommentBalloon* small = make(0, "あ");
    EXPECT_EQ(small->getContentSize().width, 100);
    // 100 is the least width, reached by a single character. The height has only a lower bound
    // here, as twice the label's height may exceed 30.
    EXPECT_GE(small->getContentSize().height, 30);

    const std::string text = "とても長いコメントがここに入ります、まだまだ続きます";
    CommentBalloon* large = make(0, text);
    const engine::Size& labelSize = large->getLabel()->getContentSize();
    // The text must be wide enough to pass the least width. If it weren't, the balloon would be
    // 100 wide and the check of the 25 points of padding would fail for the wrong reason.
    ASSERT_GT(labelSize.width + 25, 100);
    EXPECT_FLOAT_EQ(large->getContentSize().width, labelSize.width + 25);
    // The height is twice the label's but no less than 30: a label 12 high gives 30, one 20 high
    // gives 40.
    EXPECT_FLOAT_EQ(large->getContentSize().height, std::max(2 * labelSize.height, 30.0f));
}

TEST_F(CommentBalloonTest, OpensOverATickStaysAndClosesItself)
{
    CommentBalloon* balloon = make(0, "やあ", 2);
    // The balloon takes itself off the stage when it closes. Without this reference it could be
    // destroyed then, and the last checks would read a dead object.
    engine::RefPtr<CommentBalloon> keep(balloon);
    scene->addChild(balloon);
    EXPECT_FALSE(balloon->isVisible());
    balloon->playOpen();
    EXPECT_TRUE(balloon->isVisible());
    EXPECT_EQ(balloon->getScaleX(), 0);
    step(4);
    EXPECT_GT(balloon->getScaleX(), 0.5f);
    EXPECT_LT(balloon->getScaleX(), 2);
    step(6);
    // The width opens from 0 to the scale given to init, here 2, and has to land on it exactly by
    // the tenth frame.
    EXPECT_EQ(balloon->getScaleX(), 2);
    EXPECT_EQ(balloon->getPhase(), CommentBalloon::Phase::Staying);
    step(88);
    EXPECT_TRUE(balloon->isVisible());
    // The frames add up to the whole showing: open by 10, still visible at 98, closed and removed
    // by 101.
    step(3);
    EXPECT_EQ(balloon->getPhase(), CommentBalloon::Phase::Idle);
    EXPECT_EQ(balloon->getParent(), nullptr);
}

TEST_F(CommentBalloonTest, ANonRemovableBalloonIsOnlyHiddenAndOpensAgain)
{
    CommentBalloon* balloon = make(5, "またね");
    balloon->setRemovable(false);
    scene->addChild(balloon);
    // The second round shows that closing leaves the balloon ready to open again. 110 frames are a
    // little more than one showing takes.
    for (int round = 0; round < 2; ++round) {
        balloon->playOpen();
        step(110);
        EXPECT_FALSE(balloon->isVisible());
        EXPECT_EQ(balloon->getParent(), scene);
    }
}

TEST_F(CommentBalloonTest, LeavingTheStageStopsTheTimingUntilItReturns)
{
    CommentBalloon* balloon = make(0, "待って");
    engine::RefPtr<CommentBalloon> keep(balloon);
    scene->addChild(balloon);
    balloon->playOpen();
    step(3);
    const float scaleX = balloon->getScaleX();
    // Taken off in the middle of opening. The extra reference keeps the balloon alive while it has
    // no parent.
    balloon->removeFromParentAndCleanup(false);
    // About twice the length of a whole showing, so a clock that kept running off the stage would
    // have moved the phase on.
    step(200);
    EXPECT_EQ(balloon->getScaleX(), scaleX);
    EXPECT_EQ(balloon->getPhase(), CommentBalloon::Phase::Opening);
    scene->addChild(balloon);
    // The opening carries on from where it stopped: three frames before the break and ten after it
    // are enough to reach the stay.
    step(10);
    EXPECT_EQ(balloon->getPhase(), CommentBalloon::Phase::Staying);
}

TEST_F(CommentBalloonTest, FlippingTurnsTheBalloonOnceAndLeavesTheTextReadable)
{
    CommentBalloon* balloon = make(2, "右");
    balloon->setFlipX(true);
    // Called twice on purpose: a flip that toggled would be back at 0 and one that added up would
    // be at 360. The turn is applied to the balloon image, not to the whole node, so the text is
    // not mirrored.
    balloon->setFlipX(true);
    EXPECT_EQ(balloon->getBalloon()->getRotation3D().y, 180);
    EXPECT_EQ(balloon->getLabel()->getRotation3D().y, 0);
    // A new look keeps the flip.
    balloon->setVisual("左");
    EXPECT_EQ(balloon->getBalloon()->getRotation3D().y, 180);
    EXPECT_EQ(balloon->getType(), 2);
    balloon->setFlipX(false);
    EXPECT_EQ(balloon->getBalloon()->getRotation3D().y, 0);
}

TEST_F(CommentBalloonTest, AStampReplacesTheTextInAFixedBalloon)
{
    CommentBalloon* balloon = make(5, "前の言葉");
    engine::Node* extra = engine::Node::create();
    balloon->addOtherChild(extra, 3, 9);
    // A null child has to pass without a crash.
    balloon->addOtherChild(nullptr, 3, 9);
    EXPECT_EQ(extra->getParent(), balloon);
    balloon->setFlipX(true);

    // Without the chat feature's source a transparent place holder stands in.
    balloon->setVisual(std::uint32_t { 12 });
    EXPECT_EQ(balloon->getLabel(), nullptr);
    // Changing to a stamp also drops nodes added through addOtherChild, so a caller who wants them
    // on the new look must add them again.
    EXPECT_EQ(extra->getParent(), nullptr);
    engine::Sprite* stamp = balloon->getStamp();
    ASSERT_NE(stamp, nullptr);
    EXPECT_EQ(stamp->getContentSize(), engine::Size(67, 67));
    EXPECT_EQ(stamp->getParent(), balloon);
    // The flip was set before the stamp existed, so the new stamp has to pick it up when it is
    // made. It is mirrored as a sprite, not turned like the balloon image.
    EXPECT_TRUE(stamp->isFlippedX());
    EXPECT_EQ(balloon->getContentSize(), engine::Size(100, 95));
    // Centred across the fixed 100 points, and 4 below the middle of the 95: 47.5 - 4 = 43.5.
    EXPECT_EQ(stamp->getPosition(), Vec2(50, 43.5f));

    std::vector<std::uint32_t> asked;
    ChatStampImage::setSource([&asked](std::uint32_t id) {
        asked.push_back(id);
        return engine::Sprite::create("Parts/General/IconInfo.png");
    });
    CommentBalloon* other = CommentBalloon::createEmpty();
    // The braces give the id its exact unsigned type, which picks the init that takes a stamp and
    // not the one that takes text.
    ASSERT_TRUE(other->init(0, std::uint32_t { 7 }, 1.5f));
    // The source is asked once per stamp. Id 12 is missing because that stamp was made before the
    // source was set.
    EXPECT_EQ(asked, std::vector<std::uint32_t> { 7 });
    EXPECT_EQ(other->getStamp()->getTexture()->getName(), "Parts/General/IconInfo.png");
    EXPECT_EQ(other->getScale(), 1.5f);
}

TEST_F(CommentBalloonTest, APooledBalloonIsBusyOnTheStageAndKeepsItsBuildOnReuse)
{
    CommentBalloon* balloon = CommentBalloon::createEmpty();
    engine::RefPtr<CommentBalloon> keep(balloon);
    ASSERT_TRUE(balloon->getCreatedFlg());
    EXPECT_TRUE(balloon->isFree());
    balloon->init(0, "一回目");
    scene->addChild(balloon);
    // Being on the stage is what makes a balloon busy, even before playOpen is called.
    EXPECT_FALSE(balloon->isFree());
    balloon->playOpen();
    step(120);
    EXPECT_TRUE(balloon->isFree());

    // Serves as a marker: had the second init repeated the basic set-up, the flag would have been
    // put back.
    balloon->setRemovable(false);
    ASSERT_TRUE(balloon->init(3, "二回目"));
    // The plain set-up is skipped for a built balloon.
    EXPECT_FALSE(balloon->getRemovable());
    EXPECT_EQ(balloon->getLabel()->getString(), "二回目");
    // The balloon image and the label. The old pair is replaced, not added to, and type 3's name
    // plate doesn't count because it hangs on the image.
    EXPECT_EQ(balloon->getChildrenCount(), 2u);
}

} // namespace
