#pragma once

// The lobby's news: the pick-up notices of the login ("info_data"), those
// not yet shown in this run, and the per-day list of notices the player hid
// ("IPDa.plist": "update_time" and "info_id_data" "0", "1", … as decimal
// texts). The day of that list is the Japan-time day on the server clock,
// both when it is written and when it is compared, so a device whose own
// clock is wrong neither brings hidden notices back nor keeps them hidden
// past the day.
//
// Threads: main thread only.

#include "core/Variant.h"

#include <cstdint>
#include <map>
#include <vector>

class InfoData final {
public:
    static constexpr const char* kHiddenFile = "IPDa.plist";
    using PickupMap = std::map<std::uint32_t, std::uint32_t>; // order → notice id

    static InfoData* getInstance();
    static void delInstance();

    // Takes the "info_data" map of the lobby download: its "pickup_id_data"
    // (order as a decimal key → notice id); sets the first flag.
    void setList(const VariantMap& map);
    // The first pending notice in order that is not hidden today; 0 when none.
    std::uint32_t getStartPickupInfoId() const;
    // Removes the first pending entry of the notice.
    void deleteInfo(std::uint32_t id);
    // Hides the notice for the rest of today; false when it could not be stored.
    bool writePickupData(std::uint32_t id) const;
    // The notices hidden today; empty when the list is missing or of another day.
    static std::vector<std::uint32_t> readPickupData();

    bool getFirstFlg() const { return m_firstFlg; }
    void setFirstFlg(bool flag) { m_firstFlg = flag; }
    const PickupMap& getAllPickups() const { return m_all; }
    const PickupMap& getPendingPickups() const { return m_pending; }

    // Hands the news to the ground's news pages.
    static void installNewsSource();

private:
    InfoData() = default;

    PickupMap m_all;
    PickupMap m_pending;
    bool m_firstFlg { false };
    static InfoData* _instance;
};
