#pragma once

// The check strings of the cached gacha items ("DoHaCh.plist", a row of
// simple_table): a version text per item, under "gacha" + decimal id,
// "gacha_common" and "recycle_trade". Requests send them back as "chk"; the
// server answers an unchanged item with "chk_ok" and hands new strings in
// "chk_data", merged before anything else of the answer is stored.
//
// Threads: main thread only.

#include "core/Variant.h"

#include <cstdint>
#include <functional>
#include <string>

class GachaCheckString final {
public:
    static constexpr const char* kFileName = "DoHaCh.plist";
    static constexpr const char* kCommonKey = "gacha_common";
    static constexpr const char* kRecycleTradeKey = "recycle_trade";

    static VariantMap read();
    static bool write(const VariantMap& checkStrings);
    static std::string gachaKey(std::uint32_t gachaId);

    // The "chk" map: "gacha" + id for each stored gacha that has a check
    // string, in stored order; with the common keys too when asked.
    static VariantMap makeCheckMap(bool withCommonKeys);
    // Sets every key of the answer's "chk_data" map to its value as a text
    // (a whole number as its decimal text) and stores the strings again.
    static void mergeSection(const VariantMap& checks);
    // Forgets the key, so that the next request asks for the item in full.
    static void drop(const std::string& key);
    // Hands the answer's map under the key to write. An answer without it
    // (or with no map there) keeps the stored copy and forgets the item's
    // check string: an empty copy behind a kept check string would be
    // answered "chk_ok" and stay for good.
    static void storeSection(const VariantMap& answer, const std::string& key, const std::string& checkKey,
        const std::function<void(const VariantMap&)>& write);

private:
    GachaCheckString() = delete;
};
