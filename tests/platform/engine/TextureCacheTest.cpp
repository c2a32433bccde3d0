#include "DrawablesTest.h"

#include "engine/Image.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"

#include <zlib.h>

#include <filesystem>
#include <future>
#include <memory>
#include <thread>

using namespace engine;
using drawtest::DrawablesTest;

namespace {

class TextureCacheTest : public DrawablesTest {
protected:
    TextureCache* cache() { return TextureCache::getInstance(); }
};

TEST_F(TextureCacheTest, AddImageLoadsOnceAndKeepsOneReference)
{
    image("Bg/Top.png", 64, 32);
    Texture2D* texture = cache()->addImage("Bg/Top.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getReferenceCount(), 1u); // the cache's
    EXPECT_EQ(texture->getPixelsWide(), 64);
    EXPECT_EQ(texture->getPixelsHigh(), 32);
    EXPECT_EQ(texture->getContentSizeInPixels(), Size(64, 32));
    EXPECT_EQ(texture->getContentSize(), Size(32, 16)); // content scale 2
    EXPECT_EQ(texture->getPixelFormat(), Texture2D::PixelFormat::RGBA8888);
    EXPECT_TRUE(texture->hasAlpha());
    EXPECT_EQ(texture->getName(), "Bg/Top.png");
    EXPECT_EQ(texture->getPath(), root() + "Images/Bg/Top.png");
    EXPECT_FALSE(texture->isRenderTarget());

    // The same texture by name and by full path; kept under the full path.
    EXPECT_EQ(cache()->addImage("Bg/Top.png"), texture);
    EXPECT_EQ(cache()->addImage(root() + "Images/Bg/Top.png"), texture);
    EXPECT_EQ(cache()->getTextureCount(), 1u);
    EXPECT_EQ(cache()->getTextureForKey("Bg/Top.png"), texture);
    EXPECT_EQ(cache()->getTextureForKey(root() + "Images/Bg/Top.png"), texture);
    EXPECT_EQ(cache()->getTextureFilePath(texture), root() + "Images/Bg/Top.png");
    EXPECT_EQ(cache()->getKeys(), (std::vector<std::string> { root() + "Images/Bg/Top.png" }));
    EXPECT_NE(cache()->getCachedTextureInfo().find("64x32 rc=1"), std::string::npos);

    // The content size follows the content scale factor.
    director()->setContentScaleFactor(1);
    EXPECT_EQ(texture->getContentSize(), Size(64, 32));

    // Filtering is state.
    EXPECT_TRUE(texture->isAntialiased());
    texture->setAliasTexParameters();
    EXPECT_FALSE(texture->isAntialiased());
    texture->setAntiAliasTexParameters();
    EXPECT_TRUE(texture->isAntialiased());
}

TEST_F(TextureCacheTest, MissingAndBadFilesGiveNothing)
{
    EXPECT_EQ(cache()->addImage("missing.png"), nullptr);
    EXPECT_EQ(cache()->addImage(""), nullptr);
    drawtest::writeText(root() + "Images/bad.png", "not a png");
    EXPECT_EQ(cache()->addImage("bad.png"), nullptr);
    EXPECT_EQ(cache()->getTextureCount(), 0u);
    EXPECT_EQ(cache()->getTextureForKey("missing.png"), nullptr);
}

TEST_F(TextureCacheTest, ImagesAndTexturesUnderAKey)
{
    Image image;
    ASSERT_TRUE(image.initWithImageData(drawtest::makePng(8, 4)));
    Texture2D* texture = cache()->addImage(&image, "binary-sprite");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getName(), "binary-sprite");
    EXPECT_EQ(texture->getPath(), "");
    EXPECT_EQ(cache()->getTextureForKey("binary-sprite"), texture);
    // A taken key answers the texture already there.
    Image other;
    ASSERT_TRUE(other.initWithImageData(drawtest::makePng(2, 2)));
    EXPECT_EQ(cache()->addImage(&other, "binary-sprite"), texture);
    EXPECT_EQ(cache()->addImage(&other, ""), nullptr);
    Image empty;
    EXPECT_EQ(cache()->addImage(&empty, "empty"), nullptr);

    // A texture made elsewhere, kept under a key (a replacement image).
    Texture2D* made = Texture2D::createWithImage(&other, "made");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(cache()->addTexture(made, "replacement"), made);
    EXPECT_EQ(made->getReferenceCount(), 2u); // the pool's and the cache's
    EXPECT_EQ(cache()->getTextureForKey("replacement"), made);
    EXPECT_EQ(Texture2D::createWithImage(&empty), nullptr);
}

TEST_F(TextureCacheTest, RemovalByKeyUnusedAndAll)
{
    image("a.png", 4, 4);
    image("b.png", 4, 4);
    image("c.png", 4, 4);
    Texture2D* a = cache()->addImage("a.png");
    Texture2D* b = cache()->addImage("b.png");
    ASSERT_TRUE(cache()->addImage("c.png"));
    // A sprite holds b: b is in use.
    Sprite* sprite = Sprite::createWithTexture(b);
    sprite->retain();
    EXPECT_EQ(b->getReferenceCount(), 2u);
    EXPECT_EQ(a->getReferenceCount(), 1u);

    cache()->removeTextureForKey("c.png");
    EXPECT_EQ(cache()->getTextureCount(), 2u);
    EXPECT_EQ(cache()->getTextureForKey("c.png"), nullptr);

    cache()->removeUnusedTextures();
    EXPECT_EQ(cache()->getTextureCount(), 1u);
    EXPECT_EQ(cache()->getTextureForKey("b.png"), b);
    EXPECT_EQ(cache()->getTextureForKey("a.png"), nullptr);

    cache()->removeTexture(b);
    EXPECT_EQ(cache()->getTextureCount(), 0u);
    EXPECT_EQ(b->getReferenceCount(), 1u); // the sprite keeps it alive
    EXPECT_EQ(sprite->getTexture(), b);
    sprite->release();

    cache()->addImage("a.png");
    cache()->addImage("b.png");
    cache()->removeAllTextures();
    EXPECT_EQ(cache()->getTextureCount(), 0u);
}

TEST_F(TextureCacheTest, AsyncLoadsCompleteOnTheMainThreadInALaterFrame)
{
    image("async1.png", 16, 8);
    image("async2.png", 2, 2);
    std::vector<std::string> order;
    std::thread::id mainThread = std::this_thread::get_id();
    Texture2D* first = nullptr;
    cache()->addImageAsync("async1.png", [&](Texture2D* texture) {
        EXPECT_EQ(std::this_thread::get_id(), mainThread);
        first = texture;
        order.push_back("async1");
    });
    cache()->addImageAsync("missing.png", [&](Texture2D* texture) {
        EXPECT_EQ(texture, nullptr);
        order.push_back("missing");
    });
    cache()->addImageAsync("async2.png", [&](Texture2D* texture) {
        EXPECT_NE(texture, nullptr);
        order.push_back("async2");
    });
    // Not in this frame, whatever the loader does meanwhile.
    EXPECT_TRUE(order.empty());
    EXPECT_TRUE(TextureCache::hasAsyncLoads());
    cache()->waitForAsyncLoads();
    EXPECT_TRUE(order.empty());
    EXPECT_TRUE(TextureCache::hasAsyncLoads()); // decoded, but not yet answered
    step();
    EXPECT_FALSE(TextureCache::hasAsyncLoads());
    // Loads answer in request order. The missing file is answered without the
    // loader, so it may come before or after a load that finished meanwhile.
    ASSERT_EQ(order.size(), 3u);
    std::vector<std::string> loads;
    for (const std::string& name : order) {
        if (name != "missing")
            loads.push_back(name);
    }
    EXPECT_EQ(loads, (std::vector<std::string> { "async1", "async2" }));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getPixelsWide(), 16);
    Image direct;
    ASSERT_TRUE(direct.initWithImageFile("async1.png"));
    ASSERT_NE(first->getImage(), nullptr);
    EXPECT_EQ(first->getImage()->getData(), direct.getData()); // the loader's pixels, taken over whole
    EXPECT_EQ(cache()->getTextureForKey("async1.png"), first);
    EXPECT_EQ(first->getReferenceCount(), 1u);

