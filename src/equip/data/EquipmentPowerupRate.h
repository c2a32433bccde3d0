#pragma once

// The power-up campaign's experience multiplier ("EPRDa.plist",
// {"powerup_rate": the rate as "%f" text}), from the login download and
// every power-up answer. 1.0 until a rate was stored.
//
// Threads: main thread only.

#include "core/Variant.h"

class EquipmentPowerupRate final {
public:
    static constexpr const char* kFile = "EPRDa.plist";

    static bool writeData(float rate);
    static VariantMap readData();
    // 1.0 without a stored rate; a stored map without the rate gives 0.
    static float getEquipmentPowerupRate();

private:
    EquipmentPowerupRate() = delete;
};
