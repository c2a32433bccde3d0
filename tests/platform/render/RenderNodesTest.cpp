// Each node kind drawn into a small frame, compared with its golden, and key
// pixels checked against values worked out from the geometry and the blend
// equations. Frames are 32 by 32; world (x, y) is frame pixel (x, 31 - y)
// for the pixel whose centre is (x + 0.5, y + 0.5).

#include "RenderTest.h"

#include "render/Canvas.h"
#include "render/GlyphCache.h"

#include "engine/ClippingNode.h"
#include "engine/DrawNode.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/ProgressTimer.h"
#include "engine/RenderTexture.h"
#include "engine/Scale9Sprite.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "engine/TextureCache.h"
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>
#include <future>
#include <memory>
#include <limits>
#include <set>

namespace {

using namespace rendertest;
using engine::Vec2;

// Tests that build a Label load this one font from disk, so their ink counts and goldens depend on
// it being installed at this path. The outline test also takes its glyphs from it.
constexpr const char* kGothic = "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf";
const Color4B kBlack { 0, 0, 0, 255 };
const Color4B kRed { 255, 0, 0, 255 };
const Color4B kGreen { 0, 255, 0, 255 };
const Color4B kBlue { 0, 0, 255, 255 };
const Color4B kWhite { 255, 255, 255, 255 };

// The pixel whose centre is world (x + 0.5, y + 0.5) in a 32-high frame.
Color4B world(const render::Frame& frame, int x, int y)
{
    // Frame rows count down from the top while world y counts up, so the row is mirrored: world y
    // 0 is row 31 and world y 31 is row 0. The 31 is fixed, so this holds only for frames 32 high;
    // a test with another frame size has to call frame.at itself.
    return frame.at(x, 31 - y);
}

// With the anchor at zero the position is the sprite's lower-left corner, which keeps the expected
// pixels simple: a 4x4 texture placed at (0, 24) with scale 2 covers x 0 to 8 and y 24 to 32, the
// top eight rows of the frame. The same pointer comes back, so the call can sit inside addChild or
// be followed by more setters.
engine::Sprite* placed(engine::Sprite* sprite, float x, float y, float scale = 1)
{
    sprite->setAnchorPoint(Vec2::ZERO);
    sprite->setPosition(x, y);
    sprite->setScale(scale);
    return sprite;
}

// Width and height go in at creation and no anchor is set; the tests count on the position being
// the layer's lower-left corner. layer(c, 8, 10, 16, 12) covers x 8 to 24 and y 10 to 22.
engine::LayerColor* layer(Color4B color, float x, float y, float w, float h)
{
    engine::LayerColor* result = engine::LayerColor::create(color, w, h);
    result->setPosition(x, y);
    return result;
}

// Adds two small texture makers to the shared fixture. Both describe a texture by a function from
// texel to colour, with texel row 0 at the top of the picture.
class RenderNodesTest : public RenderTest {
protected:
    // Four 2x2 blocks in four different colours: red top left, green top right, blue bottom left,
    // white bottom right. Since no two corners match, a flip, a turn or an upside-down picture
    // shows up in a single pixel.
    engine::Texture2D* quarters() { return texture(4, 4, [](int x, int y) { return quarter(x, y, 4); }); }
    // One flat colour in every texel, so a checked pixel depends on tint, opacity and blending and
    // not on which texel was sampled.
    engine::Texture2D* plain(Color4B color, int size = 8)
    {
        return texture(size, size, [color](int, int) { return color; });
    }
};

// Everything is drawn in one frame, each sprite in its own patch so that the checks don't disturb
// each other. The top eight rows hold four 8x8 cells (plain, flipped, turned, tinted), the lower
// left holds the two blend cases over grey, and the lower right the placeholder with the sheet
// frame above it.
TEST_F(RenderNodesTest, Sprites)
{
    engine::Node* root = engine::Node::create();
    // Added first so that it lies under the additive and the premultiplied sprite. Over plain
    // black an additive sprite would look the same as one that simply replaces what is below; the
    // grey 100 makes the two differ.
    root->addChild(layer({ 100, 100, 100, 255 }, 0, 0, 16, 8));
    root->addChild(placed(engine::Sprite::createWithTexture(quarters()), 0, 24, 2));
    engine::Sprite* flipped = placed(engine::Sprite::createWithTexture(quarters()), 8, 24, 2);
    flipped->setFlippedX(true);
    root->addChild(flipped);
    engine::Sprite* turned = engine::Sprite::createWithTexture(quarters());
    // Not passed through placed(): the anchor has to stay in the middle so that the sprite turns
    // about (20, 28) and stays within x 16 to 24, y 24 to 32. With a zero anchor it would swing
    // round its corner and out of its cell.
    turned->setPosition(20, 28);
    turned->setScale(2);
    turned->setRotation(90);
    root->addChild(turned);
    engine::Sprite* tinted = placed(engine::Sprite::createWithTexture(plain(kWhite)), 24, 24);
    tinted->setColor({ 255, 128, 0 });
    tinted->setOpacity(128);
    root->addChild(tinted);
    engine::Sprite* additive = placed(engine::Sprite::createWithTexture(plain({ 100, 50, 0, 255 })), 0, 0);
    additive->setBlendFunc(engine::BlendFunc::ADDITIVE);
    root->addChild(additive);
    engine::Sprite* premultiplied = placed(engine::Sprite::createWithTexture(plain({ 100, 0, 0, 128 })), 8, 0);
    premultiplied->setBlendFunc(engine::BlendFunc::ALPHA_PREMULTIPLIED);
    root->addChild(premultiplied);
    auto* sizeOnly = new engine::Texture2D();
    ASSERT_TRUE(sizeOnly->initWithSize(6, 6, engine::Texture2D::PixelFormat::Pvr));
    engine::Sprite* placeholder = placed(engine::Sprite::createWithTexture(sizeOnly), 20, 2);
    // Gives up the reference that came with new. The sprite is drawn long after this, so from here
    // on the texture lives by the sprite's reference; the release must not move above the sprite's
    // creation.
    sizeOnly->release();
    placeholder->setColor({ 255, 255, 0 });
    root->addChild(placeholder);
    // A sheet frame stored turned a quarter clockwise: shown 4x2, packed 2x4,
    // the shown top-left texel at the packed top-right.
    engine::Texture2D* packed
        = texture(2, 4, [](int x, int y) { return x == 1 && y == 0 ? kRed : kBlue; });
    // The rectangle carries the size as shown, 4x2, and the last argument says that the texels are
    // stored turned. The red texel packed at (1, 0) must come out as the shown top left, which is
    // world (24, 17) for a frame standing on (24, 16).
    root->addChild(placed(engine::Sprite::createWithTexture(packed, engine::Rect(0, 0, 4, 2), true), 24, 16));

    render::Frame frame = draw(root);
    // These first checks use frame.at with rows from the top: the sprites standing on y 24 fill
    // rows 0 to 7, so (1, 1) is in the upper left quarter of the first one and (6, 6) in its lower
    // right.
    EXPECT_TRUE(near(frame.at(1, 1), kRed));
    EXPECT_TRUE(near(frame.at(6, 1), kGreen));
    EXPECT_TRUE(near(frame.at(1, 6), kBlue));
    EXPECT_TRUE(near(frame.at(6, 6), kWhite));
    EXPECT_TRUE(near(frame.at(9, 1), kGreen)) << "flipped in x";
    EXPECT_TRUE(near(frame.at(14, 1), kRed));
    // Turned clockwise about its centre (20, 28): the top-left quarter goes to the top right.
    EXPECT_TRUE(near(frame.at(22, 1), kRed));
    // Blue moves from the bottom left up to the top left. A turn the other way would put green
    // here and white at (22, 1), so the two checks together fix the direction as well as the
    // angle.
    EXPECT_TRUE(near(frame.at(17, 1), kBlue));
    // (255, 128, 0) at half opacity over black: 255 * 128 / 255, 128 * 128 / 255.
    EXPECT_TRUE(near(frame.at(27, 3), { 128, 64, 0, 255 }, 1));
    // Additive over grey 100: 100 + 100, 100 + 50, 100 + 0.
    EXPECT_TRUE(near(world(frame, 3, 3), { 200, 150, 100, 255 }, 1));
    // Premultiplied (100, 0, 0, 0.5) over grey 100: 100 + 100 * 127 / 255, 0 + 50, 0 + 50.
    EXPECT_TRUE(near(world(frame, 11, 3), { 150, 50, 50, 255 }, 1));
    // The size-only texture: the flat grey placeholder under the node's yellow.
    EXPECT_TRUE(near(world(frame, 22, 4), { 128, 128, 0, 255 }, 1));
    EXPECT_TRUE(near(world(frame, 27, 4), kBlack)) << "the placeholder keeps its 6 points";
    EXPECT_TRUE(near(world(frame, 24, 17), kRed)) << "the sheet frame's top-left";
    EXPECT_TRUE(near(world(frame, 27, 16), kBlue));
    // The pixel checks pin down the values that can be worked out by hand; the golden covers the
    // rest of the frame, such as the edges and the areas between the nodes.
    EXPECT_TRUE(matchesGolden(frame, "sprites"));
}

// The box covers x 4 to 28 and y 4 to 16. With borders kept at 2, the green middle runs from x 6
// to 26 and y 6 to 14. A plain stretch of the 6x6 picture would make the side borders 2 * 24 / 6 =
// 8 wide and the upper and lower ones 4 high, so (6, 10) would be red.
TEST_F(RenderNodesTest, NineSliceKeepsCornersAndStretchesTheMiddle)
{
    // 6x6: a 2-texel red border around a green middle.
    engine::Texture2D* framed = texture(6, 6, [](int x, int y) {
        return x >= 2 && x < 4 && y >= 2 && y < 4 ? kGreen : kRed;
    });
    engine::SpriteFrame* sheetFrame = engine::SpriteFrame::createWithTexture(framed, engine::Rect(0, 0, 6, 6));
    // The second rectangle is the part that stretches, given as x, y, width and height within the
    // frame. (2, 2, 2, 2) leaves 2 texels on every side of the 6, which is exactly the red border.
    engine::Scale9Sprite* box = engine::Scale9Sprite::createWithSpriteFrame(sheetFrame, engine::Rect(2, 2, 2, 2));
    ASSERT_NE(box, nullptr);
    box->setPreferredSize({ 24, 12 });
    box->setAnchorPoint(Vec2::ZERO);
    box->setPosition(4, 4);
    engine::Node* root = engine::Node::create();
    root->addChild(box);

    render::Frame frame = draw(root);
    EXPECT_TRUE(near(world(frame, 4, 4), kRed));
    EXPECT_TRUE(near(world(frame, 5, 10), kRed)) << "the left edge stays 2 wide";
    EXPECT_TRUE(near(world(frame, 6, 10), kGreen));
    // The pair at x 25 and 26 straddles the right border, whose inner edge is at 28 - 2 = 26:
    // centre 25.5 is still middle, 26.5 is already border.
    EXPECT_TRUE(near(world(frame, 25, 10), kGreen));
    EXPECT_TRUE(near(world(frame, 26, 10), kRed));
    EXPECT_TRUE(near(world(frame, 16, 13), kGreen));
    EXPECT_TRUE(near(world(frame, 16, 14), kRed)) << "the top edge stays 2 high";
    EXPECT_TRUE(near(world(frame, 16, 16), kBlack));
    EXPECT_TRUE(matchesGolden(frame, "nine_slice"));
}

TEST_F(RenderNodesTest, ColourAndGradientLayers)
{
    engine::Node* root = engine::Node::create();
    root->addChild(layer({ 0, 0, 255, 255 }, 0, 0, 16, 32));
    root->addChild(layer({ 255, 255, 255, 128 }, 0, 0, 8, 8));
    // No direction is passed, so this also fixes the default one: the first colour at the top, the
    // second at the bottom.
    engine::LayerGradient* gradient = engine::LayerGradient::create({ 255, 0, 0, 255 }, { 0, 0, 255, 255 });
    gradient->setContentSize({ 16, 32 });
    gradient->setPosition(16, 0);
    root->addChild(gradient);

    render::Frame frame = draw(root);
    EXPECT_TRUE(near(world(frame, 4, 20), kBlue));
    // Half-opaque white over blue: 255 * 128 / 255 + 0, the same, 128 + 255 * 127 / 255.
    EXPECT_TRUE(near(world(frame, 4, 4), { 128, 128, 255, 255 }, 1));
    // Downwards from red to blue: at height y + 0.5 the share of the end colour is 1 - (y + 0.5) / 32.
    for (int y : { 0, 8, 16, 31 }) {
        float end = 1 - (float(y) + 0.5f) / 32;
        Color4B expected { std::uint8_t(std::lround(255 * (1 - end))), 0, std::uint8_t(std::lround(255 * end)), 255 };
        EXPECT_TRUE(near(world(frame, 20, y), expected, 1)) << y;
    }
    EXPECT_TRUE(matchesGolden(frame, "layers"));
}

TEST_F(RenderNodesTest, LabelsDrawGlyphsInsideTheirLayoutWithOutline)
{
    engine::Label* label = engine::Label::createWithTTF("Ag", kGothic, 16);
    ASSERT_NE(label, nullptr);
    // The counts below mean something only if a real font was found, so the test stops here when
    // the label reports no font file.
    ASSERT_FALSE(label->getFontFilePathUsed().empty());
    label->setTextColor({ 255, 255, 0, 255 });
    label->enableOutline({ 255, 0, 0, 255 }, 1);
    // With a zero anchor the label's own origin lands on (4, 6). The letter boxes of the layout
    // are relative to that origin, and the loop below adds the same 4 and 6 to bring them into the
    // world.
    label->setAnchorPoint(Vec2::ZERO);
    label->setPosition(4, 6);
    engine::Node* root = engine::Node::create();
    root->addChild(label);

    render::Frame frame = draw(root);
    // Every inked pixel lies in the letters' ink boxes, grown by the outline and one pixel of smoothing.
    int yellow = 0, red = 0;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            Color4B c = world(frame, x, y);
            if (c == kBlack)
                continue;
            bool inside = false;
            for (const engine::LetterLayout& letter : label->getTextLayout().letters) {
                // The 2 is the outline's 1 plus one pixel of smoothing, and the 4 added to width
                // and height is that margin on both sides. A letter with boxX 1 and boxWidth 8 has
                // its ink from x 5 to 13, and pixels whose centres lie from 3 to 15 are accepted.
                float left = 4 + letter.boxX - 2, bottom = 6 + letter.boxY - 2;
                if (x + 0.5f >= left && x + 0.5f <= left + letter.boxWidth + 4 && y + 0.5f >= bottom
                    && y + 0.5f <= bottom + letter.boxHeight + 4)
                    inside = true;
            }
            EXPECT_TRUE(inside) << x << "," << y;
            // Only strong pixels are counted. Where yellow text is smoothed into the red outline,
            // green falls somewhere between the two colours, and a pixel with green from 80 to 200
            // counts for neither, so both counts stand for solid areas.
            yellow += c.r > 200 && c.g > 200 && c.b < 60 ? 1 : 0;
            red += c.r > 150 && c.g < 80 ? 1 : 0;
        }
    }
    EXPECT_GT(yellow, 10) << "the text colour shows where the glyph is solid";
    EXPECT_GT(red, 10) << "the outline shows around it";

    // Hidden and recoloured letters follow their letter nodes.
    label->getLetter(0)->setVisible(false);
    label->getLetter(1)->setColor({ 0, 255, 0 });
    // With the outline gone only smoothing can reach beyond a letter's box, which is why the
    // margin below shrinks to 1. Red from an outline would also spoil the test for pure green.
    label->disableEffect();
    render::Frame letters = draw(root);
    int leftInk = 0, green = 0;
    // Letter 1 is the g. Its left edge divides the frame: whatever is inked to the left of it
    // could only have come from the hidden A.
    const engine::LetterLayout& g = label->getTextLayout().letters[1];
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            Color4B c = world(letters, x, y);
            // Any pixel that isn't black counts, however faint, as long as its centre is more than
            // one point left of the g's box. The label's offset of 4 is added here as above.
            if (x + 0.5f < 4 + g.boxX - 1 && !(c == kBlack))
                ++leftInk;
            green += c.g > 200 && c.r < 30 ? 1 : 0;
        }
    }
    EXPECT_EQ(leftInk, 0) << "the hidden A";
    EXPECT_GT(green, 5);
    // The golden holds the first picture, with both letters and the outline; the second one is
    // checked by its counts alone.
    EXPECT_TRUE(matchesGolden(frame, "label"));
}

