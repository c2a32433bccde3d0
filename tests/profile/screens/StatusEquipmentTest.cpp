// The worn equipment panel: the slot row, the not-available mark where no
// owned item is worn, and the tabs (the selected one does nothing).

#include "story/screens/StoryScreenTestEnv.h"

#include "profile/screens/StatusEquipment.h"

#include "data/Define.h"
#include "equip/data/AvatarEquip.h"
#include "equip/data/UserEquipmentManager.h"

#include "engine/MissingResourceLog.h"
#include "engine/ui/Button.h"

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
        DefineUtil::delInstance();
        StoryScreenTest::TearDown();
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

} // namespace
