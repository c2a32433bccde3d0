// Thumbnails against the stand-in download host: the placeholder spins
// while its pack downloads, takes the picture when it arrives, and takes its
// spinner down however the fetch ends, a guardian pack without its picture
// included.

#include "DataFlowServerFixture.h"

#include "ui/LoadingIcon.h"
#include "ui/Thum.h"

#include "core/DeviceClock.h"
#include "data/ResourceSimple.h"

#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Texture2D.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class ThumServerTest : public datatest::DataFlowServerFixture {
protected:
    void SetUp() override
    {
        DataFlowServerFixture::SetUp();
        m_clock.setNow(1'800'000'000);
        ResourceSimple::delInstance();
    }
    void TearDown() override
    {
        ResourceSimple::delInstance();
        engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
        DataFlowServerFixture::TearDown();
    }

    engine::Sprite* place(engine::Sprite* sprite)
    {
        screen()->addChild(sprite);
        return sprite;
    }
    static bool idle()
    {
        return waitFor([] { return !ResourceSimple::getInstance()->isLoading(); });
    }
    static bool spinning(const engine::Node* node) { return node->getChildByName(LoadingIcon::kChildName) != nullptr; }
    // What a blank placeholder shows: no picture of its own, no spinner.
    static void expectBlank(engine::Sprite* sprite, engine::Texture2D* blank)
    {
        EXPECT_FALSE(spinning(sprite));
        EXPECT_EQ(sprite->getTexture(), blank);
    }

    ManualDeviceClock m_clock;
    ScopedDeviceClock m_scoped { m_clock };
};

} // namespace

TEST_F(ThumServerTest, AnArrivingGuardianPackReplacesTheBlankPicture)
{
    engine::Sprite* thumb = place(Thum::makeGuardianThumBase(5, 1, 0, 0, 12, true, -4));
    ASSERT_TRUE(spinning(thumb));
    engine::Texture2D* blank = thumb->getTexture();
    ASSERT_NE(blank, nullptr);
    ASSERT_TRUE(idle());
    EXPECT_FALSE(spinning(thumb));
    EXPECT_NE(thumb->getTexture(), blank);
    EXPECT_EQ(httpLog("img/guardian/1/5.zip").size(), 1u);

    // Present now: composed at once, no spinner, no second download.
    engine::Sprite* again = place(Thum::makeGuardianThumBase(5, 1, 0, 0, 12, true, -4));
    EXPECT_FALSE(spinning(again));
    EXPECT_EQ(again->getContentSize(), thumb->getContentSize());
    EXPECT_EQ(httpLog("img/guardian/1/5.zip").size(), 1u);
}

// A pack without the guardian's frame, one that fails, and one in its hour
// of back-off: the blank placeholder stays, and the spinner goes.
TEST_F(ThumServerTest, AGuardianPackWithoutItsPictureStopsTheSpinner)
{
    for (int id : { 6, 404, 404 }) {
        SCOPED_TRACE(id);
        engine::Sprite* thumb = place(Thum::makeGuardianThumBase(static_cast<std::uint32_t>(id), 1, 0, 0, 0, false, 0));
        engine::Texture2D* blank = thumb->getTexture();
        ASSERT_TRUE(idle());
        step(2);
        expectBlank(thumb, blank);
    }
    EXPECT_EQ(httpLog("img/guardian/1/404.zip").size(), 1u);
}

// Equipment keeps its mount and decoration when the pack fails, and takes
// the part picture when it arrives.
TEST_F(ThumServerTest, AnEquipmentThumbnailShowsItsBlankMountWhileItsPackDownloads)
{
    engine::Sprite* arriving = place(Thum::makeEquipThumBase(10, 1, 0, 0, 0, 5, 0, true, 2, true));
    engine::Sprite* failing = place(Thum::makeEquipThumBase(404, 1, 0, 0, 0, 5, 0, true, 2, true));
    ASSERT_TRUE(spinning(arriving));
    ASSERT_TRUE(spinning(failing));
    engine::Texture2D* blank = arriving->getTexture();
    engine::Texture2D* failingBlank = failing->getTexture();
    ASSERT_TRUE(idle());
    EXPECT_FALSE(spinning(arriving));
    EXPECT_NE(arriving->getTexture(), blank);
    EXPECT_FALSE(spinning(failing));
    EXPECT_NE(failing->getTexture(), failingBlank) << "composed again, without the part picture";
    EXPECT_NE(Thum::getThumImage(10, 1, 0), nullptr);
    EXPECT_EQ(Thum::getThumImage(404, 1, 0), nullptr);
    EXPECT_EQ(httpLog("img/avatar/1/10.zip").size(), 1u);
}

TEST_F(ThumServerTest, ItemPicturesComeFromThePackFiles)
{
    engine::Sprite* thumb = place(Thum::makeItemThum(1, 2));
    engine::Sprite* icon = place(Thum::makeItemIcon(2));
    engine::Sprite* missing = place(Thum::makeItemThum(404, 1));
    EXPECT_TRUE(spinning(thumb));
    engine::Texture2D* blank = thumb->getTexture();
    engine::Texture2D* iconBlank = icon->getTexture();
    engine::Texture2D* missingBlank = missing->getTexture();
    ASSERT_TRUE(idle());
    EXPECT_FALSE(spinning(thumb));
    EXPECT_NE(thumb->getTexture(), blank);
    EXPECT_FALSE(spinning(icon));
    EXPECT_NE(icon->getTexture(), iconBlank);
    EXPECT_EQ(icon->getContentSize(), engine::Size(56, 56));
    expectBlank(missing, missingBlank);
    EXPECT_NE(Thum::makeItemThumNoDL(1)->getTexture(), nullptr);
}
