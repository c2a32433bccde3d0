/*
 * Checks how Sprite, Scale9Sprite and SpriteBatchNode get their texture, rectangle and size from
 * files, texture objects and cached frames, and how each prints as one dump line. Images are made
 * in pixels and read back in points at content scale 2, so a 40x20 file gives a 20x10 sprite,
 * while rectangles passed to the calls are already in points. Sprites made from frame names need
 * their sheet loaded into SpriteFrameCache first. The tests retain none of the objects they create
 * and touch no sprite once step() has ended the frame.
 */
#include "DrawablesTest.h"

#include "engine/DumpLine.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"

using namespace engine;
using drawtest::DrawablesTest;

namespace {

// Adds nothing of its own. It gives these tests their suite name, while image, root, line and step
// come from the shared fixture.
class SpriteTest : public DrawablesTest { };

TEST_F(SpriteTest, FromAFile)
{
    image("Parts/Icon.png", 40, 20);
    Sprite* sprite = Sprite::create("Parts/Icon.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size(20, 10));
    EXPECT_EQ(sprite->getTextureRect(), Rect(0, 0, 20, 10));
    EXPECT_EQ(sprite->getAnchorPoint(), Vec2::ANCHOR_MIDDLE);
    ASSERT_NE(sprite->getTexture(), nullptr);
    EXPECT_EQ(sprite->getTexture()->getName(), "Parts/Icon.png");
    EXPECT_EQ(sprite->getTexture()->getReferenceCount(), 2u); // cache and sprite
    // State at its default, such as opacity, flips and blend, is left out of the line. Later tests
    // change such values and see them appear.
    EXPECT_EQ(line(sprite), "Sprite pos=(0,0) size=20x10 anchor=(0.5,0.5) texture=\"Parts/Icon.png\" rect=(0,0,20,10)");

    // Missing files answer nullptr, never crash.
    EXPECT_EQ(Sprite::create("Parts/None.png"), nullptr);
    EXPECT_EQ(Sprite::create(""), nullptr);
    EXPECT_EQ(Sprite::create("Parts/None.png", Rect(0, 0, 1, 1)), nullptr);
    drawtest::writeText(root() + "Images/Parts/Broken.png", "broken");
    // The file exists but holds no image, and the result is the same null as for a missing one.
    EXPECT_EQ(Sprite::create("Parts/Broken.png"), nullptr);

    // A sub-rectangle.
    Sprite* part = Sprite::create("Parts/Icon.png", Rect(2, 3, 5, 6));
    ASSERT_NE(part, nullptr);
    // The rectangle is in points, so its 5x6 becomes the size without halving.
    EXPECT_EQ(part->getContentSize(), Size(5, 6));
    // Both sprites get the one cached texture, so the file gives a single texture object.
    EXPECT_EQ(part->getTexture(), sprite->getTexture());
}

TEST_F(SpriteTest, FromATextureAndEmpty)
{
    image("t.png", 8, 8);
    Texture2D* texture = TextureCache::getInstance()->addImage("t.png");
    Sprite* sprite = Sprite::createWithTexture(texture);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size(4, 4));
    Sprite* rotated = Sprite::createWithTexture(texture, Rect(0, 0, 2, 3), true);
    EXPECT_TRUE(rotated->isTextureRectRotated());
    // A null texture yields no sprite, unlike create() without arguments, which yields an empty
    // one.
    EXPECT_EQ(Sprite::createWithTexture(nullptr), nullptr);

    // Empty, with a rectangle and size (a transparent 67 x 67 placeholder).
    Sprite* empty = Sprite::create();
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->getTexture(), nullptr);
    EXPECT_EQ(empty->getContentSize(), Size::ZERO);
    empty->setTextureRect(Rect(0, 0, 67, 67));
    // The size follows the rectangle even when there is no texture.
    EXPECT_EQ(empty->getContentSize(), Size(67, 67));
    empty->setOpacity(0);
    EXPECT_EQ(line(empty), "Sprite pos=(0,0) size=67x67 anchor=(0.5,0.5) opacity=0 rect=(0,0,67,67)");
    // It takes a texture later; the rectangle stays.
    empty->setTexture(texture);
    EXPECT_EQ(empty->getTexture(), texture);
    EXPECT_EQ(empty->getTextureRect(), Rect(0, 0, 67, 67));
}

