#pragma once

// The cut of the battle's float products: toward zero into the integer's
// range. The server's numbers and a peer's random values can make a product
// that no cast may take; every client cuts alike.

#include <algorithm>
#include <cmath>
#include <limits>

namespace GuardianBattleMath {

template <typename Int> Int truncated(double value)
{
    if (std::isnan(value))
        return 0;
    const double low = static_cast<double>(std::numeric_limits<Int>::min());
    const double high = static_cast<double>(std::numeric_limits<Int>::max());
    return static_cast<Int>(std::trunc(std::clamp(value, low, high)));
}

// A 32-bit float product of the integer of the previous step, cut.
inline int cutProduct(int value, float factor)
{
    const float product = static_cast<float>(value) * factor;
    return truncated<int>(static_cast<double>(product));
}

} // namespace GuardianBattleMath