    // A cached texture still answers in the next frame.
    bool called = false;
    cache()->addImageAsync("async1.png", [&](Texture2D* texture) {
        called = true;
        EXPECT_EQ(texture, first);
    });
    EXPECT_FALSE(called);
    step();
    EXPECT_TRUE(called);

    // Dropped and asked for again: read anew, not made from the load's image, whose pixels moved on.
    cache()->removeTexture(first);
    Texture2D* again = cache()->addImage("async1.png");
    ASSERT_NE(again, nullptr);
    cache()->finishDecodeOf(again);
    ASSERT_NE(again->getImage(), nullptr);
    EXPECT_EQ(again->getImage()->getData(), direct.getData());
}

TEST_F(TextureCacheTest, PrefetchedFilesAddAsTheyWouldAlone)
{
    // Enough files that several decoders work at once.
    std::vector<std::string> names;
    for (int i = 0; i < 12; ++i)
        names.push_back(image("many" + std::to_string(i) + ".png", 8 + i, 4 + i));
    drawtest::writeText(root() + "Images/bad.png", "not a png");
    std::vector<std::string> paths { "many0.png", "bad.png", "missing.png", "", "many0.png" };
    for (int i = 1; i < 12; ++i)
        paths.push_back("many" + std::to_string(i) + ".png");
    cache()->prefetchImages(paths);
    for (int i = 0; i < 12; ++i) {
        Texture2D* texture = cache()->addImage("many" + std::to_string(i) + ".png");
        ASSERT_NE(texture, nullptr) << i;
        EXPECT_EQ(texture->getPixelsWide(), 8 + i);
        EXPECT_EQ(texture->getPixelsHigh(), 4 + i);
        EXPECT_EQ(texture->getPath(), root() + "Images/many" + std::to_string(i) + ".png");
        EXPECT_EQ(texture->getReferenceCount(), 1u);
        cache()->finishDecodeOf(texture);
        Image direct;
        ASSERT_TRUE(direct.initWithImageFile("many" + std::to_string(i) + ".png"));
        ASSERT_NE(texture->getImage(), nullptr) << i;
        EXPECT_EQ(texture->getImage()->getData(), direct.getData()) << i;
    }
    EXPECT_EQ(cache()->addImage("bad.png"), nullptr);
    EXPECT_EQ(cache()->addImage("missing.png"), nullptr);
    EXPECT_EQ(cache()->getTextureCount(), 12u);

    // A cached file is not decoded again; a decode nobody claimed goes with
    // the unused textures, so a file changed since is read anew.
    cache()->prefetchImages({ "many0.png", "late.png" });
    image("late.png", 3, 3);
    cache()->prefetchImages({ "late.png" });
    cache()->removeUnusedTextures();
    image("late.png", 5, 7);
    Texture2D* late = cache()->addImage("late.png");
    ASSERT_NE(late, nullptr);
    EXPECT_EQ(late->getPixelsWide(), 5);
    cache()->prefetchImages({ "late.png", "many1.png" });
    cache()->removeAllTextures();
    EXPECT_EQ(cache()->getTextureCount(), 0u);
}

