#pragma once

// The equipment card master: per card and line the bonus text and the five
// cell conditions, as the login's equipment download sends it under
// "stamp_data", kept unchanged in the value-map store ("EStDa.plist", a name
// the store keeps in the avatar's database). The card screens read it.
//
// Threads: main thread only.

#include "core/Variant.h"

class EquipStampData final {
public:
    static constexpr const char* kFileName = "EStDa.plist";

    static bool writeData(const VariantMap& map);
    // Empty when none is stored.
    static VariantMap readData();

private:
    EquipStampData() = delete;
};
