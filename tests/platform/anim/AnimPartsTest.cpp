/*
 * Checks what the sprites of an animation's parts show and which caches keep those images alive. A
 * part draws on a PNG beside the animation, a frame of the sheet with the same base name, or a
 * texture handed in under a key. The tests compare the sprite's texture, frame name and size with
 * the texture and frame caches, then empty those caches to see who still holds what. The closing
 * tests read the log of missing resources, a singleton that they clear before and after use.
 */
#include "AnimTestSupport.h"

#include "engine/MissingResourceLog.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"

#include <gtest/gtest.h>

using anim::AnimCache;
using anim::AnimNode;
using animtest::AnimTest;
using engine::Size;
using engine::Sprite;
using engine::SpriteFrameCache;
using engine::TextureCache;

namespace {

// Parts from files beside the animation and from frames of its sheet.
const char* kGacha = R"({
  "size": [320, 568], "fps": 30,
  "sections": [ { "label": "open", "frames": 30 } ],
  "parts": [
    { "name": "Gacha_box.png", "position": [160, 284] },
    { "name": "Gacha_light.png", "image": "gacha_light_frame.png", "z": 2 },
    { "name": "Gacha_card.png", "z": 1 }
  ]
})";

const char* kSheet = "<plist><dict><key>frames</key><dict>"
                     "<key>gacha_light_frame.png</key><dict><key>frame</key><string>{{0,0},{20,10}}</string>"
                     "<key>offset</key><string>{0,0}</string><key>sourceSize</key><string>{20,10}</string></dict>"
                     "<key>gacha_star.png</key><dict><key>frame</key><string>{{20,0},{8,8}}</string>"
                     "<key>offset</key><string>{0,0}</string><key>sourceSize</key><string>{8,8}</string></dict>"
                     "</dict><key>metadata</key><dict><key>textureFileName</key><string>Gacha.png</string></dict>"
                     "</dict></plist>";

class AnimPartsTest : public AnimTest {
protected:
    // Gacha.plist shares its base name with Gacha.sam, which is how the sheet is found. No
    // Gacha_card.png exists, so that part starts without an image, and Broken.png holds plain text
    // to make decoding fail.
    void SetUp() override
    {
        AnimTest::SetUp();
        write("Gacha/Gacha.sam", kGacha);
        write("Gacha/Gacha.plist", kSheet);
        image("Gacha/Gacha.png", 64, 64);
        image("Gacha/Gacha_box.png", 100, 80);
        image("Gacha/Gacha_box_open.png", 120, 90);
        image("Parts/Card.png", 40, 60);
        write("Parts/Broken.png", "not a png");
    }
    // Gives null for an unknown part as well as for a node that is not a sprite, as dynamic_cast
    // passes null through.
    Sprite* sprite(AnimNode* node, const std::string& part) const
    {
        return dynamic_cast<Sprite*>(node->getPartNode(part));
    }
    // Looks the texture up without loading it. Files are keyed by their full path, so callers put
    // root() in front of the name.
    static engine::Texture2D* textureOf(const std::string& fullPath)
    {
        return TextureCache::getInstance()->getTextureForKey(fullPath);
    }
};

TEST_F(AnimPartsTest, PartsAreSpritesOfTheirDefaultImages)
{
    AnimNode* node = show("Gacha/Gacha.sam");
    ASSERT_NE(node, nullptr);
    Sprite* box = sprite(node, "Gacha_box.png");
    ASSERT_NE(box, nullptr);
    // 100 x 80 pixels at content scale 2.
    EXPECT_EQ(box->getContentSize(), Size(50, 40));
    EXPECT_EQ(box->getTexture(), textureOf(root() + "Gacha/Gacha_box.png"));
    // The light is a frame of the same-name sheet, loaded with the file.
    Sprite* light = sprite(node, "Gacha_light.png");
    EXPECT_EQ(node->getPartSource("Gacha_light.png"), AnimNode::PartSource::Frame);
    EXPECT_EQ(light->getSpriteFrameName(), "gacha_light_frame.png");
    // The frame is 20 x 10 pixels in the sheet and is halved by the content scale like a file's
    // image.
    EXPECT_EQ(light->getContentSize(), Size(10, 5));
    // The card has no image: an empty sprite.
    Sprite* card = sprite(node, "Gacha_card.png");
    EXPECT_EQ(node->getPartSource("Gacha_card.png"), AnimNode::PartSource::Missing);
    EXPECT_EQ(card->getTexture(), nullptr);
    EXPECT_EQ(card->getContentSize(), Size::ZERO);
}