// The shapes stand apart from each other, and most are checked by a pixel just inside an edge and
// one just outside, using centres at half points. That tells a radius or an edge that is off by
// one pixel from one that is right.
TEST_F(RenderNodesTest, DrawNodeShapes)
{
    engine::DrawNode* shapes = engine::DrawNode::create();
    shapes->drawSolidRect({ 2, 2 }, { 10, 10 }, { 1, 0, 0, 1 });
    shapes->drawDot({ 20, 6 }, 4, { 0, 1, 0, 1 });
    // The 2 is a radius and not a full width: the bar runs from y 16 to 20, so the centre 19.5 is
    // covered and 20.5 is not.
    shapes->drawSegment({ 2, 18 }, { 28, 18 }, 2, { 0, 0, 1, 1 });
    // The left edge climbs from (14, 23) to (22, 31), so at height 29.5 the triangle begins only
    // at x 20.5 and the pixel centred on 15.5 is outside. The border has width 0 and a clear
    // colour, which leaves the fill alone to be tested.
    shapes->drawPolygon({ { 14, 23 }, { 30, 23 }, { 22, 31 } }, { 1, 1, 1, 1 }, 0, { 0, 0, 0, 0 });
    // y 26.5 is the centre of pixel row 26. On a whole number the line would run along the
    // boundary of two rows, and which of them it fills would be a matter of rounding.
    shapes->drawLine({ 2, 26.5f }, { 10, 26.5f }, { 1, 1, 0, 1 });
    engine::Node* root = engine::Node::create();
    root->addChild(shapes);

    render::Frame frame = draw(root);
    EXPECT_TRUE(near(world(frame, 5, 5), kRed));
    EXPECT_TRUE(near(world(frame, 10, 5), kBlack)) << "the rectangle ends at x = 10";
    EXPECT_TRUE(near(world(frame, 20, 6), kGreen));
    EXPECT_TRUE(near(world(frame, 20, 10), kBlack)) << "(20.5, 10.5) is 4.5 from the dot's centre";
    EXPECT_TRUE(near(world(frame, 22, 8), kGreen)) << "(22.5, 8.5) is 3.5 from it";
    EXPECT_TRUE(near(world(frame, 15, 19), kBlue));
    EXPECT_TRUE(near(world(frame, 15, 20), kBlack)) << "the segment's radius is 2";
    EXPECT_TRUE(near(world(frame, 22, 26), kWhite));
    EXPECT_TRUE(near(world(frame, 15, 29), kBlack)) << "outside the triangle's left edge";
    EXPECT_TRUE(near(world(frame, 6, 26), { 255, 255, 0, 255 })) << "a hairline is one pixel";
    EXPECT_TRUE(near(world(frame, 6, 25), kBlack));
    EXPECT_TRUE(near(world(frame, 6, 27), kBlack));
    EXPECT_TRUE(matchesGolden(frame, "draw_node"));
}

// Each timer covers 8x8 points in a place of its own: the bar stands on (0, 20), the radial ones
// on (16, 20) and (16, 4). For both kinds one pixel in the shown part and at least one in the
// left-out part are checked.
TEST_F(RenderNodesTest, ProgressTimersShowTheirPart)
{
    engine::ProgressTimer* bar = engine::ProgressTimer::create(engine::Sprite::createWithTexture(plain(kWhite)));
    bar->setType(engine::ProgressTimer::Type::Bar);
    // The midpoint at the left edge and a change rate of 1 in x and 0 in y make the bar grow to
    // the right at its full height. Half of 8 points is 4, so pixels 0 to 3 are filled and pixel 4
    // is the first empty one.
    bar->setMidpoint({ 0, 0 });
    bar->setBarChangeRate({ 1, 0 });
    bar->setPercentage(50);
    bar->setAnchorPoint(Vec2::ZERO);
    bar->setPosition(0, 20);
    engine::ProgressTimer* radial = engine::ProgressTimer::create(engine::Sprite::createWithTexture(plain(kGreen)));
    // No type is set, and the checks expect the default to be radial. 25 percent is a quarter
    // turn, which on a square picture is exactly one quadrant.
    radial->setPercentage(25);
    radial->setAnchorPoint(Vec2::ZERO);
    radial->setPosition(16, 20);
    engine::ProgressTimer* reversed = engine::ProgressTimer::create(engine::Sprite::createWithTexture(plain(kBlue)));
    reversed->setPercentage(25);
    // Same share as the timer above but swept the other way, so the filled quadrant is mirrored
    // from the right of the centre to the left.
    reversed->setReverseDirection(true);
    reversed->setAnchorPoint(Vec2::ZERO);
    reversed->setPosition(16, 4);
    engine::Node* root = engine::Node::create();
    root->addChild(bar);
    root->addChild(radial);
    root->addChild(reversed);

    render::Frame frame = draw(root);
    EXPECT_TRUE(near(world(frame, 1, 24), kWhite));
    EXPECT_TRUE(near(world(frame, 3, 24), kWhite));
    EXPECT_TRUE(near(world(frame, 4, 24), kBlack)) << "half of 8";
    // A quarter clockwise from twelve o'clock round the centre (20, 24): the top right.
    EXPECT_TRUE(near(world(frame, 22, 26), kGreen));
    EXPECT_TRUE(near(world(frame, 18, 26), kBlack));
    EXPECT_TRUE(near(world(frame, 22, 22), kBlack));
    // Reversed: anticlockwise, the top left of (20, 8).
    EXPECT_TRUE(near(world(frame, 18, 10), kBlue));
    EXPECT_TRUE(near(world(frame, 22, 10), kBlack));
    EXPECT_TRUE(matchesGolden(frame, "progress"));
}

