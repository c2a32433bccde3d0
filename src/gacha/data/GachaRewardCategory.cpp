/*
 * Sorts rewards into the tab categories and finds the tab to open on. category looks at the reward
 * id first and at the equipment kind only for equipment, against constants read anew on each call.
 * firstSelected relies on the numeric order of the enum, so renumbering it changes which tab
 * opens.
 */
#include "gacha/data/GachaRewardCategory.h"

#include "data/Define.h"
#include "reward/data/RewardModel.h"

GachaRewardCategory GachaRewardCategoryOf::category(const RewardModel& reward)
{
    const Define d = DefineUtil::getDefine();
    if (reward.reward_id == d.DEF_REWARD_KIND_GUARDIAN)
        return GachaRewardCategory::Guardian;
    // reward_kind is compared with equipment kinds, so every other reward has to leave before
    // that.
    if (reward.reward_id != d.DEF_REWARD_KIND_EQUIPMENT)
        return GachaRewardCategory::NotEquipment;
    const std::uint8_t kind = reward.reward_kind;
    if (kind == d.DEF_EQUIPMENT_WEAPON)
        return GachaRewardCategory::Weapon;
    if (kind == d.DEF_EQUIPMENT_CLOTHES)
        return GachaRewardCategory::Clothes;
    if (kind == d.DEF_EQUIPMENT_ACCESSORY)
        return GachaRewardCategory::Accessory;
    if (kind == d.DEF_EQUIPMENT_EYE || kind == d.DEF_EQUIPMENT_EYEBROW || kind == d.DEF_EQUIPMENT_MOUTH)
        return GachaRewardCategory::Face;
    if (kind == d.DEF_EQUIPMENT_HAIR)
        return GachaRewardCategory::Hair;
    if (kind == d.DEF_EQUIPMENT_SPECIAL)
        return GachaRewardCategory::Special;
    return GachaRewardCategory::OtherEquipment;
}

GachaRewardCategory GachaRewardCategoryOf::firstSelected(const std::vector<GachaRewardCategory>& present)
{
    // None is 999, above every real category, so it serves as the starting maximum: Hair (5) and
    // Weapon (1) give Weapon, and an empty list gives None.
    GachaRewardCategory first = GachaRewardCategory::None;
    for (const GachaRewardCategory category : present)
        if (category != GachaRewardCategory::None && category < first)
            first = category;
    return first;
}
