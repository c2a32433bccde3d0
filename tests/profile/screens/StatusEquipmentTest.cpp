// The worn equipment panel: the slot row, the not-available mark where no
// owned item is worn, the tabs (the selected one does nothing), and an item
// tap that reaches its item however often the manager read it since.

#include "story/screens/StoryScreenTestEnv.h"

#include "profile/screens/StatusEquipment.h"

#include "profile/data/StatusFopperyParts.h"

#include "data/Database.h"
#include "data/Define.h"
#include "equip/data/AvatarEquip.h"
#include "equip/data/UserEquipment.h"
#include "equip/data/UserEquipmentManager.h"
#include "support/WorldTables.h"

#include "engine/MissingResourceLog.h"
#include "engine/RefPtr.h"
#include "engine/ui/Button.h"
#include "settings/Settings.h"

#include <filesystem>
#include <string>
#include <vector>

namespace {

class StatusEquipmentTest : public storyscreen::StoryScreenTest {
protected:
    void SetUp() override
    {
        StoryScreenTest::SetUp();
        DefineUtil::getInstance()->setDefineContents(VariantMap { { "DEF_MAX_EQUIP_SLOT", 5 } });
    }
    void TearDown() override
    {
        Database::delInstance();
        DefineUtil::delInstance();
        StoryScreenTest::TearDown();
    }

    // The owned-equipment table in an avatar database of the test's folder.
    static void ownedTable()
    {
        std::filesystem::create_directories(settings::Settings::get(settings::Setting::WritableDir) + "sysFiles");
        Database* database = Database::createInstance(77);
        ASSERT_NE(database, nullptr);
        ASSERT_TRUE(database->execQuery(support::worldTableSql("user_equip")));
    }
};

TEST_F(StatusEquipmentTest, slotsWithoutAnOwnedItemShowTheMarkAndTabsSwitchOnce)
{
    engine::MissingResourceLog::getInstance()->clear();
    AvatarEquipManager* worn = AvatarEquipManager::create();
    // A worn record whose item the owned list lacks still shows the mark.
    worn->setData(VariantMap { { "1", VariantMap { { "1", VariantMap { { "u_id", 99 }, { "equip_kind", 1 }, { "slot_id", 1 } } } } } });
    StatusEquipment* panel = StatusEquipment::create(77, UserEquipmentManager::create(), worn);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getNowKind(), 1);
    for (std::uint8_t s = 1; s <= 5; ++s) {
        SCOPED_TRACE(int(s));
        ASSERT_NE(panel->getSlot(s), nullptr);
        EXPECT_NE(panel->getSlot(s)->getChildByTag(StatusEquipment::kContentTag), nullptr);
    }
    EXPECT_EQ(panel->getSlot(6), nullptr);
    auto* first = dynamic_cast<engine::ui::Button*>(panel->getTab(1));
    auto* second = dynamic_cast<engine::ui::Button*>(panel->getTab(2));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(first->isEnabled());
    EXPECT_TRUE(second->isEnabled());
    EXPECT_EQ(second->getTitleText(), "服");

    m_scene->addChild(panel);
    panel->setPosition(240, 200);
    advance(0.1f);
    tap(first);
    advance(0.3f);
    EXPECT_EQ(panel->getNowKind(), 1);
    tap(second);
    advance(0.3f);
    EXPECT_EQ(panel->getNowKind(), 2);
    EXPECT_TRUE(first->isEnabled());
    EXPECT_FALSE(second->isEnabled());
    EXPECT_NE(panel->getSlot(1)->getChildByTag(StatusEquipment::kContentTag), nullptr);
    EXPECT_EQ(engine::MissingResourceLog::getInstance()->getNames(), std::vector<std::string>());
    EXPECT_EQ(StatusEquipment::create(77, nullptr, worn), nullptr);
}

// The outfit detail reads the worn items through the same manager, which
// then keeps a new record under each uid: the thumbnail's tap must still
// reach a live item.
TEST_F(StatusEquipmentTest, anItemTapReachesItsItemAfterTheManagerReadItAgain)
{
    ownedTable();
    engine::RefPtr<UserEquipmentManager> owned(UserEquipmentManager::create());
    ASSERT_TRUE(owned->setData(VariantMap { { "u_id", 40 }, { "equip_id", 4 }, { "equip_kind", 1 }, { "kind", 1 },
        { "img_id", 1 }, { "lv", 3 }, { "name", std::string("剣") } }));
    engine::RefPtr<AvatarEquipManager> worn(AvatarEquipManager::create());
    worn->setData(VariantMap { { "equip_u_id", 40 }, { "equip_kind", 1 }, { "slot_id", 1 } });
    StatusEquipment* panel = StatusEquipment::create(77, owned.get(), worn.get());
    ASSERT_NE(panel, nullptr);
    std::vector<std::pair<std::uint32_t, std::string>> tapped;
    panel->setCallbackItem([&](UserEquipment* item, bool) { tapped.emplace_back(item->getUId(), item->getEquipmentName()); });
    m_scene->addChild(panel);
    panel->setPosition(240, 200);
    advance(0.1f);

    const StatusFopperyParts::Sources sources = StatusFopperyParts::sourcesOf(worn.get(), owned.get());
    ASSERT_NE(sources.owned(40), nullptr);
    advance(0.1f);
    engine::Node* thum = panel->getSlot(1)->getChildByTag(StatusEquipment::kContentTag);
    ASSERT_NE(thum, nullptr);
    tap(thum);
    advance(0.5f);
    EXPECT_EQ(tapped, (std::vector<std::pair<std::uint32_t, std::string>> { { 40, "剣" } }));
}

} // namespace
