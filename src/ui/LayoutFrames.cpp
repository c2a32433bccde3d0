// The frame family: one nine-slice image and its slice geometry each.

#include "ui/Layout.h"

#include "engine/Director.h"
#include "engine/Scale9Sprite.h"

using engine::Rect;
using engine::Scale9Sprite;
using engine::Size;
using engine::Vec2;

namespace {

float contentScale()
{
    float factor = engine::Director::getInstance()->getContentScaleFactor();
    return factor > 0 ? factor : 1;
}

// The image at its own size, or, when it cannot be loaded, an empty frame
// whose own size is the image's as the geometry gives it.
Scale9Sprite* makeFrame(const Size& size, const Rect& textureRect, const Rect& capRect, const std::string& image)
{
    Scale9Sprite* frame = Scale9Sprite::create(image, textureRect, capRect);
    Size own = textureRect.size;
    if (frame && frame->getSprite())
        own = frame->getSprite()->getContentSize();
    if (!frame)
        frame = Scale9Sprite::create();
    frame->setContentSize(Size(size.width > 0 ? size.width : own.width, size.height > 0 ? size.height : own.height));
    return frame;
}

} // namespace

void Layout::setCaptureSize(
    Rect& textureRect, Rect& capRect, const Size& imageSize, const Vec2& capOrigin, const Size& capSize)
{
    float s = contentScale();
    textureRect = Rect(0, 0, imageSize.width / s, imageSize.height / s);
    capRect = Rect(capOrigin.x / s, capOrigin.y / s, capSize.width / s, capSize.height / s);
}

Scale9Sprite* Layout::makeScale9Sprite(
    const Size& size, const Size& imageSize, const Vec2& capOrigin, const Size& capSize, const std::string& image)
{
    Rect textureRect;
    Rect capRect;
    setCaptureSize(textureRect, capRect, imageSize, capOrigin, capSize);
    return makeFrame(size, textureRect, capRect, image);
}

Scale9Sprite* Layout::makeScale9SpriteSetRect(const Size& size, const Size& imageSize, const Vec2& capOrigin,
    const Size& capSize, const Rect& capRect, const std::string& image)
{
    Rect textureRect;
    Rect unused;
    setCaptureSize(textureRect, unused, imageSize, capOrigin, capSize);
    return makeFrame(size, textureRect, capRect, image);
}

Scale9Sprite* Layout::makeYellowPopup(const Size& size)
{
    return makeScale9Sprite(size, { 28, 28 }, { 13, 13 }, { 1, 1 }, "Telescopic/General/MountYellow.png");
}

Scale9Sprite* Layout::makeYellowBtn(const Size& size)
{
    return makeScale9Sprite(size, { 57, 55 }, { 23, 22 }, { 1, 1 }, "Telescopic/General/WhiteFrameButtonYellow.png");
}

Scale9Sprite* Layout::makeSquareYellowBtn(const Size& size)
{
    return makeScale9Sprite(size, { 66, 80 }, { 23, 22 }, { 1, 1 }, "Telescopic/General/ButtonThickSquareYellow.png");
}

Scale9Sprite* Layout::makeWhiteBtn(const Size& size)
{
    return makeScale9Sprite(size, { 57, 55 }, { 23, 22 }, { 1, 1 }, "Telescopic/General/WhiteFrameButtonWhite.png");
}

Scale9Sprite* Layout::makeRedBtn(const Size& size)
{
    return makeScale9Sprite(size, { 57, 55 }, { 23, 22 }, { 1, 1 }, "Telescopic/General/WhiteFrameButtonRed.png");
}

Scale9Sprite* Layout::makeBlueBtn(const Size& size)
{
    return makeScale9Sprite(size, { 57, 55 }, { 23, 22 }, { 1, 1 }, "Telescopic/General/WhiteFrameButtonBlue.png");
}

Scale9Sprite* Layout::makePurpleBtn(const Size& size)
{
    return makeScale9Sprite(size, { 57, 55 }, { 23, 22 }, { 1, 1 }, "Telescopic/General/WhiteFrameButtonPurple.png");
}

Scale9Sprite* Layout::makeClearBtn(const Size& size)
{
    return makeScale9Sprite(size, { 57, 55 }, { 23, 22 }, { 1, 1 }, "Telescopic/General/WhiteFrameButtonShade.png");
}

