/*
 * Checks the frame, badge, colour and position helpers of Layout against real fixture images. Two
 * tables meet here: the rows that getFrameImages() returns and the separate list kFrames, which
 * pairs maker functions with image paths. The frame tests load an image through the texture cache
 * to learn its size in points, build a frame through Layout, then compare texture path, content
 * size and cap insets. Image geometry goes into Layout in pixels and comes out in points at half
 * the number, while requested frame sizes are already in points. The remaining tests cover the
 * fallback for a missing image, the cap on badge counts, colour values and world positions.
 */
#include "KitTest.h"

#include "ui/Layout.h"

#include "engine/Label.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"

#include <gtest/gtest.h>

namespace {

using engine::Rect;
using engine::Size;
using engine::Vec2;

// Adds one helper to the shared fixture. The tests use it to get the expected size from the image
// itself, so the numbers stay right when a fixture image is replaced by one of another size.
class LayoutTest : public kittest::KitTest {
protected:
    // The fixture image's own size in points (pixels at content scale 2).
    static Size imageSize(const std::string& path)
    {
        // Goes through the shared texture cache, so the image measured here is found by the same
        // kind of relative path that the tests hand to Layout.
        engine::Texture2D* texture = engine::TextureCache::getInstance()->addImage(path);
        // An image that cannot be loaded gives -1 by -1, a size no real image has. Callers test
        // for a width above 0 before they trust the result, so a missing fixture stops the test
        // there instead of giving misleading size mismatches further on.
        if (!texture)
            return Size(-1, -1);
        // Starts from pixels and halves them by hand, so the expected value does not come from the
        // engine's own conversion to points. A 57 x 55 pixel image gives 28.5 x 27.5; the halves
        // are kept, not rounded.
        Size pixels = texture->getContentSizeInPixels();
        return Size(pixels.width / 2, pixels.height / 2);
    }
};

// Pairs a maker with its image. The makers are held as plain function pointers, which works
// because they can be called without a Layout object; one that needed an object or took other
// parameters would not fit this table.
struct FrameCase {
    // Takes the wanted size in points. A dimension of 0 or less means that the image's own
    // dimension is used.
    engine::Scale9Sprite* (*make)(const Size&);
    // Path relative to the resource search paths. It need not be unique: makeMountClearFrameYellow
    // and makeSquareFlame both use SquareFlame.png.
    const char* image;
};

// Every named frame and the image it must load, written apart from the
// frame table so that a wrong row shows.
const FrameCase kFrames[] = {
    { &Layout::makeYellowPopup, "Telescopic/General/MountYellow.png" },
    { &Layout::makeYellowBtn, "Telescopic/General/WhiteFrameButtonYellow.png" },
    { &Layout::makeSquareYellowBtn, "Telescopic/General/ButtonThickSquareYellow.png" },
    { &Layout::makeWhiteBtn, "Telescopic/General/WhiteFrameButtonWhite.png" },
    { &Layout::makeRedBtn, "Telescopic/General/WhiteFrameButtonRed.png" },
    { &Layout::makeBlueBtn, "Telescopic/General/WhiteFrameButtonBlue.png" },
    { &Layout::makePurpleBtn, "Telescopic/General/WhiteFrameButtonPurple.png" },
    { &Layout::makeClearBtn, "Telescopic/General/WhiteFrameButtonShade.png" },
    { &Layout::makeActiveBtn, "Telescopic/General/RedFrame.png" },
    { &Layout::makeGrayBtn, "Telescopic/General/CircleButtonWhitePattern.png" },
    { &Layout::makeBlueBtn2, "Telescopic/General/CircleButtonBlue.png" },
    { &Layout::makeGreenBtn, "Telescopic/General/CircleButtonGreen.png" },
    { &Layout::makeCircleButtonYellow, "Telescopic/General/CircleButtonYellow.png" },
    { &Layout::makeCircleButtonPurple, "Telescopic/General/CircleButtonPurple.png" },
    { &Layout::makeRedBtn2, "Telescopic/General/CircleButtonRed.png" },
    { &Layout::makeEmptyGage, "Telescopic/General/ProgressBarEmpty.png" },
    { &Layout::makeGreenGage, "Telescopic/General/ProgressBarFullGreen.png" },
    { &Layout::makeBlackBtn, "Telescopic/General/CircleButtonshade.png" },
    { &Layout::makeYellowTab, "Telescopic/General/SmallTabYellow.png" },
    { &Layout::makeWhiteTab, "Telescopic/General/SmallTabButtonWhite.png" },
    { &Layout::makeYellowTabBtn, "Telescopic/General/SmallTabButtonYellow.png" },
    { &Layout::makeSmallTabButtonGry, "Telescopic/General/SmallTabButtonGry.png" },
    { &Layout::makeTarget, "Telescopic/General/TargetRed.png" },
    { &Layout::makeTargetBlue, "Telescopic/General/TargetBlue.png" },
    { &Layout::makePopupFrame, "Telescopic/General/LargeMountYellow.png" },
    { &Layout::makePopupFrameShade, "Telescopic/General/LargeMountYellowShade.png" },
    { &Layout::makePopupTabFrame, "Telescopic/General/LargeMountYellowTab.png" },
    { &Layout::makePopupFrameRed, "Telescopic/General/LargeMountRed.png" },
    { &Layout::makePopupTitle, "Telescopic/General/PopUpMount.png" },
    { &Layout::makePopupScrew, "Telescopic/General/PopUpMountThick.png" },
    { &Layout::makeBlueBalloon, "Telescopic/Battle/FieldCommentBlue.png" },
    { &Layout::makeWhiteBalloon, "Telescopic/Battle/FieldCommentWhite.png" },
    { &Layout::makeOrangeBalloon, "Telescopic/Battle/FieldCommentOrange.png" },
    { &Layout::makeSkillBalloon, "Telescopic/Battle/SkillNameComment.png" },
    { &Layout::makeFooterBase, "Telescopic/General/LineFooter.png" },
    { &Layout::makeHeaderBase, "Telescopic/General/LineOverHeader.png" },
    { &Layout::makeHeaderTitleBase, "Telescopic/General/LineUnderHeader.png" },
    { &Layout::makeGradGrayBg, "Telescopic/General/GradationLightBrown.png" },
    { &Layout::makeHeaderOptionBaseWhite, "Telescopic/General/LineWhite.png" },
    { &Layout::makeInfoBase, "Telescopic/General/LineInfo.png" },
    { &Layout::makeBlackBase, "Telescopic/General/MountGray.png" },
    { &Layout::makeBlackBaseCleanness, "Telescopic/General/MountBlack.png" },
    { &Layout::makeLightBrownBase, "Telescopic/General/MountLightBrown.png" },
    { &Layout::makeHalfBase, "Telescopic/General/MountHalfDarkBrownLightBrown.png" },
    { &Layout::makeHalfBase2, "Telescopic/General/MountHalfLightBrownTransparency.png" },
    { &Layout::makeHalfBase3, "Telescopic/General/MountHalfYellowTransparency.png" },
    { &Layout::makeSlantBase, "Telescopic/General/MountTextLightBrown.png" },
    { &Layout::makeEquipBase, "Telescopic/General/LargeLineYellow.png" },
    { &Layout::makeEquipDetailPopup, "Telescopic/General/LargeSquareMountYellow.png" },
    { &Layout::makeChatDetailWindow, "Telescopic/General/LargeBalloonWhite.png" },
    { &Layout::makeBarGry, "Telescopic/General/BarGray.png" },
    { &Layout::makeBarGreen, "Telescopic/General/BarGreen.png" },
    { &Layout::makeBarRed, "Telescopic/General/BarRed.png" },
    { &Layout::makeOrangeBalloonTipLeft, "Telescopic/General/ChatCommentYellow.png" },
    { &Layout::makeWhiteBalloonTipLeft, "Telescopic/General/ChatCommentWhite.png" },
    { &Layout::makeBlueBalloonTipLeft, "Telescopic/General/ChatCommentBlue.png" },
    { &Layout::makeGreenBalloonTipLeft, "Telescopic/General/ChatCommentGreen.png" },
    { &Layout::makeGrayBalloonTipLeft, "Telescopic/General/ChatCommentGray.png" },
    { &Layout::makeBalloonNpcWhite, "Telescopic/General/BalloonNpcWhite.png" },
    { &Layout::makeSelectYellowFrame, "Telescopic/General/SelectButtonYellow.png" },
    { &Layout::makeQuestSelect, "Telescopic/General/SelectButtonYellowBrown.png" },
    { &Layout::makeQuestSelectHard, "Telescopic/General/SelectButtonRedBrown.png" },
    { &Layout::makeQuestSelectVeryHard, "Telescopic/General/SelectButtonPurpleBrown.png" },
    { &Layout::makeQuestTitleBase, "Telescopic/General/MountTextHalfLightBrownDarkBrown.png" },
    { &Layout::makeQuestTitleBaseSelect, "Telescopic/General/MountTextLightBrownSquare.png" },
    { &Layout::makeInLineFrame, "Telescopic/General/InputNormal.png" },
    { &Layout::makeDarkBrownBase, "Telescopic/General/MountDarkBrown.png" },
    { &Layout::makeOrangeBase, "Telescopic/General/MountOrange.png" },
    { &Layout::makeShadowMaskButton, "Telescopic/General/SelectButtonShade.png" },
    { &Layout::makeShadowMaskButtonLoose, "Telescopic/General/SelectButtonYellowBrownShade.png" },
    { &Layout::makeClearRedFrame, "Telescopic/General/RedFrameMountTranslucent.png" },
    { &Layout::makeBrackFrame, "Telescopic/General/MountFrameWhiteBlack.png" },
    { &Layout::makeGrayWheel, "Telescopic/General/MountFrameLightBrownTransparency.png" },
    { &Layout::makeAdBase, "Telescopic/Ad/AdMount.png" },
    { &Layout::makeMountBlackFrameYellowCircle, "Telescopic/General/MountBlackFrameYellowCircle.png" },
    { &Layout::makeAdTextBase, "Telescopic/Ad/AdTextMount.png" },
    { &Layout::makeYellowLineFrame, "Telescopic/General/WindowTabLineYellow.png" },
    { &Layout::makeYellowLineFrameBig, "Telescopic/General/WindowTabThickLineYellow.png" },
    { &Layout::makeMountLineWhiteBlack, "Telescopic/General/MountLineWhiteBlack.png" },
    { &Layout::makeThickBarGray, "Telescopic/General/ThickBarGray.png" },
    { &Layout::makeThickBarYellow, "Telescopic/General/ThickBarYellow.png" },
    { &Layout::makeThickBarPink, "Telescopic/General/ThickBarPink.png" },
    { &Layout::makeWhiteFrameGrayTime, "Telescopic/General/WhiteFrameGrayTime.png" },
    { &Layout::makeSquareMountShade, "Telescopic/General/SquareMountShade.png" },
    { &Layout::makeWindowTabThickSingleLineYellow, "Telescopic/General/WindowTabThickSingleLineYellow.png" },
    { &Layout::makeSquareFrame, "Telescopic/General/SmallSquareMountYellow.png" },
    { &Layout::makeSmallSquareMountYellowTransparency, "Telescopic/General/SmallSquareMountYellowTransparency.png" },
    { &Layout::makeSquareYellowFrame, "Telescopic/General/SquareMountYellow.png" },
    { &Layout::makeSquareRedFrame, "Telescopic/General/SquareMountRed.png" },
    { &Layout::makeSquareBlueFrame, "Telescopic/General/SquareMountBlue.png" },
    { &Layout::makeSquareGreenFrame, "Telescopic/General/SquareGreen.png" },
    { &Layout::makeSquarePurpleFrame, "Telescopic/General/SquareMountPurple.png" },
    { &Layout::makeMountBlackFramePinkWhite, "Telescopic/General/MountBlackFramePinkWhiteHalf.png" },
    { &Layout::makeMountBlackFrameYellow, "Telescopic/General/MountBlackFrameYellow.png" },
    { &Layout::makeMountBlackFrameYellowDecor, "Telescopic/General/MountBlackFrameYellowDecor.png" },
    { &Layout::makeMountClearFrameYellow, "Telescopic/General/SquareFlame.png" },
    { &Layout::makeDotWhite, "Telescopic/General/OnePieceWhite.png" },
    { &Layout::makeDotBlack, "Telescopic/General/OnePieceBlack.png" },
    { &Layout::makeButtonPriceMount, "Parts/General/ButtonPriceMount.png" },
    { &Layout::makeSquareFlame, "Telescopic/General/SquareFlame.png" },
    { &Layout::makeSquareFrameBrown, "Telescopic/General/SquareFrameBrown.png" },
    { &Layout::makeGreenFrameMountTranslucent, "Telescopic/General/GreenFrameMountTranslucent.png" },
    { &Layout::makeThickSquareBlue, "Telescopic/General/ButtonThickSquareBlue.png" },
    { &Layout::makeThickSquareRed, "Telescopic/General/ButtonThickSquareRed.png" },
    { &Layout::makeThickSquareGreen, "Telescopic/General/ButtonThickSquareGreen.png" },
    { &Layout::makeBaloonWhiteDropShadow, "Telescopic/General/BalloonWhiteDropShadow.png" },
    { &Layout::makeThickWhiteRoundYellow, "Telescopic/General/ButtonThickWhiteRoundYellow.png" },
    { &Layout::makeThickWhiteRoundBlue, "Telescopic/General/ButtonThickWhiteRoundBlue.png" },
    { &Layout::makeLineBrown, "Telescopic/General/VerticalLineBrown.png" },
    { &Layout::makeLineFooter, "Telescopic/General/FooterVerticalLineYellow.png" },
    { &Layout::makeCooltimeBase, "Telescopic/General/CooltimeGaugeBase.png" },
    { &Layout::makeCooltime, "Telescopic/General/CooltimeGaugeMax.png" },
    { &Layout::makeLargeTabYellowActive, "Telescopic/General/LargeTabYellowActive.png" },
    { &Layout::makeLargeTabYellow, "Telescopic/General/LargeTabYellow.png" },
    { &Layout::makeLargeTabShade, "Telescopic/General/LargeTabShade.png" },
    { &Layout::makeTabProximityActive, "Telescopic/General/TabProximityActive.png" },
    { &Layout::makeTabProximity, "Telescopic/General/TabProximity.png" },
    { &Layout::makeTabProximityFlame, "Telescopic/General/TabProximityFlame.png" },
    { &Layout::makeTabShootingActive, "Telescopic/General/TabShootingActive.png" },
    { &Layout::makeTabShooting, "Telescopic/General/TabShooting.png" },
    { &Layout::makeTabShootingFlame, "Telescopic/General/TabShootingFlame.png" },
    { &Layout::makeTabRecoveryActive, "Telescopic/General/TabRecoveryActive.png" },
    { &Layout::makeTabRecovery, "Telescopic/General/TabRecovery.png" },
    { &Layout::makeTabRecoveryFlame, "Telescopic/General/TabRecoveryFlame.png" },
    { &Layout::makeTabGachaFlame, "Telescopic/General/TabGachaProductFlame.png" },
    { &Layout::makePartnerTabShade, "Telescopic/General/PartnerTabShade.png" },
    { &Layout::makeSelectButtonYellowBrownShort, "Telescopic/General/SelectButtonYellowBrownShort.png" },
    { &Layout::makeItemFrame, "Telescopic/General/LargeMountYellowItem.png" },
    { &Layout::makeLineDarkYellow, "Telescopic/General/LineDarkYellow.png" },
};

// Walks Layout's own table and builds frames through makeFrame(), so a row is checked even if its
// named maker is wrong. The named makers have their own test below.
TEST_F(LayoutTest, EveryFrameTakesItsOwnSizeFromItsImage)
{
    // One row per named frame.
    EXPECT_EQ(Layout::getFrameImages().size(), 129u);
    // The expected size is read from the image named in the row, and the row's own numbers are
    // then checked through the frame built from them. A row whose pixel size differs from its
    // image therefore fails here.
    for (const Layout::FrameImage& row : Layout::getFrameImages()) {
        // Adds the row's name to failure messages, since the assertions below are the same lines
        // for all rows.
        SCOPED_TRACE(row.name);
        Size own = imageSize(row.image);
        // An ASSERT leaves the whole test, not just this turn of the loop, so rows after a missing
        // image stay unchecked until that image is back.
        ASSERT_GT(own.width, 0);
        // With 0 for both dimensions nothing is asked for, and the frame must take the image's
        // size.
        engine::Scale9Sprite* frame = Layout::makeFrame(row, Size(0, 0));
        ASSERT_NE(frame, nullptr);
        // A non-null frame is not proof that the image loaded: for a missing image Layout still
        // returns a node, but one with no texture.
        ASSERT_NE(frame->getTexture(), nullptr);
        // The texture holds a resolved path while the row holds a relative one, so the row's path
        // is resolved through the search paths before the two are compared.
        EXPECT_EQ(frame->getTexture()->getPath(), engine::FileUtils::getInstance()->fullPathForFilename(row.image));
        // Both sides are in points. For a 57 x 55 pixel image this is 28.5 x 27.5.
        EXPECT_EQ(frame->getContentSize(), own);
        // The row's image size is the fixture's.
        EXPECT_EQ(frame->getTextureRect(), Rect(Vec2(), own));
        // The stretching part starts inside the image.
        const Rect& caps = frame->getCapInsets();
        // Cap insets are in points, like the size they are compared with. An origin of 0 is
        // allowed, since strips such as the footer start their stretching part at the corner.
        EXPECT_GE(caps.origin.x, 0);
        EXPECT_GE(caps.origin.y, 0);
        // The bound is inclusive, so an origin exactly on the far edge passes. Only the origin is
        // checked here, not the origin plus the cap size.
        EXPECT_LE(caps.origin.x, own.width);
        EXPECT_LE(caps.origin.y, own.height);
        // Each dimension that is asked for wins on its own.
        EXPECT_EQ(Layout::makeFrame(row, Size(100, -3))->getContentSize(), Size(100, own.height));
        // The mirror of the case above: the height is asked for and the width is left to the
        // image. Between them the two calls show that 0 and a negative number both mean "not asked
        // for", and that one dimension does not scale the other.
        EXPECT_EQ(Layout::makeFrame(row, Size(0, 40))->getContentSize(), Size(own.width, 40));
    }
}

// Calls the makers themselves, which the table walk above does not do. It catches a maker that is
// tied to the wrong row, for example a blue button that loads the red plate, even though both rows
// are correct in themselves.
TEST_F(LayoutTest, EveryNamedFrameLoadsItsImage)
{
    // Ties the two tables together by length. A new frame needs a row in Layout's table, a row in
    // kFrames and a new number in the test above; leaving one out fails one of the two counts.
    EXPECT_EQ(std::size(kFrames), Layout::getFrameImages().size());
    for (const FrameCase& c : kFrames) {
        // The image path identifies the failing row, as a function pointer would print nothing
        // useful. For an image shared by two makers the path alone does not tell which of them
        // failed.
        SCOPED_TRACE(c.image);
        Size own = imageSize(c.image);
        ASSERT_GT(own.width, 0);
        // Calls through the stored pointer with no size asked for, so the image must decide both
        // dimensions.
        engine::Scale9Sprite* frame = c.make(Size(0, 0));
        ASSERT_NE(frame, nullptr);
        ASSERT_NE(frame->getTexture(), nullptr);
        EXPECT_EQ(frame->getTexture()->getPath(), engine::FileUtils::getInstance()->fullPathForFilename(c.image));
        EXPECT_EQ(frame->getContentSize(), own);
        // One mixed request is enough to show that the maker passes its size argument on. A maker
        // that dropped it would give the image's own width instead of 100.
        EXPECT_EQ(c.make(Size(100, -3))->getContentSize(), Size(100, own.height));
    }
}

// Pins the conversion from pixels to points with exact numbers, where the table tests only compare
// against the image or check bounds.
TEST_F(LayoutTest, SliceGeometryIsInTexturePixels)
{
    // The yellow button plate: 57 x 55 pixels, caps at 23, 22 of 1 x 1.
    engine::Scale9Sprite* plate = Layout::makeYellowBtn(Size(0, 0));
    // Asking for nothing gives 28.5 x 27.5 points, which is 57 x 55 pixels halved.
    EXPECT_EQ(plate->getContentSize(), imageSize("Telescopic/General/WhiteFrameButtonYellow.png"));
    // Each number is half of its pixel value: 23 becomes 11.5, 22 becomes 11, and the 1 x 1 pixel
    // stretching part becomes 0.5 x 0.5.
    EXPECT_EQ(plate->getCapInsets(), Rect(11.5f, 11, 0.5f, 0.5f));
    // The requested 100 is in points already and must not be halved to 50.
    EXPECT_EQ(Layout::makeYellowBtn(Size(100, 0))->getContentSize().width, 100);
    // Strips stretch only across: caps of 1 x 0 at the corner.
    engine::Scale9Sprite* strip = Layout::makeFooterBase(Size(320, 0));
    // The width is the requested 320, and the height of 0 falls back to the image's own.
    EXPECT_EQ(strip->getContentSize(), Size(320, imageSize("Telescopic/General/LineFooter.png").height));
    // The 1 x 0 pixel cap becomes 0.5 x 0 and stays at the corner. The zero height has to survive
    // the conversion and must not be replaced by a default.
    EXPECT_EQ(strip->getCapInsets(), Rect(0, 0, 0.5f, 0));

    // Filled in by setCaptureSize() through its first two parameters: first the image rectangle,
    // then the cap rectangle.
    Rect texture;
    Rect caps;
    Layout::setCaptureSize(texture, caps, Size(123, 57), Vec2(50, 18), Size(23, 21));
    // The image rectangle starts at 0, 0 and measures 123 / 2 by 57 / 2.
    EXPECT_EQ(texture, Rect(0, 0, 61.5f, 28.5f));
    // The offset 50, 18 becomes the origin 25, 9, and the cap size 23 x 21 becomes 11.5 x 10.5.
    EXPECT_EQ(caps, Rect(25, 9, 11.5f, 10.5f));
    // Passes the same pixel geometry and, in addition, an explicit cap rectangle, so the test can
    // tell which of the two the frame ends up with.
    engine::Scale9Sprite* custom = Layout::makeScale9SpriteSetRect(Size(0, 0), Size(123, 57), Vec2(50, 18),
        Size(23, 21), Rect(1, 2, 3, 4), "Telescopic/General/CircleButtonWhitePattern.png");
    // The explicit rectangle wins and is taken in points, unchanged. Had the pixel arguments been
    // used, the caps would be 25, 9, 11.5, 10.5.
    EXPECT_EQ(custom->getCapInsets(), Rect(1, 2, 3, 4));
    // The explicit caps leave the content size alone; it is still 123 x 57 pixels halved.
    EXPECT_EQ(custom->getContentSize(), Size(61.5f, 28.5f));
}

// Callers get a usable node even when the image is absent, so they can position it and add
// children without a null check.
TEST_F(LayoutTest, AFrameOfAMissingImageIsAnEmptyNodeOfTheSize)
{
    // Asks for a height of 30 but no width, and states an image size of 40 x 20 pixels. With no
    // texture to measure, the missing width can only come from that stated size.
    engine::Scale9Sprite* frame
        = Layout::makeScale9Sprite(Size(0, 30), Size(40, 20), Vec2(1, 1), Size(1, 1), "Telescopic/None.png");
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->getTexture(), nullptr);
    // Width 20 is the stated 40 pixels halved; height 30 is the requested value in points.
    EXPECT_EQ(frame->getContentSize(), Size(20, 30));
}

