// The number panels: currencies with commas, costs as worn/limit, totals
// from the stored avatar and what it wears, and the experience still needed.

#include "story/screens/StoryScreenTestEnv.h"

#include "profile/screens/StatusNumPanels.h"

#include "avatar/data/AvatarData.h"
#include "avatar/data/UserAvatar.h"
#include "engine/Label.h"
#include "engine/MissingResourceLog.h"

#include <filesystem>
#include <map>
#include <string>

namespace {

// Adds a sysFiles directory under the writable directory to the story screen fixture, because the
// own-panel test stores an avatar record before it builds a panel. The base SetUp runs first, and
// create_directories accepts a directory that is already there.
class StatusNumPanelsTest : public storyscreen::StoryScreenTest {
protected:
    void SetUp() override
    {
        StoryScreenTest::SetUp();
        std::filesystem::create_directories(
            std::filesystem::path(settings::Settings::get(settings::Setting::WritableDir)) / "sysFiles");
    }
};

std::string numOf(engine::Node* panel, const std::string& item)
{
    engine::Node* base = panel->getChildren().empty() ? nullptr : panel->getChildren().front()->getChildByName("base");
    engine::Node* holder = base ? base->getChildByName(item) : nullptr;
    auto* label = holder ? dynamic_cast<engine::Label*>(holder->getChildByName("num")) : nullptr;
    return label ? label->getString() : "<none>";
}

// Every value is a string, and only the two experience fields vary. The other numbers are chosen
// so that sums are recognisable: 120 HP and 30 SP give 150, and 1200000 purchased plus 234567
// given points make 1434567.
VariantMap avatarMap(const std::string& exp, const std::string& nextExp)
{
    return VariantMap {
        { "avatar_id", std::string("77") }, { "own_id", std::string("5") }, { "name", std::string("Mira") },
        { "hp", std::string("120") }, { "sp", std::string("30") }, { "atk", std::string("900") },
        { "def", std::string("800") }, { "patron", std::string("4") }, { "money", std::string("1234567") },
        { "friend_pt", std::string("1000") }, { "recycle_pt", std::string("999") },
        { "purchase_point", std::string("1200000") }, { "give_point", std::string("234567") },
        { "status_pt", std::string("6") }, { "weapon_cost", std::string("30") }, { "clothes_cost", std::string("25") },
        { "acc_cost", std::string("12") }, { "exp", std::string(exp) }, { "next_exp", std::string(nextExp) },
    };
}

TEST_F(StatusNumPanelsTest, ownPanelShowsCurrenciesCostsTotalsAndExperienceLeft)
{
    // Emptied first so that the check at the end covers only the resources these panels ask for.
    engine::MissingResourceLog::getInstance()->clear();
    struct Case {
        const char* exp;
        const char* nextExp;
        const char* left;
    };
    // The highest rank has no next rank: nothing is left, never a negative number.
    const Case cases[] = { { "450", "500:100", "50" }, { "9000", "0", "0" }, { "9000", "", "0" }, { "500", "500", "0" } };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.nextExp);
        const VariantMap map = avatarMap(item.exp, item.nextExp);
        // The record is stored before the panel is created, since the panel's totals come from the
        // stored avatar and not only from the object passed in.
        ASSERT_TRUE(AvatarData::writeAvatarData(map));
        UserAvatar* avatar = UserAvatar::create(map);
        ASSERT_NE(avatar, nullptr);
        MyStatusNum* panel = MyStatusNum::create(avatar);
        ASSERT_NE(panel, nullptr);
        EXPECT_GT(panel->getContentSize().height, 0);
        // Currencies are grouped with commas, but experience is not: 9000 is expected as "9000".
        // The cost items read 0/30, 0/25 and 0/12 because nothing is worn. For the same reason
        // r_item_4 and r_item_5 stay 0 although the record holds 900 and 800.
        const std::map<std::string, std::string> expected {
            { "l_item_1", "1,434,567" }, { "l_item_2", "1,234,567" }, { "l_item_3", "1,000" }, { "l_item_4", "999" },
            { "l_item_5", "0/30" }, { "l_item_6", "0/25" }, { "l_item_7", "0/12" }, { "l_item_8", item.exp },
            // Without worn items the totals are the avatar's own HP and SP.
            { "r_item_1", "150" }, { "r_item_2", "120" }, { "r_item_3", "30" }, { "r_item_4", "0" },
            { "r_item_5", "0" }, { "r_item_6", "4" }, { "r_item_7", "6" }, { "r_item_8", item.left },
        };
        for (const auto& [name, text] : expected)
            EXPECT_EQ(numOf(panel, name), text) << name;
    }
    EXPECT_EQ(engine::MissingResourceLog::getInstance()->getNames(), std::vector<std::string>());
}

// Nothing is written to the avatar store here; the values come from the map alone. The first item
// is the sum 120 + 30 + 900 + 800 = 1850, shown without a comma.
TEST_F(StatusNumPanelsTest, otherPanelShowsTheRecordsBattleValues)
{
    const VariantMap map = avatarMap("1", "2");
    UserAvatarStatusOther* other = UserAvatarStatusOther::create(map);
    ASSERT_NE(other, nullptr);
    OtherStatusNum* panel = OtherStatusNum::create(other);
    ASSERT_NE(panel, nullptr);
    const std::map<std::string, std::string> expected {
        { "l_item_1", "1850" }, { "l_item_2", "120" }, { "l_item_3", "30" },
        { "r_item_1", "900" }, { "r_item_2", "800" }, { "r_item_3", "4" },
    };
    for (const auto& [name, text] : expected)
        EXPECT_EQ(numOf(panel, name), text) << name;
    // Without a record both factories give null rather than an empty panel.
    EXPECT_EQ(MyStatusNum::create(nullptr), nullptr);
    EXPECT_EQ(OtherStatusNum::create(nullptr), nullptr);
}

} // namespace
