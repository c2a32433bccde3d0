// The rasteriser alone: blending, coverage and sampling against values
// worked out by hand, and the PNG reader against hostile files.

#include "render/Canvas.h"
#include "render/Frame.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <vector>

namespace {

using engine::BlendFunc;
using engine::Color4B;
using render::Canvas;
using render::Frame;
using render::Shade;

// The square spans 4 by 4 pixels from the top left corner, so it covers the whole of a 4 by 4
// frame but only a corner of a larger one.
void fillAll(Canvas& canvas, Color4B color, const BlendFunc& blend)
{
    canvas.fillPolygon({ { 0, 0 }, { 4, 0 }, { 4, 4 }, { 0, 4 } }, Shade::flat(color), blend);
}

TEST(CanvasTest, BlendModesFollowTheirFactors)
{
    // out = src * F_src + dst * F_dst per channel, the alpha channel included.
    struct Case {
        const char* name;
        BlendFunc blend;
        Color4B src;
        Color4B dst;
        Color4B expected;
    };
    // Products are scaled back by 255. "additive half" gives 200 * 128 / 255 = 100, plus 10 = 110
    // in red, so additive blending weighs the source by its alpha. "multiply" gives 128 * 200 /
    // 255 = 100 in red and 255 * 100 / 255 = 100 in green.
    const Case cases[] = {
        { "normal opaque", BlendFunc::ALPHA_NON_PREMULTIPLIED, { 10, 20, 30, 255 }, { 200, 200, 200, 255 },
            { 10, 20, 30, 255 } },
        // 255*128/255 + 255*127/255 = 255; 0 + 255*127/255 = 127; alpha 128*128/255 + 255*127/255 = 191
        { "normal half", BlendFunc::ALPHA_NON_PREMULTIPLIED, { 255, 0, 0, 128 }, { 255, 255, 255, 255 },
            { 255, 127, 127, 191 } },
        { "normal clear", BlendFunc::ALPHA_NON_PREMULTIPLIED, { 255, 0, 0, 0 }, { 1, 2, 3, 4 }, { 1, 2, 3, 4 } },
        // src + dst * (1 - 0.5): 100 + 127 = 227
        { "premultiplied", BlendFunc::ALPHA_PREMULTIPLIED, { 100, 0, 0, 128 }, { 255, 255, 255, 255 },
            { 227, 127, 127, 255 } },
        { "additive", BlendFunc::ADDITIVE, { 100, 50, 0, 255 }, { 100, 100, 100, 255 }, { 200, 150, 100, 255 } },
        { "additive saturates", BlendFunc::ADDITIVE, { 200, 200, 200, 255 }, { 100, 100, 100, 255 },
            { 255, 255, 255, 255 } },
        { "additive half", BlendFunc::ADDITIVE, { 200, 0, 0, 128 }, { 10, 10, 10, 255 }, { 110, 10, 10, 255 } },
        { "replace", BlendFunc::DISABLE, { 9, 8, 7, 6 }, { 200, 200, 200, 255 }, { 9, 8, 7, 6 } },
        // GL_DST_COLOR, GL_ZERO: a multiply.
        { "multiply", BlendFunc { 0x0306, 0 }, { 128, 255, 0, 255 }, { 200, 100, 50, 255 }, { 100, 100, 0, 255 } },
    };
    for (const Case& c : cases) {
        // A new frame for each case, filled with the destination colour, so no case blends over
        // the result of another.
        Frame frame(4, 4, c.dst);
        Canvas canvas(frame);
        fillAll(canvas, c.src, c.blend);
        // One pixel well inside the square is enough: the colour is flat and the edges are left to
        // the coverage test.
        Color4B got = frame.at(2, 2);
        EXPECT_EQ(got, c.expected) << c.name << ": got " << int(got.r) << "," << int(got.g) << "," << int(got.b)
                                   << "," << int(got.a);
    }
}

TEST(CanvasTest, AFlatPolygonBlendsAsThePixelByPixelPathDoes)
{
    // A full mask sends the same polygon through the pixel-by-pixel code: every
    // alpha over a row of backgrounds, in each fast mode, with runs of 4n + 3.
    constexpr int kWidth = 23;
    // 256 rows let the blue channel take every value once per column. The width is 4 * 5 + 3, so a
    // full row leaves three pixels over after groups of four.
    Frame background(kWidth, 256);
    // Only the alpha sum passes 255 and wraps in its cast; at x = 22, y = 255 it is 814 + 255 =
    // 1069, stored as 45. Neighbouring pixels therefore have quite different alphas.
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < kWidth; ++x)
            background.set(x, y,
                Color4B(std::uint8_t(x * 11), std::uint8_t(255 - x * 7), std::uint8_t(y), std::uint8_t(x * 37 + y)));
    // One byte per pixel, row by row, where 1 lets the pixel through. The clip takes its address,
    // so the mask has to stay alive while the canvas draws.
    const std::vector<std::uint8_t> wholeMask(std::size_t(kWidth) * 256, 1);
    for (const BlendFunc& blend :
        { BlendFunc::ALPHA_NON_PREMULTIPLIED, BlendFunc::ALPHA_PREMULTIPLIED, BlendFunc::ADDITIVE }) {
        for (int a = 0; a < 256; a += 1) {
            Frame fast = background;
            Frame slow = background;
            // Red stays at 200 whatever the alpha, so premultiplied sums can pass 255: at alpha 0
            // over the last column it is 200 + 242 = 442. Both paths have to agree on such
            // overflow as well as on ordinary rounding.
            const Color4B colour(200, std::uint8_t(a), 17, std::uint8_t(a));
            const std::vector<engine::Vec2> square { { 0, 0 }, { float(kWidth), 0 }, { float(kWidth), 256 },
                { 0, 256 } };
            Canvas(fast).fillPolygon(square, Shade::flat(colour), blend);
            Canvas masked(slow);
            masked.setClip({ { 0, 0, kWidth, 256 }, &wholeMask });
            masked.fillPolygon(square, Shade::flat(colour), blend);
            // The comparison is exact, with no tolerance, so a rounding difference of one in one
            // channel fails. The assertion ends the test at the first mismatch, and the blend and
            // alpha printed are enough to repeat it.
            ASSERT_EQ(fast.pixels(), slow.pixels()) << "blend " << blend.src << "," << blend.dst << " alpha " << a;
        }
        // Under a clip rectangle, against the mask of it.
        const render::PixelRect rectangle { 3, 40, 18, 200 };
        // The rectangle is half-open: columns 3 to 17 and rows 40 to 199 pass. Each of those rows
        // gets 18 - 3 = 15 ones, starting at y * 23 + 3.
        std::vector<std::uint8_t> mask(wholeMask.size(), 0);
        for (int y = rectangle.y0; y < rectangle.y1; ++y)
            std::fill_n(mask.begin() + y * kWidth + rectangle.x0, rectangle.x1 - rectangle.x0, 1);
        // The corners lie off the pixel grid and outside the rectangle, so spans start and end at
        // different columns from row to row and the rectangle cuts some of them at either end.
        const std::vector<engine::Vec2> triangle { { 0.3f, 10.2f }, { 22.6f, 60.7f }, { 5.5f, 250.1f } };
        Frame fast = background;
        Frame slow = background;
        Canvas plain(fast);
        // With a null mask the rectangle is the third member of the clip. The masked canvas below
        // states the same region through its bytes, so the two results have to match.
        plain.setClip({ { 0, 0, kWidth, 256 }, nullptr, rectangle });
        plain.fillPolygon(triangle, Shade::flat({ 200, 90, 17, 140 }), blend);
        Canvas masked(slow);
        masked.setClip({ { 0, 0, kWidth, 256 }, &mask });
        masked.fillPolygon(triangle, Shade::flat({ 200, 90, 17, 140 }), blend);
        ASSERT_EQ(fast.pixels(), slow.pixels()) << "blend " << blend.src << "," << blend.dst << " under a rectangle";
    }
}