TEST_F(SpriteTest, TextureRectCropsAndStretches)
{
    // 100x10 pixels are 50x5 points, so 30 % of the width is 15 points.
    image("gauge.png", 100, 10);
    Sprite* gauge = Sprite::create("gauge.png");
    // Cropping a gauge to 30 %.
    gauge->setTextureRect(Rect(0, 0, 15, 5));
    EXPECT_EQ(gauge->getContentSize(), Size(15, 5));
    // A strip wider than its image is kept as asked.
    gauge->setTextureRect(Rect(0, 0, 320, 5));
    EXPECT_EQ(gauge->getTextureRect(), Rect(0, 0, 320, 5));
    EXPECT_EQ(gauge->getContentSize(), Size(320, 5));
    // Trimmed: rect and untrimmed size differ.
    gauge->setTextureRect(Rect(1, 1, 10, 4), false, Size(12, 6));
    // The third argument sets the content size, while the rectangle covers only the trimmed part.
    EXPECT_EQ(gauge->getContentSize(), Size(12, 6));
    // The trimmed part is centred in the full size: (12-10)/2 = 1 and (6-4)/2 = 1.
    EXPECT_EQ(gauge->getOffsetPosition(), Vec2(1, 1));

    // setTexture by file takes the whole new image.
    image("other.png", 6, 2);
    gauge->setTexture(std::string("other.png"));
    // The trim from before is dropped, and 6x2 pixels give 3x1 points.
    EXPECT_EQ(gauge->getTextureRect(), Rect(0, 0, 3, 1));
    EXPECT_EQ(gauge->getTexture()->getName(), "other.png");
    gauge->setTexture(std::string("gone.png"));
    // A missing file clears the sprite instead of leaving the old image in place.
    EXPECT_EQ(gauge->getTexture(), nullptr);
    EXPECT_EQ(gauge->getContentSize(), Size::ZERO);
}

TEST_F(SpriteTest, FromFramesAndFrameNames)
{
    image("sheet.png", 64, 64);
    // object_7.png is trimmed and shifted; turned.png is rotated and leaves out its offset and
    // source size.
    drawtest::writeText(root() + "Images/sheet.plist",
        "<plist><dict><key>frames</key><dict>"
        "<key>object_7.png</key><dict><key>frame</key><string>{{8,8},{20,10}}</string>"
        "<key>offset</key><string>{2,-2}</string><key>rotated</key><false/>"
        "<key>sourceSize</key><string>{28,18}</string></dict>"
        "<key>turned.png</key><dict><key>frame</key><string>{{0,40},{10,20}}</string>"
        "<key>rotated</key><true/></dict>"
        "</dict><key>metadata</key><dict><key>textureFileName</key><string>sheet.png</string></dict></dict></plist>");
    auto* frames = SpriteFrameCache::getInstance();
    ASSERT_TRUE(frames->addSpriteFramesWithFile("sheet.plist"));

    Sprite* sprite = Sprite::createWithSpriteFrameName("object_7.png");
    ASSERT_NE(sprite, nullptr);
    // Points at content scale 2: rect 10x5, original 14x9, offset (1,-1).
    EXPECT_EQ(sprite->getTextureRect(), Rect(4, 4, 10, 5));
    EXPECT_EQ(sprite->getContentSize(), Size(14, 9));
    // The frame's offset plus half of the trimmed space: (14-10)/2 = 2 and (9-5)/2 = 2, which
    // gives (3,1).
    EXPECT_EQ(sprite->getOffsetPosition(), Vec2(1 + 2, -1 + 2));
    EXPECT_EQ(sprite->getSpriteFrameName(), "object_7.png");
    EXPECT_TRUE(sprite->isFrameDisplayed(frames->getSpriteFrameByName("object_7.png")));
    EXPECT_EQ(line(sprite),
        "Sprite pos=(0,0) size=14x9 anchor=(0.5,0.5) texture=\"sheet.png\" rect=(4,4,10,5) frame=\"object_7.png\"");
    EXPECT_EQ(Sprite::createWithSpriteFrameName("object_8.png"), nullptr);
    EXPECT_EQ(Sprite::createWithSpriteFrame(nullptr), nullptr);

    // Switching frames by name and by object; a missing name changes nothing.
    sprite->setSpriteFrame("turned.png");
    EXPECT_TRUE(sprite->isTextureRectRotated());
    // Pixels {{0,40},{10,20}} are halved, but width and height are not swapped for the rotation.
    EXPECT_EQ(sprite->getTextureRect(), Rect(0, 20, 5, 10));
    sprite->setSpriteFrame("nothing.png");
    EXPECT_EQ(sprite->getSpriteFrameName(), "turned.png");
    sprite->setSpriteFrame(frames->getSpriteFrameByName("object_7.png"));
    // Only setting by name records a name. Setting by object clears it, even for a frame the cache
    // knows.
    EXPECT_EQ(sprite->getSpriteFrameName(), "");
    EXPECT_EQ(sprite->getContentSize(), Size(14, 9));

    // The frame a sprite shows, as a new frame.
    SpriteFrame* shown = sprite->getSpriteFrame();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->getRect(), Rect(4, 4, 10, 5));
    EXPECT_EQ(shown->getTexture(), sprite->getTexture());

    // The frame's reference count grows with the sprite that keeps it? No:
    // sprites keep the texture, not the frame.
    step();
    // step() has to come first, because the frames still carry their autorelease references until
    // the frame ends.
    EXPECT_EQ(frames->getSpriteFrameByName("object_7.png")->getReferenceCount(), 1u);
}

