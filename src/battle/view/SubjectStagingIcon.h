#pragma once

// The codes of a subject's status icons: what changed, and what it concerns.
// The subject view layer builds lists of them from the occurred effects.

#include <cstdint>
#include <utility>

enum SubjectStagingIcon : std::uint8_t {
    kIconNone = 0,
    kIconHate = 1, // taunt granted
    kIconImmortal = 2, // immortality granted
    kIconStatusUp = 3,
    kIconStatusDown = 4,
    kIconGivenUp = 5, // given attribute strength rise
    kIconGivenDown = 6,
    kIconReceivedUp = 7, // received attribute strength rise
    kIconReceivedDown = 8,
};

enum SubjectStagingIconFocus : std::uint8_t {
    kFocusNone = 0,
    kFocusAttack = 1,
    kFocusDefence = 2,
    kFocusSpeed = 3,
    kFocusFire = 4,
    kFocusWater = 5,
    kFocusWood = 6,
    kFocusShine = 7,
    kFocusDark = 8,
    kFocusHate = 9,
};

using SubjectStagingIconPair = std::pair<SubjectStagingIcon, SubjectStagingIconFocus>;
