#pragma once

// What the contents screens (rates, an event box's contents) make of a
// gacha's contents list: the tabs of a gacha kind, the rewards by category
// and rarity, the rarities shown and their names, the rows of two names, a
// reward's name with its count and an event box reward's count left.
//
// Threads: main thread only (reads the server's constants).

#include "gacha/data/GachaData.h"
#include "gacha/data/GachaRewardCategory.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

class GachaContentsRows final {
public:
    using ByRarity = std::map<std::int8_t, std::vector<GachaRewardModel>>;
    using ByCategory = std::map<GachaRewardCategory, ByRarity>;
    using CategoryOf = std::function<GachaRewardCategory(const GachaRewardModel&)>;

    struct Sorted {
        ByCategory rewards;
        // The lowest category found; None when the list holds no reward.
        GachaRewardCategory lowest { GachaRewardCategory::None };
    };

    // Left to right: kinds 1, 2, 3 and 5 weapon, clothes, accessory, hair,
    // face, guardian; kind 4 event, weapon, clothes, accessory, special;
    // any other kind none.
    static std::vector<GachaRewardCategory> tabCategories(std::uint8_t gachaKind);
    // "Parts/Gacha/<name>.png" and "...Active.png"; empty for a category
    // without a tab.
    static std::string tabImage(GachaRewardCategory category, bool active);

    static Sorted sort(const GachaData::GachaList& list, const CategoryOf& categoryOf);
    // The leftmost tab with rewards; without one, the lowest category found.
    static GachaRewardCategory firstSelected(
        const std::vector<GachaRewardCategory>& tabs, const Sorted& sorted);
    static bool hasRewards(const ByCategory& rewards, GachaRewardCategory category);

    // UR, SR, R, N: the rarities the tables list, in that order.
    static std::vector<std::int8_t> shownRarities();
    // "UR", "SR", "R", "N", "その他" for 0, empty for any other id.
    static std::string rarityName(std::int8_t rarity);

    // An event box reward: "e" in its option text makes it an event reward;
    // any other reward that is no equipment is NotEquipment (a guardian too);
    // equipment by its kind.
    static GachaRewardCategory boxCategory(const GachaRewardModel& reward);

    // A featured reward: by its kind as on the rate screen, a special
    // equipment among the other equipment.
    static GachaRewardCategory featuredCategory(const GachaRewardModel& reward);

    // The rewards two to a row, in list order; the last row may hold one.
    static std::vector<std::vector<GachaRewardModel>> pairRows(const std::vector<GachaRewardModel>& rewards);
    // The name, with " × <count>" for an item, money or friend points of a
    // count above 1.
    static std::string nameText(const RewardModel& reward);
    // "<left>/<box count>": what is left of an event box reward.
    static std::string boxCountText(const GachaRewardModel& reward);
    // The icon of an equipment reward's kind (a weapon's by its weapon
    // kind); without equipment, a guardian tribe's icon when tribes is set.
    // Empty when there is none.
    static std::string kindIconPath(const RewardModel& reward, bool tribes, bool specialIcon);

private:
    GachaContentsRows() = delete;
};
