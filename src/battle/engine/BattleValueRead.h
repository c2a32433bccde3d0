#pragma once

// Reads of a battle record's fields at their stored width: the typed reads
// of ServerResponse (0 for a missing key or another type), integers cut to
// the field, as every client cuts them.

#include "core/ServerResponse.h"
#include "core/Variant.h"

#include <cstdint>
#include <string_view>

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

} // namespace battleread