TEST(CanvasTest, CoverageIsByPixelCentre)
{
    // A triangle with a vertical edge at x = 1.5 and a sloped one: pixel x
    // belongs when x + 0.5 lies inside.
    Frame frame(8, 8, { 0, 0, 0, 255 });
    Canvas canvas(frame);
    // Pixel 1 has its centre at 1.5, exactly on the left edge, and counts as inside. Pixel 5
    // (centre 5.5) is inside 6.4 and pixel 6 (centre 6.5) is not, which leaves columns 1 to 5.
    canvas.fillPolygon({ { 1.5f, 0 }, { 6.4f, 0 }, { 6.4f, 8 }, { 1.5f, 8 } }, Shade::flat({ 255, 255, 255, 255 }),
        BlendFunc::ALPHA_NON_PREMULTIPLIED);
    for (int x = 0; x < 8; ++x)
        EXPECT_EQ(frame.at(x, 3).r, x >= 1 && x <= 5 ? 255 : 0) << x;

    // Clipping: a rectangle and a mask.
    Frame clipped(8, 8, { 0, 0, 0, 255 });
    Canvas clippedCanvas(clipped);
    // Indexed as y * 8 + x, the mask opens just (3, 3) and (6, 3). The rectangle set with it
    // admits columns 0 to 4, so (3, 3) alone passes both tests.
    std::vector<std::uint8_t> mask(64, 0);
    mask[3 * 8 + 3] = 1;
    mask[3 * 8 + 6] = 1;
    clippedCanvas.setClip({ { 0, 0, 5, 8 }, &mask });
    fillAll(clippedCanvas, { 255, 255, 255, 255 }, BlendFunc::ALPHA_NON_PREMULTIPLIED);
    // The square from fillAll ends at x = 4 and never reaches (6, 3); this larger one does, so
    // that pixel stays black because of the clip and not for want of coverage.
    clippedCanvas.fillPolygon({ { 0, 0 }, { 8, 0 }, { 8, 8 }, { 0, 8 } }, Shade::flat({ 255, 255, 255, 255 }),
        BlendFunc::ALPHA_NON_PREMULTIPLIED);
    EXPECT_EQ(clipped.at(3, 3).r, 255);
    EXPECT_EQ(clipped.at(6, 3).r, 0) << "outside the rectangle";
    EXPECT_EQ(clipped.at(2, 3).r, 0) << "outside the mask";
}

