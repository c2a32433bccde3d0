/*
 * Turns an avatar or another player's status into pairs of item name and text, which fillPanel
 * writes into a loaded layout. Each create passes its source to init, and init fails on a null
 * source or a layout without its "base" node. The values are read once and kept as text, so a
 * panel does not follow later changes and has to be made anew to show them.
 */
#include "profile/screens/StatusNumPanels.h"

#include "profile/screens/StatusSpace.h"

#include "avatar/data/UserAvatar.h"
#include "core/Str.h"
#include "equip/data/EquipmentData.h"

#include "engine/layout/LayoutReader.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace {

using Items = std::vector<std::pair<const char*, std::string>>;

// Loads the layout under `panel`, fills the items and sizes the panel to
// the layout's base.
bool fillPanel(engine::Node* panel, const char* layout, const Items& items)
{
    // The base is looked up before anything is added, so a failure leaves the panel without
    // children.
    engine::Node* root = engine::layout::createNode(layout);
    engine::Node* base = root ? root->getChildByName("base") : nullptr;
    if (!base)
        return false;
    // The layout's root is as large as its base, which sits in its middle.
    panel->addChild(root);
    for (const auto& [item, text] : items)
        StatusNumSpace::replaceLabel(base, item, text);
    panel->setContentSize(base->getContentSize());
    panel->setAnchorPoint({ 0.5f, 0.5f });
    return true;
}

// Takes 64-bit values so that signed and unsigned 32-bit counts both fit; 12 and 40 give "12/40".
std::string fraction(std::int64_t a, std::int64_t b) { return std::to_string(a) + "/" + std::to_string(b); }

} // namespace

MyStatusNum* MyStatusNum::create(UserAvatar* avatar)
{
    auto* panel = new MyStatusNum();
    return engine::autoreleaseIfInitialised(panel, panel->init(avatar));
}

bool MyStatusNum::init(UserAvatar* avatar)
{
    if (!engine::Node::init() || !avatar)
        return false;
    const TotalEquipStatusData total = EquipmentData::createTotalParam(avatar->getAvatarId());
    // Widening the first term makes each addition 64-bit: four values of 1,000,000,000 give
    // 4,000,000,000, more than a 32-bit int holds.
    const std::int64_t power = std::int64_t(total.atk) + total.def + total.hp + total.sp;
    // At the highest rank the next rank's experience is 0: nothing is left.
    const std::int64_t toNext = avatar->getNextExp() == 0 ? 0 : std::int64_t(avatar->getNextExp()) - avatar->getExp();
    // Purchased and given points are shown as one sum: 300 and 50 appear as 350.
    const std::int64_t paid = std::int64_t(avatar->getPurchasePoint()) + avatar->getGivePoint();
    // The name decides where a text goes, not its place in the list, so each name must match an
    // item of the layout.
    return fillPanel(this, kLayout,
        {
            { "l_item_1", Str::intToCommaSeparateString(paid) },
            { "l_item_2", Str::intToCommaSeparateString(avatar->getMoney()) },
            { "l_item_3", Str::intToCommaSeparateString(avatar->getFriendPoint()) },
            { "l_item_4", Str::intToCommaSeparateString(avatar->getRecyclePoint()) },
            { "l_item_5", fraction(total.weaponCost, avatar->getWeaponCost()) },
            { "l_item_6", fraction(total.clothesCost, avatar->getClothesCost()) },
            { "l_item_7", fraction(total.accessoryCost, avatar->getAccessoryCost()) },
            { "l_item_8", std::to_string(avatar->getExp()) },
            { "r_item_1", std::to_string(power) },
            { "r_item_2", std::to_string(total.hp) },
            { "r_item_3", std::to_string(total.sp) },
            { "r_item_4", std::to_string(total.atk) },
            { "r_item_5", std::to_string(total.def) },
            { "r_item_6", std::to_string(avatar->getPatron()) },
            { "r_item_7", std::to_string(avatar->getStatusPoint()) },
            { "r_item_8", std::to_string(toNext) },
        });
}

OtherStatusNum* OtherStatusNum::create(UserAvatarStatusOther* status)
{
    auto* panel = new OtherStatusNum();
    return engine::autoreleaseIfInitialised(panel, panel->init(status));
}

bool OtherStatusNum::init(UserAvatarStatusOther* status)
{
    if (!engine::Node::init() || !status)
        return false;
    // The total power is taken as the status gives it, not added up from the other values as in
    // MyStatusNum.
    return fillPanel(this, kLayout,
        {
            { "l_item_1", std::to_string(status->getTotalPower()) },
            { "l_item_2", std::to_string(status->getHp()) },
            { "l_item_3", std::to_string(status->getSp()) },
            { "r_item_1", std::to_string(status->getAtk()) },
            { "r_item_2", std::to_string(status->getDef()) },
            { "r_item_3", std::to_string(status->getPatron()) },
        });
}
