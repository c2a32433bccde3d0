/*
 * Checks avatar thumbnails from the bottom up: the still rig, the bust drawn from it into a
 * texture, the cache that shares such textures, the appearance pictures, and the touch thumbnail
 * that opens a status screen. The fixture writes the rig and the part sheets to disk before a test
 * body runs, so what lies there decides whether a look is complete or still waiting. Texture
 * pointers tell a cache hit from a redraw, and the text captured from a texture tells what was
 * drawn into it. The thumbnail cache and the status scene builder outlive a single test, so the
 * teardown resets both.
 */
#include "AvatarRigTestEnv.h"

#include "avatar/AvatarAnimThumbnail.h"
#include "avatar/AvatarAppearanceThum.h"
#include "avatar/AvatarThum.h"
#include "avatar/AvatarThumCache.h"
#include "avatar/AvatarThumTouch.h"
#include "avatar/data/AvatarAppear.h"
#include "avatar/data/AvatarData.h"

#include "data/ResourceSimple.h"
#include "ui/AvatarInfoLayer.h"
#include "ui/TouchNode.h"

#include "engine/Director.h"
#include "engine/Scene.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace rigtest;
using Log = std::vector<std::string>;

// Both the shape a bust is clipped by and part of the thumbnail cache's key, so naming another
// mount means another entry.
constexpr const char* kMount = "Parts/Thum/RoundThumbnailMountBlue.png";
// The frame handed to touch thumbnails; the cache test also uses it as a second picture whose
// texture differs from the mount's.
constexpr const char* kFrame = "Parts/Thum/ThumbnailFrameNormal.png";

// The thumbnail animation as the download leaves it in the writable
// directory (its pack unpacked), and a look whose packs are all on the device.
class AvatarThumTest : public AvatarRigTestEnv {
protected:
    void SetUp() override
    {
        // Has to come first: it points the writable directory at a fresh temporary one, and
        // everything below writes there.
        AvatarRigTestEnv::SetUp();
        const std::string to = files()->getWritablePath() + "Avatar/AvatarThum/";
        std::filesystem::create_directories(to);
        // The name ending in .zip belongs to a directory here. Its entries are copied flat, so the
        // rig's files end up side by side in the folder that the rig's path names.
        for (const auto& entry : std::filesystem::directory_iterator(support::packageDir() + "Downloads/Avatar/AvatarThum.zip"))
            std::filesystem::copy_file(entry.path(), to + entry.path().filename().string());
        // Written by hand because a skin frame carries its kind in the name, "avatar_0_2_15.png",
        // while writePart leaves the kind out, as in "avatar_301_1.png".
        writeSheet("img/avatar/0/2/", "2", { "avatar_0_2_15.png" });
        writePart(kEye, 301, { 1 });
        // Eye 302 is on the device but not in the look, so a test can switch to it and have a
        // complete look with nothing to download.
        writePart(kEye, 302, { 1 });
        look.skin = 2;
        look.eye = 301;
        files()->purgeCachedEntries();
    }
    void TearDown() override
    {
        // Dropped before the base teardown, so that the cached textures go while the kit is still
        // up and the next test counts from 0.
        AvatarThumCache::delInstance();
        // The touch test's builder captures a local vector by reference; left installed, it would
        // refer to a dead object once that test has ended.
        AvatarThumTouch::setStatusSceneBuilder(nullptr);
        AvatarRigTestEnv::TearDown();
    }
    // A picture counts as waiting when a download helper hangs directly on it; deeper descendants
    // are not searched.
    static bool downloading(engine::Node* node)
    {
        const auto& children = node->getChildren();
        return std::any_of(children.begin(), children.end(), [](engine::Node* child) {
            return dynamic_cast<ResourceSimple::ResourceSimpleChild*>(child) != nullptr;
        });
    }
    // Joins the lines recorded for a texture into one text, so a test can search for a node type
    // or a property without relying on the order of the lines.
    static std::string captured(engine::Texture2D* texture)
    {
        std::string all;
        for (const std::string& line : texture->getCapture().lines)
            all += line + "\n";
        return all;
    }

    // Skin 2 and eye 301, the rest at its defaults. Tests copy it and change one field, so that
    // any difference comes from that part alone.
    AvatarAppearanceData look;
};