Scale9Sprite* Layout::makeActiveBtn(const Size& size)
{
    return makeScale9Sprite(size, { 56, 55 }, { 23, 22 }, { 1, 1 }, "Telescopic/General/RedFrame.png");
}

Scale9Sprite* Layout::makeGrayBtn(const Size& size)
{
    return makeScale9Sprite(
        size, { 123, 57 }, { 50, 18 }, { 23, 21 }, "Telescopic/General/CircleButtonWhitePattern.png");
}

Scale9Sprite* Layout::makeBlueBtn2(const Size& size)
{
    return makeScale9Sprite(size, { 123, 57 }, { 40, 28 }, { 1, 1 }, "Telescopic/General/CircleButtonBlue.png");
}

Scale9Sprite* Layout::makeGreenBtn(const Size& size)
{
    return makeScale9Sprite(size, { 123, 57 }, { 40, 28 }, { 1, 1 }, "Telescopic/General/CircleButtonGreen.png");
}

Scale9Sprite* Layout::makeCircleButtonYellow(const Size& size)
{
    return makeScale9Sprite(size, { 123, 57 }, { 40, 28 }, { 1, 1 }, "Telescopic/General/CircleButtonYellow.png");
}

Scale9Sprite* Layout::makeCircleButtonPurple(const Size& size)
{
    return makeScale9Sprite(size, { 123, 57 }, { 40, 28 }, { 1, 1 }, "Telescopic/General/CircleButtonPurple.png");
}

Scale9Sprite* Layout::makeRedBtn2(const Size& size)
{
    return makeScale9Sprite(size, { 123, 57 }, { 40, 28 }, { 1, 1 }, "Telescopic/General/CircleButtonRed.png");
}

Scale9Sprite* Layout::makeEmptyGage(const Size& size)
{
    return makeScale9Sprite(size, { 121, 60 }, { 40, 19 }, { 1, 1 }, "Telescopic/General/ProgressBarEmpty.png");
}

Scale9Sprite* Layout::makeGreenGage(const Size& size)
{
    return makeScale9Sprite(size, { 121, 60 }, { 40, 19 }, { 1, 1 }, "Telescopic/General/ProgressBarFullGreen.png");
}

Scale9Sprite* Layout::makeBlackBtn(const Size& size)
{
    return makeScale9Sprite(size, { 123, 57 }, { 20, 22 }, { 90, 35 }, "Telescopic/General/CircleButtonshade.png");
}

Scale9Sprite* Layout::makeYellowTab(const Size& size)
{
    return makeScale9Sprite(size, { 94, 39 }, { 10, 10 }, { 37, 10 }, "Telescopic/General/SmallTabYellow.png");
}

Scale9Sprite* Layout::makeWhiteTab(const Size& size)
{
    return makeScale9Sprite(size, { 94, 39 }, { 10, 10 }, { 37, 10 }, "Telescopic/General/SmallTabButtonWhite.png");
}

Scale9Sprite* Layout::makeYellowTabBtn(const Size& size)
{
    return makeScale9Sprite(size, { 94, 39 }, { 47, 19 }, { 1, 1 }, "Telescopic/General/SmallTabButtonYellow.png");
}

Scale9Sprite* Layout::makeSmallTabButtonGry(const Size& size)
{
    return makeScale9Sprite(size, { 94, 39 }, { 47, 19 }, { 1, 1 }, "Telescopic/General/SmallTabButtonGry.png");
}

Scale9Sprite* Layout::makeTarget(const Size& size)
{
    return makeScale9Sprite(size, { 75, 77 }, { 37, 38 }, { 1, 1 }, "Telescopic/General/TargetRed.png");
}

Scale9Sprite* Layout::makeTargetBlue(const Size& size)
{
    return makeScale9Sprite(size, { 75, 77 }, { 37, 38 }, { 1, 1 }, "Telescopic/General/TargetBlue.png");
}

Scale9Sprite* Layout::makePopupFrame(const Size& size)
{
    return makeScale9Sprite(size, { 65, 63 }, { 32, 31 }, { 1, 1 }, "Telescopic/General/LargeMountYellow.png");
}

Scale9Sprite* Layout::makePopupFrameShade(const Size& size)
{
    return makeScale9Sprite(size, { 65, 63 }, { 32, 31 }, { 1, 1 }, "Telescopic/General/LargeMountYellowShade.png");
}