TEST(CanvasTest, ImagesSampleNearestAndBilinear)
{
    // Two texels, black and white, stretched over 8 pixels.
    const std::uint8_t texels[] = { 0, 0, 0, 255, 255, 255, 255, 255 };
    // A surface is a pointer to four-byte texels with a width and a height. The array has to
    // outlive the draws that read it.
    render::Surface surface { texels, 2, 1 };
    for (bool smooth : { false, true }) {
        Frame frame(8, 1, { 0, 0, 0, 0 });
        Canvas canvas(frame);
        canvas.drawImage(surface, engine::Rect(0, 0, 2, 1), { 4, 0, 0, 1, 0, 0 }, { 255, 255, 255, 255 },
            BlendFunc::DISABLE, smooth);
        // Nearest sampling takes the texel under the pixel's centre: 3.5 / 4 = 0.875 falls in
        // texel 0 and 4.5 / 4 = 1.125 in texel 1, so the step lies between pixels 3 and 4.
        if (!smooth) {
            EXPECT_EQ(frame.at(3, 0).r, 0);
            EXPECT_EQ(frame.at(4, 0).r, 255);
        } else {
            // Pixel x samples texel coordinate (x + 0.5) / 4 - 0.5, clamped to the rectangle's edge.
            EXPECT_EQ(frame.at(0, 0).r, 0);
            // (3 + 0.5) / 4 - 0.5 = 0.375 of the way from black to white, and pixel 4 gives 0.625.
            // The tolerance leaves room for rounded weights. Pixels 0 and 7 fall at -0.375 and
            // 1.375, beyond the two texel centres, and clamp to pure black and white.
            EXPECT_NEAR(frame.at(3, 0).r, 255 * 0.375, 1.5);
            EXPECT_NEAR(frame.at(4, 0).r, 255 * 0.625, 1.5);
            EXPECT_EQ(frame.at(7, 0).r, 255);
        }
    }
    // A tint multiplies every channel; a singular or non-finite map draws nothing.
    Frame frame(2, 1, { 0, 0, 0, 0 });
    Canvas canvas(frame);
    // The empty transform acts as the identity, so the white texel 1 lands on pixel 1 and, with
    // blending disabled, the tint itself is what arrives there.
    canvas.drawImage(surface, engine::Rect(0, 0, 2, 1), {}, { 255, 128, 0, 128 }, BlendFunc::DISABLE, false);
    EXPECT_EQ(frame.at(1, 0), Color4B(255, 128, 0, 128));
    Frame untouched(2, 1, { 1, 1, 1, 1 });
    Canvas other(untouched);
    // An all-zero map has no inverse, so no pixel can be traced back to a texel.
    other.drawImage(surface, engine::Rect(0, 0, 2, 1), { 0, 0, 0, 0, 0, 0 }, { 255, 255, 255, 255 },
        BlendFunc::DISABLE, false);
    // The determinant of this map would be 1e30 * 1e30 = 1e60, beyond the range of a float, though
    // each entry is finite.
    other.drawImage(surface, engine::Rect(0, 0, 2, 1), { 1e30f, 0, 0, 1e30f, 0, 0 }, { 255, 255, 255, 255 },
        BlendFunc::DISABLE, true);
    // The map works on the texture's own coordinates, not on offsets from the rectangle's corner.
    // Under the identity, pixel 0 samples coordinate 0.5 - 0.5 = 0, the black texel, and pixel 1
    // samples 1, the white one, however far the rectangle reaches.
    other.drawImage(surface, engine::Rect(-1e30f, 0, 2e30f, 1), {}, { 255, 255, 255, 255 }, BlendFunc::DISABLE, true);
    // The huge rectangle covers everything and samples its texture's edge texels.
    EXPECT_EQ(untouched.at(0, 0), Color4B(0, 0, 0, 255));
    EXPECT_EQ(untouched.at(1, 0), Color4B(255, 255, 255, 255));
}

TEST(CanvasTest, AnUpsideDownImageAtItsSizeDrawsItsTexelsAsTheUprightOneDoes)
{
    // A render texture's own sprite: texels centre on pixels, rows reversed.
    constexpr int kWidth = 6, kHeight = 4;
    std::vector<std::uint8_t> texels, reversed(kWidth * kHeight * 4);
    for (int i = 0; i < kWidth * kHeight; ++i)
        for (int c = 0; c < 4; ++c)
            texels.push_back(std::uint8_t(i * 29 + c * 71));
    // Row y of the copy is row kHeight - 1 - y of the original, so the copy drawn upright is the
    // picture the original gives when its map flips it.
    for (int y = 0; y < kHeight; ++y)
        std::copy_n(&texels[std::size_t((kHeight - 1 - y) * kWidth * 4)], kWidth * 4,
            &reversed[std::size_t(y * kWidth * 4)]);
    const render::Surface flipped { texels.data(), kWidth, kHeight };
    const render::Surface upright { reversed.data(), kWidth, kHeight };
    Frame background(8, 6);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x)
            background.set(x, y, Color4B(std::uint8_t(x * 30), 90, std::uint8_t(y * 40), 255));
    Frame got = background;
    Frame expected = background;
    const Color4B white(255, 255, 255, 255);
    // The map sends texture row v to 5 - v: frame row 1 has its centre at 1.5, so v = 3.5, the
    // last texel row. The upright copy starts at row 1 with that same row, and both cover columns
    // 1 to 6 and rows 1 to 4.
    Canvas(got).drawImage(flipped, engine::Rect(0, 0, kWidth, kHeight), { 1, 0, 0, -1, 1, 5 }, white,
        BlendFunc::ALPHA_NON_PREMULTIPLIED, true);
    Canvas(expected).drawImage(upright, engine::Rect(0, 0, kWidth, kHeight), { 1, 0, 0, 1, 1, 1 }, white,
        BlendFunc::ALPHA_NON_PREMULTIPLIED, true);
    EXPECT_EQ(got.pixels(), expected.pixels());
    // Two draws that both left the frame alone would also be equal, so the picture has to have
    // changed something.
    EXPECT_NE(got.pixels(), background.pixels());
}