// A screen loads its images ahead and may need one before its load has
// answered: the file is decoded once, and the loads still answer in request
// order, the first being the largest and the slowest to decode.
TEST_F(TextureCacheTest, AFileNeededWhileItLoadsIsDecodedOnceAndLoadsAnswerInOrder)
{
    image("big.png", 1024, 1024);
    std::vector<std::string> names;
    for (int i = 0; i < 8; ++i)
        names.push_back("small" + std::to_string(i) + ".png");
    for (const std::string& name : names)
        image(name, 2, 2);
    const std::size_t decodesBefore = TextureCache::getDecodeCount();
    std::vector<std::string> order;
    std::vector<Texture2D*> answers;
    for (const std::string& name : std::vector<std::string> { "big.png", "big.png" }) {
        cache()->addImageAsync(name, [&order, &answers, name](Texture2D* texture) {
            order.push_back(name);
            answers.push_back(texture);
        });
    }
    for (const std::string& name : names)
        cache()->addImageAsync(name, [&order, name](Texture2D*) { order.push_back(name); });

    Texture2D* now = cache()->addImage("big.png");
    ASSERT_NE(now, nullptr);
    EXPECT_EQ(now->getPixelsWide(), 1024);
    cache()->waitForAsyncLoads();
    step();
    std::vector<std::string> expected { "big.png", "big.png" };
    expected.insert(expected.end(), names.begin(), names.end());
    EXPECT_EQ(order, expected);
    EXPECT_EQ(answers, (std::vector<Texture2D*> { now, now }));
    EXPECT_EQ(TextureCache::getDecodeCount() - decodesBefore, 1 + names.size());
    EXPECT_EQ(now->getReferenceCount(), 1u);

    // Loads still queued when the cache goes end without a wait or a crash.
    cache()->removeAllTextures();
    cache()->addImageAsync("big.png", nullptr);
    for (const std::string& name : names)
        cache()->addImageAsync(name, nullptr);
    TextureCache::destroyInstance();
    step();
}