Scale9Sprite* Layout::makePopupTabFrame(const Size& size)
{
    return makeScale9Sprite(size, { 373, 128 }, { 183, 61 }, { 1, 1 }, "Telescopic/General/LargeMountYellowTab.png");
}

Scale9Sprite* Layout::makePopupFrameRed(const Size& size)
{
    return makeScale9Sprite(size, { 65, 63 }, { 32, 31 }, { 1, 1 }, "Telescopic/General/LargeMountRed.png");
}

Scale9Sprite* Layout::makePopupTitle(const Size& size)
{
    return makeScale9Sprite(size, { 164, 198 }, { 81, 98 }, { 1, 1 }, "Telescopic/General/PopUpMount.png");
}

Scale9Sprite* Layout::makePopupScrew(const Size& size)
{
    return makeScale9Sprite(size, { 164, 198 }, { 81, 105 }, { 2, 2 }, "Telescopic/General/PopUpMountThick.png");
}

Scale9Sprite* Layout::makeBlueBalloon(const Size& size)
{
    return makeScale9Sprite(size, { 138, 54 }, { 60, 30 }, { 1, 2 }, "Telescopic/Battle/FieldCommentBlue.png");
}

Scale9Sprite* Layout::makeWhiteBalloon(const Size& size)
{
    return makeScale9Sprite(size, { 113, 52 }, { 56, 25 }, { 1, 2 }, "Telescopic/Battle/FieldCommentWhite.png");
}

Scale9Sprite* Layout::makeOrangeBalloon(const Size& size)
{
    return makeScale9Sprite(size, { 113, 52 }, { 56, 25 }, { 1, 2 }, "Telescopic/Battle/FieldCommentOrange.png");
}

Scale9Sprite* Layout::makeSkillBalloon(const Size& size)
{
    return makeScale9Sprite(size, { 138, 54 }, { 60, 30 }, { 1, 2 }, "Telescopic/Battle/SkillNameComment.png");
}

Scale9Sprite* Layout::makeFooterBase(const Size& size)
{
    return makeScale9Sprite(size, { 1, 109 }, { 0, 0 }, { 1, 0 }, "Telescopic/General/LineFooter.png");
}

Scale9Sprite* Layout::makeHeaderBase(const Size& size)
{
    return makeScale9Sprite(size, { 1, 63 }, { 0, 0 }, { 1, 0 }, "Telescopic/General/LineOverHeader.png");
}

Scale9Sprite* Layout::makeHeaderTitleBase(const Size& size)
{
    return makeScale9Sprite(size, { 1, 67 }, { 0, 0 }, { 1, 0 }, "Telescopic/General/LineUnderHeader.png");
}

Scale9Sprite* Layout::makeGradGrayBg(const Size& size)
{
    return makeScale9Sprite(size, { 1, 270 }, { 0, 0 }, { 1, 0 }, "Telescopic/General/GradationLightBrown.png");
}

Scale9Sprite* Layout::makeHeaderOptionBaseWhite(const Size& size)
{
    return makeScale9Sprite(size, { 1, 47 }, { 0, 0 }, { 1, 0 }, "Telescopic/General/LineWhite.png");
}

Scale9Sprite* Layout::makeInfoBase(const Size& size)
{
    return makeScale9Sprite(size, { 1, 85 }, { 0, 0 }, { 1, 0 }, "Telescopic/General/LineInfo.png");
}

Scale9Sprite* Layout::makeBlackBase(const Size& size)
{
    return makeScale9Sprite(size, { 28, 28 }, { 13, 13 }, { 1, 1 }, "Telescopic/General/MountGray.png");
}

Scale9Sprite* Layout::makeBlackBaseCleanness(const Size& size)
{
    return makeScale9Sprite(size, { 28, 28 }, { 13, 13 }, { 1, 1 }, "Telescopic/General/MountBlack.png");
}

Scale9Sprite* Layout::makeLightBrownBase(const Size& size)
{
    return makeScale9Sprite(size, { 28, 28 }, { 13, 13 }, { 1, 1 }, "Telescopic/General/MountLightBrown.png");
}