TEST_F(AvatarThumTest, TheThumbnailRigIsAStillBustOfTheLookOrOfTheLoadingLook)
{
    AvatarAnimThumbnail* bust = AvatarAnimThumbnail::create(AvatarAppear::create(look));
    ASSERT_NE(bust, nullptr);
    scene->addChild(bust);
    EXPECT_EQ(bust->getAnimKind(), 0);
    EXPECT_EQ(bust->getSpritePrefix(), "AvatarThum");
    EXPECT_EQ(bust->getFilePath(), files()->getWritablePath() + "Avatar/AvatarThum/AvatarThum.sam");
    // shown() puts the rig's prefix before the suffix, so this asks for "AvatarThum_74x34.png",
    // which eye 301 has filled with its frame 1.
    EXPECT_EQ(shown(bust, "_74x34.png"), "avatar_301_1.png");
    EXPECT_FALSE(bust->isLoadingShown());
    // Paused on the first frame of "thum": frames go by and nothing plays.
    step();
    step();
    // No section counts as current, although the node stands on the start frame of "thum"; the rig
    // is placed there, not played.
    EXPECT_EQ(bust->getCurrentSection(), "");
    EXPECT_FALSE(bust->getAnimNode()->isPlaying());
    EXPECT_TRUE(bust->getAnimNode()->isAnimationPaused());
    EXPECT_EQ(bust->getAnimNode()->getCurrentFrame(), bust->getAnimNode()->getSectionStartFrame("thum"));

    AvatarAnimThumbnail* loading = AvatarAnimThumbnail::create(nullptr);
    ASSERT_NE(loading, nullptr);
    EXPECT_TRUE(loading->isLoadingShown());
    EXPECT_EQ(shown(loading, "_130x130.png"), "Flash/Avatar/Loading1/face.png");
    scene->addChild(loading);
    step();
    EXPECT_FALSE(loading->getAnimNode()->isPlaying());
    EXPECT_EQ(loading->getAnimNode()->getCurrentFrame(), loading->getAnimNode()->getSectionStartFrame("thum"));

    // Not downloaded: no rig.
    std::filesystem::remove_all(files()->getWritablePath() + "Avatar/AvatarThum");
    // Deleting the folder is not enough: the file lookups and the loaded animation are both kept
    // in memory, and either could still answer for the deleted rig.
    files()->purgeCachedEntries();
    anim::AnimCache::delInstance();
    EXPECT_EQ(AvatarAnimThumbnail::create(nullptr), nullptr);
}

TEST_F(AvatarThumTest, ABustIsDrawnOnceAndEveryHitSharesItsTexture)
{
    engine::Sprite* first = AvatarThum::makeThumCircle(42, look);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isVisible());
    // The flip belongs to the sprite and not to the texture, so a sprite made from a cache hit has
    // to set it again, which the second call below checks.
    EXPECT_TRUE(first->isFlippedY());
    engine::Texture2D* texture = first->getTexture();
    // Clipped by the mount's shape, 0.88 of it, 3 points above its centre.
    const std::string drawn = captured(texture);
    EXPECT_NE(drawn.find("ClippingNode"), std::string::npos) << drawn;
    EXPECT_NE(drawn.find("scale=0.88"), std::string::npos) << drawn;
    EXPECT_NE(drawn.find("alphaThreshold=0"), std::string::npos) << drawn;
    EXPECT_EQ(texture->getContentSize(), engine::Sprite::create(kMount)->getContentSize());
    EXPECT_NE(captured(texture).find("AvatarAnimThumbnail"), std::string::npos);
    EXPECT_EQ(AvatarThumCache::getInstance()->getThumCacheSize(), 1u);

    engine::Sprite* second = AvatarThum::makeThumCircle(42, look);
    ASSERT_NE(second, nullptr);
    // A hit gives a new sprite on the old texture: each caller gets a node of its own to place,
    // while the drawing is done once.
    EXPECT_NE(second, first);
    EXPECT_EQ(second->getTexture(), texture);
    EXPECT_TRUE(second->isFlippedY());
    EXPECT_FALSE(downloading(second));

    // Without a mount: unclipped, 57 by 57.
    engine::Sprite* plain = AvatarThum::makeThum(42, look);
    // Having no mount makes a different key for the same avatar, so the round bust stays cached
    // and the count goes from 1 to 2.
    EXPECT_NE(plain->getTexture(), texture);
    EXPECT_EQ(plain->getTexture()->getContentSize(), engine::Size(57, 57));
    EXPECT_EQ(captured(plain->getTexture()).find("ClippingNode"), std::string::npos);
    EXPECT_EQ(AvatarThumCache::getInstance()->getThumCacheSize(), 2u);
}

