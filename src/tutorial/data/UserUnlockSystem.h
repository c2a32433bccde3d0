#pragma once

// The rank-based unlock record of the current avatar: which features are
// open (partners, equipment cards, outfits, guilds, guardians), from which
// rank each one and the equipment warehouse open, the rank range, and the
// rank from which each equipment slot opens. Filled from the answers'
// "user_unlock_system" (the login's user step, the battle result); readers
// take a copy of the model.
//
// Every answer replaces the states and ranks; the slot ranks are merged, so
// a slot the answer does not name keeps its rank.
//
// Threads: main thread only.

#include "core/Variant.h"

#include <cstdint>
#include <map>
#include <memory>

struct UnlockSystemModel {
    std::uint8_t partnerState { 0 };
    std::uint8_t equipStampState { 0 };
    std::uint8_t fopperyState { 0 };
    std::uint8_t guildState { 0 };
    std::uint8_t guardianState { 0 };
    std::int16_t repositoryUnlockLv { 0 };
    std::int16_t partnerUnlockLv { 0 };
    std::int16_t equipStampUnlockLv { 0 };
    std::int16_t fopperyUnlockLv { 0 };
    std::int16_t guildUnlockLv { 0 };
    std::int16_t guardianUnlockLv { 0 };
    std::int16_t userRankMin { 0 };
    std::int16_t userRankMax { 0 };
    // Equipment kind (DEF_EQUIPMENT_*) -> slot number -> rank.
    std::map<std::uint8_t, std::map<std::uint8_t, std::uint8_t>> slotUnlockLv;
};

class UserUnlockSystem {
public:
    static constexpr const char* kAnswerKey = "user_unlock_system";

    static UserUnlockSystem* getInstance();
    static void delInstance();

    virtual ~UserUnlockSystem() = default;

    // Reads the record map (missing numbers read 0).
    void setData(const VariantMap& map);

    UnlockSystemModel getModel() const { return m_model; }
    // The last record map as received.
    const VariantMap& getMap() const { return m_map; }

    // The rank from which a feature opens, by the unlock notice's kinds:
    // 1 guild, 2 partner, 3 equipment card, 4 outfit, 5 warehouse,
    // 6 guardian; any other kind 0.
    int getUnlockRank(std::uint8_t kind) const;
    // The rank from which the slot of the equipment kind opens; 0 when none is kept.
    std::uint8_t getSlotUnlockRank(std::uint8_t equipKind, std::uint8_t slotId) const;

private:
    UserUnlockSystem() = default;

    static std::unique_ptr<UserUnlockSystem>& instance();

    UnlockSystemModel m_model;
    VariantMap m_map;
};