// Covers both badge makers. The larger one is checked in full, the small one for its empty case
// and its upper limit.
TEST_F(LayoutTest, BadgesShowTheCountUpTo99)
{
    // A count of 0 makes no badge at all, so callers must be ready for null before they add the
    // result to a node.
    EXPECT_EQ(Layout::createNumIcon(0), nullptr);
    EXPECT_EQ(Layout::makeEmphaisIcon(0), nullptr);
    struct Case {
        std::uint32_t count;
        const char* shown;
    };
    // The values sit on both sides of the limit: 98 and 99 are shown as they are, 250 is cut to 99
    // with no plus sign. 4000000000 is above the largest signed 32-bit number, 2147483647, so a
    // count that passed through a signed int would turn negative and escape the limit.
    const Case cases[] = { { 7, "7" }, { 98, "98" }, { 99, "99" }, { 250, "99" }, { 4000000000u, "99" } };
    Size own = imageSize("Parts/General/IconInfo.png");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        engine::Sprite* badge = Layout::makeEmphaisIcon(c.count);
        ASSERT_NE(badge, nullptr);
        // The badge keeps the icon's size whatever the count, so a two-digit number does not widen
        // it.
        EXPECT_EQ(badge->getContentSize(), own);
        // Must hold before the child at index 0 is read below; it also shows that the label is the
        // badge's only child.
        ASSERT_EQ(badge->getChildrenCount(), 1u);
        auto* label = dynamic_cast<engine::Label*>(badge->getChildren()[0]);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getString(), c.shown);
        // The label sits in the middle across and 4 points below the middle in height, as y grows
        // upwards.
        EXPECT_EQ(label->getPosition(), Vec2(own.width / 2, own.height / 2 - 4));
        EXPECT_FLOAT_EQ(label->getTTFConfig().fontSize, 9);
    }
    engine::Sprite* small = Layout::createNumIcon(250);
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(dynamic_cast<engine::Label*>(small->getChildren()[0])->getString(), "99");
}