TEST_F(AvatarThumTest, AChangedLookIsDrawnAgainAndReplacesTheCachedBust)
{
    // Avatar and mount make the key, the look does not. The changed look therefore finds the old
    // entry, and the difference in looks has to force the redraw.
    engine::Texture2D* before = AvatarThum::makeThumCircle(42, look)->getTexture();
    AvatarAppearanceData changed = look;
    changed.eye = 302;
    engine::Sprite* after = AvatarThum::makeThumCircle(42, changed);
    EXPECT_NE(after->getTexture(), before);
    // Still one entry: the bust with eye 302 took the place of the one with eye 301 under the same
    // key.
    EXPECT_EQ(AvatarThumCache::getInstance()->getThumCacheSize(), 1u);
    EXPECT_EQ(AvatarThum::makeThumCircle(42, changed)->getTexture(), after->getTexture());
}

TEST_F(AvatarThumTest, ABustWaitingForItsPacksShowsTheLoadingLookAndIsNotCached)
{
    AvatarAppearanceData missing = look;
    missing.hair_front = 909; // not on the device
    engine::Sprite* bust = AvatarThum::makeThumCircle(42, missing);
    EXPECT_TRUE(bust->isVisible());
    // The pending download is what sets this bust apart; the rig is drawn into its texture just as
    // for a complete look.
    EXPECT_TRUE(downloading(bust));
    EXPECT_NE(captured(bust->getTexture()).find("AvatarAnimThumbnail"), std::string::npos);
    // A cached loading look would be handed to later callers even after the packs had arrived.
    EXPECT_EQ(AvatarThumCache::getInstance()->getThumCacheSize(), 0u);
    // Avatar id 0 is drawn, never cached.
    AvatarThum::makeThumCircle(0, look);
    EXPECT_EQ(AvatarThumCache::getInstance()->getThumCacheSize(), 0u);
}

TEST_F(AvatarThumTest, TheCacheKeysAndTheOverwriteRule)
{
    AvatarThumCache* cache = AvatarThumCache::getInstance();
    engine::Sprite* a = engine::Sprite::create(kMount);
    engine::Sprite* b = engine::Sprite::create(kFrame);
    // With the last argument false an existing entry wins: b is turned away and a's texture stays.
    // With true, further down, b replaces it.
    cache->setThumCache(7, kMount, a, false);
    cache->setThumCache(7, kMount, b, false);
    EXPECT_EQ(cache->getThumCache(7, kMount)->getTexture(), a->getTexture());
    cache->setThumCache(7, kMount, b, true);
    EXPECT_EQ(cache->getThumCache(7, kMount)->getTexture(), b->getTexture());
    // Every field of the key counts; id 0 and no sprite store nothing.
    cache->setThumCache(8, kMount, a, false);
    // The extra number is a key field of its own. The three entries counted below are (7, mount),
    // (8, mount) and (7, 1, mount).
    cache->setThumCache(7, 1, kMount, a, false);
    cache->setThumCache(0, kMount, a, false);
    cache->setThumCache(9, kMount, nullptr, false);
    EXPECT_EQ(cache->getThumCacheSize(), 3u);
    EXPECT_EQ(cache->getThumCache(7, kFrame), nullptr);
    cache->clearThumCache(8, kMount);
    EXPECT_EQ(cache->getThumCache(8, kMount), nullptr);
    EXPECT_NE(cache->getThumCache(7, kMount), nullptr);

    engine::Texture2D* first = a->getTexture();
    engine::Texture2D* second = b->getTexture();
    // There is no overwrite flag here: the first texture stays for owner 7 and frame kind 0, while
    // kind 1 is a separate entry.
    cache->setAppearanceThumCache(7, 0, first);
    cache->setAppearanceThumCache(7, 0, second);
    cache->setAppearanceThumCache(7, 1, second);
    EXPECT_EQ(cache->getAppearanceThumCache(7, 0), first);
    EXPECT_EQ(cache->getAppearanceThumCache(7, 1), second);
    cache->clearThumCache();
    // The clear without arguments has to empty both stores, the busts and the appearance pictures.
    EXPECT_EQ(cache->getThumCacheSize() + cache->getAppearanceThumCacheSize(), 0u);
}

