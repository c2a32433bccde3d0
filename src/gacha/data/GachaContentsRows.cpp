/*
 * Prepares a gacha's contents list for display. Rewards are sorted by category and rarity with a
 * category rule the caller supplies, the tabs and the first one selected follow from the gacha's
 * kind and that sorting, and the remaining functions turn single rewards into rows, texts and icon
 * paths. Nothing is kept between calls.
 */
#include "gacha/data/GachaContentsRows.h"

#include "data/Define.h"
#include "ui/Thum.h"

namespace {

using Category = GachaRewardCategory;

const char* tabName(Category category)
{
    switch (category) {
    case Category::Weapon:
        return "TabGachaProductWep";
    case Category::Clothes:
        return "TabGachaProductClothes";
    case Category::Accessory:
        return "TabGachaProductAcce";
    case Category::Face:
        return "TabGachaProductEye";
    case Category::Hair:
        return "TabGachaProductHair";
    case Category::Guardian:
        return "TabGachaProductGuardian";
    case Category::Event:
        return "TabGachaProductEvent";
    case Category::Special:
        return "TabGachaEtc";
    default:
        return "";
    }
}

} // namespace

// The order matters beyond the display: firstSelected takes the first of these tabs that has
// rewards. A kind not listed here gets no tabs.
std::vector<GachaRewardCategory> GachaContentsRows::tabCategories(std::uint8_t gachaKind)
{
    switch (static_cast<GachaKind>(gachaKind)) {
    case GachaKind::Standard:
    case GachaKind::PickUp:
    case GachaKind::Foppery:
    case GachaKind::RecycleTrade:
        return { Category::Weapon, Category::Clothes, Category::Accessory, Category::Hair, Category::Face,
            Category::Guardian };
    case GachaKind::EventBox:
        return { Category::Event, Category::Weapon, Category::Clothes, Category::Accessory, Category::Special };
    }
    return {};
}

std::string GachaContentsRows::tabImage(GachaRewardCategory category, bool active)
{
    const std::string name = tabName(category);
    // Categories without a tab have an empty name and so give an empty path. Weapon when active
    // gives "Parts/Gacha/TabGachaProductWepActive.png".
    if (name.empty())
        return {};
    return "Parts/Gacha/" + name + (active ? "Active" : "") + ".png";
}

// Rewards of the same category and rarity keep the order they had in the list.
GachaContentsRows::Sorted GachaContentsRows::sort(const GachaData::GachaList& list, const CategoryOf& categoryOf)
{
    Sorted sorted;
    for (const auto& [rarity, rewards] : list)
        for (const GachaRewardModel& reward : rewards) {
            const Category category = categoryOf(reward);
            sorted.rewards[category][rarity].push_back(reward);
            // Rewards of category None are still stored, but can't become the lowest; that value
            // serves as firstSelected's fallback.
            if (category != Category::None && category < sorted.lowest)
                sorted.lowest = category;
        }
    return sorted;
}

bool GachaContentsRows::hasRewards(const ByCategory& rewards, GachaRewardCategory category)
{
    const auto found = rewards.find(category);
    if (found == rewards.end())
        return false;
    for (const auto& [rarity, list] : found->second)
        if (!list.empty())
            return true;
    return false;
}

// Tab order goes before enum order: the lowest category is used only if no tab has a reward, as
// happens when the kind has no tabs.
GachaRewardCategory GachaContentsRows::firstSelected(
    const std::vector<GachaRewardCategory>& tabs, const Sorted& sorted)
{
    for (const Category category : tabs)
        if (hasRewards(sorted.rewards, category))
            return category;
    return sorted.lowest;
}

// The order of this list is the order of the rarities, from UR down to N.
std::vector<std::int8_t> GachaContentsRows::shownRarities()
{
    const Define d = DefineUtil::getDefine();
    return { static_cast<std::int8_t>(d.DEF_RARE_UR), static_cast<std::int8_t>(d.DEF_RARE_SR),
        static_cast<std::int8_t>(d.DEF_RARE_R), static_cast<std::int8_t>(d.DEF_RARE_N) };
}

