#pragma once

// The conversion of a formula's float to an amount, towards zero, as every
// client converts it. A float outside the 32-bit range has no defined
// conversion, so negative and NaN values give 0 and values from 2^32 up the
// largest amount.

#include <cstdint>
#include <limits>

namespace battleamount {

inline std::uint32_t truncate(float value)
{
    if (!(value > 0.0f))
        return 0;
    if (value >= 4294967296.0f)
        return std::numeric_limits<std::uint32_t>::max();
    return static_cast<std::uint32_t>(value);
}

} // namespace battleamount