TEST_F(RenderNodesTest, ClippingByRectangleAlphaAndInversion)
{
    // The stencil and the white child both live in the clipping node's space, so moving the node
    // moves both. The child covers 12x12 points and reaches past each stencil used here, so a
    // black pixel inside those 12 points was cut off by the clip and not just left unpainted.
    auto clipped = [&](engine::Node* stencil, bool inverted, float threshold, float x, float y) {
        engine::ClippingNode* clip = engine::ClippingNode::create(stencil);
        clip->setInverted(inverted);
        clip->setAlphaThreshold(threshold);
        clip->setPosition(x, y);
        clip->addChild(layer(kWhite, 0, 0, 12, 12));
        return clip;
    };
    auto rectangle = [] {
        engine::DrawNode* node = engine::DrawNode::create();
        // Drawn in red while the clipped child is white: a stencil that leaked into the picture
        // would turn the checks for white red.
        node->drawSolidRect({ 2, 2 }, { 8, 8 }, { 1, 0, 0, 1 });
        return node;
    };
    // Left half opaque, right half clear.
    auto halves = [&] {
        // The opaque part covers x 2 to 6 of the clip's space and the clear part x 6 to 10. The
        // clear texels keep their red, so alpha alone tells the halves apart.
        return placed(engine::Sprite::createWithTexture(
                          texture(8, 8, [](int x, int) { return x < 4 ? kRed : Color4B(255, 0, 0, 0); })),
            2, 2);
    };
    engine::Node* root = engine::Node::create();
    root->addChild(clipped(rectangle(), false, 1, 0, 0));
    // The same stencil turned round: at x 16 the hole is x 18 to 24, so pixel 20 is black, while
    // 26, outside the hole but still on the 12 point layer, is white.
    root->addChild(clipped(rectangle(), true, 1, 16, 0));
    root->addChild(clipped(halves(), false, 0.5f, 0, 16));
    // The one difference from the line above is the threshold. Pixel 23 lies 7.5 points into the
    // clip, on the clear half: at 0.5 the same spot is cut away, at 1 alpha isn't looked at and
    // the sprite's whole rectangle lets the layer through.
    root->addChild(clipped(halves(), false, 1, 16, 16));

    render::Frame frame = draw(root);
    EXPECT_TRUE(near(world(frame, 4, 4), kWhite)) << "inside the stencil, in the clipping node's space";
    EXPECT_TRUE(near(world(frame, 9, 4), kBlack));
    EXPECT_TRUE(near(world(frame, 20, 4), kBlack)) << "inverted";
    EXPECT_TRUE(near(world(frame, 26, 4), kWhite));
    EXPECT_TRUE(near(world(frame, 3, 20), kWhite)) << "alpha above the threshold";
    EXPECT_TRUE(near(world(frame, 7, 20), kBlack)) << "alpha 0 is not above 0.5";
    EXPECT_TRUE(near(world(frame, 23, 20), kWhite)) << "threshold 1 takes the whole rectangle";
    EXPECT_TRUE(near(world(frame, 27, 20), kBlack));
    EXPECT_TRUE(matchesGolden(frame, "clipping"));
}

// The engine's white texture stands behind a sprite that has none: its
// rectangle shows in its colour, and as a stencil it lets its clipping
// node's children through (the footer's rows are clipped so).
TEST_F(RenderNodesTest, ASpriteWithoutTextureIsARectangleInItsColour)
{
    engine::Node* root = engine::Node::create();
    engine::Sprite* bar = placed(engine::Sprite::create(), 2, 2);
    // Without a texture there is nothing to take a size from, so the rectangle gives it: 8x4 from
    // (2, 2), which ends at x 10 and y 6.
    bar->setTextureRect(engine::Rect(0, 0, 8, 4));
    bar->setColor({ 0, 255, 0 });
    root->addChild(bar);
    engine::Sprite* stencil = placed(engine::Sprite::create(), 0, 0);
    stencil->setTextureRect(engine::Rect(0, 0, 6, 6));
    engine::ClippingNode* clip = engine::ClippingNode::create(stencil);
    // At 0 the alpha of the stencil is looked at, unlike at 1, so this passes only if the white
    // texture behind the sprite has an alpha above 0.
    clip->setAlphaThreshold(0);
    clip->setPosition(16, 16);
    clip->addChild(layer(kRed, 0, 0, 12, 12));
    root->addChild(clip);
    root->addChild(placed(engine::Sprite::create(), 20, 2)); // no rectangle: nothing

    render::Frame frame = draw(root);
    EXPECT_TRUE(near(world(frame, 3, 3), kGreen));
    EXPECT_TRUE(near(world(frame, 9, 5), kGreen));
    EXPECT_TRUE(near(world(frame, 3, 6), kBlack)) << "the rectangle keeps its 4 points";
    EXPECT_TRUE(near(world(frame, 18, 18), kRed)) << "inside the stencil's rectangle";
    // The centre is 8.5 points into the clip: past the stencil's 6 but still on the 12 point red
    // layer, so black here is the work of the clip.
    EXPECT_TRUE(near(world(frame, 24, 24), kBlack));
    EXPECT_TRUE(near(world(frame, 20, 2), kBlack));
}

// A layer that clips its children to its rectangle while they are visited.
class ScissorLayer : public engine::Node {
public:
    ENGINE_CREATE_FUNC(ScissorLayer)
    void visit() override
    {
        // The scissor is set in world points, so the box has to be the one in the world and not
        // the node's own size at its origin.
        engine::Rect box = getWorldBoundingBox();
        engine::RenderState::getInstance()->setScissorInPoints(box.origin.x, box.origin.y, box.size.width, box.size.height);
        engine::RenderState::getInstance()->setScissorEnabled(true);
        // The children are visited while the scissor is on, so what they draw is cut by it. It
        // goes off again straight afterwards, or the siblings that come later in the walk would be
        // clipped too.
        Node::visit();
        engine::RenderState::getInstance()->setScissorEnabled(false);
    }
};

TEST_F(RenderNodesTest, ScissorOfALayerClipsItsSubtree)
{
    ScissorLayer* clip = ScissorLayer::create();
    clip->setContentSize({ 10, 10 });
    clip->setPosition(4, 4);
    // The offset of -4 cancels the position of the parent, so the layer covers the whole frame,
    // and the edges at x 4 and 14 can come only from the scissor.
    clip->addChild(layer(kWhite, -4, -4, 32, 32));
    engine::Node* root = engine::Node::create();
    root->addChild(clip);
    root->addChild(layer(kBlue, 20, 20, 4, 4));

    render::Frame frame = draw(root);
    EXPECT_TRUE(near(world(frame, 4, 4), kWhite));
    EXPECT_TRUE(near(world(frame, 13, 13), kWhite));
    EXPECT_TRUE(near(world(frame, 14, 13), kBlack));
    EXPECT_TRUE(near(world(frame, 3, 8), kBlack));
    EXPECT_TRUE(near(world(frame, 21, 21), kBlue)) << "after the layer the scissor is off";
}

// Two rules in one frame. Nodes draw by global order first and by walk order among equals; and a
// clipping node keeps its children to itself, whatever global order they carry.
TEST_F(RenderNodesTest, GlobalZOrderSortsTheDrawingStablyAndClippingKeepsItsGroup)
{
    engine::Node* root = engine::Node::create();
    engine::LayerColor* front = layer(kRed, 0, 0, 16, 16);
    // Red is added before blue and overlaps it from 8 to 16 both ways. By walk order blue would
    // win at (10, 10); the higher global order turns that round.
    front->setGlobalZOrder(1);
    root->addChild(front);
    root->addChild(layer(kBlue, 8, 8, 16, 16));
    root->addChild(layer(kGreen, 20, 20, 8, 8)); // order 0, after the blue: on it
    engine::DrawNode* rectangle = engine::DrawNode::create();
    rectangle->drawSolidRect({ 0, 0 }, { 4, 4 }, { 1, 1, 1, 1 });
    engine::ClippingNode* clip = engine::ClippingNode::create(rectangle);
    clip->setPosition(26, 2);
    // In the world this layer runs from x 6 to 36 and y 2 to 6, across the red one, and its order
    // 5 is above red's 1. If it were sorted among the outer nodes and drawn there without the
    // clip, (12, 3) would be white.
    engine::LayerColor* inside = layer(kWhite, -20, 0, 30, 4);
    inside->setGlobalZOrder(5);
    clip->addChild(inside);
    root->addChild(clip);

    render::Frame frame = draw(root);
    EXPECT_TRUE(near(world(frame, 10, 10), kRed)) << "global z 1 draws after the later blue";
    EXPECT_TRUE(near(world(frame, 20, 10), kBlue));
    EXPECT_TRUE(near(world(frame, 22, 22), kGreen));
    EXPECT_TRUE(near(world(frame, 27, 3), kWhite));
    EXPECT_TRUE(near(world(frame, 12, 3), kRed)) << "the clipped child stays inside its clipping node";
}

TEST_F(RenderNodesTest, ScrollViewsClipTheirContentToTheirView)
{
    // Drawn with clipping on and then off. The second round shows that the content really does
    // reach past the view, so black pixels in the first round are due to the clip.
    for (bool clipping : { true, false }) {
        engine::ui::ScrollView* scroll = engine::ui::ScrollView::create({ 10, 10 });
        ASSERT_NE(scroll, nullptr);
        scroll->setClippingToBounds(clipping);
        scroll->setPosition(4, 4);
        // The content covers the world from 0 to 24 while the view covers 4 to 14, so it sticks
        // out on all four sides; (14, 13) tests the right side and (2, 8) the left.
        scroll->addChild(layer(kWhite, -4, -4, 24, 24));
        engine::Node* root = engine::Node::create();
        root->addChild(scroll);
        render::Frame frame = draw(root);
        EXPECT_TRUE(near(world(frame, 4, 4), kWhite));
        EXPECT_TRUE(near(world(frame, 13, 13), kWhite));
        EXPECT_TRUE(near(world(frame, 14, 13), clipping ? kBlack : kWhite)) << clipping;
        EXPECT_TRUE(near(world(frame, 2, 8), clipping ? kBlack : kWhite)) << clipping;
    }
}