TEST(CanvasTest, AMagnifiedImageSamplesAsThePixelByPixelPathDoes)
{
    // A few texels stretched far (a fade, a bar) along rows of any length; a
    // whole mask sends the same draw through the pixel-by-pixel code.
    std::vector<std::uint8_t> texels;
    // The products wrap in their casts, which makes adjacent texels differ strongly in every
    // channel, alpha included, so a wrong weight or a wrong neighbour shows.
    for (int i = 0; i < 5 * 3; ++i)
        for (int c = 0; c < 4; ++c)
            texels.push_back(std::uint8_t(i * 53 + c * 97));
    const render::Surface surface { texels.data(), 5, 3 };
    Frame background(61, 23);
    for (int y = 0; y < 23; ++y)
        for (int x = 0; x < 61; ++x)
            background.set(x, y, Color4B(std::uint8_t(x * 4), std::uint8_t(y * 11), 77, 255));
    const std::vector<std::uint8_t> wholeMask(std::size_t(61) * 23, 1);
    struct Case {
        engine::Rect texels;
        engine::AffineTransform map;
        Color4B tint;
    };
    // The first rectangle has texels of the surface on its left, right and top, so clamping has to
    // stop at the rectangle and not at the surface. It starts at 1 * 29.5 + 0.3 = 29.8 and runs
    // off the right of the frame. The third is one texel wide, so every pixel of a row gets the
    // same horizontal sample.
    const Case cases[] = {
        { engine::Rect(1, 1, 2, 2), { 29.5f, 0, 0, 10.25f, 0.3f, 0.7f }, { 255, 255, 255, 255 } },
        { engine::Rect(0, 0, 5, 3), { 12.1f, 0, 0, 7.3f, -0.4f, 0.2f }, { 200, 100, 255, 180 } },
        { engine::Rect(0, 0, 1, 3), { 61, 0, 0, 7, 0, 1 }, { 255, 255, 255, 255 } },
        { engine::Rect(2, 0, 3, 3), { 3.3f, 0, 0, 6, 5, 2 }, { 255, 255, 255, 128 } },
    };
    for (const BlendFunc& blend :
        { BlendFunc::ALPHA_NON_PREMULTIPLIED, BlendFunc::ALPHA_PREMULTIPLIED, BlendFunc::ADDITIVE }) {
        for (const Case& c : cases) {
            Frame fast = background;
            Frame slow = background;
            Canvas(fast).drawImage(surface, c.texels, c.map, c.tint, blend, true);
            Canvas masked(slow);
            // The clip covers the whole frame and the mask is all ones, so it removes no pixel and
            // changes only the way the image is drawn.
            masked.setClip({ { 0, 0, 61, 23 }, &wholeMask });
            masked.drawImage(surface, c.texels, c.map, c.tint, blend, true);
            EXPECT_EQ(fast.pixels(), slow.pixels())
                << "blend " << blend.src << "," << blend.dst << " scale " << c.map.a;
            EXPECT_NE(fast.pixels(), background.pixels());
        }
    }
}