Scale9Sprite* Layout::makeHalfBase(const Size& size)
{
    return makeScale9Sprite(
        size, { 50, 82 }, { 22, 38 }, { 1, 1 }, "Telescopic/General/MountHalfDarkBrownLightBrown.png");
}

Scale9Sprite* Layout::makeHalfBase2(const Size& size)
{
    return makeScale9Sprite(
        size, { 36, 78 }, { 11, 50 }, { 1, 1 }, "Telescopic/General/MountHalfLightBrownTransparency.png");
}

Scale9Sprite* Layout::makeHalfBase3(const Size& size)
{
    return makeScale9Sprite(
        size, { 36, 78 }, { 11, 50 }, { 1, 1 }, "Telescopic/General/MountHalfYellowTransparency.png");
}

Scale9Sprite* Layout::makeSlantBase(const Size& size)
{
    return makeScale9Sprite(size, { 185, 34 }, { 116, 11 }, { 1, 1 }, "Telescopic/General/MountTextLightBrown.png");
}

Scale9Sprite* Layout::makeEquipBase(const Size& size)
{
    return makeScale9Sprite(size, { 41, 99 }, { 13, 32 }, { 1, 1 }, "Telescopic/General/LargeLineYellow.png");
}

Scale9Sprite* Layout::makeEquipDetailPopup(const Size& size)
{
    return makeScale9Sprite(size, { 92, 103 }, { 30, 77 }, { 1, 1 }, "Telescopic/General/LargeSquareMountYellow.png");
}

Scale9Sprite* Layout::makeChatDetailWindow(const Size& size)
{
    return makeScale9Sprite(size, { 73, 85 }, { 25, 38 }, { 20, 10 }, "Telescopic/General/LargeBalloonWhite.png");
}

Scale9Sprite* Layout::makeBarGry(const Size& size)
{
    return makeScale9Sprite(size, { 21, 8 }, { 6, 2 }, { 1, 1 }, "Telescopic/General/BarGray.png");
}

Scale9Sprite* Layout::makeBarGreen(const Size& size)
{
    return makeScale9Sprite(size, { 21, 8 }, { 6, 2 }, { 1, 1 }, "Telescopic/General/BarGreen.png");
}

Scale9Sprite* Layout::makeBarRed(const Size& size)
{
    return makeScale9Sprite(size, { 21, 8 }, { 6, 2 }, { 1, 1 }, "Telescopic/General/BarRed.png");
}

Scale9Sprite* Layout::makeOrangeBalloonTipLeft(const Size& size)
{
    return makeScale9Sprite(size, { 121, 54 }, { 35, 25 }, { 51, 4 }, "Telescopic/General/ChatCommentYellow.png");
}

Scale9Sprite* Layout::makeWhiteBalloonTipLeft(const Size& size)
{
    return makeScale9Sprite(size, { 121, 54 }, { 35, 25 }, { 51, 4 }, "Telescopic/General/ChatCommentWhite.png");
}

Scale9Sprite* Layout::makeBlueBalloonTipLeft(const Size& size)
{
    return makeScale9Sprite(size, { 121, 54 }, { 35, 25 }, { 51, 4 }, "Telescopic/General/ChatCommentBlue.png");
}

Scale9Sprite* Layout::makeGreenBalloonTipLeft(const Size& size)
{
    return makeScale9Sprite(size, { 121, 54 }, { 35, 25 }, { 51, 4 }, "Telescopic/General/ChatCommentGreen.png");
}

Scale9Sprite* Layout::makeGrayBalloonTipLeft(const Size& size)
{
    return makeScale9Sprite(size, { 121, 54 }, { 35, 25 }, { 51, 4 }, "Telescopic/General/ChatCommentGray.png");
}

Scale9Sprite* Layout::makeBalloonNpcWhite(const Size& size)
{
    return makeScale9Sprite(size, { 158, 109 }, { 79, 54 }, { 1, 1 }, "Telescopic/General/BalloonNpcWhite.png");
}

Scale9Sprite* Layout::makeSelectYellowFrame(const Size& size)
{
    return makeScale9Sprite(size, { 298, 122 }, { 149, 61 }, { 1, 1 }, "Telescopic/General/SelectButtonYellow.png");
}

Scale9Sprite* Layout::makeQuestSelect(const Size& size)
{
    return makeScale9Sprite(size, { 110, 158 }, { 35, 70 }, { 1, 1 }, "Telescopic/General/SelectButtonYellowBrown.png");
}