// A clip that is a rectangle on screen clips by that rectangle rather than a
// mask of it; each case drawn both ways must be the same byte for byte, and
// only the stencils that are no such rectangle keep a mask.
TEST_F(RenderNodesTest, RectangularClipsDrawAsTheirMasksDo)
{
    // Almost nothing in this picture is opaque: the left column is clear and the other rows have
    // alphas from 90 to 210. A pixel drawn twice, left out, or sampled from a slightly shifted
    // place therefore changes the result.
    engine::Texture2D* smooth = texture(6, 5, [](int x, int y) {
        return Color4B(std::uint8_t(x * 40), std::uint8_t(y * 50), 200, std::uint8_t(x == 0 ? 0 : 90 + 30 * y));
    }, true);
    engine::Texture2D* nearest = quarters();
    // Images in each blend mode, tinted, flipped, scaled and at their size,
    // a shape, a layer and a label, over the whole frame.
    auto contents = [&] {
        engine::Node* node = engine::Node::create();
        node->addChild(layer(Color4B(30, 60, 90, 160), -3, -3, 40, 40));
        // Position and scale are fractional on purpose. Cutting a picture to a rectangle must not
        // move the points at which it is sampled, and with whole numbers such a shift could go
        // unnoticed.
        engine::Sprite* stretched = placed(engine::Sprite::createWithTexture(smooth), -1.3f, 0.6f, 5.7f);
        stretched->setColor({ 200, 150, 255 });
        stretched->setOpacity(210);
        node->addChild(stretched);
        engine::Sprite* flipped = placed(engine::Sprite::createWithTexture(nearest), 2, 3, 3);
        flipped->setFlippedX(true);
        flipped->setFlippedY(true);
        flipped->setBlendFunc(engine::BlendFunc::ALPHA_PREMULTIPLIED);
        node->addChild(flipped);
        engine::Sprite* added = placed(engine::Sprite::createWithTexture(smooth), 9.5f, 14.5f);
        added->setBlendFunc(engine::BlendFunc::ADDITIVE);
        node->addChild(added);
        engine::Sprite* multiplied = placed(engine::Sprite::createWithTexture(smooth), 14.2f, 3.9f, 2.5f);
        multiplied->setBlendFunc({ 0x0306, 0 }); // destination colour, zero
        node->addChild(multiplied);
        engine::DrawNode* shapes = engine::DrawNode::create();
        shapes->drawSolidRect({ 1.5f, 20.25f }, { 30.5f, 23.5f }, { 1, 1, 0, 0.6f });
        shapes->drawDot({ 22, 8 }, 5.5f, { 0, 1, 0.5f, 1 });
        node->addChild(shapes);
        engine::Label* label = engine::Label::createWithTTF("Ag", kGothic, 12);
        label->setTextColor({ 255, 80, 80, 255 });
        label->setAnchorPoint(Vec2::ZERO);
        label->setPosition(3, 9);
        node->addChild(label);
        return node;
    };
    auto rectangle = [](float x, float y, float w, float h) {
        engine::Sprite* stencil = placed(engine::Sprite::create(), x, y);
        stencil->setTextureRect(engine::Rect(0, 0, w, h));
        return stencil;
    };
    // The threshold 0 makes the stencil's alpha count, so a stencil of opacity 0 shuts the clip.
    // The child may be null, for a case that adds its children itself after changing the clip.
    auto clipping = [](engine::Node* stencil, float x, float y, engine::Node* inside) {
        engine::ClippingNode* clip = engine::ClippingNode::create(stencil);
        clip->setAlphaThreshold(0);
        clip->setPosition(x, y);
        if (inside)
            clip->addChild(inside);
        return clip;
    };
    struct Case {
        const char* name;
        std::function<engine::Node*()> make;
        // Whether the ordinary drawing is expected to fall back on a mask. The equal pictures
        // alone can't show that, so it is counted apart from them.
        bool masked;
        // A clip that lets nothing through: nothing under it is drawn at all.
        bool shut { false };
    };
    const Case cases[] = {
        { "integral", [&] { return clipping(layer(kWhite, 0, 0, 14, 12), 4, 5, contents()); }, false },
        { "fractional", [&] { return clipping(rectangle(0.3f, 0.6f, 13.45f, 9.7f), 3.7f, 4.25f, contents()); }, false },
        { "a drawn rectangle at half pixels",
            [&] {
                engine::DrawNode* stencil = engine::DrawNode::create();
                // With the clip at (2, 3) the rectangle is x 2.5 to 19.5 and y 3.25 to 23.75 on
                // screen, so its edges cut through pixels. The rectangle clip has to pick the same
                // pixels as the mask does.
                stencil->drawSolidRect({ 0.5f, 0.25f }, { 17.5f, 20.75f }, { 1, 1, 1, 1 });
                return clipping(stencil, 2, 3, contents());
            },
            false },
        { "nested",
            [&] {
                // Two rectangles overlap in a rectangle, so no mask is needed: the outer one is x
                // 2.5 to 22.5 and y 3 to 21.5, the inner one x 8.7 to 38.7 and y 7.6 to 16.9, and
                // together they leave x 8.7 to 22.5 and y 7.6 to 16.9.
                return clipping(rectangle(0, 0, 20, 18.5f), 2.5f, 3,
                    clipping(rectangle(0, 0, 30, 9.3f), 6.2f, 4.6f, contents()));
            },
            false },
        { "partly off the frame", [&] { return clipping(rectangle(0, 0, 20, 30), -5.5f, 20.3f, contents()); }, false },
        { "off the frame", [&] { return clipping(rectangle(0, 0, 20, 30), 40, 40, contents()); }, false, true },
        { "empty", [&] { return clipping(rectangle(0, 0, 0, 0), 4, 4, contents()); }, false, true },
        { "a clear stencil",
            [&] {
                engine::ClippingNode* clip = clipping(rectangle(0, 0, 12, 12), 4, 4, contents());
                // The stencil keeps its rectangle but its alpha is 0, which is not above the
                // threshold 0, so nothing passes. The shape alone is not enough to decide a clip.
                clip->getStencil()->setOpacity(0);
                return clip;
            },
            false, true },
        { "inverted, empty",
            [&] {
                engine::ClippingNode* clip = clipping(rectangle(0, 0, 0, 0), 4, 4, contents());
                // An empty hole takes nothing away, so all the contents pass; the clip is neither
                // shut nor in need of a mask.
                clip->setInverted(true);
                return clip;
            },
            false },
        { "a scroll view in a clip",
            [&] {
                engine::ui::ScrollView* scroll = engine::ui::ScrollView::create({ 17.5f, 11.25f });
                scroll->setClippingToBounds(true);
                scroll->setPosition(5.25f, 6.5f);
                engine::Node* inside = contents();
                // Takes back the scroll view's own position, so that the contents start at the
                // outer clip's origin (8, 8). What shows is the overlap of the two views, x 13.25
                // to 24 and y 14.5 to 24.
                inside->setPosition(-5.25f, -6.5f);
                scroll->addChild(inside);
                return clipping(rectangle(0, 0, 16, 16), 8, 8, scroll);
            },
            false },
        { "inverted",
            [&] {
                engine::ClippingNode* clip = clipping(rectangle(0.5f, 0, 13, 11.5f), 4, 5, contents());
                // What passes here is everything round the rectangle, and that area is not itself
                // a rectangle, so the mask stays.
                clip->setInverted(true);
                return clip;
            },
            true },
        { "turned",
            [&] {
                engine::ClippingNode* clip = clipping(rectangle(0, 0, 14, 12), 12, 5, contents());
                clip->setRotation(30);
                return clip;
            },
            true },
        { "a picture's alpha",
            [&] {
                engine::ClippingNode* clip = clipping(placed(engine::Sprite::createWithTexture(smooth), 0, 0, 4), 3, 3,
                    contents());
                // 0.5 is an alpha of 127.5, and the picture's rows have 90, 120, 150, 180 and 210
                // beside a clear column. The part let through follows the picture and not its
                // outline, so it needs a mask.
                clip->setAlphaThreshold(0.5f);
                return clip;
            },
            true },
        { "a rectangle in a turned clip",
            [&] {
                engine::ClippingNode* turned = clipping(rectangle(0, 0, 24, 24), 16, 0, nullptr);
                // The inner clip has no rotation of its own, yet it is turned on screen by its
                // parent. Whether a clip is a rectangle has to be judged by its whole transform.
                turned->setRotation(20);
                turned->addChild(clipping(rectangle(0.5f, 0.5f, 12, 20), 2, 2, contents()));
                return turned;
            },
            true },
    };
    for (const Case& c : cases) {
        engine::Node* root = engine::Node::create();
        root->addChild(c.make());
        int masked = 0, drawn = 0;
        // Counts the image draws that reach the canvas, leaving out those that only make a
        // stencil. The observer refers to the two counters of this round, so it has to be taken
        // off before they go out of scope.
        render::Canvas::setImageDrawObserver([&](const render::ImageDraw& draw) {
            if (!draw.stencil) {
                ++drawn;
                masked += draw.masked ? 1 : 0;
            }
        });
        const render::Frame fast = draw(root);
        // Taken off before the second drawing, which uses masks by force and would otherwise add
        // to the counts of the first.
        render::Canvas::setImageDrawObserver(nullptr);
        // A static switch, so it holds for all drawing until it is set back. It must be off again
        // before the next case, or that case's first drawing would use masks as well and the
        // comparison would prove nothing.
        render::SceneRenderer::setClipsAsMasks(true);
        const render::Frame slow = draw(root);
        render::SceneRenderer::setClipsAsMasks(false);
        // Exact equality with no tolerance: rectangle and mask have to agree on each pixel along
        // the edges, including edges that lie between pixels.
        EXPECT_EQ(fast.pixels(), slow.pixels()) << c.name;
        EXPECT_EQ(drawn > 0, !c.shut) << c.name;
        EXPECT_EQ(masked > 0, c.masked) << c.name;
    }
}

// An 8x8 red layer made with new: its one reference is the maker's.
class RedPatch : public engine::LayerColor {
public:
    RedPatch() { initWithColor(kRed, 8, 8); }
};

