// The header counters and stone views read the current avatar once the
// avatar feature installs its sources.

#include "ui/KitTest.h"

#include "avatar/data/AvatarData.h"
#include "avatar/data/AvatarScreenSources.h"
#include "support/TempDir.h"
#include "ui/AvatarInfoLayer.h"
#include "ui/HeaderTitle.h"

#include "engine/FileUtils.h"
#include "engine/ui/Text.h"
#include "engine/layout/LayoutLookup.h"
#include "settings/Settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace {

// Redirects the writable directory to a temporary one for each test, so the avatar data written
// here never mixes with data from another run.
class AvatarScreenSourcesTest : public kittest::KitTest {
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        // Saved before the setting changes, because TearDown puts this value back.
        m_previous = settings::Settings::get(settings::Setting::WritableDir);
        m_dir = std::make_unique<support::TempDir>("sources");
        std::filesystem::create_directories(m_dir->path() + "sysFiles");
        ASSERT_TRUE(settings::Settings::set(settings::Setting::WritableDir, m_dir->path()));
        // Purged after the switch, so that no path looked up under the previous directory is
        // served from the cache.
        engine::FileUtils::getInstance()->purgeCachedEntries();
        AvatarScreenSources::install();
    }
    void TearDown() override
    {
        // Counter sources are set through a static call and outlive the test, so each of the four
        // is replaced with an empty one here.
        for (auto counter : { HeaderTitle::Counter::Point, HeaderTitle::Counter::Money,
                 HeaderTitle::Counter::RecyclePt, HeaderTitle::Counter::FriendCoin })
            HeaderTitle::setCounterSource(counter, {});
        AvatarData::clearPass();
        AvatarInfoLayer::setThumSource(nullptr);
        KitTest::TearDown();
        // The setting goes back before m_dir is reset, so it does not name a directory whose
        // TempDir is already gone.
        settings::Settings::set(settings::Setting::WritableDir, m_previous);
        engine::FileUtils::getInstance()->purgeCachedEntries();
        m_dir.reset();
    }
    static std::string textOf(engine::Node* counter)
    {
        auto* widget = dynamic_cast<engine::ui::Text*>(engine::layout::getChildByTagPath(counter, { 1, 2 }));
        return widget ? widget->getString() : "<none>";
    }

private:
    std::string m_previous;
    std::unique_ptr<support::TempDir> m_dir;
};

} // namespace

TEST_F(AvatarScreenSourcesTest, CountersShowTheStoredAvatarAndFollowItsUpdates)
{
    // Stored before the title exists, so the first numbers must be read from the stored avatar and
    // not from an update event.
    AvatarData::writeAvatarData(VariantMap { { "money", 1200 }, { "friend_pt", 30 } });
    HeaderTitle* header = HeaderTitle::createTitle("T");
    ASSERT_TRUE(header);
    scene->addChild(header);
    engine::Node* money = header->addMoney();
    engine::Node* coins = header->addFriendCoin();
    step();
    EXPECT_EQ(textOf(money), "1200");
    EXPECT_EQ(textOf(coins), "30");

    // No step() follows this write: the labels have to change during the call itself, without
    // waiting for a frame.
    AvatarData::writeAvatarData(VariantMap { { "money", 1500 }, { "friend_pt", 31 } });
    EXPECT_EQ(textOf(money), "1500");
    EXPECT_EQ(textOf(coins), "31");
}