TEST_F(SpriteTest, FlipsBlendAndGreyAreState)
{
    image("f.png", 4, 4);
    Sprite* sprite = Sprite::create("f.png");
    EXPECT_FALSE(sprite->isFlippedX());
    sprite->setFlippedX(true);
    sprite->setFlippedY(true);
    EXPECT_TRUE(sprite->isFlippedX());
    EXPECT_TRUE(sprite->isFlippedY());
    EXPECT_EQ(sprite->getBlendFunc(), BlendFunc::ALPHA_NON_PREMULTIPLIED);
    sprite->setBlendFunc(BlendFunc::ADDITIVE);
    EXPECT_EQ(sprite->getBlendFunc(), BlendFunc::ADDITIVE);
    EXPECT_EQ(sprite->getProgramState(), ProgramState::Normal);
    sprite->setProgramState(ProgramState::Grey);
    EXPECT_EQ(sprite->getProgramState(), ProgramState::Grey);
    // Grey is recorded only: the colour is untouched.
    EXPECT_EQ(sprite->getColor(), Color3B::WHITE);
    // Smoothing belongs to the texture, so it affects each sprite that shares it and does not show
    // in the sprite's dump line.
    sprite->getTexture()->setAliasTexParameters();
    EXPECT_FALSE(sprite->getTexture()->isAntialiased());
    EXPECT_EQ(line(sprite),
        "Sprite pos=(0,0) size=2x2 anchor=(0.5,0.5) texture=\"f.png\" rect=(0,0,2,2) flipX=true flipY=true "
        "blend=\"770,1\" program=\"grey\"");
}

