#pragma once

// The purchase last started: the store's product id and the price in yen,
// stored as "PBMDDa.plist" {"product_Id", "price" as decimal text}.
//
// Threads: main thread only.

#include "core/Variant.h"

#include <cstdint>
#include <string>

class PointBuyModel final {
public:
    static constexpr const char* kFile = "PBMDDa.plist";

    struct Data {
        std::string productId;
        std::int32_t price { 0 };
    };

    static void writeData(const VariantMap& map);
    static Data getData();
    static Data getData(const VariantMap& map);
    static void deleteData();

private:
    PointBuyModel() = delete;
};