TEST(CanvasTest, ImagesOnTheFastRowPathsDrawAsThePixelByPixelPathDoes)
{
    // Texels in runs of sixteen and more (opaque, clear, translucent), as
    // pictures have them, so the whole-block shortcuts are taken; a whole
    // mask sends the same draw through the pixel-by-pixel code. A reduced
    // image drawn from its samples (as a still sprite is) draws the same.
    constexpr int kTexW = 48, kTexH = 24, kW = 80, kH = 40;
    std::vector<std::uint8_t> texels;
    for (int y = 0; y < kTexH; ++y) {
        for (int x = 0; x < kTexW; ++x) {
            // Blocks are 16 texels wide and 6 high, each band shifted by one kind from the band
            // above. Texel (20, 13) gives (1 + 2) % 3 = 0, an opaque one.
            const int run = (x / 16 + y / 6) % 3;
            // The translucent alphas run from 40 to at most 40 + 47 * 4 = 228, so such a texel is
            // never mistaken for a clear or an opaque one.
            const std::uint8_t alpha = run == 0 ? 255 : run == 1 ? 0 : std::uint8_t(40 + x * 4);
            texels.insert(texels.end(), { std::uint8_t(x * 5), std::uint8_t(y * 9), std::uint8_t(x * y), alpha });
        }
    }
    const render::Surface surface { texels.data(), kTexW, kTexH };
    Frame background(kW, kH);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            background.set(x, y, Color4B(std::uint8_t(x * 3), std::uint8_t(y * 6), 90, std::uint8_t(255 - x)));
    const std::vector<std::uint8_t> wholeMask(std::size_t(kW) * kH, 1);
    const engine::Rect all(0, 0, kTexW, kTexH);
    struct Case {
        const char* name;
        engine::Rect texels;
        engine::AffineTransform map;
        bool smooth;
    };
    // Offsets apply to whole-texture coordinates: "two texels stretched" starts at 15 * 30 - 430.7
    // = 19.3, "one column stretched" at 40 * 75 - 2997 = 3, and the flipped image spans 60.2 - 36
    // = 24.2 to 60.2. In "halved, samples midway", pixel x samples 2x - 7.5, exactly between two
    // texels, where rounding is most delicate.
    const Case cases[] = {
        { "texel for pixel", all, { 1, 0, 0, 1, 5, 3 }, true },
        { "texel for pixel, nearest", all, { 1, 0, 0, 1, 20, 10 }, false },
        { "texel for pixel past the top left", all, { 1, 0, 0, 1, -7, -5 }, true },
        { "half a pixel off, past the bottom right", all, { 1, 0, 0, 1, 50.5f, 20.5f }, true },
        { "about its size", all, { 1.003f, 0, 0, 1.003f, 2.3f, 1.6f }, true },
        { "enlarged", all, { 1.2f, 0, 0, 1.2f, 3.7f, 2.2f }, true },
        { "flipped and reduced", all, { -0.75f, 0, 0, 0.75f, 60.2f, 4.1f }, true },
        { "three fifths", all, { 0.6f, 0, 0, 0.6f, 11.1f, 7.3f }, true },
        { "a quarter", all, { 0.25f, 0, 0, 0.25f, 33.2f, 17.7f }, true },
        { "halved, samples midway", all, { 0.5f, 0, 0, 0.5f, 4, 2 }, true },
        { "half size between pixels, past the right", all, { 0.5f, 0, 0, 0.5f, 61.3f, 2.6f }, true },
        { "two texels stretched", engine::Rect(15, 4, 2, 2), { 30, 0, 0, 9, -430.7f, -35.6f }, true },
        { "one column stretched", engine::Rect(40, 0, 1, 24), { 75, 0, 0, 1.5f, -2997, 0.4f }, true },
    };
    const Color4B tints[] = { { 255, 255, 255, 255 }, { 255, 255, 255, 77 }, { 200, 120, 255, 180 } };
    const render::PixelRect clips[] = { { 0, 0, kW, kH }, { 10, 5, 70, 30 } };
    // Clip rectangles (a clipping node's on screen) against masks of them:
    // none, inside, partly outside the frame, empty.
    const render::PixelRect everywhere = render::Clip {}.bounds;
    const render::PixelRect rectangles[] = { everywhere, { 13, 7, 41, 33 }, { 51, 0, 80, 40 }, { -5, 20, 200, 100 },
        { 30, 10, 30, 20 } };
    for (const BlendFunc& blend :
        { BlendFunc::ALPHA_NON_PREMULTIPLIED, BlendFunc::ALPHA_PREMULTIPLIED, BlendFunc::ADDITIVE }) {
        for (const Case& c : cases) {
            for (const Color4B& tint : tints) {
                for (const render::PixelRect& clip : clips) {
                    for (const render::PixelRect& rectangle : rectangles) {
                        // The mask is built by asking of each frame pixel whether the rectangle
                        // holds it, so a rectangle reaching outside the frame needs no clamping
                        // here. The empty one, with equal left and right edges, gives a mask of
                        // zeros, and both draws have to leave the background as it was.
                        std::vector<std::uint8_t> mask = wholeMask;
                        for (int y = 0; y < kH; ++y)
                            for (int x = 0; x < kW; ++x)
                                mask[std::size_t(y * kW + x)] = x >= rectangle.x0 && x < rectangle.x1
                                    && y >= rectangle.y0 && y < rectangle.y1;
                        Frame fast = background;
                        Frame slow = background;
                        Canvas plain(fast);
                        // The outer clip is the same on both canvases; only the inner rectangle is
                        // given in two forms, as bounds here and as mask bytes below.
                        plain.setClip({ clip, nullptr, rectangle });
                        plain.drawImage(surface, c.texels, c.map, tint, blend, c.smooth);
                        Canvas masked(slow);
                        masked.setClip({ clip, &mask });
                        masked.drawImage(surface, c.texels, c.map, tint, blend, c.smooth);
                        ASSERT_EQ(fast.pixels(), slow.pixels())
                            << c.name << ", blend " << blend.src << "," << blend.dst << ", tint alpha " << int(tint.a)
                            << ", clip " << clip.x0 << ", rectangle " << rectangle.x0 << "," << rectangle.y0;
                        // A change is demanded only without a clip rectangle, since under a narrow
                        // or empty one an unchanged frame can be right.
                        if (rectangle.x0 == everywhere.x0) {
                            ASSERT_NE(fast.pixels(), background.pixels()) << c.name;
                        }
                        // The canvas itself decides which maps count as reductions, so the test
                        // asks it and does not repeat the condition.
                        if (Canvas::reduces(c.map, c.smooth)) {
                            // Sampled once, then drawn from the samples.
                            Frame kept = background;
                            Canvas sampling(kept);
                            sampling.setClip({ clip, nullptr, rectangle });
                            render::SampledImage samples;
                            // The clip is set before sampling, while tint and blend are given only
                            // when the samples are drawn. Sampling has to succeed under each
                            // rectangle tried, the empty one included.
                            ASSERT_TRUE(sampling.sampleImage(surface, c.texels, c.map, samples)) << c.name;
                            sampling.drawSampled(samples, tint, blend);
                            // The samples are held against the masked draw, not the fast one, so
                            // the reference is the same for both shortcuts.
                            ASSERT_EQ(kept.pixels(), slow.pixels())
                                << c.name << " from its samples, blend " << blend.src << "," << blend.dst
                                << ", tint alpha " << int(tint.a) << ", clip " << clip.x0 << ", rectangle "
                                << rectangle.x0 << "," << rectangle.y0;
                        }
                    }
                }
            }
        }
    }
}

