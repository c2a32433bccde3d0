/*
 * Checks the parsing of geometry texts such as "{{0,0},{64,32}}" and the way the shared
 * SpriteFrameCache loads, finds, keeps and removes sprite frames. The cache tests build property
 * lists with sheet, frame2 and texture, write them next to generated images under the fixture's
 * Images directory, and load them by name. Lists give pixels, while the plain getters answer
 * points at content scale 2, so a 64 pixel width reads as 32. A sheet that counts as loaded is not
 * read again, so tests clear the cache before they load the same sheet another way. Reference
 * counts are compared only after step() has ended a frame.
 */
#include "DrawablesTest.h"

#include "engine/GeometryText.h"
#include "engine/Sprite.h"

#include <random>

using namespace engine;
using drawtest::DrawablesTest;

namespace {

// A property list of frames, each given as its inner dict XML.
std::string sheet(const std::vector<std::pair<std::string, std::string>>& frames, const std::string& metadata = "")
{
    // Names, bodies and metadata go into the XML unescaped, so callers must pass well-formed
    // fragments unless a broken list is wanted.
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict><key>frames</key><dict>";
    for (const auto& [name, body] : frames)
        xml += "<key>" + name + "</key>" + body;
    xml += "</dict>";
    // Without metadata the list names no texture at all, which forces the loader to find one by
    // another route.
    if (!metadata.empty())
        xml += "<key>metadata</key><dict>" + metadata + "</dict>";
    xml += "</dict></plist>\n";
    return xml;
}

// Builds the dict of one frame with the keys frame, offset, rotated and sourceSize. The texts are
// copied unchecked, so a test can hand in a malformed one such as "{0;0}" and see how the loader
// treats it.
std::string frame2(const std::string& rect, const std::string& offset, bool rotated, const std::string& source)
{
    return "<dict><key>frame</key><string>" + rect + "</string><key>offset</key><string>" + offset
        + "</string><key>rotated</key>" + (rotated ? "<true/>" : "<false/>") + "<key>sourceSize</key><string>"
        + source + "</string></dict>";
}

// Gives only the inside of the metadata dict, since sheet() adds the dict tags around it. The size
// matters when the image file exists but cannot be decoded, because the texture then takes its
// dimensions from here.
std::string texture(const std::string& name, const std::string& size = "{128,64}")
{
    return "<key>format</key><integer>2</integer><key>textureFileName</key><string>" + name
        + "</string><key>size</key><string>" + size + "</string>";
}

class SpriteFrameCacheTest : public DrawablesTest {
protected:
    // Fetches the singleton on each call. The pointer is not owned, and the cache behind it is the
    // same one the loading code and Sprite use.
    SpriteFrameCache* frames() { return SpriteFrameCache::getInstance(); }

