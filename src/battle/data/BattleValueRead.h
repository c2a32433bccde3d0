#pragma once

// Reads of a battle record's fields at their stored width: the typed reads
// of ServerResponse (0 for a missing key or another type), integers cut to
// the field, as every client cuts them.

#include "core/ServerResponse.h"
#include "core/Variant.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>

namespace battleread {

inline std::uint8_t u8(const VariantMap& map, std::string_view key)
{
    return static_cast<std::uint8_t>(ServerResponse::getIVal(map, key, 0));
}

inline std::uint16_t u16(const VariantMap& map, std::string_view key)
{
    return static_cast<std::uint16_t>(ServerResponse::getIVal(map, key, 0));
}

inline std::uint32_t u32(const VariantMap& map, std::string_view key, std::uint32_t defaultValue = 0)
{
    return static_cast<std::uint32_t>(ServerResponse::getIVal(map, key, static_cast<std::int32_t>(defaultValue)));
}

inline float real(const VariantMap& map, std::string_view key) { return ServerResponse::getFVal(map, key, 0.0f); }

// The value of the first row whose constant equals key, else otherwise: a
// table of server constants in which two constants may share a value.
template <typename Value, std::size_t N>
Value firstRow(const std::pair<std::uint8_t, Value> (&rows)[N], std::int32_t key, Value otherwise)
{
    for (const auto& [constant, value] : rows) {
        if (key == constant)
            return value;
    }
    return otherwise;
}

} // namespace battleread