TEST_F(AnimPartsTest, ReplacementsChangeTheSprite)
{
    // Alike whether the replacements' files were prefetched or not.
    for (bool prefetched : { false, true }) {
        SCOPED_TRACE(prefetched ? "prefetched" : "alone");
        // Drops the textures of the previous round, so that the prefetched round cannot pass on
        // images the first one loaded.
        TextureCache::getInstance()->removeAllTextures();
        AnimNode* node = show("Gacha/Gacha.sam");
        if (prefetched) {
            // The list mixes in a frame name, a broken file, the hiding name and an empty string;
            // prefetching has to put up with them and must not change what the replacements below
            // do.
            node->prefetchReplacements(
                { "Gacha_box_open.png", "Parts/Card.png", "gacha_star.png", "Parts/Broken.png", "Dot.png", "" });
        }
        Sprite* box = sprite(node, "Gacha_box.png");
        ASSERT_TRUE(node->replacePart("Gacha/Gacha_box.png", "Gacha_box_open.png"));
        // The same sprite object is kept and given the new image, so the pointer taken before the
        // replacement stays valid. 120 x 90 pixels become 60 x 45.
        EXPECT_EQ(box->getTexture(), textureOf(root() + "Gacha/Gacha_box_open.png"));
        EXPECT_EQ(box->getContentSize(), Size(60, 45));
        ASSERT_TRUE(node->replacePart("Gacha_card.png", "Parts/Card.png"));
        EXPECT_EQ(sprite(node, "Gacha_card.png")->getContentSize(), Size(20, 30));
        // A frame of the cache.
        ASSERT_TRUE(node->replacePart("Gacha_box.png", "gacha_star.png"));
        EXPECT_EQ(node->getPartSource("Gacha_box.png"), AnimNode::PartSource::Frame);
        EXPECT_EQ(box->getSpriteFrameName(), "gacha_star.png");
        EXPECT_EQ(box->getContentSize(), Size(4, 4));
        // A file that is no image counts as nothing.
        EXPECT_FALSE(node->replacePart("Gacha_box.png", "Parts/Broken.png"));
        // The refused image leaves the star in place; the part is neither emptied nor restored.
        EXPECT_EQ(box->getSpriteFrameName(), "gacha_star.png");
        // Restoring puts the file's own image back.
        ASSERT_TRUE(node->restorePart("Gacha_box.png"));
        EXPECT_EQ(box->getTexture(), textureOf(root() + "Gacha/Gacha_box.png"));
        // The frame name must be cleared too, or the sprite would still pass for the star while
        // showing the box.
        EXPECT_EQ(box->getSpriteFrameName(), "");
        EXPECT_EQ(box->getContentSize(), Size(50, 40));
        node->removeFromParent();
    }
}

TEST_F(AnimPartsTest, ATextureUnderAKey)
{
    AnimNode* node = show("Gacha/Gacha.sam");
    engine::Texture2D* first = TextureCache::getInstance()->addImage("Parts/Card.png");
    engine::Texture2D* second = TextureCache::getInstance()->addImage("Gacha/Gacha_box_open.png");
    ASSERT_TRUE(first && second);
    // The texture is also entered in the texture cache under the key, and the key serves as the
    // part's image name.
    ASSERT_TRUE(node->replacePartWithTexture("Gacha_card.png", first, "0"));
    Sprite* card = sprite(node, "Gacha_card.png");
    EXPECT_EQ(card->getTexture(), first);
    EXPECT_EQ(card->getContentSize(), Size(20, 30));
    EXPECT_EQ(TextureCache::getInstance()->getTextureForKey("0"), first);
    EXPECT_EQ(node->getPartSource("Gacha_card.png"), AnimNode::PartSource::Texture);
    EXPECT_EQ(node->getPartImage("Gacha_card.png"), "0");
    // The key now holds another texture.
    ASSERT_TRUE(node->replacePartWithTexture("Gacha_box.png", second, "0"));
    EXPECT_EQ(TextureCache::getInstance()->getTextureForKey("0"), second);
    EXPECT_EQ(sprite(node, "Gacha_box.png")->getTexture(), second);
    // Giving the key to another texture changes the cache entry, not the sprites: the card still
    // shows the first one.
    EXPECT_EQ(card->getTexture(), first);
    EXPECT_FALSE(node->replacePartWithTexture("Gacha_card.png", nullptr, "1"));
    EXPECT_FALSE(node->replacePartWithTexture("none.png", first, "1"));
    // The two refused calls left no entry, so the last successful replacement is still at the end.
    EXPECT_EQ(node->getHistory().back(), "replace Gacha_box.png texture:0");
    node->restoreAllParts();
    // The card's default image is missing, so restoring makes it an empty sprite again.
    EXPECT_EQ(card->getTexture(), nullptr);
}

TEST_F(AnimPartsTest, LoadingAddsTheSheetAndUnloadingRemovesIt)
{
    SpriteFrameCache* frames = SpriteFrameCache::getInstance();
    AnimCache* cache = AnimCache::getInstance();
    ASSERT_TRUE(cache->load("Gacha/Gacha.sam"));
    EXPECT_TRUE(frames->isSpriteFramesWithFileLoaded(root() + "Gacha/Gacha.plist"));
    EXPECT_NE(frames->getSpriteFrameByName("gacha_star.png"), nullptr);
    cache->unload("Gacha/Gacha.sam");
    EXPECT_EQ(frames->getSpriteFrameByName("gacha_star.png"), nullptr);

    ASSERT_TRUE(cache->load("Gacha/Gacha.sam"));
    // purge has to take the sheets along just as unload does for one file.
    cache->purge();
    EXPECT_EQ(frames->getSpriteFrameByName("gacha_star.png"), nullptr);
}