TEST_F(SpriteTest, NineSlice)
{
    // A 64 x 31 image with the centre slice at (32, 14), 2 x 3 (pixels).
    image("Telescopic/General/ThickBarGray.png", 64, 31);
    // Divides pixel measures into points, so the numbers below can stay those of the image file.
    const float s = 2;
    Scale9Sprite* frame = Scale9Sprite::create("Telescopic/General/ThickBarGray.png", Rect(0, 0, 64 / s, 31 / s),
        Rect(32 / s, 14 / s, 2 / s, 3 / s));
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->getOriginalSize(), Size(32, 15.5f));
    ASSERT_NE(frame->getSprite(), nullptr);
    EXPECT_EQ(frame->getSprite()->getContentSize(), Size(32, 15.5f)); // the inner sprite: the image in points
    // The centre slice in points: 32/2, 14/2, 2/2 and 3/2.
    EXPECT_EQ(frame->getCapInsets(), Rect(16, 7, 1, 1.5f));
    EXPECT_EQ(frame->getInsetLeft(), 16.0f);
    // Right and bottom insets are what remains beyond the centre: 32-16-1 = 15 and 15.5-7-1.5 = 7.
    EXPECT_EQ(frame->getInsetRight(), 15.0f);
    EXPECT_EQ(frame->getInsetTop(), 7.0f);
    EXPECT_EQ(frame->getInsetBottom(), 7.0f);
    // The smallest size has room for the borders alone: 16+15 = 31 wide and 7+7 = 14 high.
    EXPECT_EQ(frame->getMinimumSize(), Size(31, 14));
    EXPECT_EQ(frame->getPreferredSize(), Size(32, 15.5f));
    frame->setPreferredSize(Size(260, 17));
    // Stretching changes the content size only; the dump line below still shows the 32x15.5
    // rectangle and the same insets.
    EXPECT_EQ(frame->getContentSize(), Size(260, 17));
    EXPECT_EQ(frame->getAnchorPoint(), Vec2::ANCHOR_MIDDLE);
    EXPECT_EQ(line(frame),
        "Scale9Sprite pos=(0,0) size=260x17 anchor=(0.5,0.5) texture=\"Telescopic/General/ThickBarGray.png\" "
        "rect=(0,0,32,15.5) capInsets=(16,7,1,1.5)");

    // Insets one by one keep the others.
    frame->setInsetLeft(4);
    EXPECT_EQ(frame->getInsetLeft(), 4.0f);
    // With the right inset fixed, the centre takes up the difference: 32-4-15 = 13 points.
    EXPECT_EQ(frame->getInsetRight(), 15.0f);
    frame->setInsetBottom(2);
    EXPECT_EQ(frame->getInsetBottom(), 2.0f);
    EXPECT_EQ(frame->getInsetTop(), 7.0f);

    // Without insets: the middle third.
    Scale9Sprite* plain = Scale9Sprite::create("Telescopic/General/ThickBarGray.png");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->getCapInsets(), Rect(32.0f / 3, 15.5f / 3, 32.0f / 3, 15.5f / 3));
    EXPECT_EQ(Scale9Sprite::create("missing.png"), nullptr);
    EXPECT_EQ(Scale9Sprite::createWithSpriteFrameName("missing.png"), nullptr);
    plain->setProgramState(ProgramState::Grey);
    // The grey state is passed on to the inner sprite.
    EXPECT_EQ(plain->getSprite()->getProgramState(), ProgramState::Grey);
}

TEST_F(SpriteTest, BatchNode)
{
    image("Parts/General/DottedLineBrown.png", 8, 4);
    SpriteBatchNode* batch = SpriteBatchNode::create("Parts/General/DottedLineBrown.png", 29);
    ASSERT_NE(batch, nullptr);
    EXPECT_EQ(batch->getCapacity(), 29u);
    // The tile is made from the batch's own texture, so parent and child share one image.
    Sprite* tile = Sprite::createWithTexture(batch->getTexture(), Rect(0, 0, 3, 2));
    batch->addChild(tile);
    EXPECT_EQ(tile->getBatchNode(), batch);
    tile->removeFromParentAndCleanup(false);
    // Removal must clear the link to the batch, or the tile would go on pointing at a parent it no
    // longer has.
    EXPECT_EQ(tile->getBatchNode(), nullptr);
    EXPECT_EQ(SpriteBatchNode::create("missing.png"), nullptr);
    // Unlike a sprite, the batch takes no size from its texture and has its anchor at (0,0).
    EXPECT_EQ(line(batch),
        "SpriteBatchNode pos=(0,0) size=0x0 anchor=(0,0) texture=\"Parts/General/DottedLineBrown.png\" capacity=29");
}

} // namespace
