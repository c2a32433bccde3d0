// Map object icons against the stand-in download host: the icon keeps its
// place while its pack downloads, shows the frame when it arrives, and takes
// its spinner down however the fetch ends.

#include "DataFlowServerFixture.h"

#include "ui/AreaObjectSprite.h"
#include "ui/LoadingIcon.h"

#include "core/DeviceClock.h"
#include "data/DefinePath.h"
#include "data/ResourceSimple.h"
#include "support/WritableDir.h"

#include "engine/RefPtr.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

class AreaObjectSpriteServerTest : public datatest::DataFlowServerFixture {
protected:
    void SetUp() override
    {
        DataFlowServerFixture::SetUp();
        m_clock.setNow(1'800'000'000);
        ResourceSimple::delInstance();
        DefinePathUtil::getInstance()->setDefineContents({ { "DEF_PATH_REFERENCE_OBJECT_ICON", "img/object/" } });
    }
    void TearDown() override
    {
        ResourceSimple::delInstance();
        DataFlowServerFixture::TearDown();
    }

    AreaObjectSprite* make(int id)
    {
        AreaObjectSprite* sprite = AreaObjectSprite::create(id, [this] { ++shown; }, true);
        screen()->addChild(sprite);
        return sprite;
    }
    static bool idle()
    {
        return waitFor([] { return !ResourceSimple::getInstance()->isLoading(); });
    }
    static bool spinning(const AreaObjectSprite* sprite)
    {
        return sprite->getChildByName(LoadingIcon::kChildName) != nullptr;
    }
    static void expectPlaceHolder(const AreaObjectSprite* sprite)
    {
        EXPECT_EQ(sprite->getOpacity(), 0);
        EXPECT_EQ(sprite->getContentSize(), engine::Size(AreaObjectSprite::kWidth, AreaObjectSprite::kHeight));
        EXPECT_EQ(sprite->getTexture(), nullptr);
        EXPECT_FALSE(spinning(sprite));
    }

    ManualDeviceClock m_clock;
    ScopedDeviceClock m_scoped { m_clock };
    int shown { 0 };
};

} // namespace

TEST_F(AreaObjectSpriteServerTest, AnArrivingPackShowsItsFrameAndThenRunsTheCallback)
{
    AreaObjectSprite* sprite = make(1);
    EXPECT_EQ(sprite->getOpacity(), 0);
    EXPECT_EQ(sprite->getContentSize(), engine::Size(167, 145));
    EXPECT_EQ(sprite->getTextureRect(), engine::Rect(0, 0, 167, 145));
    ASSERT_TRUE(spinning(sprite));
    EXPECT_EQ(sprite->getChildByName(LoadingIcon::kChildName)->getPosition(), engine::Vec2(83.5f, 72.5f));

    ASSERT_TRUE(idle());
    EXPECT_FALSE(spinning(sprite));
    EXPECT_EQ(sprite->getOpacity(), 255);
    ASSERT_NE(sprite->getTexture(), nullptr);
    EXPECT_EQ(sprite->getTextureRect(), engine::Rect(0, 0, 167, 145));
    step(2);
    EXPECT_EQ(shown, 1);

    // The pack is there now: a second icon shows at once, without a spinner.
    AreaObjectSprite* again = make(1);
    EXPECT_FALSE(spinning(again));
    EXPECT_EQ(again->getOpacity(), 255);
    EXPECT_EQ(httpLog("img/object/1.zip").size(), 1u);
    step(2);
    EXPECT_EQ(shown, 2);
}

// A pack that fails, one in its hour of back-off, and one present without
// the icon's frame: the place holder stays, the spinner goes, no callback.
TEST_F(AreaObjectSpriteServerTest, WithoutItsFrameTheIconStaysAnEmptyPlaceHolder)
{
    AreaObjectSprite* failed = make(404);
    EXPECT_TRUE(spinning(failed));
    ASSERT_TRUE(idle());
    expectPlaceHolder(failed);

    AreaObjectSprite* backedOff = make(404);
    expectPlaceHolder(backedOff);
    EXPECT_EQ(httpLog("img/object/404.zip").size(), 1u);

    // Unpacked already, but its sheet names another frame, or is no sheet.
    const std::string dir = support::writablePath() + "img/object/";
    std::filesystem::create_directories(dir + "7");
    std::filesystem::create_directories(dir + "8");
    std::filesystem::copy_file(support::packageDir() + "Downloads/img/object/1.zip/1.plist", dir + "7/7.plist");
    std::filesystem::copy_file(support::packageDir() + "Downloads/img/object/1.zip/1.png", dir + "7/7.png");
    std::ofstream(dir + "8/8.plist") << "not a property list";
    std::filesystem::copy_file(support::packageDir() + "Downloads/img/object/1.zip/1.png", dir + "8/8.png");
    for (int id : { 7, 8 }) {
        SCOPED_TRACE(id);
        expectPlaceHolder(make(id));
    }
    step(2);
    EXPECT_EQ(shown, 0);
}

TEST_F(AreaObjectSpriteServerTest, AnIconGoneBeforeItsPackArrivesHearsNothing)
{
    engine::RefPtr<AreaObjectSprite> sprite(AreaObjectSprite::create(1, [this] { ++shown; }));
    ASSERT_TRUE(spinning(sprite.get()));
    sprite = nullptr;
    ASSERT_TRUE(idle());
    step(2);
    EXPECT_EQ(shown, 0);
}
