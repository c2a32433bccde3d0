/*
 * Drives the lobby's banner pager: its page order, the timed turn, the dots and what a tap opens.
 * The fixture supplies the scene constants that map a banner's scene id to a target, and an opener
 * that records the target and info id instead of opening a screen. A test writes its banners first
 * and then calls place, because the pager takes its pages from the stored banners when it is
 * created. Time passes only through step and wait, so the turns come at exact frames. The last
 * test uses the real start-up targets in place of the recorder.
 */
#include "login/lobby/LobbyBanner.h"

#include "LobbyTestEnv.h"
#include "data/Define.h"
#include "startup/GameStartup.h"
#include "support/TestImages.h"

#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "engine/SpriteFrameCache.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// Scene ids as the server would define them. The test banners use the same numbers, so they only
// have to agree with the table in SetUp.
constexpr int kGacha = 21;
constexpr int kShop = 22;
constexpr int kInfo = 26;

class LobbyBannerTest : public lobbytest::LobbyTestEnv {
protected:
    void SetUp() override
    {
        LobbyTestEnv::SetUp();
        DefineUtil::getInstance()->setDefineContents(VariantMap { { "DEF_INFO_BANNER_TOUCH_SCENE_NONE", 20 },
            { "DEF_INFO_BANNER_TOUCH_SCENE_GACHA", kGacha }, { "DEF_INFO_BANNER_TOUCH_SCENE_SHOP", kShop },
            { "DEF_INFO_BANNER_TOUCH_SCENE_EQUIP_POWERUP", 23 }, { "DEF_INFO_BANNER_TOUCH_SCENE_EVENT", 24 },
            { "DEF_INFO_BANNER_TOUCH_SCENE_SPECIAL_EVENT", 25 }, { "DEF_INFO_BANNER_TOUCH_SCENE_INFO", kInfo } });
        // The opener keeps a pointer to this fixture, so TearDown has to clear it before the
        // fixture is destroyed.
        LobbyBanner::setTargetOpener([this](LobbyBanner::Target target, std::uint32_t infoId) {
            opened.emplace_back(target, infoId);
        });
    }
    void TearDown() override
    {
        LobbyBanner::setTargetOpener(nullptr);
        DefineUtil::delInstance();
        engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
        LobbyTestEnv::TearDown();
    }
    // Banners of images 1 to count (240 x 100 pixels), info id = 100 + image id.
    void writeBanners(const std::vector<std::pair<int, int>>& sortAndScene)
    {
        VariantMap list;
        int img = 0;
        for (const auto& [sort, scene] : sortAndScene) {
            ++img;
            const std::string id = std::to_string(img);
            support::writeFrameSheet(writable(), "img/info/banner/" + id + "/" + id, "info_banner_" + id + ".png", 240, 100);
            list[id] = VariantMap { { "info_id", 100 + img }, { "sort_id", sort }, { "img_id", img }, { "scene_id", scene } };
        }
        engine::FileUtils::getInstance()->purgeCachedEntries();
        ASSERT_TRUE(InfoBannerData::writeInfoBannerData(list));
    }
    LobbyBanner* place()
    {
        engine::Layer* screen = runScreen();
        LobbyBanner* banner = LobbyBanner::create();
        // An ASSERT cannot be used in a function that returns a value, so a null banner is passed
        // on and the callers assert it.
        EXPECT_NE(banner, nullptr);
        if (banner) {
            banner->setPosition(200, 400);
            screen->addChild(banner);
        }
        step();
        return banner;
    }
    // One entry per dot, true where the shade covers it. The current page is the one false entry.
    static std::vector<bool> shades(const LobbyBanner* banner)
    {
        std::vector<bool> visible;
        for (engine::Sprite* dot : banner->getDots())
            visible.push_back(dot->getChildByTag(LobbyBanner::kShadeTag)->isVisible());
        return visible;
    }
    // Seconds of frames.
    static void wait(float seconds) { step(static_cast<int>(seconds * 60 + 0.5f)); }

    std::vector<std::pair<LobbyBanner::Target, std::uint32_t>> opened;
};

TEST_F(LobbyBannerTest, WithoutBannersThePagerIsAnEmptyNode)
{
    LobbyBanner* banner = place();
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->getContentSize(), engine::Size::ZERO);
    EXPECT_EQ(banner->getPager(), nullptr);
    // Passes the five seconds after which a filled pager would turn.
    wait(6); // nothing scheduled turns a pager that is not there
}

