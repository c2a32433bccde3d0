// What other features read of the equipment data through the hooks that
// start-up installs.

#include "ui/KitTest.h"

#include "battle/flow/BattleResultIntimacyUpPopup.h"
#include "core/ServerResponse.h"
#include "data/Database.h"
#include "data/FileAsync.h"
#include "equip/data/EquipmentData.h"
#include "startup/GameStartup.h"
#include "support/WorldTables.h"

#include "engine/Label.h"
#include "settings/Settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>

namespace {

// Checks that the intimacy popup reaches the owned equipment through the installed hooks. SetUp
// moves the writable directory to a temporary one, opens a database with a user_equip table and
// then installs the hooks; the test stores one item and looks for its name among the popup's
// labels.
class EquipmentSourcesTest : public kittest::KitTest {
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        m_previousWritable = settings::Settings::get(settings::Setting::WritableDir);
        m_dir = std::make_unique<support::TempDir>("equip-sources");
        // The setting changes before the database and file store are used, so they start with the
        // temporary directory.
        ASSERT_TRUE(settings::Settings::set(settings::Setting::WritableDir, m_dir->path()));
        std::filesystem::create_directories(m_dir->path() + "sysFiles");
        Database* database = Database::createInstance(31);
        ASSERT_NE(database, nullptr);
        ASSERT_TRUE(database->execQuery(support::worldTableSql("user_equip")));
        GameStartup::install();
    }
    void TearDown() override
    {
        // Both singletons go before the directory is removed, so the next test starts with new
        // ones.
        Database::delInstance();
        FileAsync::delInstance();
        KitTest::TearDown();
        // The old path is restored first, so the setting does not name a deleted directory.
        settings::Settings::set(settings::Setting::WritableDir, m_previousWritable);
        m_dir.reset();
    }

    // Searches depth first, the node itself included, and needs the whole label text to match.
    static bool hasText(engine::Node* node, const std::string& text)
    {
        if (auto* label = dynamic_cast<engine::Label*>(node); label && label->getString() == text)
            return true;
        for (engine::Node* child : node->getChildren()) {
            if (hasText(child, text))
                return true;
        }
        return false;
    }

    std::unique_ptr<support::TempDir> m_dir;
    std::string m_previousWritable;
};

TEST_F(EquipmentSourcesTest, theIntimacyPopupShowsTheOwnedItem)
{
    EXPECT_EQ(BattleResultIntimacyUpPopup::create(11), nullptr) << "not owned";
    ASSERT_TRUE(EquipmentData::addWriteUserEquipment(
        { { "0", VariantMap { { "u_id", 11 }, { "name", "銅の剣" }, { "intimacy_lv", 2 } } } }));
    BattleResultIntimacyUpPopup* popup = BattleResultIntimacyUpPopup::create(11);
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(hasText(popup, "銅の剣"));
    // Another item is owned by now, so the popup must look for its own uid.
    EXPECT_EQ(BattleResultIntimacyUpPopup::create(12), nullptr);
}

} // namespace