// A picture drawn while a pack was missing showed the loading look and was
// kept for its owner until the whole cache went; an outfit change kept the
// old outfit the same way.
TEST_F(AvatarThumTest, AnAppearancePictureIsCachedOnlyWithItsLookAndIsRedrawnForANewOne)
{
    AvatarThumCache* cache = AvatarThumCache::getInstance();
    AvatarAppearanceData missing = look;
    // Hair 101 has no sheet yet. Writing it further down turns this same look from waiting into
    // complete.
    missing.hair_front = 101;
    engine::Sprite* waiting = AvatarAppearanceThum::makeThum(42, missing, 0.5f, 0.5f, 1, kMount, 0);
    ASSERT_NE(waiting, nullptr);
    // Appearance pictures are drawn from the lobby rig, unlike the busts, which use the thumbnail
    // rig.
    EXPECT_NE(captured(waiting->getTexture()).find("AvatarAnimLobby"), std::string::npos);
    EXPECT_EQ(cache->getAppearanceThumCache(42, 0), nullptr);

    writePart(kHair, 101, { 1 });
    engine::Sprite* shownLook = AvatarAppearanceThum::makeThum(42, missing, 0.5f, 0.5f, 1, kMount, 0);
    engine::Texture2D* texture = shownLook->getTexture();
    // Nothing was stored while the hair was missing, so this call draws the real look and keeps
    // it.
    EXPECT_EQ(cache->getAppearanceThumCache(42, 0), texture);
    EXPECT_TRUE(shownLook->isFlippedY());
    // The central half of the 50 by 50 point mount, with the yellow square.
    EXPECT_EQ(texture->getContentSize(), engine::Size(25, 25));
    EXPECT_NE(captured(texture).find("Scale9Sprite"), std::string::npos);
    EXPECT_EQ(AvatarAppearanceThum::makeThum(42, missing, 0.5f, 0.5f, 1, kMount, 0)->getTexture(), texture);

    AvatarAppearanceData changed = missing;
    changed.eye = 302;
    // Owner 42 and frame kind 0 are the same key as before; only the eye differs, 302 for 301, so
    // the look has to be compared as well.
    engine::Texture2D* redrawn = AvatarAppearanceThum::makeThum(42, changed, 0.5f, 0.5f, 1, kMount, 0)->getTexture();
    EXPECT_NE(redrawn, texture);
    EXPECT_EQ(cache->getAppearanceThumCache(42, 0), redrawn);
    EXPECT_EQ(cache->getAppearanceThumCacheSize(), 1u);

    // Frame kind 1: no square, a frame 14 points larger round the sprite.
    engine::Sprite* framed = AvatarAppearanceThum::makeThum(42, changed, 1, 1, 1, kMount, 1);
    EXPECT_EQ(captured(framed->getTexture()).find("Scale9Sprite"), std::string::npos);
    ASSERT_EQ(framed->getChildren().size(), 1u);
    // At a cut of 1 by 1 the picture is the whole 50 point mount, and 50 + 14 = 64. The frame is a
    // child of the sprite, not part of the texture.
    EXPECT_EQ(framed->getChildren().front()->getContentSize(), engine::Size(64, 64));
    // Owner 0 is never cached.
    AvatarAppearanceThum::makeThum(0, changed, 1, 1, 1, kMount, 0);
    EXPECT_EQ(cache->getAppearanceThumCache(0, 0), nullptr);
}

TEST_F(AvatarThumTest, ATouchThumbnailOpensTheStatusScreenAndHoldsTheFlag)
{
    std::vector<std::pair<std::uint32_t, bool>> opened;
    // Records what the thumbnail asks for and returns an empty scene, so that a real push onto the
    // scene stack follows.
    AvatarThumTouch::setStatusSceneBuilder([&](std::uint32_t id, bool own) {
        opened.emplace_back(id, own);
        return engine::Scene::create();
    });
    AvatarThumTouch* thum = AvatarThumTouch::create(42, look, 15, kMount, kFrame, nullptr, nullptr, nullptr);
    ASSERT_NE(thum, nullptr);
    thum->setPosition(160, 284);
    scene->addChild(thum);
    EXPECT_EQ(thum->getThumBg()->getTag(), 42);
    EXPECT_EQ(thum->getContentSize(), thum->getThumBg()->getContentSize());
    ASSERT_NE(thum->getTouchNode(), nullptr);
    EXPECT_FALSE(thum->getTouchNode()->isScaleFlg());
    // Another player's avatar keeps the frame given.
    EXPECT_NE(thum->getFrame()->getTexture()->getPath().find("ThumbnailFrameNormal"), std::string::npos);

    step();
    tap(centreOf(thum->getThumBg()));
    // Opening may take some frames after the tap. The loop stops at the first call and gives up
    // after 30 steps, so a tap without effect fails the next check instead of hanging.
    for (int i = 0; i < 30 && opened.empty(); ++i)
        step();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], (std::pair<std::uint32_t, bool> { 42, false }));
    EXPECT_TRUE(AvatarThumTouch::getChangeAvatarDetailSceneFlg());
    EXPECT_EQ(director()->getSceneStackDepth(), 2u);
    // The flag clears 0.1 s after the status screen has gone.
    for (int i = 0; i < 12; ++i)
        step();
    // The same 12 steps are enough to clear the flag once the scene is popped, so time alone does
    // not clear it while the status screen is up.
    EXPECT_TRUE(AvatarThumTouch::getChangeAvatarDetailSceneFlg());
    director()->popScene();
    for (int i = 0; i < 12; ++i)
        step();
    EXPECT_FALSE(AvatarThumTouch::getChangeAvatarDetailSceneFlg());
}