// A target's texture is stored bottom row first, and its own sprite turns it back when it is
// shown. The test follows one texture through both ways of showing it, then through a second
// capture, a clear, and a node released before the capture ends.
TEST_F(RenderNodesTest, RenderTexturesHoldTheirCaptureUpsideDown)
{
    engine::RenderTexture* target = engine::RenderTexture::create(8, 8);
    ASSERT_NE(target, nullptr);
    engine::Sprite* picture = placed(engine::Sprite::createWithTexture(quarters()), 0, 0, 2);
    // What is visited between begin and end goes into the target and not onto the screen. The
    // picture needs no parent for this; its position counts from the target's lower-left corner.
    target->beginWithClear(0, 0, 0, 0);
    picture->visit();
    target->end();
    ASSERT_NE(target->getTexture()->getImage(), nullptr);
    // The texture's first row is the capture's bottom.
    EXPECT_EQ(target->getTexture()->getImage()->getPixel(0, 0), (std::vector<std::uint8_t> { 0, 0, 255, 255 }));

    engine::Node* root = engine::Node::create();
    target->setPosition(4 + 4, 4 + 4); // its sprite is centred on it
    root->addChild(target);
    // Fills x 20 to 28 and y 4 to 12. Blue, the capture's bottom left, shows at the top left, and
    // green, its top right, at the bottom right.
    root->addChild(placed(engine::Sprite::createWithTexture(target->getTexture()), 20, 4));

    render::Frame frame = draw(root);
    EXPECT_TRUE(near(world(frame, 5, 10), kRed)) << "the target's own sprite shows it upright";
    EXPECT_TRUE(near(world(frame, 10, 5), kWhite));
    EXPECT_TRUE(near(world(frame, 21, 10), kBlue)) << "a plain sprite of the texture shows it upside down";
    EXPECT_TRUE(near(world(frame, 26, 5), kGreen));

    // A later begin without clear draws over what it holds; a clear empties it.
    engine::Sprite* dot = placed(engine::Sprite::createWithTexture(plain(kGreen, 2)), 0, 6);
    target->begin();
    dot->visit();
    target->end();
    render::Frame again = draw(root);
    EXPECT_TRUE(near(world(again, 4, 10), kGreen));
    EXPECT_TRUE(near(world(again, 10, 5), kWhite));
    target->clear(0, 0, 0, 0);
    EXPECT_TRUE(near(world(draw(root), 10, 5), kBlack));

    // A node given up between its visit and the end is still there to draw.
    auto* temporary = new RedPatch(); // one reference, in no pool
    target->begin();
    temporary->visit();
    // Drops the only reference the test holds, before end() has finished the capture. Red at (10,
    // 5), which the clear had left empty, shows that the capture kept the node until it was drawn.
    temporary->release();
    target->end();
    EXPECT_TRUE(near(world(draw(root), 10, 5), kRed));
    EXPECT_TRUE(matchesGolden(frame, "render_texture"));
}

// A picture still decoding is drawn as nothing (no placeholder) and hides
// nothing under it; a frame draws it once its pixels are taken. A render
// target keeps its picture, so it waits for them.
TEST_F(RenderNodesTest, APictureStillDecodingDrawsOnceItsPixelsAreTaken)
{
    // Makes a texture whose size and format are known while its pixels are still to come through
    // the promise. The caller keeps the promise and decides when decoding is over, so no thread or
    // timing is involved. Since the texture is autoreleased, whoever needs it for longer has to
    // hold a reference.
    auto pending = [](std::promise<std::shared_ptr<engine::Image>>& decoded) {
        auto* made = new engine::Texture2D();
        made->initWithSize(8, 8, engine::Texture2D::PixelFormat::RGBA8888);
        made->setAliasTexParameters();
        made->setPendingPixels(decoded.get_future().share());
        made->autorelease();
        return made;
    };
    auto red = [] {
        auto image = std::make_shared<engine::Image>();
        std::vector<std::uint8_t> pixels;
        for (int i = 0; i < 64; ++i)
            pixels.insert(pixels.end(), { 255, 0, 0, 255 });
        image->initWithRawData(pixels.data(), pixels.size(), 8, 8, engine::Image::Format::RGBA8888);
        return image;
    };
    std::promise<std::shared_ptr<engine::Image>> decoded;
    engine::Texture2D* texture = pending(decoded);
    engine::Node* root = engine::Node::create();
    root->addChild(layer(kGreen, 0, 0, 16, 16));
    root->addChild(placed(engine::Sprite::createWithTexture(texture), 4, 4));
    EXPECT_TRUE(near(world(draw(root), 6, 6), kGreen));
    decoded.set_value(red());
    // A finished decode isn't picked up by drawing alone: the pixels belong to the texture only
    // once they are taken, and until then the green layer shows through as before.
    EXPECT_TRUE(near(world(draw(root), 6, 6), kGreen)); // decoded, not yet taken
    ASSERT_TRUE(texture->takePendingPixels(false));
    EXPECT_TRUE(near(world(draw(root), 6, 6), kRed));

    std::promise<std::shared_ptr<engine::Image>> later;
    engine::Texture2D* captured = pending(later);
    // The promise is kept before the capture starts. The capture waits for the pixels on this same
    // thread, so a promise to be kept further down would never be reached.
    later.set_value(red());
    engine::RenderTexture* target = engine::RenderTexture::create(8, 8);
    ASSERT_NE(target, nullptr);
    engine::Sprite* picture = placed(engine::Sprite::createWithTexture(captured), 0, 0);
    target->beginWithClear(0, 0, 0, 0);
    picture->visit();
    target->end();
    // Nobody called takePendingPixels for this texture, so the capture itself must have taken the
    // pixels.
    EXPECT_FALSE(captured->isDecoding());
    ASSERT_NE(target->getTexture()->getImage(), nullptr);
    EXPECT_EQ(target->getTexture()->getImage()->getPixel(3, 3), (std::vector<std::uint8_t> { 255, 0, 0, 255 }));

    // A picture of a tree waits for what the tree shows, not for another screen's pictures.
    std::promise<std::shared_ptr<engine::Image>> shown;
    std::promise<std::shared_ptr<engine::Image>> elsewhere;
    engine::Texture2D* inTree = pending(shown);
    // Held by a RefPtr because no node uses it, while the one in the tree is given to the sprite
    // frame that shows it.
    engine::RefPtr<engine::Texture2D> notInTree = pending(elsewhere);
    shown.set_value(red());
    // Both decodes are finished before the call, so the only difference between the two textures
    // is whether the tree shows them; that is what the checks below tell apart.
    elsewhere.set_value(red());
    engine::Node* screen = engine::Node::create();
    engine::Scale9Sprite* frame
        = engine::Scale9Sprite::createWithSpriteFrame(engine::SpriteFrame::createWithTexture(inTree, engine::Rect(0, 0, 8, 8)));
    ASSERT_NE(frame, nullptr);
    screen->addChild(frame);
    render::SceneRenderer::finishDecodesShownBy(screen);
    EXPECT_FALSE(inTree->isDecoding());
    EXPECT_NE(inTree->getImage(), nullptr);
    EXPECT_TRUE(notInTree->isDecoding());
    engine::TextureCache::destroyInstance();
}

TEST_F(RenderNodesTest, PopupOverAFrozenScreen)
{
    // The screen, then its picture taken as a popup opens.
    engine::LayerColor* screen = layer(kGreen, 0, 0, 32, 32);
    screen->addChild(placed(engine::Sprite::createWithTexture(quarters()), 2, 22, 2));
    // Its orders place the capture first and its end last, as a popup's
    // capture of the screen below does; the picture itself draws in walk
    // order, under the popup.
    engine::RenderTexture* snapshot = engine::RenderTexture::create(32, 32);
    // The target's sprite is centred on it, so (16, 16) makes the 32 by 32 picture cover the frame
    // exactly.
    snapshot->setPosition(16, 16);
    snapshot->setGlobalZOrder(-65536);
    snapshot->begin();
    screen->visit();
    snapshot->setGlobalZOrder(65536);
    snapshot->end();
    // The live screen changes; the popup shows the picture.
    screen->setColor({ 255, 0, 0 });

    engine::Node* popupScene = engine::Node::create();
    // The local order -1 puts the picture under the mask and the panel. The snapshot still carries
    // the global order 65536 from its capture; if that counted for the picture too, it would cover
    // the panel, and (16, 16) would not be white.
    popupScene->addChild(snapshot, -1);
    popupScene->addChild(layer({ 0, 0, 0, 128 }, 0, 0, 32, 32));
    popupScene->addChild(layer(kWhite, 8, 10, 16, 12));

    render::Frame frame = draw(popupScene);
    // Green under the half-black mask: 255 * 127 / 255.
    EXPECT_TRUE(near(world(frame, 28, 4), { 0, 127, 0, 255 }, 1));
    EXPECT_TRUE(near(world(frame, 3, 29), { 127, 0, 0, 255 }, 1)) << "the picture's red quarter, dimmed";
    EXPECT_TRUE(near(world(frame, 16, 16), kWhite));
    EXPECT_TRUE(matchesGolden(frame, "popup_frozen_screen"));
}

// Builds popups on popups: each level is a picture of the whole level before it with one more
// half-black mask on top.
TEST_F(RenderNodesTest, PopupOverAPopupDimsTheScreenOnceForEachMask)
{
    // A picture holds the alpha its masks' blending left in it; drawn as
    // it was drawn into, each popup over a popup dims the screen by its own
    // mask only, not again by that alpha.
    const auto pictureOf = [](engine::Node* shown) {
        engine::RenderTexture* picture = engine::RenderTexture::create(32, 32);
        picture->setPosition(16, 16);
        picture->begin();
        shown->visit();
        picture->end();
        return picture;
    };
    engine::Node* below = engine::Node::create();
    below->addChild(layer(kGreen, 0, 0, 32, 32));
    engine::Node* popup = below;
    for (int depth = 1; depth <= 3; ++depth) {
        engine::Node* over = engine::Node::create();
        // The tree below is visited into a new picture at each level, so the third level holds a
        // picture of a picture of the first. An error in how a picture's alpha is treated would
        // add up and show more clearly with depth.
        over->addChild(pictureOf(popup), -1);
        over->addChild(layer({ 0, 0, 0, 128 }, 0, 0, 32, 32));
        popup = over;
        // Each mask leaves 127 / 255 of the green: 127 after one, 63 after two and 32 after three,
        // rounded once at the end. The drawing rounds at every level, hence the tolerance of 2.
        const int expected = int(255 * std::pow(127.0 / 255.0, depth) + 0.5);
        EXPECT_TRUE(near(world(draw(popup), 16, 16), { 0, std::uint8_t(expected), 0, 255 }, 2))
            << depth << " masks over the screen";
    }
}