Scale9Sprite* Layout::makeQuestSelectHard(const Size& size)
{
    return makeScale9Sprite(size, { 110, 158 }, { 35, 70 }, { 1, 1 }, "Telescopic/General/SelectButtonRedBrown.png");
}

Scale9Sprite* Layout::makeQuestSelectVeryHard(const Size& size)
{
    return makeScale9Sprite(size, { 110, 158 }, { 35, 70 }, { 1, 1 }, "Telescopic/General/SelectButtonPurpleBrown.png");
}

Scale9Sprite* Layout::makeQuestTitleBase(const Size& size)
{
    return makeScale9Sprite(
        size, { 221, 65 }, { 110, 21 }, { 1, 1 }, "Telescopic/General/MountTextHalfLightBrownDarkBrown.png");
}

Scale9Sprite* Layout::makeQuestTitleBaseSelect(const Size& size)
{
    return makeScale9Sprite(
        size, { 221, 65 }, { 110, 21 }, { 1, 1 }, "Telescopic/General/MountTextLightBrownSquare.png");
}

Scale9Sprite* Layout::makeInLineFrame(const Size& size)
{
    return makeScale9Sprite(size, { 46, 44 }, { 23, 22 }, { 1, 1 }, "Telescopic/General/InputNormal.png");
}

Scale9Sprite* Layout::makeDarkBrownBase(const Size& size)
{
    return makeScale9Sprite(size, { 28, 28 }, { 13, 13 }, { 1, 1 }, "Telescopic/General/MountDarkBrown.png");
}

Scale9Sprite* Layout::makeOrangeBase(const Size& size)
{
    return makeScale9Sprite(size, { 28, 28 }, { 13, 13 }, { 1, 1 }, "Telescopic/General/MountOrange.png");
}

Scale9Sprite* Layout::makeShadowMaskButton(const Size& size)
{
    return makeScale9Sprite(size, { 298, 122 }, { 6, 40 }, { 284, 77 }, "Telescopic/General/SelectButtonShade.png");
}

Scale9Sprite* Layout::makeShadowMaskButtonLoose(const Size& size)
{
    return makeScale9Sprite(
        size, { 110, 158 }, { 37, 52 }, { 1, 1 }, "Telescopic/General/SelectButtonYellowBrownShade.png");
}

Scale9Sprite* Layout::makeClearRedFrame(const Size& size)
{
    return makeScale9Sprite(size, { 57, 55 }, { 18, 18 }, { 1, 1 }, "Telescopic/General/RedFrameMountTranslucent.png");
}

Scale9Sprite* Layout::makeBrackFrame(const Size& size)
{
    return makeScale9Sprite(size, { 42, 38 }, { 13, 12 }, { 1, 1 }, "Telescopic/General/MountFrameWhiteBlack.png");
}

Scale9Sprite* Layout::makeGrayWheel(const Size& size)
{
    return makeScale9Sprite(
        size, { 42, 38 }, { 13, 12 }, { 1, 1 }, "Telescopic/General/MountFrameLightBrownTransparency.png");
}

Scale9Sprite* Layout::makeAdBase(const Size& size)
{
    return makeScale9Sprite(size, { 640, 318 }, { 310, 149 }, { 20, 20 }, "Telescopic/Ad/AdMount.png");
}

Scale9Sprite* Layout::makeMountBlackFrameYellowCircle(const Size& size)
{
    return makeScale9Sprite(
        size, { 77, 63 }, { 37, 30 }, { 3, 3 }, "Telescopic/General/MountBlackFrameYellowCircle.png");
}

Scale9Sprite* Layout::makeAdTextBase(const Size& size)
{
    return makeScale9Sprite(size, { 60, 247 }, { 29, 122 }, { 2, 3 }, "Telescopic/Ad/AdTextMount.png");
}

Scale9Sprite* Layout::makeYellowLineFrame(const Size& size)
{
    return makeScale9Sprite(size, { 20, 113 }, { 6, 35 }, { 1, 1 }, "Telescopic/General/WindowTabLineYellow.png");
}

Scale9Sprite* Layout::makeYellowLineFrameBig(const Size& size)
{
    return makeScale9Sprite(size, { 10, 105 }, { 3, 34 }, { 1, 1 }, "Telescopic/General/WindowTabThickLineYellow.png");
}