TEST_F(AvatarThumTest, OwnAvatarsGetTheBlueFrameAndIdZeroNoTouch)
{
    // This stored record makes 42 one of the player's own avatars, so the blue frame takes the
    // place of the one passed in.
    ASSERT_TRUE(AvatarData::writeAvatarData(VariantMap { { "avatar_id", 42 } }));
    AvatarThumTouch* own = AvatarThumTouch::create(42, look, kMount, kFrame, nullptr, nullptr, nullptr);
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own->getFrame()->getTexture()->getPath().find("RoundThumbnailFrameBlue"), std::string::npos);

    AvatarThumTouch* none = AvatarThumTouch::create(0, look, kMount, kFrame, nullptr, nullptr, nullptr);
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->getTouchNode(), nullptr);
    // An unknown mount falls back to the round one; an unknown frame is left out.
    AvatarThumTouch* odd = AvatarThumTouch::create(9, look, "Parts/Thum/Nothing.png", "Parts/Thum/Nothing.png",
        nullptr, nullptr, nullptr);
    ASSERT_NE(odd, nullptr);
    EXPECT_EQ(odd->getFrame(), nullptr);
    EXPECT_EQ(odd->getThumBg()->getContentSize(), engine::Sprite::create(kMount)->getContentSize());

    // A removed thumbnail does not leave the flag set.
    AvatarThumTouch* gone = AvatarThumTouch::create(9, look, kMount, kFrame, nullptr, nullptr, nullptr);
    scene->addChild(gone);
    // Called directly instead of through a tap, so the flag is up when the thumbnail is removed.
    // The flag is shared by all touch thumbnails; left set, it would outlast the one that raised
    // it.
    gone->changeAvatarDetailScene(9);
    EXPECT_TRUE(AvatarThumTouch::getChangeAvatarDetailSceneFlg());
    scene->removeChild(gone);
    step();
    EXPECT_FALSE(AvatarThumTouch::getChangeAvatarDetailSceneFlg());
}

TEST_F(AvatarThumTest, TheInfoPanelShowsATouchThumbnailOfTheRecordItHolds)
{
    AvatarInfoLayer::setThumSource(&AvatarThumTouch::makeInfoPanelThum);
    AvatarInfoLayer* panel = AvatarInfoLayer::create(42, std::any(look), 15, 3, "Velmo", 1200);
    // The record travels as std::any, and this one holds an int instead of a look. The panel must
    // still be made and still carry a touch thumbnail.
    AvatarInfoLayer* odd = AvatarInfoLayer::create(43, std::any(7), 0, 3, "Velmo", 1200);
    // The source is shared by all panels. Resetting it before the first ASSERT, which may leave
    // the test early, keeps it from reaching later tests.
    AvatarInfoLayer::setThumSource(nullptr);
    ASSERT_NE(panel, nullptr);
    auto* thum = dynamic_cast<AvatarThumTouch*>(panel->getAvatarThum());
    ASSERT_NE(thum, nullptr);
    EXPECT_EQ(thum->getThumBg()->getTag(), 42);
    // The weapon icon at half size, 9 points in from the mount's lower right.
    const engine::Size size = thum->getThumBg()->getContentSize();
    const auto& children = thum->getThumBg()->getChildren();
    EXPECT_TRUE(std::any_of(children.begin(), children.end(), [&](engine::Node* child) {
        return child->getScale() == 0.5f && child->getPosition() == engine::Vec2(size.width - 9, 9);
    }));
    ASSERT_NE(odd, nullptr);
    EXPECT_NE(dynamic_cast<AvatarThumTouch*>(odd->getAvatarThum()), nullptr);
}

} // namespace
