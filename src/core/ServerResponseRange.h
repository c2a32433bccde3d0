#pragma once

// Range checks of the counts an answer, a socket message or a file carries,
// made before anything is stored: a store keeps a count in an unsigned or
// narrower type, and a value outside it would wrap (a negative stone count
// becoming four billion). A reader refuses the whole input when a check
// fails, so that nothing of it is stored.
//
// Every answer passes holdingsInRange on its way out of Connect: an answer
// that fails it reads as a malformed one (the empty map), so every request
// takes the error path it has for a malformed answer.
//
// Threads: any; the checks keep no state.

#include "core/Variant.h"

#include <cstdint>
#include <initializer_list>
#include <limits>
#include <string_view>

class ServerResponseRange final {
public:
    static constexpr std::int64_t kHoldingMax = std::numeric_limits<std::int32_t>::max();

    // Whether the value is a whole number within [low, high]: a byte, an
    // integer, a float or double without a fraction, or a text of decimal
    // digits with an optional sign (some answers send numbers as texts).
    // Any other text, a fraction, NaN, a boolean or a container is out of range.
    static bool isInRange(const Variant& value, std::int64_t low, std::int64_t high);
    // The member likewise; a missing member is in range (its reader's default applies).
    static bool isInRange(const VariantMap& map, std::string_view key, std::int64_t low, std::int64_t high);
    // Each of the keys within low .. high, or within 0 .. high.
    static bool areInRange(
        const VariantMap& map, std::initializer_list<std::string_view> keys, std::int64_t low, std::int64_t high);
    static bool areCountsInRange(const VariantMap& map, std::initializer_list<std::string_view> keys, std::int64_t high);

    // The avatar's money, stones, points and capacities, each within what
    // the avatar keeps.
    static bool isAvatarInRange(const VariantMap& avatar);
    // What any answer may carry into the stores: the avatar where an answer
    // carries it (kAvatarData, "user_avatar", "appli_update_avatar" under
    // "appli_update_data", kAvatarData under "reward_update"), and the
    // counts of the table in the source (owned items and guardians' stats,
    // also under "reward_update", missions, trade stocks, avatar slots'
    // points, greetings, raid members, waiting rooms, the common counts).
    static bool holdingsInRange(const VariantMap& answer);

private:
    ServerResponseRange() = delete;
};