    // "Sheets/battle.plist" with its "battle.png" of 128x64 pixels.
    void writeBattleSheet()
    {
        // The list names its texture as plain "battle.png", which is found beside the list, so
        // both files must go into the same directory.
        image("Sheets/battle.png", 128, 64);
        // Frame 2 is the interesting one: it is rotated, has an offset, and its source size
        // differs from its rectangle, so mixed-up fields show in the expectations. The other two
        // are plain.
        drawtest::writeText(root() + "Images/Sheets/battle.plist",
            sheet({ { "battle_bg_1.png", frame2("{{0,0},{64,32}}", "{0,0}", false, "{64,32}") },
                      { "battle_bg_2.png", frame2("{{64,0},{20,40}}", "{2,-3}", true, "{48,30}") },
                      { "battle_bg_3.png", frame2("{{0,32},{10,10}}", "{0,0}", false, "{10,10}") } },
                texture("battle.png")));
    }
};

TEST(GeometryTextTest, ParsesPointsSizesAndRects)
{
    Rect r;
    ASSERT_TRUE(parseRect("{{1,2},{30,40}}", r));
    EXPECT_EQ(r, Rect(1, 2, 30, 40));
    // Blanks around braces, commas and numbers are allowed, and so are signs and exponents: "+2e1"
    // reads as 20.
    ASSERT_TRUE(parseRect("  { { -1.5 , +2e1 } , { 3.25,0 } }  ", r));
    EXPECT_EQ(r, Rect(-1.5f, 20, 3.25f, 0));
    Vec2 p;
    ASSERT_TRUE(parsePoint("{0.5,-7}", p));
    EXPECT_EQ(p, Vec2(0.5f, -7));
    Size s;
    ASSERT_TRUE(parseSize("{1024,2048}", s));
    EXPECT_EQ(s, Size(1024, 2048));
    // Digits on one side of the decimal point are enough, so ".5" is 0.5 and "5." is 5.
    ASSERT_TRUE(parseSize("{.5,5.}", s));
    EXPECT_EQ(s, Size(0.5f, 5));
}

TEST(GeometryTextTest, RefusesMalformedTexts)
{
    // A recognisable value that shows whether a failed parse has written to its output. Callers
    // can rely on the old value surviving a refusal.
    const Rect before(9, 9, 9, 9);
    // Covers missing or extra braces, wrong separators, trailing text and incomplete numbers. The
    // C library's strtof would take "nan", "inf" and "0x10", so the parser has to be stricter than
    // that, and 1e39 is beyond the largest float of about 3.4e38.
    const char* rects[] = {
        "", "{", "}", "{}", "{{}}", "{{},{}}", "{{1,2},{3}}", "{{1,2},{3,4}", "{{1,2},{3,4}}}", "{{1,2}{3,4}}",
        "{{1,2},{3,4},{5,6}}", "{{1;2},{3,4}}", "{{1,2},,{3,4}}", "{{a,2},{3,4}}", "{{1,2},{3,4x}}",
        "{{1,2},{3,4}} x", "x{{1,2},{3,4}}", "{{nan,2},{3,4}}", "{{inf,2},{3,4}}", "{{1e39,2},{3,4}}",
        "{{0x10,2},{3,4}}", "{{1,2},{3,-}}", "{{1,2},{3,+}}", "{{1,2},{3,.}}", "{{1,2},{3,1e}}", "{{1,2},{3,1e+}}",
        "{{--1,2},{3,4}}", "{{1 2,2},{3,4}}", "{{1,2},{3,4}}\x01", "{{1,\x00 2},{3,4}}", "((1,2),(3,4))",
        "{{1,2},{3,4}}{{1,2},{3,4}}", "{1,2,3,4}", "{{1,2}}",
    };
    for (const char* text : rects) {
        // Reset for each text, so that one wrongly accepted entry cannot spoil the checks of the
        // next.
        Rect r = before;
        EXPECT_FALSE(parseRect(text, r)) << text;
        EXPECT_EQ(r, before) << text;
    }
    // The same strictness for a single pair. "{e5,1}" has an exponent but no digits before it, and
    // "{{1,2}}" has one pair of braces too many.
    const char* points[] = { "", "{1}", "{1,2,3}", "{1,2", "1,2}", "{1,,2}", "{,}", "{1,2}}", "{{1,2}}", "{e5,1}" };
    for (const char* text : points) {
        Vec2 p(7, 7);
        EXPECT_FALSE(parsePoint(text, p)) << text;
        EXPECT_EQ(p, Vec2(7, 7)) << text;
    }
    // Overlong texts are refused whatever they hold.
    std::string longText = "{{1,2},{3," + std::string(300, '0') + "4}}";
    // The 300 zeros followed by 4 would spell the ordinary value 4, so the refusal can only come
    // from the length.
    Rect r;
    EXPECT_FALSE(parseRect(longText, r));
    // Random texts never crash; what parses is finite.
    std::mt19937 random(99);
    // Drawn mostly from characters the grammar uses, which gets the texts further into the parser
    // than arbitrary bytes would. The "x" is there as a character that never belongs.
    const std::string alphabet = "{},.-+e0123456789 x";
    for (int round = 0; round < 3000; ++round) {
        std::string text;
        // Lengths run from 0 to 23, so the empty text is among them.
        std::size_t length = random() % 24;
        for (std::size_t i = 0; i < length; ++i)
            text.push_back(alphabet[random() % alphabet.size()]);
        if (parseRect(text, r)) {
            // Looks at the first and the last of the four numbers.
            EXPECT_TRUE(std::isfinite(r.origin.x) && std::isfinite(r.size.height)) << text;
        }
    }
}

TEST_F(SpriteFrameCacheTest, ASheetAddsItsFramesWithItsTexture)
{
    writeBattleSheet();
    EXPECT_FALSE(frames()->isSpriteFramesWithFileLoaded("Sheets/battle.plist"));
    ASSERT_TRUE(frames()->addSpriteFramesWithFile("Sheets/battle.plist"));
    EXPECT_TRUE(frames()->isSpriteFramesWithFileLoaded("Sheets/battle.plist"));
    // The short name and the full path lead to the same entry, so a caller may ask with either.
    EXPECT_TRUE(frames()->isSpriteFramesWithFileLoaded(root() + "Images/Sheets/battle.plist"));
    EXPECT_EQ(frames()->getSpriteFrameCount(), 3u);
    // The skipped count belongs to the latest load and is zero when each entry was usable.
    EXPECT_EQ(frames()->getLastSkippedFrameCount(), 0u);

    SpriteFrame* one = frames()->getSpriteFrameByName("battle_bg_1.png");
    ASSERT_NE(one, nullptr);
    ASSERT_NE(one->getTexture(), nullptr);
    EXPECT_EQ(one->getTexture()->getPixelsWide(), 128);
    EXPECT_EQ(one->getTexture()->getPath(), root() + "Images/Sheets/battle.png");
    EXPECT_EQ(one->getRectInPixels(), Rect(0, 0, 64, 32));
    EXPECT_EQ(one->getRect(), Rect(0, 0, 32, 16)); // points at content scale 2
    EXPECT_FALSE(one->isRotated());

    SpriteFrame* two = frames()->getSpriteFrameByName("battle_bg_2.png");
    ASSERT_NE(two, nullptr);
    EXPECT_TRUE(two->isRotated());
    EXPECT_EQ(two->getOffsetInPixels(), Vec2(2, -3));
    // Halving keeps the sign and the fraction: (2,-3) pixels become (1,-1.5) points.
    EXPECT_EQ(two->getOffset(), Vec2(1, -1.5f));
    // The original size comes from sourceSize, not from the 20x40 rectangle.
    EXPECT_EQ(two->getOriginalSizeInPixels(), Size(48, 30));
    EXPECT_EQ(two->getOriginalSize(), Size(24, 15));
    // Frames of one sheet share a single texture object.
    EXPECT_EQ(two->getTexture(), one->getTexture());

    EXPECT_EQ(frames()->getSpriteFrameByName("battle_bg_9.png"), nullptr);
    EXPECT_EQ(frames()->getSpriteFrameByName(""), nullptr);

    // Adding a loaded sheet again does nothing.
    EXPECT_TRUE(frames()->addSpriteFramesWithFile("Sheets/battle.plist"));
    // The same pointer comes back, so frames that callers already hold stay the cached ones.
    EXPECT_EQ(frames()->getSpriteFrameByName("battle_bg_1.png"), one);

    // The frames are autoreleased into the cache: after the frame ends the
    // cache holds the only reference; the texture is held by the frames.
    step();
    // The test never retained this frame. It may still be read after step() only because the cache
    // holds it.
    EXPECT_EQ(one->getReferenceCount(), 1u);
    // Three frames hold one reference each and the texture cache holds the fourth.
    EXPECT_EQ(one->getTexture()->getReferenceCount(), 4u);
}

TEST_F(SpriteFrameCacheTest, TextureGivenByNameOrObject)
{
    image("Sheets/other.png", 64, 64);
    image("Elsewhere/named.png", 32, 32);
    drawtest::writeText(root() + "Images/Sheets/other.plist",
        sheet({ { "f.png", frame2("{{0,0},{8,8}}", "{0,0}", false, "{8,8}") } }));
    // No metadata: the sheet's name with ".png".
    ASSERT_TRUE(frames()->addSpriteFramesWithFile("Sheets/other.plist"));
    // The two images differ in width, 64 against 32, so the width tells which one the frame was
    // given.
    EXPECT_EQ(frames()->getSpriteFrameByName("f.png")->getTexture()->getPixelsWide(), 64);
    // Needed before the next load: with the sheet still marked as loaded, the call would return
    // true without looking at the new texture name.
    frames()->removeSpriteFrames();

    // A texture file through the search paths.
    ASSERT_TRUE(frames()->addSpriteFramesWithFile("Sheets/other.plist", "Elsewhere/named.png"));
    EXPECT_EQ(frames()->getSpriteFrameByName("f.png")->getTexture()->getPixelsWide(), 32);
    frames()->removeSpriteFrames();
    // An explicit texture name that cannot be found fails the load. There is no fallback to
    // other.png, although it lies beside the sheet.
    EXPECT_FALSE(frames()->addSpriteFramesWithFile("Sheets/other.plist", "Elsewhere/none.png"));
    // A failed load leaves no mark, so a later attempt starts afresh.
    EXPECT_FALSE(frames()->isSpriteFramesWithFileLoaded("Sheets/other.plist"));

    // A texture object.
    Texture2D* texture = TextureCache::getInstance()->addImage("Elsewhere/named.png");
    ASSERT_TRUE(frames()->addSpriteFramesWithFile("Sheets/other.plist", texture));
    EXPECT_EQ(frames()->getSpriteFrameByName("f.png")->getTexture(), texture);
    // The cast selects the overload for texture objects rather than the one for file names. The
    // sheet is loaded at this point, yet a null texture is still refused.
    EXPECT_FALSE(frames()->addSpriteFramesWithFile("Sheets/other.plist", static_cast<Texture2D*>(nullptr)));

    // From memory.
    frames()->removeSpriteFrames();
    // Loading from a string returns the number of frames added instead of a success flag, so text
    // that cannot be parsed gives 0.
    EXPECT_EQ(frames()->addSpriteFramesWithFileContent(
                  sheet({ { "m1.png", frame2("{{0,0},{1,1}}", "{0,0}", false, "{1,1}") },
                      { "m2.png", frame2("{{1,0},{1,1}}", "{0,0}", false, "{1,1}") } }),
                  texture),
        2u);
    EXPECT_NE(frames()->getSpriteFrameByName("m2.png"), nullptr);
    EXPECT_EQ(frames()->addSpriteFramesWithFileContent("not a plist", texture), 0u);
}

TEST_F(SpriteFrameCacheTest, OtherFrameFormatsAndAliases)
{
    image("fmt.png", 64, 64);
    // This layout uses other key names for the same four values and can list aliases, further
    // names for the same frame.
    std::string format3 = "<dict><key>textureRect</key><string>{{4,4},{16,8}}</string>"
                          "<key>spriteOffset</key><string>{1,1}</string>"
                          "<key>textureRotated</key><true/>"
                          "<key>spriteSourceSize</key><string>{20,12}</string>"
                          "<key>aliases</key><array><string>alias_a.png</string><string>alias_b.png</string></array>"
                          "</dict>";
    // Here the values are separate numbers instead of brace texts, with integer and real elements
    // mixed. The negative originalWidth is deliberate and is checked below.
    std::string format0 = "<dict><key>x</key><integer>10</integer><key>y</key><integer>12</integer>"
                          "<key>width</key><integer>6</integer><key>height</key><real>4</real>"
                          "<key>offsetX</key><real>0.5</real><key>offsetY</key><integer>0</integer>"
                          "<key>originalWidth</key><integer>-8</integer><key>originalHeight</key><integer>6</integer>"
                          "</dict>";
    // Only the rectangle is given, which leaves the loader to fill in the rest.
    std::string minimal = "<dict><key>frame</key><string>{{0,0},{2,2}}</string></dict>";
    // One sheet holds all three layouts while its metadata says format 2 throughout. The layout
    // therefore has to be recognised from the keys of each frame.
    drawtest::writeText(root() + "Images/fmt.plist",
        sheet({ { "three.png", format3 }, { "zero.png", format0 }, { "min.png", minimal } }, texture("fmt.png")));
    ASSERT_TRUE(frames()->addSpriteFramesWithFile("fmt.plist"));
    // Aliases are not counted as frames: five names, three frames.
    EXPECT_EQ(frames()->getSpriteFrameCount(), 3u);

    SpriteFrame* three = frames()->getSpriteFrameByName("three.png");
    ASSERT_NE(three, nullptr);
    EXPECT_EQ(three->getRectInPixels(), Rect(4, 4, 16, 8));
    EXPECT_TRUE(three->isRotated());
    EXPECT_EQ(three->getOriginalSizeInPixels(), Size(20, 12));
    EXPECT_EQ(frames()->getSpriteFrameByName("alias_a.png"), three);
    EXPECT_EQ(frames()->getSpriteFrameByName("alias_b.png"), three);

    SpriteFrame* zero = frames()->getSpriteFrameByName("zero.png");
    ASSERT_NE(zero, nullptr);
    EXPECT_EQ(zero->getRectInPixels(), Rect(10, 12, 6, 4));
    EXPECT_EQ(zero->getOffsetInPixels(), Vec2(0.5f, 0));
    // The sign of the original size is dropped in this layout, so -8 becomes 8. A negative
    // sourceSize text is treated differently and gets its frame skipped, as badsource.png in the
    // next test shows.
    EXPECT_EQ(zero->getOriginalSizeInPixels(), Size(8, 6));

    SpriteFrame* min = frames()->getSpriteFrameByName("min.png");
    ASSERT_NE(min, nullptr);
    // A missing source size falls back to the size of the rectangle, and a missing offset to zero.
    EXPECT_EQ(min->getOriginalSizeInPixels(), Size(2, 2));
    EXPECT_EQ(min->getOffsetInPixels(), Vec2(0, 0));

    // Removing by an alias removes the frame and its other aliases.
    frames()->removeSpriteFrameByName("alias_b.png");
    EXPECT_EQ(frames()->getSpriteFrameByName("three.png"), nullptr);
    EXPECT_EQ(frames()->getSpriteFrameByName("alias_a.png"), nullptr);
}

TEST_F(SpriteFrameCacheTest, MalformedFramesAreSkippedOthersLoad)
{
    image("hostile.png", 32, 32);
    // The first entry is good and each later one is wrong in a single way: a bad text, a negative
    // size, a wrong element type or a missing value. 1e30 would still fit a float, so
    // hugeNumber.png is refused by a narrower limit on coordinates.
    const std::vector<std::pair<std::string, std::string>> entries = {
        { "good.png", frame2("{{0,0},{4,4}}", "{0,0}", false, "{4,4}") },
        { "badrect.png", frame2("{{0,0},{4}}", "{0,0}", false, "{4,4}") },
        { "nanrect.png", frame2("{{nan,0},{4,4}}", "{0,0}", false, "{4,4}") },
        { "negative.png", frame2("{{0,0},{-4,4}}", "{0,0}", false, "{4,4}") },
        { "badoffset.png", frame2("{{0,0},{4,4}}", "{0;0}", false, "{4,4}") },
        { "badsource.png", frame2("{{0,0},{4,4}}", "{0,0}", false, "{4,-1}") },
        { "number.png", "<dict><key>frame</key><integer>5</integer></dict>" },
        { "string.png", "<string>{{0,0},{4,4}}</string>" },
        { "empty.png", "<dict/>" },
        { "hugeNumber.png", "<dict><key>x</key><real>1e30</real><key>y</key><integer>0</integer>"
                            "<key>width</key><integer>1</integer><key>height</key><integer>1</integer></dict>" },
        { "missingY.png", "<dict><key>x</key><integer>1</integer><key>width</key><integer>1</integer>"
                          "<key>height</key><integer>1</integer></dict>" },
    };
    drawtest::writeText(root() + "Images/hostile.plist", sheet(entries, texture("hostile.png")));
    // One usable frame is enough for the load to succeed.
    ASSERT_TRUE(frames()->addSpriteFramesWithFile("hostile.plist"));
    EXPECT_EQ(frames()->getSpriteFrameNames(), (std::vector<std::string> { "good.png" }));
    // With 11 entries and one good frame, 10 must be reported as skipped.
    EXPECT_EQ(frames()->getLastSkippedFrameCount(), entries.size() - 1);

    // Sheets that are not sheets load nothing.
    drawtest::writeText(root() + "Images/notplist.plist", "<<<");
    EXPECT_FALSE(frames()->addSpriteFramesWithFile("notplist.plist"));
    drawtest::writeText(root() + "Images/noframes.plist",
        "<plist><dict><key>frames</key><array/></dict></plist>");
    // The frames key is present but holds an array where a dict is required.
    EXPECT_FALSE(frames()->addSpriteFramesWithFile("noframes.plist"));
    EXPECT_FALSE(frames()->addSpriteFramesWithFile("missing.plist"));
    EXPECT_FALSE(frames()->addSpriteFramesWithFile(""));
    EXPECT_FALSE(frames()->isSpriteFramesWithFileLoaded("missing.plist"));
}

TEST_F(SpriteFrameCacheTest, UnreadableOrMissingTextures)
{
    // A texture file the stand-in cannot decode becomes an opaque texture of
    // the metadata's size; a missing one loads nothing.
    drawtest::writeText(root() + "Images/packed.pvr.ccz", "CCZp-encrypted-bytes");
    drawtest::writeText(root() + "Images/packed.plist",
        sheet({ { "p.png", frame2("{{0,0},{4,4}}", "{0,0}", false, "{4,4}") } },
            texture("packed.pvr.ccz", "{2048,1024}")));
    ASSERT_TRUE(frames()->addSpriteFramesWithFile("packed.plist"));
    Texture2D* opaque = frames()->getSpriteFrameByName("p.png")->getTexture();
    // No pixels could be read, so 2048x1024 can only have come from the metadata.
    EXPECT_EQ(opaque->getPixelsWide(), 2048);
    EXPECT_EQ(opaque->getPixelsHigh(), 1024);
    EXPECT_EQ(opaque->getPixelFormat(), Texture2D::PixelFormat::None);
    // The texture is also registered in the texture cache under its name, so later users of that
    // name get the same object.
    EXPECT_EQ(TextureCache::getInstance()->getTextureForKey("packed.pvr.ccz"), opaque);

    drawtest::writeText(root() + "Images/lost.plist",
        sheet({ { "l.png", frame2("{{0,0},{4,4}}", "{0,0}", false, "{4,4}") } }, texture("lost.png")));
    // The metadata carries the default size here too, but a size alone does not create a texture:
    // the file has to exist.
    EXPECT_FALSE(frames()->addSpriteFramesWithFile("lost.plist"));
    EXPECT_EQ(frames()->getSpriteFrameByName("l.png"), nullptr);
}

TEST_F(SpriteFrameCacheTest, RemovalByNameFileTextureUnusedAndAll)
{
    writeBattleSheet();
    ASSERT_TRUE(frames()->addSpriteFramesWithFile("Sheets/battle.plist"));
    step(); // the cache holds the frames alone now

    frames()->removeSpriteFrameByName("battle_bg_3.png");
    EXPECT_EQ(frames()->getSpriteFrameByName("battle_bg_3.png"), nullptr);
    EXPECT_EQ(frames()->getSpriteFrameCount(), 2u);
    // The sheet lost a frame: it is no longer loaded, and adding it restores it.
    EXPECT_FALSE(frames()->isSpriteFramesWithFileLoaded("Sheets/battle.plist"));
    // Possible only because the removal cleared the loaded mark; otherwise this call would change
    // nothing.
    ASSERT_TRUE(frames()->addSpriteFramesWithFile("Sheets/battle.plist"));
    EXPECT_EQ(frames()->getSpriteFrameCount(), 3u);
    // The restored frame still has its autorelease reference. Without this step its count would be
    // 2 and removeUnusedSpriteFrames would take it for used.
    step();

    // A sprite uses frame 1: removing unused frames keeps it (count 2).
    Sprite* sprite = Sprite::createWithSpriteFrameName("battle_bg_1.png");
    ASSERT_NE(sprite, nullptr);
    sprite->retain();
    SpriteFrame* kept = frames()->getSpriteFrameByName("battle_bg_1.png");
    // This retain supplies the second reference. The sprite does not, since sprites keep the
    // texture and not the frame.
    kept->retain();
    EXPECT_EQ(kept->getReferenceCount(), 2u);
    // A frame counts as unused when the cache's reference is its only one, so frames 2 and 3 go.
    frames()->removeUnusedSpriteFrames();
    EXPECT_EQ(frames()->getSpriteFrameNames(), (std::vector<std::string> { "battle_bg_1.png" }));
    // Balances the two retains above, leaving the frame to the cache again.
    kept->release();
    sprite->release();

    // Removing a file's frames, then a texture's, then all.
    ASSERT_TRUE(frames()->addSpriteFramesWithFile("Sheets/battle.plist"));
    // Removal by file, by texture or of everything ignores reference counts, so no step() is
    // needed after the load.
    frames()->removeSpriteFramesFromFile("Sheets/battle.plist");
    EXPECT_EQ(frames()->getSpriteFrameCount(), 0u);
    EXPECT_FALSE(frames()->isSpriteFramesWithFileLoaded("Sheets/battle.plist"));

    ASSERT_TRUE(frames()->addSpriteFramesWithFile("Sheets/battle.plist"));
    Texture2D* texture = frames()->getSpriteFrameByName("battle_bg_2.png")->getTexture();
    // The pointer was read from a frame that is about to go, but the texture cache holds its own
    // reference to the texture.
    frames()->removeSpriteFramesFromTexture(texture);
    EXPECT_EQ(frames()->getSpriteFrameCount(), 0u);

    ASSERT_TRUE(frames()->addSpriteFramesWithFile("Sheets/battle.plist"));
    frames()->removeSpriteFrames();
    EXPECT_EQ(frames()->getSpriteFrameCount(), 0u);
    EXPECT_FALSE(frames()->isSpriteFramesWithFileLoaded("Sheets/battle.plist"));

    // Frames added by hand replace a frame of the same name.
    Texture2D* t = TextureCache::getInstance()->addImage("Sheets/battle.png");
    SpriteFrame* a = SpriteFrame::createWithTexture(t, Rect(0, 0, 1, 1));
    SpriteFrame* b = SpriteFrame::createWithTexture(t, Rect(0, 0, 2, 2));
    frames()->addSpriteFrame(a, "hand.png");
    // Adding by hand overwrites an existing name, whereas loading a sheet keeps the frame already
    // cached, as the next test shows.
    frames()->addSpriteFrame(b, "hand.png");
    EXPECT_EQ(frames()->getSpriteFrameByName("hand.png"), b);
    // A null frame is ignored and leaves no entry under its name.
    frames()->addSpriteFrame(nullptr, "null.png");
    EXPECT_EQ(frames()->getSpriteFrameByName("null.png"), nullptr);
}

TEST_F(SpriteFrameCacheTest, AFrameNameAlreadyCachedKeepsItsFrame)
{
    writeBattleSheet();
    ASSERT_TRUE(frames()->addSpriteFramesWithFile("Sheets/battle.plist"));
    SpriteFrame* first = frames()->getSpriteFrameByName("battle_bg_1.png");
    image("Sheets/again.png", 16, 16);
    // Reuses a name from the battle sheet with a different rectangle and texture, to make the two
    // sheets compete for it.
    drawtest::writeText(root() + "Images/Sheets/again.plist",
        sheet({ { "battle_bg_1.png", frame2("{{1,1},{2,2}}", "{0,0}", false, "{2,2}") } }, texture("again.png")));
    // The load reports success although its only frame name was already taken.
    ASSERT_TRUE(frames()->addSpriteFramesWithFile("Sheets/again.plist"));
    EXPECT_EQ(frames()->getSpriteFrameByName("battle_bg_1.png"), first);
}

} // namespace
