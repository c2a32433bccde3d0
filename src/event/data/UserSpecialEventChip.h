#pragma once

// The player's event chips (the currency of event gachas) by event id.
// Every change posts "updateModelSpecialEventChipData" with the current
// event's count (a 32-bit value) as the user data, which the event header's
// chip counter shows.
//
// Threads: main thread only.

#include "core/TypedEvent.h"
#include "core/Variant.h"

#include <cstdint>
#include <map>

class UserSpecialEventChip final {
public:
    static constexpr TypedEvent<std::int32_t> kUpdateEvent { "updateModelSpecialEventChipData" };

    static UserSpecialEventChip* getInstance();
    static void delInstance();

    void setChip(std::uint32_t eventId, std::uint32_t count);
    // Every entry: the event id in decimal to its count. An entry whose key
    // is no event id, or whose count is negative, is left out.
    void setData(const VariantMap& map);
    std::map<std::uint32_t, std::uint32_t> getUserChipList() const { return m_chips; }

private:
    UserSpecialEventChip() = default;

    std::map<std::uint32_t, std::uint32_t> m_chips;
};