TEST(CanvasTest, AnUprightImageCoversTheColumnsAnImageTurnedByNothingCovers)
{
    // Upright images find their columns once for every row; a turn too small
    // to move a sample takes the row-by-row way, so both must agree,
    // whether the picture stands inside, reaches off either side or shows
    // two columns of a tall picture.
    constexpr int kTexW = 40, kTexH = 50, kW = 32, kH = 36;
    std::vector<std::uint8_t> texels;
    // Alpha stays between 60 and 249, so no texel is fully clear or fully opaque and each column
    // covered leaves its mark by blending.
    for (int i = 0; i < kTexW * kTexH; ++i)
        texels.insert(texels.end(), { std::uint8_t(i * 7), std::uint8_t(i * 13), std::uint8_t(i / 3), std::uint8_t(60 + i % 190) });
    const render::Surface surface { texels.data(), kTexW, kTexH };
    Frame background(kW, kH);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            background.set(x, y, Color4B(std::uint8_t(x * 7), std::uint8_t(y * 5), 80, 255));
    const engine::Rect all(0, 0, kTexW, kTexH);
    struct Case {
        const char* name;
        engine::Rect texels;
        float scale, x, y;
        bool smooth;
    };
    // An offset of 32 - 2 = 30 leaves texture columns 0 and 1 on the last two frame columns; 2 -
    // 40 = -38 leaves columns 38 and 39 on the first two. The enlarged picture spans -10.3 to 49.7
    // and so passes both sides of the frame at once.
    const Case cases[] = {
        { "inside", engine::Rect(4, 6, 20, 20), 1, 5, 7, false },
        { "two columns at the right", all, 1, float(kW - 2), -3, true },
        { "two columns at the left", all, 1, float(2 - kTexW), 0, true },
        { "enlarged past the bottom", all, 1.5f, -10.3f, 4.6f, true },
        { "reduced between pixels", all, 0.45f, 3.2f, 1.7f, true },
    };
    for (const Case& c : cases) {
        Frame upright = background;
        Frame turned = background;
        Canvas(upright).drawImage(surface, c.texels, { c.scale, 0, 0, c.scale, c.x, c.y }, { 255, 255, 255, 255 },
            BlendFunc::ALPHA_NON_PREMULTIPLIED, c.smooth);
        // The second entry is not zero, so the map no longer counts as upright, yet across 40
        // texels it shifts a point by only 4e-29 of a pixel, far below what a float coordinate of
        // this size can hold.
        Canvas(turned).drawImage(surface, c.texels, { c.scale, 1e-30f, 0, c.scale, c.x, c.y }, { 255, 255, 255, 255 },
            BlendFunc::ALPHA_NON_PREMULTIPLIED, c.smooth);
        EXPECT_EQ(upright.pixels(), turned.pixels()) << c.name;
        EXPECT_NE(upright.pixels(), background.pixels()) << c.name;
    }
}

TEST(CanvasTest, AClearTintChangesNothingWhereItsBlendAddsNothing)
{
    // Normal and additive blending add nothing at alpha 0; premultiplied
    // still adds the (untinted) colour channels.
    const std::uint8_t texels[] = { 200, 100, 50, 255 };
    const render::Surface surface { texels, 1, 1 };
    struct Case {
        BlendFunc blend;
        Color4B expected;
    };
    // The tint leaves a source of 200, 100, 50 with alpha 0. Premultiplied blending adds it whole
    // to the whole background: 200 + 10 = 210, 100 + 20 = 120, 50 + 30 = 80.
    for (const Case& c : { Case { BlendFunc::ALPHA_NON_PREMULTIPLIED, { 10, 20, 30, 255 } },
             Case { BlendFunc::ADDITIVE, { 10, 20, 30, 255 } },
             Case { BlendFunc::ALPHA_PREMULTIPLIED, { 210, 120, 80, 255 } } }) {
        Frame frame(2, 2, { 10, 20, 30, 255 });
        Canvas(frame).drawImage(surface, engine::Rect(0, 0, 1, 1), { 2, 0, 0, 2, 0, 0 }, { 255, 255, 255, 0 }, c.blend,
            false);
        EXPECT_EQ(frame.at(1, 1), c.expected) << c.blend.src << "," << c.blend.dst;
    }
}

