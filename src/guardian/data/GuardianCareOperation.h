#pragma once

// The rules the evolution, feeding and farewell screens show before they
// ask the server: whether the chosen guardian can evolve now (and why not),
// the materials shown for it, the attachment a feeding is expected to give
// and what a farewell leaves.
// The server decides the real result.
//
// Threads: main thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <utility>
#include <vector>

class UserGuardian;

class GuardianCareOperation final {
public:
    // The evolution button's state, in the order the checks run.
    enum class EvolveState : std::uint8_t {
        None = 0,          // nothing chosen
        MaterialShort = 1, // an item short
        LevelShort = 2,    // below the level cap
        GoldShort = 3,     // gold short
        Away = 4,          // on an expedition
        Ready = 5,
    };
    static constexpr std::size_t kShownMaterials = 8;

    // The guardian's evolution materials (item id, count) in ascending item
    // id, at most the eight a screen shows.
    static std::vector<std::pair<std::uint32_t, std::int32_t>> getShownMaterials(const UserGuardian& guardian);
    // Level first, then the expedition, gold, and the shown materials
    // against owned(item id).
    static EvolveState getEvolveState(
        const UserGuardian* guardian, std::uint32_t gold, const std::function<std::int32_t(std::uint32_t)>& owned);

    // A food matches a guardian of its personality, and every guardian when
    // its personality is 100.
    static bool isFoodMatch(std::uint8_t foodPersonality, std::uint8_t guardianPersonality);
    // The attachment after count foods of the rising value, with the
    // avatar's advantage factor and the match bonus; never above the maximum
    // and, with a negative factor from a broken constant, never below 0.
    static std::uint32_t getEmotionallyAfterFood(
        std::uint32_t emotionally, std::int32_t count, std::uint8_t risingValue, float advantage, bool match);

    // What a farewell of the guardians leaves: the soul items summed by item
    // id, and the recycle points.
    static std::map<std::uint32_t, std::uint32_t> getSaleItems(const std::vector<UserGuardian*>& guardians);
    static std::uint32_t getSaleRecyclePt(const std::vector<UserGuardian*>& guardians);

private:
    GuardianCareOperation() = delete;
};