// The cache has to remember whether it added the sheet itself. Removing one that was loaded
// beforehand would take the frames from whoever loaded it.
TEST_F(AnimPartsTest, ASheetLoadedBeforeIsLeftToItsOwner)
{
    SpriteFrameCache* frames = SpriteFrameCache::getInstance();
    ASSERT_TRUE(frames->addSpriteFramesWithFile("Gacha/Gacha.plist"));
    AnimCache* cache = AnimCache::getInstance();
    ASSERT_TRUE(cache->load("Gacha/Gacha.sam"));
    cache->unload("Gacha/Gacha.sam");
    EXPECT_NE(frames->getSpriteFrameByName("gacha_star.png"), nullptr);
}

TEST_F(AnimPartsTest, AFileWithoutASheetLoadsAlone)
{
    write("Solo/Solo.sam", R"({ "size": [1, 1], "fps": 30, "sections": [ { "label": "a", "frames": 1 } ] })");
    ASSERT_TRUE(AnimCache::getInstance()->load("Solo/Solo.sam"));
    // A count of 0 holds because the fixture destroys the frame cache after each test, so no
    // frames of earlier tests remain.
    EXPECT_EQ(SpriteFrameCache::getInstance()->getSpriteFrameCount(), 0u);
}

TEST_F(AnimPartsTest, NodesKeepTheirSpritesAfterThePurge)
{
    AnimNode* node = show("Gacha/Gacha.sam");
    Sprite* light = sprite(node, "Gacha_light.png");
    // The three calls drop the animation data, the frames and the textures nobody uses. The
    // light's texture survives because its sprite still holds it.
    AnimCache::getInstance()->purge();
    SpriteFrameCache::getInstance()->removeSpriteFrames();
    TextureCache::getInstance()->removeUnusedTextures();
    ASSERT_NE(light->getTexture(), nullptr);
    EXPECT_EQ(light->getContentSize(), Size(10, 5));
    node->playSection("open", false);
    // 30 frames at 30 fps are 60 updates, so the end arrives on the last one. The node needs its
    // sections for that, although the cache has let go of them.
    step(60);
    EXPECT_EQ(listener.log, (std::vector<std::string> { "end 7 open" }));
}

} // namespace

namespace {

// A part whose image is neither a file nor a frame, and a file that is not
// there, are resources the game asked for and did not find.
TEST_F(AnimPartsTest, MissingPartsAndFilesAreRecordedOnce)
{
    engine::MissingResourceLog* log = engine::MissingResourceLog::getInstance();
    log->clear();
    ASSERT_NE(show("Gacha/Gacha.sam"), nullptr);
    // The second node misses the same card again, yet the log lists the name once.
    ASSERT_NE(show("Gacha/Gacha.sam"), nullptr);
    EXPECT_EQ(show("Gacha/None.sam"), nullptr);
    // The part is logged with the motion path in front, and a missing part does not keep its node
    // from being created.
    EXPECT_EQ(log->getNames(), (std::vector<std::string> { "Gacha/Gacha_card.png", "Gacha/None.sam" }));
    log->clear();
}

TEST_F(AnimPartsTest, AnAnimationByItsFullPathTakesPackageFilesAndFramesWithoutAMiss)
{
    // Downloaded figures are named by their place in the writable directory.
    engine::MissingResourceLog* log = engine::MissingResourceLog::getInstance();
    AnimNode* node = show(root() + "Gacha/Gacha.sam");
    ASSERT_NE(node, nullptr);
    // Creating the node has already logged the missing card, so the log is cleared here to leave
    // just what the replacements add.
    log->clear();
    const std::string box = root() + "Gacha/Gacha_box.png";
    // The motion path is a full path here, so the part is named with it. Parts/Card.png is not
    // found below it and is then taken from the resource root; that first failed try must not
    // count as a miss.
    ASSERT_TRUE(node->replacePart(box, "Parts/Card.png"));
    EXPECT_EQ(sprite(node, "Gacha_box.png")->getTexture(), textureOf(root() + "Parts/Card.png"));
    ASSERT_TRUE(node->replacePart(box, "gacha_star.png"));
    EXPECT_EQ(node->getPartSource("Gacha_box.png"), AnimNode::PartSource::Frame);
    ASSERT_TRUE(node->replacePart(box, "Gacha_box_open.png"));
    EXPECT_EQ(sprite(node, "Gacha_box.png")->getTexture(), textureOf(root() + "Gacha/Gacha_box_open.png"));
    EXPECT_EQ(log->getNames(), std::vector<std::string> {});
    log->clear();
}

} // namespace