TEST(CanvasTest, StencilPassesCoverageOrAlphaAboveThreshold)
{
    const std::uint8_t texels[] = { 0, 0, 0, 0, 0, 0, 0, 100, 0, 0, 0, 200 };
    render::Surface surface { texels, 3, 1 };
    struct Case {
        float threshold;
        std::vector<std::uint8_t> expected;
    };
    // The texels have alphas 0, 100 and 200. Threshold 1 passes whatever is covered, even alpha 0;
    // threshold 0 needs an alpha above zero; threshold 0.5 puts the limit at 127.5, which only 200
    // passes.
    for (const Case& c : { Case { 1, { 1, 1, 1 } }, Case { 0, { 0, 1, 1 } }, Case { 0.5f, { 0, 0, 1 } } }) {
        std::vector<std::uint8_t> mask(3, 0);
        // This canvas draws into a byte mask instead of a frame: a passing pixel becomes 1 and the
        // colour is not stored.
        Canvas stencil(mask, 3, 1, c.threshold);
        stencil.drawImage(surface, engine::Rect(0, 0, 3, 1), {}, { 255, 255, 255, 255 },
            BlendFunc::ALPHA_NON_PREMULTIPLIED, false);
        EXPECT_EQ(mask, c.expected) << c.threshold;
    }
    // A flat polygon's spans, as a clip's stencil rectangle draws them, and
    // the same through the pixel-by-pixel code under a whole clip mask.
    const std::vector<std::uint8_t> whole(8 * 4, 1);
    for (float threshold : { 1.0f, 0.5f }) {
        for (std::uint8_t alpha : { std::uint8_t(100), std::uint8_t(200) }) {
            std::vector<std::uint8_t> fast(8 * 4, 0), slow(8 * 4, 0);
            const std::vector<engine::Vec2> triangle { { 0.2f, 0.4f }, { 7.6f, 1.1f }, { 2.5f, 3.9f } };
            Canvas(fast, 8, 4, threshold).fillPolygon(triangle, Shade::flat({ 9, 9, 9, alpha }), BlendFunc::DISABLE);
            Canvas masked(slow, 8, 4, threshold);
            masked.setClip({ { 0, 0, 8, 4 }, &whole });
            masked.fillPolygon(triangle, Shade::flat({ 9, 9, 9, alpha }), BlendFunc::DISABLE);
            EXPECT_EQ(fast, slow) << threshold << " " << int(alpha);
            // A threshold of 1 ignores alpha, and at 0.5 an alpha of 100 fails while 200 passes.
            // The count that follows makes sure the fast path wrote something in just those cases,
            // as two blank masks would compare equal.
            const bool passes = threshold >= 1 || alpha > 127;
            EXPECT_EQ(std::count(fast.begin(), fast.end(), 1) > 0, passes) << threshold << " " << int(alpha);
        }
    }
    // A lone upright rectangle kept as pixels rather than written: the same
    // pixels as its mask, at whole and fractional edges, off the frame,
    // failing the threshold; anything else is written as ever.
    struct Kept {
        const char* name;
        std::vector<engine::Vec2> points;
        std::uint8_t alpha;
        bool kept;
    };
    // Corners may run in either direction round the rectangle, as "whole" and "fractional" do.
    // "thin" reaches from 2.2 to 2.7 and so holds one column of centres, at 2.5. "clear" has alpha
    // 0, which is not above the threshold of 0, so it is kept but holds no pixels. A corner only
    // 0.01 off level is enough to rule out keeping.
    const Kept kept[] = {
        { "whole", { { 1, 1 }, { 6, 1 }, { 6, 3 }, { 1, 3 } }, 255, true },
        { "fractional", { { 0.5f, 0.4999f }, { 0.5f, 3.5f }, { 6.51f, 3.5f }, { 6.51f, 0.4999f } }, 255, true },
        { "off the frame", { { -3.2f, -2.7f }, { 2.6f, -2.7f }, { 2.6f, 1.4f }, { -3.2f, 1.4f } }, 255, true },
        { "thin", { { 2.2f, 0.6f }, { 2.7f, 0.6f }, { 2.7f, 3.9f }, { 2.2f, 3.9f } }, 255, true },
        { "clear", { { 1, 1 }, { 6, 1 }, { 6, 3 }, { 1, 3 } }, 0, true },
        { "slanted", { { 1, 1 }, { 6, 1.01f }, { 6, 3 }, { 1, 3 } }, 255, false },
        { "a triangle", { { 1, 1 }, { 6, 1 }, { 6, 3 } }, 255, false },
    };
    for (const Kept& c : kept) {
        std::vector<std::uint8_t> written(8 * 4, 0), keptMask;
        Canvas(written, 8, 4, 0).fillPolygon(c.points, Shade::flat({ 9, 9, 9, c.alpha }), BlendFunc::DISABLE);
        Canvas stencil(keptMask, 8, 4, 0);
        // Keeping has to be asked for before the fill, because it is the fill that either keeps
        // the rectangle or writes it.
        stencil.keepRectangle();
        stencil.fillPolygon(c.points, Shade::flat({ 9, 9, 9, c.alpha }), BlendFunc::DISABLE);
        render::PixelRect rect;
        ASSERT_EQ(stencil.keptRectangle(rect), c.kept) << c.name;
        if (c.kept) {
            // While a rectangle is kept the mask vector is not even sized, so it has to be filled
            // out here before it can be compared.
            EXPECT_TRUE(keptMask.empty()) << c.name;
            keptMask.assign(8 * 4, 0);
            // The loop indexes the mask without checks and so relies on the kept rectangle being
            // cut to the frame already. For "off the frame", which starts at -3.2, that means
            // columns 0 to 2 of row 0.
            for (int y = rect.y0; y < rect.y1; ++y)
                for (int x = rect.x0; x < rect.x1; ++x)
                    keptMask[std::size_t(y * 8 + x)] = 1;
        }
        EXPECT_EQ(keptMask, written) << c.name;
    }
    // A second primitive writes the kept rectangle first.
    std::vector<std::uint8_t> twice;
    Canvas stencil(twice, 8, 4, 1);
    stencil.keepRectangle();
    stencil.fillPolygon({ { 0, 0 }, { 2, 0 }, { 2, 2 }, { 0, 2 } }, Shade::flat({ 9, 9, 9, 255 }), BlendFunc::DISABLE);
    // One rectangle cannot describe two separate squares, so the canvas falls back to the mask: it
    // sizes it, writes the first square, then this one. After that there is no kept rectangle to
    // report.
    stencil.fillPolygon({ { 6, 2 }, { 8, 2 }, { 8, 4 }, { 6, 4 } }, Shade::flat({ 9, 9, 9, 255 }), BlendFunc::DISABLE);
    render::PixelRect rect;
    EXPECT_FALSE(stencil.keptRectangle(rect));
    EXPECT_EQ(twice, std::vector<std::uint8_t>({ 1, 1, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1,
                         0, 0, 0, 0, 0, 0, 1, 1 }));
}