TEST_F(LobbyBannerTest, PagesTurnFiveSecondsAfterTheLastMoveAndTheDotFollows)
{
    writeBanners({ { 1, kGacha }, { 3, kShop }, { 2, kInfo } });
    LobbyBanner* banner = place();
    ASSERT_NE(banner, nullptr);
    ASSERT_NE(banner->getPager(), nullptr);
    // Largest sort id first: images 2, 3, 1. Shown at half size (240 pixels are 120 points).
    EXPECT_EQ(banner->getBannerData()->getInfoBannerData(0)->getImgId(), 2u);
    EXPECT_FLOAT_EQ(banner->getPageSize().width, 60);
    EXPECT_EQ(banner->getNowPage(), 0);
    EXPECT_EQ(shades(banner), (std::vector<bool> { false, true, true }));

    wait(4.8f);
    EXPECT_EQ(banner->getPager()->getNowPage(), 0);
    // 5.3 seconds have now passed: the turn came after five, and the slide had time to end.
    wait(0.5f);
    EXPECT_EQ(banner->getPager()->getNowPage(), 1);
    EXPECT_EQ(shades(banner), (std::vector<bool> { true, false, true }));

    // A move by hand restarts the wait.
    wait(3);
    banner->getPager()->pageMoveStart(FeedPageLayer::Previous, 0);
    wait(0.5f);
    EXPECT_EQ(banner->getPager()->getNowPage(), 0);
    // 4.8 seconds since the move by hand, but more than seven since the last timed turn. Had the
    // wait not been restarted, the page would have turned by now.
    wait(4.3f);
    EXPECT_EQ(banner->getPager()->getNowPage(), 0);
    wait(0.8f); // the turn and its 0.2 s slide
    EXPECT_EQ(banner->getPager()->getNowPage(), 1);
    // It loops past the last page.
    wait(5.3f);
    wait(5.3f);
    // From page 1 the two waits lead to page 2 and then back to 0.
    EXPECT_EQ(banner->getPager()->getNowPage(), 0);
}

TEST_F(LobbyBannerTest, ATapOpensTheCurrentBannersTarget)
{
    EXPECT_EQ(LobbyBanner::getTouchTarget(kGacha), LobbyBanner::Target::Gacha);
    EXPECT_EQ(LobbyBanner::getTouchTarget(20), LobbyBanner::Target::None);
    // kShop + 256 is 278, whose low byte is 22, the shop's id. Ids are compared in full, so it
    // matches nothing.
    EXPECT_EQ(LobbyBanner::getTouchTarget(kShop + 256), LobbyBanner::Target::None);
    writeBanners({ { 2, kInfo }, { 1, 99 } });
    LobbyBanner* banner = place();
    ASSERT_NE(banner, nullptr);
    banner->onTouch(nullptr);
    step(2);
    ASSERT_EQ(opened.size(), 1u);
    // Image 1 has the larger sort id and is the first page; its info id is 100 + 1.
    EXPECT_EQ(opened[0], std::make_pair(LobbyBanner::Target::Info, std::uint32_t { 101 }));

    // Not while a page moves; an unknown scene id opens nothing.
    banner->getPager()->pageMoveStart(FeedPageLayer::Next, 0);
    banner->onTouch(nullptr);
    step(2);
    EXPECT_EQ(opened.size(), 1u);
    // The slide is over and the second banner is current. Its scene id 99 is in no constant, so
    // the tap counts but records nothing.
    wait(0.5f);
    banner->onTouch(nullptr);
    step(2);
    EXPECT_EQ(opened.size(), 1u);
}

TEST_F(LobbyBannerTest, WithoutTheServersConstantsNoBannerOpensAScreen)
{
    DefineUtil::getInstance()->setDefineContents(VariantMap {});
    // A constant that is absent must not act as a 0 that a banner with scene id 0 would match.
    EXPECT_EQ(LobbyBanner::getTouchTarget(0), LobbyBanner::Target::None);
}

// The start-up's targets: a news banner pushes the news page of its info id
// over the lobby, which stays under it.
TEST_F(LobbyBannerTest, TheStartupOpensTheNewsOfANewsBannerOverTheLobby)
{
    // Replaces the recording opener from SetUp, so a tap now really pushes a scene.
    GameStartup::install();
    writeBanners({ { 1, kInfo } });
    LobbyBanner* banner = place();
    ASSERT_NE(banner, nullptr);
    engine::Director* director = engine::Director::getInstance();
    engine::Scene* lobby = director->getRunningScene();
    const std::size_t depth = director->getSceneStackDepth();
    banner->onTouch(nullptr);
    step(3);
    EXPECT_EQ(director->getSceneStackDepth(), depth + 1);
    ASSERT_NE(director->getRunningScene(), lobby);
    EXPECT_EQ(director->getRunningScene()->getName(), "InfoScene");
    director->popScene();
    step(2);
    // The same scene object as before, not a lobby built anew.
    EXPECT_EQ(director->getRunningScene(), lobby);
}

} // namespace