// Every round sets up one node of each kind, most of them already holding senseless values of
// their own, and then spoils them all in the same way. Passing means that the drawing comes back
// with a frame of the right size; the picture itself is not compared.
TEST_F(RenderNodesTest, HostileNodeStateDrawsNothingWrongAndNeverCrashes)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* name;
        std::function<void(engine::Node*)> spoil;
    };
    const Case cases[] = {
        { "nan position", [&](engine::Node* n) { n->setPosition(nan, 3); } },
        { "infinite position", [&](engine::Node* n) { n->setPosition(inf, -inf); } },
        { "huge position", [](engine::Node* n) { n->setPosition(1e30f, 1e30f); } },
        { "nan scale", [&](engine::Node* n) { n->setScale(nan); } },
        { "infinite scale", [&](engine::Node* n) { n->setScale(inf); } },
        { "huge scale", [](engine::Node* n) { n->setScale(1e20f); } },
        { "tiny scale", [](engine::Node* n) { n->setScale(1e-20f); } },
        { "zero scale", [](engine::Node* n) { n->setScale(0); } },
        { "nan rotation", [&](engine::Node* n) { n->setRotation(nan); } },
        { "huge rotation", [](engine::Node* n) { n->setRotation(1e30f); } },
        { "nan skew", [&](engine::Node* n) { n->setSkewX(nan); } },
        { "nan size", [&](engine::Node* n) { n->setContentSize({ nan, nan }); } },
        { "negative size", [](engine::Node* n) { n->setContentSize({ -10, -10 }); } },
        { "huge size", [](engine::Node* n) { n->setContentSize({ 1e30f, 1e30f }); } },
    };
    for (const Case& c : cases) {
        engine::Node* root = engine::Node::create();
        std::vector<engine::Node*> nodes;
        nodes.push_back(placed(engine::Sprite::createWithTexture(quarters()), 2, 2));
        // A texture rectangle far wider than its texture and with no usable height: both the size
        // of the sprite and the place to sample come from it.
        nodes.push_back(placed(engine::Sprite::createWithTexture(quarters(), engine::Rect(-1e30f, 0, 2e30f, nan)), 2, 2));
        nodes.push_back(engine::Scale9Sprite::createWithSpriteFrame(
            engine::SpriteFrame::createWithTexture(quarters(), engine::Rect(0, 0, 4, 4)), engine::Rect(1, 1, 2, 2)));
        nodes.push_back(layer(kRed, 1, 1, 8, 8));
        engine::LayerGradient* gradient = engine::LayerGradient::create(kRed, kBlue, Vec2(nan, inf));
        nodes.push_back(gradient);
        engine::Label* label = engine::Label::createWithTTF("Hi", kGothic, 12);
        // A radius of this size can't be used to grow a glyph pixel by pixel; the label has to be
        // drawn without asking for memory or time in proportion to it.
        label->enableOutline(kRed, 1e9f);
        label->enableShadow(kBlue, { nan, inf });
        nodes.push_back(label);
        engine::DrawNode* shapes = engine::DrawNode::create(nan);
        shapes->drawDot({ 4, 4 }, 1e30f, { 1, 0, 0, 1 });
        shapes->drawSegment({ nan, 0 }, { 4, 4 }, 2, { 1, 0, 0, 1 });
        shapes->drawCircle({ 4, 4 }, -5, { 1, 0, 0, 1 });
        // Dash and gap are both 0, so a walk along the line that advances by their sum would never
        // get to its end.
        shapes->drawDashedLine({ 0, 0 }, { 30, 30 }, 0, 0, { 1, 0, 0, 1 });
        shapes->drawPolygon({ { 0, 0 }, { inf, 0 }, { 3, 3 } }, { 1, 1, 1, 1 }, nan, { 1, 0, 0, 1 });
        nodes.push_back(shapes);
        engine::ProgressTimer* timer = engine::ProgressTimer::create(engine::Sprite::createWithTexture(quarters()));
        timer->setPercentage(nan);
        timer->setMidpoint({ nan, inf });
        nodes.push_back(timer);
        engine::ClippingNode* clip = engine::ClippingNode::create(layer(kWhite, 0, 0, nan, 4));
        // Comparisons with nan are false whichever way they are written, so this threshold is
        // neither below nor above any alpha.
        clip->setAlphaThreshold(nan);
        clip->addChild(layer(kGreen, 0, 0, 8, 8));
        nodes.push_back(clip);
        for (engine::Node* node : nodes) {
            // Checked before the node is spoiled, since a factory may hand back null and the next
            // line would use it.
            ASSERT_NE(node, nullptr) << c.name;
            c.spoil(node);
            root->addChild(node);
        }
        render::Frame frame = draw(root);
        EXPECT_EQ(frame.width(), 32) << c.name;
    }
}

TEST_F(RenderNodesTest, AKeptFrameDrawsAsAFreshOneWhateverComesFirst)
{
    // The screen's black fill is left to the first image drawn, row by row;
    // a frame kept from an earlier picture must not show through anywhere.
    engine::View* view = engine::Director::getInstance()->getView();
    auto halfClear = [&] {
        // Opaque on the left half, and on the right rising from alpha 0 in the top row to 220 in
        // the last. A row of this picture therefore covers only part of what it touches, and the
        // black below has to be there for the rest.
        return texture(12, 12, [](int x, int y) { return x < 6 ? Color4B(200, 90, 30, 255) : Color4B(0, 200, 0, y * 20); });
    };
    struct Case {
        const char* name;
        std::function<void(engine::Node*)> build;
    };
    const Case cases[] = {
        { "an opaque picture over the screen",
            [&](engine::Node* root) {
                root->addChild(placed(engine::Sprite::createWithTexture(quarters()), 0, 0, 8));
                root->addChild(layer({ 0, 0, 255, 100 }, 4, 4, 10, 10));
            } },
        { "a half clear picture past the top left",
            [&](engine::Node* root) {
                // Covers x -4 to 8 and y 26 to 38, so only its lower six rows and right eight
                // columns are in the frame. The opaque half shrinks to the two columns at the
                // frame's left edge.
                root->addChild(placed(engine::Sprite::createWithTexture(halfClear()), -4, 26));
                root->addChild(placed(engine::Sprite::createWithTexture(plain(kWhite)), 20, 2));
            } },
        { "a smooth picture between pixels",
            [&](engine::Node* root) {
                engine::Sprite* sprite = placed(engine::Sprite::createWithTexture(texture(
                                                    12, 12, [](int x, int y) { return quarter(x, y, 12); }, true)),
                    3.5f, 7.25f, 1.5f);
                root->addChild(sprite);
            } },
        { "a layer first", [&](engine::Node* root) { root->addChild(layer({ 10, 200, 10, 128 }, 2, 2, 8, 8)); } },
        { "a picture under a clear tint, then one off the screen, then one on it",
            [&](engine::Node* root) {
                engine::Sprite* faded = placed(engine::Sprite::createWithTexture(plain(kWhite)), 0, 0, 4);
                // The first image covers the whole frame but adds nothing at opacity 0. It must
                // not pass for the one that fills the screen, or the old frame would stay visible
                // under it.
                faded->setOpacity(0);
                root->addChild(faded);
                // Lies wholly off the frame and touches no row, so the black fill is still owed
                // when the next picture comes.
                root->addChild(placed(engine::Sprite::createWithTexture(plain(kWhite)), 40, 40));
                root->addChild(placed(engine::Sprite::createWithTexture(halfClear()), 10, 10));
            } },
        { "translucent pictures blended each way over an opaque one",
            [&](engine::Node* root) {
                root->addChild(placed(engine::Sprite::createWithTexture(quarters()), 0, 0, 8));
                engine::Sprite* added = placed(engine::Sprite::createWithTexture(halfClear()), 2, 2);
                added->setBlendFunc(engine::BlendFunc::ADDITIVE);
                root->addChild(added);
                engine::Sprite* premultiplied = placed(engine::Sprite::createWithTexture(halfClear()), 14, 3);
                premultiplied->setBlendFunc(engine::BlendFunc::ALPHA_PREMULTIPLIED);
                root->addChild(premultiplied);
                engine::Sprite* faded = placed(engine::Sprite::createWithTexture(plain(kWhite)), 20, 20);
                faded->setOpacity(90);
                root->addChild(faded);
                root->addChild(layer({ 255, 255, 255, 255 }, 24, 0, 8, 8));
            } },
        { "nothing", [](engine::Node*) {} },
    };
    for (const Case& c : cases) {
        engine::Scene* scene = engine::Scene::create();
        c.build(scene);
        // Filled with a different colour and alpha nearly everywhere, so any pixel the drawing
        // fails to overwrite differs from the fresh frame. The product x * y goes past 255 and
        // wraps in the cast, which only adds to the variety.
        render::Frame kept(32, 32);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                kept.set(x, y, Color4B(std::uint8_t(x * 8), std::uint8_t(y * 8), 170, std::uint8_t(x * y)));
        render::SceneRenderer::renderScene(scene, *view, kept);
        const render::Frame expected = draw(scene);
        EXPECT_EQ(kept.pixels(), expected.pixels()) << c.name;
        // The form that returns a frame of its own has to give the same bytes as the one that
        // draws into a frame handed to it.
        EXPECT_EQ(render::SceneRenderer::renderScene(scene, *view).pixels(), expected.pixels()) << c.name;
    }
}

TEST_F(RenderNodesTest, AStillReducedSpriteIsSampledOnceAndDrawsAsBefore)
{
    // A sprite drawn smooth at a reduced size in frame after frame is drawn
    // from samples kept from the second frame on; the pictures stay those of
    // the first, and a move or a frame without it lets its samples go.
    engine::View* view = engine::Director::getInstance()->getView();
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(layer({ 40, 80, 120, 255 }, 0, 0, 32, 32));
    // 24 texels at scale 0.6 cover 14.4 points, from an origin between pixels, so each pixel mixes
    // several texels. Alpha runs from 15 to 245, which leaves no part fully opaque or fully clear.
    engine::Sprite* sprite = placed(engine::Sprite::createWithTexture(texture(
                                        24, 24,
                                        [](int x, int y) {
                                            return Color4B(std::uint8_t(x * 10), std::uint8_t(y * 10), 128,
                                                std::uint8_t(15 + (x + y) * 5));
                                        },
                                        true)),
        3.25f, 5.5f, 0.6f);
    scene->addChild(sprite);
    const render::Frame still = render::SceneRenderer::renderScene(scene, *view);
    // After a single frame nothing is known to stand still, so no samples are kept yet.
    EXPECT_EQ(render::SceneRenderer::sampledBytes(), 0u);
    for (int frame = 1; frame <= 3; ++frame) {
        // Compared with the very first frame, which was sampled directly, so samples that are kept
        // may not differ from it by a single byte.
        EXPECT_EQ(render::SceneRenderer::renderScene(scene, *view).pixels(), still.pixels()) << "frame " << frame;
        EXPECT_GT(render::SceneRenderer::sampledBytes(), 0u) << "frame " << frame;
    }
    // The fraction of the position changes along with the position, so the old samples would not
    // fit even if they were shifted by whole pixels.
    sprite->setPosition(4.75f, 6);
    const render::Frame moved = render::SceneRenderer::renderScene(scene, *view);
    EXPECT_NE(moved.pixels(), still.pixels());
    for (int frame = 1; frame <= 2; ++frame)
        EXPECT_EQ(render::SceneRenderer::renderScene(scene, *view).pixels(), moved.pixels()) << "moved, frame " << frame;
    sprite->setVisible(false);
    render::SceneRenderer::renderScene(scene, *view);
    render::SceneRenderer::renderScene(scene, *view);
    // Two frames without the sprite have been drawn by now, and the bytes must be back to 0, not
    // merely fewer.
    EXPECT_EQ(render::SceneRenderer::sampledBytes(), 0u);
}