TEST(FrameTest, PngRoundTripAndHostileFiles)
{
    support::TempDir dir("frame");
    Frame frame(3, 2, { 1, 2, 3, 4 });
    // One odd pixel in the bottom right corner shows up swapped axes, rows or channels, which a
    // uniform frame would hide. Its row also makes the flip visible, moving it from (2, 1) to (2,
    // 0).
    frame.set(2, 1, { 250, 0, 5, 255 });
    ASSERT_TRUE(frame.writePng(dir.path() + "a.png"));
    auto back = Frame::readPng(dir.path() + "a.png");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->pixels(), frame.pixels());
    EXPECT_EQ(frame.flippedVertically().at(2, 0), Color4B(250, 0, 5, 255));

    std::string good;
    {
        // The stream is binary so that no byte of the file is translated; the damaged files below
        // are cut from these exact bytes.
        std::ifstream in(dir.path() + "a.png", std::ios::binary);
        good.assign(std::istreambuf_iterator<char>(in), {});
    }
    // At four bytes a pixel the altered width asks for over 17 billion bytes for two rows, and a
    // row alone no longer fits in 32 bits.
    std::string hugeHeader = good;
    // Width in the IHDR chunk (bytes 16..19) set to 2^31 - 1.
    hugeHeader[16] = 0x7f, hugeHeader[17] = char(0xff), hugeHeader[18] = char(0xff), hugeHeader[19] = char(0xff);
    // The cuts fall at different stages of reading: 8 bytes are just the PNG signature, 20 end
    // inside the header chunk right after the width, and losing the last 20 removes the closing
    // 12-byte chunk and the end of what stands before it.
    const std::pair<const char*, std::string> hostile[] = {
        { "empty", "" },
        { "not a png", "GIF89a........" },
        { "signature only", good.substr(0, 8) },
        { "truncated header", good.substr(0, 20) },
        { "truncated data", good.substr(0, good.size() - 20) },
        { "huge size", hugeHeader },
    };
    for (const auto& [name, bytes] : hostile) {
        const std::string path = dir.path() + "bad.png";
        // The stream is a temporary, destroyed at the end of the statement, so the file is flushed
        // and closed before it is read. Truncating keeps the tail of a longer earlier case out of
        // a shorter one.
        std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), std::streamsize(bytes.size()));
        // The message starts empty for each file, so the check below cannot pass on text left by
        // the case before.
        std::string error;
        EXPECT_FALSE(Frame::readPng(path, &error)) << name;
        EXPECT_FALSE(error.empty()) << name;
    }
    std::string error;
    EXPECT_FALSE(Frame::readPng(dir.path() + "missing.png", &error));
    // A default frame has no picture to store, so writing it has to fail even though the path
    // itself can be written. The next call is the reverse: a good frame and a directory that does
    // not exist.
    EXPECT_FALSE(Frame().writePng(dir.path() + "empty.png", &error));
    EXPECT_FALSE(frame.writePng(dir.path() + "no/such/dir/a.png", &error));
}

TEST(FrameTest, DifferenceCountsPixelsOverTolerance)
{
    Frame a(4, 4, { 10, 10, 10, 255 });
    Frame b = a;
    // This pixel differs by 3 and the next by exactly 2. The tolerance is inclusive, so with a
    // limit of 2 only this one counts, and it is marked red in the difference picture.
    b.set(1, 1, { 13, 10, 10, 255 });
    b.set(2, 2, { 12, 10, 10, 255 });
    auto d = render::compareFrames(a, b, 2);
    EXPECT_EQ(d.maxChannelDelta, 3);
    EXPECT_EQ(d.pixelsOverTolerance, 1);
    EXPECT_EQ(d.picture.at(1, 1), Color4B(255, 0, 0, 255));
    // Frames of different sizes are not compared over their shared 4 by 3 part alone: the count is
    // 16, the full area of the larger one.
    EXPECT_EQ(render::compareFrames(a, Frame(4, 3), 2).pixelsOverTolerance, 16);
}

} // namespace