Scale9Sprite* Layout::makeMountLineWhiteBlack(const Size& size)
{
    return makeScale9Sprite(size, { 43, 43 }, { 12, 13 }, { 1, 1 }, "Telescopic/General/MountLineWhiteBlack.png");
}

Scale9Sprite* Layout::makeThickBarGray(const Size& size)
{
    return makeScale9Sprite(size, { 64, 31 }, { 32, 14 }, { 2, 3 }, "Telescopic/General/ThickBarGray.png");
}

Scale9Sprite* Layout::makeThickBarYellow(const Size& size)
{
    return makeScale9Sprite(size, { 64, 31 }, { 32, 14 }, { 2, 3 }, "Telescopic/General/ThickBarYellow.png");
}

Scale9Sprite* Layout::makeThickBarPink(const Size& size)
{
    return makeScale9Sprite(size, { 64, 31 }, { 32, 14 }, { 2, 3 }, "Telescopic/General/ThickBarPink.png");
}

Scale9Sprite* Layout::makeWhiteFrameGrayTime(const Size& size)
{
    return makeScale9Sprite(size, { 45, 36 }, { 14, 17 }, { 2, 3 }, "Telescopic/General/WhiteFrameGrayTime.png");
}

Scale9Sprite* Layout::makeSquareMountShade(const Size& size)
{
    return makeScale9Sprite(size, { 44, 38 }, { 22, 19 }, { 1, 1 }, "Telescopic/General/SquareMountShade.png");
}

Scale9Sprite* Layout::makeWindowTabThickSingleLineYellow(const Size& size)
{
    return makeScale9Sprite(
        size, { 20, 53 }, { 6, 16 }, { 1, 1 }, "Telescopic/General/WindowTabThickSingleLineYellow.png");
}

Scale9Sprite* Layout::makeSquareFrame(const Size& size)
{
    return makeScale9Sprite(size, { 56, 54 }, { 17, 16 }, { 1, 1 }, "Telescopic/General/SmallSquareMountYellow.png");
}

Scale9Sprite* Layout::makeSmallSquareMountYellowTransparency(const Size& size)
{
    return makeScale9Sprite(
        size, { 56, 54 }, { 17, 16 }, { 1, 1 }, "Telescopic/General/SmallSquareMountYellowTransparency.png");
}

Scale9Sprite* Layout::makeSquareYellowFrame(const Size& size)
{
    return makeScale9Sprite(size, { 44, 38 }, { 21, 18 }, { 2, 2 }, "Telescopic/General/SquareMountYellow.png");
}

Scale9Sprite* Layout::makeSquareRedFrame(const Size& size)
{
    return makeScale9Sprite(size, { 44, 38 }, { 21, 18 }, { 2, 2 }, "Telescopic/General/SquareMountRed.png");
}

Scale9Sprite* Layout::makeSquareBlueFrame(const Size& size)
{
    return makeScale9Sprite(size, { 44, 38 }, { 21, 18 }, { 2, 2 }, "Telescopic/General/SquareMountBlue.png");
}

Scale9Sprite* Layout::makeSquareGreenFrame(const Size& size)
{
    return makeScale9Sprite(size, { 44, 38 }, { 21, 18 }, { 2, 2 }, "Telescopic/General/SquareGreen.png");
}

Scale9Sprite* Layout::makeSquarePurpleFrame(const Size& size)
{
    return makeScale9Sprite(size, { 44, 38 }, { 21, 18 }, { 2, 2 }, "Telescopic/General/SquareMountPurple.png");
}

Scale9Sprite* Layout::makeMountBlackFramePinkWhite(const Size& size)
{
    return makeScale9Sprite(
        size, { 216, 38 }, { 112, 19 }, { 10, 2 }, "Telescopic/General/MountBlackFramePinkWhiteHalf.png");
}

Scale9Sprite* Layout::makeMountBlackFrameYellow(const Size& size)
{
    return makeScale9Sprite(size, { 30, 46 }, { 14, 22 }, { 2, 2 }, "Telescopic/General/MountBlackFrameYellow.png");
}

