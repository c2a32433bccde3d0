#pragma once

// The parts of an evolution's, a feeding's or a farewell's answer that land
// in the stores: each only when the answer carries it as a map, so a missing
// or broken member keeps what is stored.
//
// Threads: main thread only.

#include "core/Variant.h"

#include <cstdint>
#include <vector>

class GuardianUpdateAnswerWriter final {
public:
    // kAvatarData for the current avatar.
    static void writeAvatar(const VariantMap& answer);
    // kUserItem: the owned items.
    static void writeItems(const VariantMap& answer);
    // kUserGuardian: rows inserted or replaced.
    static void writeGuardians(const VariantMap& answer);
    // "sell_list": the rows of the u_ids it lists that are among the sold
    // ones are deleted; any other u_id is left alone, so a broken answer
    // never takes a guardian the player kept.
    static void removeSold(const VariantMap& answer, const std::vector<std::uint32_t>& sold);

    GuardianUpdateAnswerWriter() = delete;
};