TEST_F(RenderNodesTest, WhatAnOpaqueNodeHidesIsNotDrawnAndThePictureStays)
{
    // Nodes under an opaque sprite or layer that covers the whole frame, or
    // their whole reach, are left out, and so are nodes (a clipped subtree
    // whole) that lie off the frame; the picture is the one drawn with every
    // node. What is translucent, turned, blended otherwise, or of a reach not
    // known (a label) hides or is hidden by nothing.
    engine::View* view = engine::Director::getInstance()->getView();
    // Names are how this test tells nodes apart: a node without a name is never reported as
    // hidden, so only what a case cares about gets one.
    auto named = [](engine::Node* node, const char* name) {
        node->setName(name);
        return node;
    };
    auto sprite = [](engine::Texture2D* texture, const char* name, float x, float y, float scale = 1) {
        engine::Sprite* result = placed(engine::Sprite::createWithTexture(texture), x, y, scale);
        result->setName(name);
        return result;
    };
    engine::Texture2D* smooth
        = texture(8, 8, [](int x, int y) { return Color4B(std::uint8_t(x * 30), std::uint8_t(y * 30), 90, 255); }, true);
    // A single texel in the corner has alpha 254, one short of opaque. That is enough for the
    // picture not to count as a cover, so opacity has to be known for all texels and not from a
    // sample of them.
    engine::Texture2D* holed = texture(8, 8, [](int x, int y) { return Color4B(200, 50, 50, x == 7 && y == 7 ? 254 : 255); });
    struct Case {
        const char* name;
        std::function<void(engine::Node*)> build;
        // The names of the nodes that must be left out, in any order. Every other named node must
        // be drawn, so the list catches too much hiding as well as too little.
        std::vector<std::string> hidden;
    };
    const Case cases[] = {
        { "a smooth opaque picture over the whole frame",
            [&](engine::Node* root) {
                root->addChild(named(layer({ 20, 40, 60, 255 }, 0, 0, 32, 32), "under"));
                root->addChild(sprite(quarters(), "quarters", 3, 4, 2));
                engine::Label* label = engine::Label::createWithTTF("Ag", kGothic, 12);
                label->setPosition(10, 10);
                root->addChild(named(label, "label"));
                engine::ClippingNode* clip = engine::ClippingNode::create(
                    placed(engine::Sprite::create(), 0, 0));
                static_cast<engine::Sprite*>(clip->getStencil())->setTextureRect(engine::Rect(0, 0, 10, 10));
                clip->addChild(sprite(plain(kGreen), "clipped", 0, 0));
                root->addChild(clip);
                // 8 texels at 4.1 make 32.8 points, from -0.3 to 32.5 across and -0.6 to 32.2 up,
                // so the frame is covered with a little to spare on each side.
                root->addChild(sprite(smooth, "cover", -0.3f, -0.6f, 4.1f));
                engine::Sprite* over = sprite(plain(kWhite), "over", 5, 5);
                over->setOpacity(120);
                root->addChild(over);
            },
            { "under", "quarters", "label", "clipped" } },
        { "an opaque panel: what lies inside it, not what crosses its edge, nor a label",
            [&](engine::Node* root) {
                // Covers 10 to 18 both ways, inside the panel's 8 to 24. The one after it covers 5
                // to 13 and sticks out at the lower left, so it has to be drawn.
                root->addChild(sprite(quarters(), "inside", 10, 10, 2));
                root->addChild(sprite(quarters(), "across", 5, 5, 2));
                root->addChild(named(layer({ 255, 0, 0, 180 }, 12, 12, 4, 4), "inside layer"));
                engine::Label* label = engine::Label::createWithTTF("A", kGothic, 8);
                label->setPosition(16, 16);
                root->addChild(named(label, "label"));
                root->addChild(named(layer({ 40, 80, 120, 255 }, 8, 8, 16, 16), "panel"));
            },
            { "inside", "inside layer" } },
        { "the panel first by global order",
            [&](engine::Node* root) {
                engine::Node* panel = named(layer({ 40, 80, 120, 255 }, 8, 8, 16, 16), "panel");
                // The panel comes first in the tree but draws last. Hiding has to follow the order
                // of drawing, not the order in which children were added.
                panel->setGlobalZOrder(1);
                root->addChild(panel);
                root->addChild(sprite(quarters(), "inside", 10, 10, 2));
            },
            { "inside" } },
        { "covers that hide nothing: faded, one texel not opaque, turned, added, a gradient",
            [&](engine::Node* root) {
                // A small sprite goes in before each would-be cover, and one more after the last.
                // If one of the covers were wrongly believed, the letter found in the hidden list
                // would show which.
                root->addChild(sprite(quarters(), "a", 10, 10));
                engine::Sprite* faded = sprite(plain(kWhite, 32), "faded", 0, 0);
                faded->setOpacity(254);
                root->addChild(faded);
                root->addChild(sprite(quarters(), "b", 10, 10));
                root->addChild(sprite(holed, "holed", 0, 0, 4));
                root->addChild(sprite(quarters(), "c", 10, 10));
                engine::Sprite* turned = sprite(plain(kBlue), "turned", 16, -30, 8);
                turned->setRotation(45);
                root->addChild(turned);
                root->addChild(sprite(quarters(), "d", 10, 10));
                engine::Sprite* added = sprite(plain(kRed, 32), "added", 0, 0);
                added->setBlendFunc(engine::BlendFunc::ADDITIVE);
                root->addChild(added);
                root->addChild(sprite(quarters(), "e", 10, 10));
                engine::LayerGradient* gradient
                    = engine::LayerGradient::create({ 255, 0, 0, 255 }, { 0, 0, 255, 255 }, { 0, -1 });
                gradient->setContentSize({ 32, 32 });
                root->addChild(named(gradient, "gradient"));
                root->addChild(sprite(quarters(), "f", 10, 10));
            },
            {} },
        { "off the frame: each kind wholly outside, and a clip with what it holds; what reaches in is drawn",
            [&](engine::Node* root) {
                root->addChild(sprite(quarters(), "left", -20, 5, 2));
                // 4 texels at scale 2 are 8 points, so this one ends at x 0.6 and still touches
                // the first column, while the one before it ends at -12.
                root->addChild(sprite(quarters(), "edge", -7.4f, 5, 2));
                root->addChild(named(layer({ 255, 0, 0, 255 }, 0, 40, 10, 10), "above"));
                engine::Label* below = engine::Label::createWithTTF("Ag", kGothic, 12);
                below->setPosition(10, -40);
                root->addChild(named(below, "label below"));
                engine::Label* across = engine::Label::createWithTTF("Ag", kGothic, 12);
                across->setPosition(-2, 16);
                root->addChild(named(across, "label across"));
                engine::DrawNode* shapes = engine::DrawNode::create();
                shapes->drawDot({ 50, 10 }, 4, { 0, 1, 0, 1 });
                root->addChild(named(shapes, "shapes right"));
                engine::DrawNode* reaching = engine::DrawNode::create();
                // The centre is off the frame at x 34, but the radius of 3 reaches back to 31,
                // into the last column. What counts is the reach of the shape, not where its
                // centre or its node is.
                reaching->drawDot({ 34, 20 }, 3, { 1, 1, 0, 1 });
                root->addChild(named(reaching, "shapes reaching in"));
                engine::ClippingNode* clip = engine::ClippingNode::create(placed(engine::Sprite::create(), 0, 0));
                static_cast<engine::Sprite*>(clip->getStencil())->setTextureRect(engine::Rect(0, 0, 10, 10));
                // Moves the whole clip off the frame. The sprite in it is expected in the list
                // under its own name too, as a subtree that is skipped whole draws none of its
                // nodes.
                clip->setPosition(40, 40);
                clip->addChild(sprite(quarters(), "clipped off", 0, 0));
                root->addChild(named(clip, "clip off"));
            },
            { "left", "above", "label below", "shapes right", "clip off", "clipped off" } },
        { "an opaque cover across the frame's edge hides what lies under it",
            [&](engine::Node* root) {
                root->addChild(sprite(quarters(), "under", 26, 10, 2));
                // Covers x 22 to 38. The sprite under it ends at 34, also beyond the frame, but
                // lies within the cover all the same.
                root->addChild(sprite(plain(kGreen, 16), "cover", 22, 6));
            },
            { "under" } },
        { "an opaque cover off the frame hides nothing on it",
            [&](engine::Node* root) {
                root->addChild(sprite(quarters(), "on", 26, 10, 2));
                root->addChild(sprite(plain(kGreen, 16), "cover off", 33, 6));
            },
            { "cover off" } },
        { "a cover inside a clip hides only inside it",
            [&](engine::Node* root) {
                root->addChild(sprite(quarters(), "outside", 2, 2));
                engine::ClippingNode* clip = engine::ClippingNode::create(placed(engine::Sprite::create(), 0, 0));
                static_cast<engine::Sprite*>(clip->getStencil())->setTextureRect(engine::Rect(0, 0, 20, 20));
                clip->addChild(sprite(quarters(), "clipped", 4, 4));
                // The picture would cover the frame, but the clip cuts it to 20 by 20. The sprite
                // outside the clip is drawn even though it lies under that area; only the one in
                // the same clip is left out.
                clip->addChild(sprite(plain(kGreen, 32), "cover", 0, 0));
                root->addChild(clip);
            },
            { "clipped" } },
    };
    for (const Case& c : cases) {
        engine::Scene* scene = engine::Scene::create();
        c.build(scene);
        // The reference is drawn with every node, by the same renderer and the same scene, so a
        // difference can come only from the skipping.
        render::SceneRenderer::setSkipsUnseen(false);
        const render::Frame every = render::SceneRenderer::renderScene(scene, *view);
        render::SceneRenderer::setSkipsUnseen(true);
        // The timing list is used here as a record of which nodes were drawn: a node that was
        // skipped has no entry in it.
        render::SceneRenderer::setNodeTiming(true);
        const render::Frame skipped = render::SceneRenderer::renderScene(scene, *view);
        std::set<std::string> drawn;
        for (const render::SceneRenderer::NodeTime& time : render::SceneRenderer::lastNodeTimes())
            drawn.insert(time.node->getName());
        render::SceneRenderer::setNodeTiming(false);
        EXPECT_EQ(skipped.pixels(), every.pixels()) << c.name;
        std::vector<std::string> hidden;
        // Walks the tree itself and not the list, since a hidden node is one that the list lacks.
        // It is a std::function so that it can call itself.
        std::function<void(const engine::Node*)> walk = [&](const engine::Node* node) {
            if (!node->getName().empty() && !drawn.contains(node->getName()))
                hidden.push_back(node->getName());
            for (const engine::Node* child : node->getChildren())
                walk(child);
        };
        walk(scene);
        std::vector<std::string> expected = c.hidden;
        // Both lists are sorted because the walk goes by the tree while the cases name their nodes
        // freely.
        std::sort(hidden.begin(), hidden.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(hidden, expected) << c.name;
    }
}

TEST_F(RenderNodesTest, PicturesWithClearMarginsDrawAsBeforeWithoutThem)
{
    // The clear texels round a picture blended normally or additively are
    // left out of its drawing; every pixel comes out as before, smooth or
    // not, turned, reduced, stretched, from a sheet and between pixels.
    engine::View* view = engine::Director::getInstance()->getView();
    engine::Texture2D* sheets[] = {
        texture(20, 16, [](int x, int y) {
            // Leaves a block of 7 by 4 translucent texels in a picture of 20 by 16. The clear
            // texels round it have colours of their own, which matters for smooth sampling: at the
            // block's border they are mixed in, so the drawing may not be cut right at the last
            // visible texel.
            const bool shown = x >= 6 && x < 13 && y >= 5 && y < 9;
            return shown ? Color4B(std::uint8_t(x * 12), 200, std::uint8_t(y * 15), std::uint8_t(60 + x * 9))
                         : Color4B(std::uint8_t(x * 11), 30, 90, 0);
        }, true),
        texture(20, 16, [](int x, int y) {
            return x == 15 && y == 2 ? Color4B(250, 250, 0, 255) : Color4B(std::uint8_t(y * 9), 0, 0, 0);
        }),
        texture(20, 16, [](int, int) { return Color4B(9, 9, 9, 0); }, true),
    };
    struct Case {
        float x, y, scale, rotation;
        engine::BlendFunc blend;
    };
    // The premultiplied case is the one where clear texels still count: the source colour is added
    // whatever its alpha, so a texel (9, 9, 9, 0) brightens what is under it by 9. Its margins
    // have to be drawn.
    const Case cases[] = {
        { 3, 4, 1, 0, engine::BlendFunc::ALPHA_NON_PREMULTIPLIED },
        { 2.3f, 5.6f, 1.7f, 0, engine::BlendFunc::ALPHA_NON_PREMULTIPLIED },
        { -4.1f, 1.25f, 0.45f, 0, engine::BlendFunc::ADDITIVE },
        { 12.5f, -3.5f, 1.3f, 33, engine::BlendFunc::ALPHA_NON_PREMULTIPLIED },
        { 10, 10, 2.2f, 90, engine::BlendFunc::ADDITIVE },
        { 6.75f, 8.5f, 0.8f, 180, engine::BlendFunc::ALPHA_PREMULTIPLIED },
    };
    for (engine::Texture2D* sheet : sheets) {
        for (const Case& c : cases) {
            // Once with the whole sheet and once with a part whose edges fall in the middle of
            // texels, so margin and part have to be cut against each other correctly.
            for (bool part : { false, true }) {
                engine::Scene* scene = engine::Scene::create();
                scene->addChild(layer({ 90, 60, 30, 255 }, 0, 0, 32, 32));
                engine::Sprite* sprite = part
                    ? engine::Sprite::createWithTexture(sheet, engine::Rect(4.5f, 3, 11, 9.5f))
                    : engine::Sprite::createWithTexture(sheet);
                // The anchor is at the lower-left corner, so the turned cases swing round (x, y)
                // and part of the picture may leave the frame.
                placed(sprite, c.x, c.y, c.scale)->setRotation(c.rotation);
                sprite->setBlendFunc(c.blend);
                scene->addChild(sprite);
                render::SceneRenderer::setSkipsUnseen(false);
                const render::Frame every = render::SceneRenderer::renderScene(scene, *view);
                render::SceneRenderer::setSkipsUnseen(true);
                // Twice: the second frame draws a still reduced sprite from its samples.
                for (int frame = 0; frame < 2; ++frame) {
                    EXPECT_EQ(render::SceneRenderer::renderScene(scene, *view).pixels(), every.pixels())
                        << "at " << c.x << "," << c.y << " scale " << c.scale << " turned " << c.rotation
                        << (part ? ", a part" : "") << ", frame " << frame;
                }
            }
        }
    }
}

TEST_F(RenderNodesTest, OutlinedGlyphsAreTheGlyphsGrownByADisk)
{
    // Each pixel of an outline glyph takes the greatest alpha of the glyph
    // within the outline's radius round it, at small sizes and at the large
    // ones of a label scaled up.
    render::GlyphCache* glyphs = render::GlyphCache::getInstance();
    for (float size : { 11.0f, 37.5f, 96.0f }) {
        for (char32_t code : { U'A', U'g', U'\u3042' }) {
            for (int radius : { 1, 3, 9, 24 }) {
                // Without a radius the cache gives the plain glyph, which is the input for the
                // slow reference below.
                std::shared_ptr<const render::Glyph> glyph = glyphs->get(kGothic, size, code);
                std::shared_ptr<const render::Glyph> outlined = glyphs->get(kGothic, size, code, radius);
                ASSERT_TRUE(glyph && outlined);
                // The outline adds its radius on both sides: a glyph 10 wide becomes 16 wide at
                // radius 3, and its left edge moves 3 out. The sizes are asserted and not only
                // expected because the loops below index both pixel arrays by them.
                ASSERT_EQ(outlined->width, glyph->width + 2 * radius);
                ASSERT_EQ(outlined->height, glyph->height + 2 * radius);
                EXPECT_EQ(outlined->left, glyph->left - radius);
                EXPECT_EQ(outlined->top, glyph->top + radius);
                // Counted instead of checked pixel by pixel, so a bad glyph gives one message with
                // its size, character and radius and not thousands.
                int wrong = 0;
                for (int y = 0; y < outlined->height; ++y) {
                    for (int x = 0; x < outlined->width; ++x) {
                        int best = 0;
                        for (int dy = -radius; dy <= radius; ++dy) {
                            for (int dx = -radius; dx <= radius; ++dx) {
                                // From the outlined glyph's pixels to the plain one's, which
                                // starts a radius further in. At radius 3, pixel 0 looks at
                                // columns -6 to 0, and only the last of them exists.
                                const int sx = x - radius + dx;
                                const int sy = y - radius + dy;
                                // The disk includes its rim: at radius 1 it is the pixel and its
                                // four neighbours, at radius 3 the offset (2, 2) is in with 8 and
                                // (3, 1) is out with 10. Places outside the glyph count as clear.
                                if (dx * dx + dy * dy <= radius * radius && sx >= 0 && sy >= 0 && sx < glyph->width
                                    && sy < glyph->height)
                                    best = std::max<int>(best, glyph->rgba[(std::size_t(sy) * std::size_t(glyph->width) + std::size_t(sx)) * 4 + 3]);
                            }
                        }
                        wrong += outlined->rgba[(std::size_t(y) * std::size_t(outlined->width) + std::size_t(x)) * 4 + 3] != best;
                    }
                }
                EXPECT_EQ(wrong, 0) << "size " << size << ", character " << std::uint32_t(code) << ", radius " << radius;
            }
        }
    }
}

TEST_F(RenderNodesTest, TheFrameComesOutOpaqueWhereverTranslucentDrawsLoweredItsAlpha)
{
    // Translucent strips at both edges, between them, across them and over
    // each other, in orders that keep a row's pixels of lowered alpha apart
    // and join them: the frame is opaque everywhere, and the same as the one
    // drawn for an observer, which makes every pixel opaque at the end.
    engine::View* view = engine::Director::getInstance()->getView();
    // Pairs of left edge and width. The first six stay apart from one another, 26 to 29 then
    // touches 20 to 26, and 2 to 29 joins nearly everything between the edges; column 29 is never
    // covered.
    const float strips[][2] = { { 0, 2 }, { 30, 2 }, { 14, 4 }, { 8, 2 }, { 20, 6 }, { 3, 1 }, { 26, 3 }, { 2, 27 },
        { 31, 1 } };
    // Each strip starts this many points above the one before and reaches to the top of the frame,
    // so different rows see different numbers of strips. With 2, the lowest two rows get the first
    // strip only, the next two the first two, and from y 16 up all nine are drawn.
    for (int rows = 1; rows <= 3; ++rows) {
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(layer({ 40, 90, 140, 255 }, 0, 0, 32, 32));
        float y = 0;
        for (const auto& [x, width] : strips) {
            // Each strip on the rows of the ones before it and a few more.
            scene->addChild(layer({ 250, 200, 20, 120 }, x, y, width, 32 - y));
            y = std::min(28.0f, y + float(rows));
        }
        const render::Frame drawn = render::SceneRenderer::renderScene(scene, *view);
        // It does nothing; passing it is enough to choose the other way of making the frame
        // opaque. It must live until renderScene returns, as only its address is handed over.
        const render::SceneRenderer::NodeDrawObserver observer
            = [](const engine::Node&, const engine::AffineTransform&, const render::Frame&, bool) {};
        const render::Frame observed = render::SceneRenderer::renderScene(scene, *view, &observer);
        int translucent = 0;
        for (int py = 0; py < drawn.height(); ++py) {
            for (int px = 0; px < drawn.width(); ++px)
                translucent += drawn.at(px, py).a != 255 ? 1 : 0;
        }
        EXPECT_EQ(translucent, 0) << rows;
        // Being opaque is not enough: the colours must not change either when alpha is put right
        // only where it was lowered.
        EXPECT_EQ(drawn.pixels(), observed.pixels()) << rows;
    }
}

TEST_F(RenderNodesTest, RunningSceneFillsTheViewsFrame)
{
    engine::View* view = engine::Director::getInstance()->getView();
    // Frame and design size differ here, 16 by 24 pixels for 8 by 12 points. The frame is not 32
    // high, so the checks below read it directly and not through world().
    view->setFrameSize(16, 24);
    view->setDesignResolutionSize(8, 12, engine::ResolutionPolicy::ExactFit);
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(layer({ 0, 0, 255, 128 }, 0, 0, 4, 6));
    engine::Director::getInstance()->runWithScene(scene);
    // renderRunningScene is given no scene and asks the director for it, so the scene is run and
    // the loop stepped once before.
    engine::Director::getInstance()->mainLoop(1.0f / 60);

    render::Frame frame = render::SceneRenderer::renderRunningScene();
    ASSERT_EQ(frame.width(), 16);
    ASSERT_EQ(frame.height(), 24);
    // Two pixels a point; the layer is the lower-left quarter; the screen is opaque.
    EXPECT_TRUE(near(frame.at(3, 20), { 0, 0, 128, 255 }, 1));
    EXPECT_TRUE(near(frame.at(9, 20), kBlack));
    EXPECT_TRUE(near(frame.at(3, 10), kBlack));
}

} // namespace
