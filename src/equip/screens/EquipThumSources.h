#pragma once

// What the equipment thumbnails of the change screens read of the stores:
// an owned item's values, and the worn and owned lookups of a slot tile.
//
// Threads: main thread only.

#include "ui/Thum.h"

class AvatarEquipManager;
class UserEquipment;
class UserEquipmentManager;

class EquipThumSources final {
public:
    static Thum::EquipValues valuesOf(const UserEquipment& item);
    // The managers must outlive the lookups (the screens hold them as children).
    static Thum::WornLookup wornLookup(AvatarEquipManager* worn);
    static Thum::OwnedLookup ownedLookup(UserEquipmentManager* owned);

private:
    EquipThumSources() = delete;
};