Scale9Sprite* Layout::makeMountBlackFrameYellowDecor(const Size& size)
{
    return makeScale9Sprite(
        size, { 130, 59 }, { 60, 19 }, { 1, 1 }, "Telescopic/General/MountBlackFrameYellowDecor.png");
}

Scale9Sprite* Layout::makeMountClearFrameYellow(const Size& size)
{
    return makeScale9Sprite(size, { 90, 90 }, { 29, 29 }, { 1, 1 }, "Telescopic/General/SquareFlame.png");
}

Scale9Sprite* Layout::makeDotWhite(const Size& size)
{
    return makeScale9Sprite(size, { 1, 1 }, { 0, 0 }, { 1, 1 }, "Telescopic/General/OnePieceWhite.png");
}

Scale9Sprite* Layout::makeDotBlack(const Size& size)
{
    return makeScale9Sprite(size, { 1, 1 }, { 0, 0 }, { 1, 1 }, "Telescopic/General/OnePieceBlack.png");
}

Scale9Sprite* Layout::makeButtonPriceMount(const Size& size)
{
    return makeScale9Sprite(size, { 437, 122 }, { 120, 65 }, { 150, 7 }, "Parts/General/ButtonPriceMount.png");
}

Scale9Sprite* Layout::makeSquareFlame(const Size& size)
{
    return makeScale9Sprite(size, { 90, 90 }, { 44, 44 }, { 2, 2 }, "Telescopic/General/SquareFlame.png");
}

Scale9Sprite* Layout::makeSquareFrameBrown(const Size& size)
{
    return makeScale9Sprite(size, { 90, 90 }, { 44, 44 }, { 2, 2 }, "Telescopic/General/SquareFrameBrown.png");
}

Scale9Sprite* Layout::makeGreenFrameMountTranslucent(const Size& size)
{
    return makeScale9Sprite(
        size, { 57, 55 }, { 28, 27 }, { 1, 1 }, "Telescopic/General/GreenFrameMountTranslucent.png");
}

Scale9Sprite* Layout::makeThickSquareBlue(const Size& size)
{
    return makeScale9Sprite(size, { 66, 80 }, { 33, 40 }, { 1, 1 }, "Telescopic/General/ButtonThickSquareBlue.png");
}

Scale9Sprite* Layout::makeThickSquareRed(const Size& size)
{
    return makeScale9Sprite(size, { 66, 80 }, { 33, 40 }, { 1, 1 }, "Telescopic/General/ButtonThickSquareRed.png");
}

Scale9Sprite* Layout::makeThickSquareGreen(const Size& size)
{
    return makeScale9Sprite(size, { 66, 80 }, { 33, 40 }, { 1, 1 }, "Telescopic/General/ButtonThickSquareGreen.png");
}

Scale9Sprite* Layout::makeBaloonWhiteDropShadow(const Size& size)
{
    return makeScale9Sprite(size, { 88, 69 }, { 40, 25 }, { 1, 1 }, "Telescopic/General/BalloonWhiteDropShadow.png");
}

Scale9Sprite* Layout::makeThickWhiteRoundYellow(const Size& size)
{
    return makeScale9Sprite(
        size, { 108, 94 }, { 54, 47 }, { 1, 1 }, "Telescopic/General/ButtonThickWhiteRoundYellow.png");
}

Scale9Sprite* Layout::makeThickWhiteRoundBlue(const Size& size)
{
    return makeScale9Sprite(
        size, { 108, 94 }, { 54, 47 }, { 1, 1 }, "Telescopic/General/ButtonThickWhiteRoundBlue.png");
}

Scale9Sprite* Layout::makeLineBrown(const Size& size)
{
    return makeScale9Sprite(size, { 2, 36 }, { 1, 11 }, { 1, 1 }, "Telescopic/General/VerticalLineBrown.png");
}

Scale9Sprite* Layout::makeLineFooter(const Size& size)
{
    return makeScale9Sprite(size, { 6, 1 }, { 1, 1 }, { 1, 1 }, "Telescopic/General/FooterVerticalLineYellow.png");
}

Scale9Sprite* Layout::makeCooltimeBase(const Size& size)
{
    return makeScale9Sprite(size, { 21, 8 }, { 6, 3 }, { 9, 2 }, "Telescopic/General/CooltimeGaugeBase.png");
}

