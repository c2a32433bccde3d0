// The rankings' place pictures and labels: medals for places 1 to 10, the
// outside picture or the empty dot for every other place, 0 included.

#include "ui/UiTest.h"
#include "support/TempDir.h"

#include "settings/Settings.h"
#include "ui/Rank.h"

#include "engine/FileUtils.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"

#include <string>

namespace {

class RankTest : public uitest::UiTest {
protected:
    // The root and search path are set before the purge, so lookups cached under the previous root
    // cannot answer for the package this test reads.
    void SetUp() override
    {
        UiTest::SetUp();
        m_oldRoot = settings::Settings::get(settings::Setting::ResourceRoot);
        ASSERT_TRUE(settings::Settings::set(settings::Setting::ResourceRoot, support::sourceDir() + "/package/"));
        engine::FileUtils::getInstance()->setSearchPaths({ "Images" });
        engine::FileUtils::getInstance()->purgeCachedEntries();
    }
    void TearDown() override
    {
        UiTest::TearDown();
        settings::Settings::set(settings::Setting::ResourceRoot, m_oldRoot);
        engine::FileUtils::getInstance()->purgeCachedEntries();
    }

private:
    std::string m_oldRoot;
};

TEST_F(RankTest, PlacesOneToTenHaveMedalsAndEveryOtherPlaceNone)
{
    // For an unranked place the two columns differ: the path names the outside picture, while the
    // sprite built for the same place shows the dot. The last place is the largest 32-bit unsigned
    // value, which would turn into -1 if it were narrowed to a signed type.
    const struct {
        std::uint32_t place;
        const char* path;
        const char* image;
    } cases[] = {
        { 0, "Parts/General/RankOutside.png", "Dot.png" },
        { 1, "Parts/General/RankFirst.png", "Parts/General/RankFirst.png" },
        { 10, "Parts/General/RankTenth.png", "Parts/General/RankTenth.png" },
        { 11, "Parts/General/RankOutside.png", "Dot.png" },
        { 4294967295u, "Parts/General/RankOutside.png", "Dot.png" },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.place);
        EXPECT_EQ(Rank::getRankSpritePath(test.place), test.path);
        engine::Sprite* image = RankingView::getRankingImage(test.place);
        ASSERT_NE(image, nullptr);
        ASSERT_NE(image->getTexture(), nullptr);
        const std::string file = image->getTexture()->getPath();
        // Only the tail is compared, because the texture's path may carry the root and the search
        // path in front. For place 0 the expected "Dot.png" is 7 characters long, so the last 7
        // characters of the path are taken.
        EXPECT_EQ(file.substr(file.size() - std::string(test.image).size()), test.image);
    }
    engine::Label* over = Rank::createRankImageRankOverLabel(12);
    EXPECT_EQ(over->getString(), "12位");
    EXPECT_EQ(over->getAnchorPoint().x, 1);
    EXPECT_EQ(Rank::createRankOutSideLabel()->getString(), "ランク外");
}

} // namespace