std::string GachaContentsRows::rarityName(std::int8_t rarity)
{
    if (rarity == 0)
        return "その他";
    const Define d = DefineUtil::getDefine();
    // The rarity is signed and is compared as an unsigned byte, so -1 counts as 255. A value that
    // matches no rarity gives an empty name.
    const auto id = static_cast<std::uint8_t>(rarity);
    if (id == d.DEF_RARE_N)
        return "N";
    if (id == d.DEF_RARE_R)
        return "R";
    if (id == d.DEF_RARE_SR)
        return "SR";
    if (id == d.DEF_RARE_UR)
        return "UR";
    return {};
}

GachaRewardCategory GachaContentsRows::boxCategory(const GachaRewardModel& reward)
{
    // The option letter is tested first, so a reward marked 'e' lands under Event whether or not
    // it is equipment. Only unmarked equipment is sorted by its own category.
    if (reward.gacha_option.find('e') != std::string::npos)
        return Category::Event;
    if (reward.reward_id != DefineUtil::getDefine().DEF_REWARD_KIND_EQUIPMENT)
        return Category::NotEquipment;
    return GachaRewardCategoryOf::category(reward);
}

GachaRewardCategory GachaContentsRows::featuredCategory(const GachaRewardModel& reward)
{
    const Category category = GachaRewardCategoryOf::category(reward);
    // Special equipment alone is moved to OtherEquipment; other categories pass through unchanged.
    return category == Category::Special ? Category::OtherEquipment : category;
}

// Fills rows of two in order: five rewards give rows of 2, 2 and 1, and no rewards give no rows.
std::vector<std::vector<GachaRewardModel>> GachaContentsRows::pairRows(const std::vector<GachaRewardModel>& rewards)
{
    std::vector<std::vector<GachaRewardModel>> rows;
    for (const GachaRewardModel& reward : rewards) {
        if (rows.empty() || rows.back().size() == 2)
            rows.emplace_back();
        rows.back().push_back(reward);
    }
    return rows;
}

std::string GachaContentsRows::nameText(const RewardModel& reward)
{
    const Define d = DefineUtil::getDefine();
    const std::uint8_t id = reward.reward_id;
    const bool counted = id == d.DEF_REWARD_KIND_ITEM || id == d.DEF_REWARD_KIND_REAL_MONEY
        || id == d.DEF_REWARD_KIND_GAME_MONEY || id == d.DEF_REWARD_KIND_FRIEND_POINT;
    // An item with a count of 3 reads "name × 3", and with a count of 1 just its name. Kinds
    // outside the four above never show a count, even one above 1.
    if (counted && reward.reward_num > 1)
        return reward.reward_name + " × " + std::to_string(reward.reward_num);
    return reward.reward_name;
}

std::string GachaContentsRows::boxCountText(const GachaRewardModel& reward)
{
    // The rate is already text and is appended as it stands: 3 left with a rate of "10" gives
    // "3/10".
    return std::to_string(reward.gacha_rest_num) + "/" + reward.gacha_rate;
}

// The two flags touch separate cases: tribes matters only for rewards that are no equipment,
// specialIcon only for special equipment. An empty path means there is no icon to show.
std::string GachaContentsRows::kindIconPath(const RewardModel& reward, bool tribes, bool specialIcon)
{
    const Define d = DefineUtil::getDefine();
    if (reward.reward_id != d.DEF_REWARD_KIND_EQUIPMENT)
        return tribes ? Thum::getGuardianTribeIconPath(reward.reward_tribe_id) : std::string();
    const std::uint8_t kind = reward.reward_kind;
    if (kind == d.DEF_EQUIPMENT_WEAPON)
        return Thum::getWeaponKindIconPath(reward.reward_weapon_kind);
    if (specialIcon && kind == d.DEF_EQUIPMENT_SPECIAL)
        return "Parts/Thum/ThumPowerUp.png";
    if (kind == d.DEF_EQUIPMENT_CLOTHES)
        return "Parts/Thum/ThumClothesGray.png";
    if (kind == d.DEF_EQUIPMENT_ACCESSORY)
        return "Parts/Thum/ThumAccGray.png";
    if (kind == d.DEF_EQUIPMENT_HAIR)
        return "Parts/Thum/ThumHair.png";
    if (kind == d.DEF_EQUIPMENT_EYEBROW)
        return "Parts/Thum/ThumEyebrow.png";
    if (kind == d.DEF_EQUIPMENT_EYE)
        return "Parts/Thum/ThumEye.png";
    if (kind == d.DEF_EQUIPMENT_MOUTH)
        return "Parts/Thum/ThumMouth.png";
    return {};
}