// Fixes the exact text and outline colours of the four getters. The tab text has an outline of all
// zeros: its alpha is 0, so that outline is fully transparent, unlike the other three at 255.
TEST_F(LayoutTest, NameColours)
{
    using engine::Color4B;
    struct Case {
        Layout::FontColor colour;
        Color4B text;
        Color4B outline;
    };
    const Case cases[] = {
        { Layout::getOwnColor(), { 255, 93, 199, 255 }, { 59, 0, 39, 255 } },
        { Layout::getOtherColor(), { 0, 242, 255, 255 }, { 0, 48, 48, 255 } },
        { Layout::getTeamColor(), { 255, 255, 0, 255 }, { 77, 37, 1, 255 } },
        { Layout::getTabTextColor(), { 115, 71, 1, 255 }, { 0, 0, 0, 0 } },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.colour.text, c.text);
        EXPECT_EQ(c.colour.outline, c.outline);
    }
}

// The result must not depend on the anchor: the anchor's world point is taken first and then
// corrected to the middle of the content box.
TEST_F(LayoutTest, GlobalPosIsTheWorldCentreOfTheContentBox)
{
    // The parent has no size, so its position of 100, 200 is a plain offset added to the child's.
    engine::Node* parent = engine::Node::create();
    parent->setPosition(100, 200);
    scene->addChild(parent);
    engine::Node* node = engine::Node::create();
    node->setContentSize(Size(40, 20));
    node->setAnchorPoint(Vec2(0, 0));
    node->setPosition(10, 10);
    parent->addChild(node);
    // The anchor point lies at 100 + 10, 200 + 10, that is 110, 210. With the anchor at the lower
    // left the centre is half the size further on: 110 + 20, 210 + 10.
    EXPECT_EQ(Layout::getGlobalPos(node), Vec2(130, 220));
    node->setAnchorPoint(Vec2(1, 1));
    // The anchor's world point is still 110, 210, but it is now the upper right corner, so half
    // the size is taken off: 110 - 20, 210 - 10.
    EXPECT_EQ(Layout::getGlobalPos(node), Vec2(90, 200));
    // Scale moves the anchor's world point but not the correction.
    node->setAnchorPoint(Vec2(0, 0));
    node->setScale(2);
    // The correction uses the unscaled 40 x 20, so at scale 2 it remains 20, 10 and the result
    // equals the first one.
    EXPECT_EQ(Layout::getGlobalPos(node), Vec2(130, 220));
    // A null node is accepted and gives the origin, which a caller cannot tell from a node whose
    // centre really is at 0, 0.
    EXPECT_EQ(Layout::getGlobalPos(nullptr), Vec2());
}

} // namespace
