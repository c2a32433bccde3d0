#pragma once

// What the outfit detail shows: the outfit's part-uid map completed from
// the worn items of slot 1 (weapon, clothes and shoes where the outfit has
// none, the worn accessory into the empty pair of its kind), and the items
// in part order with the parts kind that picks their picture (one hair item
// once, one clothes item as clothes and as shoes). The skin colour is shown
// but has no detail page; a part whose record is missing is left out.
//
// Threads: main thread only.

#include "avatar/data/AvatarAppearanceData.h"
#include "equip/data/UserEquipment.h"

#include "engine/RefPtr.h"

#include <cstdint>
#include <functional>
#include <vector>

class AvatarEquipManager;
class UserEquipmentManager;

struct StatusFopperyParts {
    struct Item {
        // Held: the store releases its own on the next read of the uid.
        engine::RefPtr<UserEquipment> record;
        std::uint8_t partsKind { 0 };
        // False for the skin colour, which has no detail page.
        bool detail { false };
    };

    // Where the records come from: the uid worn in slot 1 of an equipment
    // kind (0 for none), the owned record of a uid and the skin colour's
    // record of an image id (null when there is none).
    struct Sources {
        std::function<std::uint32_t(std::uint8_t equipKind)> wornUid;
        std::function<UserEquipment*(std::uint32_t uid)> owned;
        std::function<UserEquipment*(std::uint32_t imageId)> skin;
    };
    // The sources over a shown avatar's managers.
    static Sources sourcesOf(const AvatarEquipManager* worn, UserEquipmentManager* owned);

    static AvatarAppearanceData::PartUidMap completePartMap(const AvatarAppearanceData& appearance, const Sources& sources);
    // The listed parts with their parts kinds: 16 when both hair parts hold
    // one uid, else 17; the hair colour never.
    static std::vector<std::pair<std::uint8_t, std::uint8_t>> partList(const AvatarAppearanceData::PartUidMap& parts);
    static std::vector<Item> shownItems(const AvatarAppearanceData& appearance, const Sources& sources);

    StatusFopperyParts() = delete;
};