Scale9Sprite* Layout::makeCooltime(const Size& size)
{
    return makeScale9Sprite(size, { 21, 8 }, { 6, 3 }, { 9, 2 }, "Telescopic/General/CooltimeGaugeMax.png");
}

Scale9Sprite* Layout::makeLargeTabYellowActive(const Size& size)
{
    return makeScale9Sprite(size, { 126, 56 }, { 63, 28 }, { 1, 1 }, "Telescopic/General/LargeTabYellowActive.png");
}

Scale9Sprite* Layout::makeLargeTabYellow(const Size& size)
{
    return makeScale9Sprite(size, { 126, 56 }, { 63, 28 }, { 1, 1 }, "Telescopic/General/LargeTabYellow.png");
}

Scale9Sprite* Layout::makeLargeTabShade(const Size& size)
{
    return makeScale9Sprite(size, { 126, 56 }, { 63, 28 }, { 1, 1 }, "Telescopic/General/LargeTabShade.png");
}

Scale9Sprite* Layout::makeTabProximityActive(const Size& size)
{
    return makeScale9Sprite(size, { 146, 42 }, { 73, 21 }, { 1, 1 }, "Telescopic/General/TabProximityActive.png");
}

Scale9Sprite* Layout::makeTabProximity(const Size& size)
{
    return makeScale9Sprite(size, { 146, 42 }, { 73, 21 }, { 1, 1 }, "Telescopic/General/TabProximity.png");
}

Scale9Sprite* Layout::makeTabProximityFlame(const Size& size)
{
    return makeScale9Sprite(size, { 56, 54 }, { 28, 27 }, { 1, 1 }, "Telescopic/General/TabProximityFlame.png");
}

Scale9Sprite* Layout::makeTabShootingActive(const Size& size)
{
    return makeScale9Sprite(size, { 146, 42 }, { 73, 21 }, { 1, 1 }, "Telescopic/General/TabShootingActive.png");
}

Scale9Sprite* Layout::makeTabShooting(const Size& size)
{
    return makeScale9Sprite(size, { 146, 42 }, { 73, 21 }, { 1, 1 }, "Telescopic/General/TabShooting.png");
}

Scale9Sprite* Layout::makeTabShootingFlame(const Size& size)
{
    return makeScale9Sprite(size, { 56, 54 }, { 28, 27 }, { 1, 1 }, "Telescopic/General/TabShootingFlame.png");
}

Scale9Sprite* Layout::makeTabRecoveryActive(const Size& size)
{
    return makeScale9Sprite(size, { 146, 42 }, { 73, 21 }, { 1, 1 }, "Telescopic/General/TabRecoveryActive.png");
}

Scale9Sprite* Layout::makeTabRecovery(const Size& size)
{
    return makeScale9Sprite(size, { 146, 42 }, { 73, 21 }, { 1, 1 }, "Telescopic/General/TabRecovery.png");
}

Scale9Sprite* Layout::makeTabRecoveryFlame(const Size& size)
{
    return makeScale9Sprite(size, { 56, 54 }, { 28, 27 }, { 1, 1 }, "Telescopic/General/TabRecoveryFlame.png");
}

Scale9Sprite* Layout::makeTabGachaFlame(const Size& size)
{
    return makeScale9Sprite(size, { 56, 54 }, { 28, 27 }, { 1, 1 }, "Telescopic/General/TabGachaProductFlame.png");
}

Scale9Sprite* Layout::makePartnerTabShade(const Size& size)
{
    return makeScale9Sprite(size, { 146, 42 }, { 73, 21 }, { 1, 1 }, "Telescopic/General/PartnerTabShade.png");
}

Scale9Sprite* Layout::makeSelectButtonYellowBrownShort(const Size& size)
{
    return makeScale9Sprite(
        size, { 65, 106 }, { 32, 53 }, { 1, 1 }, "Telescopic/General/SelectButtonYellowBrownShort.png");
}

Scale9Sprite* Layout::makeItemFrame(const Size& size)
{
    return makeScale9Sprite(size, { 396, 88 }, { 197, 43 }, { 1, 1 }, "Telescopic/General/LargeMountYellowItem.png");
}

Scale9Sprite* Layout::makeLineDarkYellow(const Size& size)
{
    return makeScale9Sprite(size, { 1, 50 }, { 0, 0 }, { 1, 0 }, "Telescopic/General/LineDarkYellow.png");
}
