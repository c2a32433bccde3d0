#pragma once

// One stone pack on sale ("settlement" in the server's words): its product
// number, the store's product id handed to the billing service, the price in
// yen, the paid stones and the free bonus stones.
//
// Threads: any (plain record).

#include "core/Variant.h"

#include <cstdint>
#include <map>
#include <string>

struct SettlementData {
    // The whole number: packs whose numbers agree in their low bits are
    // different packs.
    std::int32_t no { 0 };
    std::string id;
    std::int32_t pr { 0 };
    std::int32_t pt { 0 };
    std::int32_t bonus { 0 };

    // Missing keys read 0 or empty.
    static SettlementData fromMap(const VariantMap& map);
};

// The packs by their list key, ascending.
using SettlementMap = std::map<std::int32_t, SettlementData>;