// A screen builds with its pictures' sizes and draws each once decoded: the
// main thread reads the header alone, and a frame takes the pixels.
TEST_F(TextureCacheTest, APngHasItsSizeAtOnceAndItsPixelsInALaterFrame)
{
    image("wide.png", 640, 200);
    const std::size_t decodesBefore = TextureCache::getDecodeCount();
    Texture2D* texture = cache()->addImage("wide.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getContentSize(), Size(320, 100));
    EXPECT_EQ(texture->getPixelFormat(), Texture2D::PixelFormat::RGBA8888);
    EXPECT_TRUE(texture->hasAlpha());
    EXPECT_EQ(texture->getPath(), root() + "Images/wide.png");
    EXPECT_EQ(texture->getReferenceCount(), 1u);
    EXPECT_TRUE(texture->isDecoding());
    EXPECT_EQ(texture->getImage(), nullptr); // not decoded in this frame
    EXPECT_EQ(TextureCache::pendingDecodes(), 1u);
    EXPECT_FALSE(TextureCache::hasAsyncLoads()); // nothing the game does waits for it
    Sprite* sprite = Sprite::create("wide.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getTexture(), texture);
    EXPECT_EQ(sprite->getContentSize(), Size(320, 100));

    // Frames go on until the decoder's answer comes; it is taken at a frame's start.
    for (int frames = 0; texture->isDecoding() && frames < 100000; ++frames) {
        step();
        std::this_thread::yield();
    }
    ASSERT_FALSE(texture->isDecoding());
    EXPECT_EQ(TextureCache::pendingDecodes(), 0u);
    EXPECT_FALSE(texture->hasFailedDecode());
    Image direct;
    ASSERT_TRUE(direct.initWithImageFile("wide.png"));
    ASSERT_NE(texture->getImage(), nullptr);
    EXPECT_EQ(texture->getImage()->getData(), direct.getData());
    EXPECT_EQ(TextureCache::getDecodeCount() - decodesBefore, 1u);
    EXPECT_EQ(cache()->addImage("wide.png"), texture);
}

// A file whose header reads but whose pixels do not: a clear reason, the
// texture drawn as nothing, and the cache without it, as when it failed at once.
TEST_F(TextureCacheTest, ADecodeThatFailsLaterLeavesTheTextureAsAFailureAtOnceWould)
{
    drawtest::Bytes cut = drawtest::makePng(64, 64);
    cut.resize(cut.size() - 20); // the end of the pixel data and the end chunk
    drawtest::writeFile(root() + "Images/cut.png", cut);
    Texture2D* texture = cache()->addImage("cut.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getPixelsWide(), 64);
    RefPtr<Sprite> sprite = Sprite::createWithTexture(texture);
    testing::internal::CaptureStderr();
    cache()->finishPendingDecodes();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(texture->isDecoding());
    EXPECT_TRUE(texture->hasFailedDecode());
    EXPECT_EQ(texture->getImage(), nullptr);
    EXPECT_NE(texture->getDecodeError().find("bad PNG"), std::string::npos) << texture->getDecodeError();
    EXPECT_NE(said.find("[textures] not decoded, drawn as nothing: "), std::string::npos) << said;
    EXPECT_NE(said.find(root() + "Images/cut.png"), std::string::npos) << said;
    EXPECT_EQ(cache()->getTextureForKey("cut.png"), nullptr);
    EXPECT_EQ(cache()->getTextureCount(), 0u);
    EXPECT_EQ(TextureCache::pendingDecodes(), 0u);

    // Mended since: read anew.
    image("cut.png", 16, 16);
    Texture2D* mended = cache()->addImage("cut.png");
    ASSERT_NE(mended, nullptr);
    EXPECT_EQ(mended->getPixelsWide(), 16);
    cache()->finishPendingDecodes();
    EXPECT_NE(mended->getImage(), nullptr);

    // A file replaced between its header and its decode by one of another
    // size would not fit the sprites sized by the header.
    image("moved.png", 8, 8);
    Texture2D* moved = cache()->addImage("moved.png");
    ASSERT_NE(moved, nullptr);
    auto other = std::make_shared<Image>();
    ASSERT_TRUE(other->initWithImageData(drawtest::makePng(9, 8)));
    std::promise<std::shared_ptr<Image>> decoded;
    decoded.set_value(other);
    moved->setPendingPixels(decoded.get_future().share());
    EXPECT_TRUE(moved->takePendingPixels(false));
    EXPECT_TRUE(moved->hasFailedDecode());
    EXPECT_EQ(moved->getImage(), nullptr);
}

// A screen asks for the same pictures many times as it builds: a cached
// texture's name finds it without the disk, until the lookups are purged.
TEST_F(TextureCacheTest, ACachedNameIsNotLookedUpAgainUntilAPurge)
{
    image("asked.png", 4, 4);
    Texture2D* texture = cache()->addImage("asked.png");
    ASSERT_NE(texture, nullptr);
    std::filesystem::remove(root() + "Images/asked.png");
    EXPECT_EQ(cache()->addImage("asked.png"), texture);
    FileUtils::getInstance()->purgeCachedEntries();
    EXPECT_EQ(cache()->addImage("asked.png"), nullptr);

    // Another list of search paths finds another file under the same name.
    image("asked.png", 4, 4);
    image("later/asked.png", 6, 6);
    ASSERT_NE(cache()->addImage("asked.png"), nullptr);
    FileUtils::getInstance()->setSearchPaths({ "Images/later", "Images" });
    Texture2D* later = cache()->addImage("asked.png");
    ASSERT_NE(later, nullptr);
    EXPECT_EQ(later->getPixelsWide(), 6);
}

TEST_F(TextureCacheTest, UnboundCallbacksDoNotRun)
{
    image("u.png", 4, 4);
    int calls = 0;
    cache()->addImageAsync("u.png", [&](Texture2D*) { ++calls; });
    cache()->addImageAsync("u.png", [&](Texture2D*) { ++calls; });
    cache()->unbindImageAsync("u.png");
    EXPECT_FALSE(TextureCache::hasAsyncLoads()); // nobody waits for it now
    cache()->waitForAsyncLoads();
    step();
    EXPECT_EQ(calls, 0);
    // The texture was loaded all the same.
    step();
    cache()->addImageAsync("missing.png", [&](Texture2D*) { ++calls; });
    cache()->unbindAllImageAsync();
    step();
    EXPECT_EQ(calls, 0);

    // A cache destroyed before the frame: nothing runs, nothing crashes.
    cache()->addImageAsync("u.png", [&](Texture2D*) { ++calls; });
    TextureCache::destroyInstance();
    step();
    EXPECT_EQ(calls, 0);
}

TEST_F(TextureCacheTest, SheetTexturesHaveTheirHeaderSize)
{
    // A PVR version 3 header behind "CCZ!" and zlib.
    drawtest::Bytes pvr(52, 0);
    auto put = [&](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            pvr[at + std::size_t(i)] = std::uint8_t(v >> (8 * i));
    };
    put(0, 0x03525650);
    put(24, 512);
    put(28, 1024);
    uLongf size = compressBound(52);
    drawtest::Bytes z(size);
    compress(z.data(), &size, pvr.data(), 52);
    z.resize(size);
    drawtest::Bytes ccz = { 'C', 'C', 'Z', '!', 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 52 };
    ccz.insert(ccz.end(), z.begin(), z.end());
    drawtest::writeFile(root() + "Images/sheet.pvr.ccz", ccz);

    Texture2D* texture = cache()->addImage("sheet.pvr.ccz");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getPixelFormat(), Texture2D::PixelFormat::Pvr);
    EXPECT_EQ(texture->getPixelsWide(), 1024);
    EXPECT_EQ(texture->getPixelsHigh(), 512);
    EXPECT_EQ(texture->getContentSize(), Size(512, 256));
}

TEST_F(TextureCacheTest, PurgeCachedDataDropsWhatNothingUses)
{
    image("kept.png", 4, 4);
    image("dropped.png", 4, 4);
    Sprite* sprite = Sprite::create("kept.png");
    ASSERT_NE(sprite, nullptr);
    sprite->retain();
    cache()->addImage("dropped.png");
    director()->purgeCachedData();
    EXPECT_EQ(cache()->getTextureCount(), 1u);
    EXPECT_NE(cache()->getTextureForKey("kept.png"), nullptr);
    sprite->release();
}

} // namespace
