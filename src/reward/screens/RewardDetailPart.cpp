/*
 * Picks the page class for a reward by whether its kind has master pages, and strings several such
 * pages together into one list scene.
 */
#include "reward/screens/RewardDetailPart.h"

#include "reward/screens/ItemDetailListView.h"
#include "reward/screens/ItemDetailLoadPart.h"
#include "reward/screens/ItemDetailMasterPages.h"
#include "reward/screens/RewardItemDetailPart.h"

ItemDetailPart* RewardDetailPart::create(std::uint32_t detailId, const RewardModel& reward)
{
    if (!ItemDetailMasterPages::isKnownKind(reward.reward_id))
        return RewardItemDetailPart::create(detailId, reward);
    // Only kind, id and level are handed on; the reward's own name and description are not used on
    // this path.
    return ItemDetailLoadPart::create(detailId, reward.reward_id,
        static_cast<std::uint32_t>(reward.reward_u_id), static_cast<std::uint16_t>(reward.reward_lv));
}

// Pages keep the order of the rewards; one that cannot be made is skipped, and the result is null
// when none is left.
MyScene* RewardDetailPart::listScene(
    const std::vector<std::pair<std::uint32_t, RewardModel>>& rewards, std::uint32_t startId)
{
    ItemDetailListView::Pages pages;
    for (const auto& [id, reward] : rewards)
        if (ItemDetailPart* page = create(id, reward))
            pages.push_back(page);
    return pages.empty() ? nullptr : ItemDetailListView::scene(pages, startId, [] {}, false, true, 0);
}
