#pragma once

// So far the least of the player's partner state: the pair's id (0 without
// a partner), the time from which the partner teaser's cool-down counts
// (from the server's "user_partner" map) and whether the last teaser also
// went out as a push notification. The partner feature completes it.
//
// Threads: main thread only.

#include "core/Variant.h"

#include <cstdint>

class UserPartner final {
public:
    struct Data {
        std::uint32_t partner_id { 0 };
        // Unix time.
        std::int32_t teaser_recovery_date { 0 };
    };

    static UserPartner* getInstance();
    static void delInstance();

    // Missing or malformed keys read 0.
    void setData(const VariantMap& map);
    const Data& getData() const { return m_data; }
    std::uint8_t getPushFlg() const { return m_pushFlg; }
    void setPushFlg(std::uint8_t flag) { m_pushFlg = flag; }

private:
    UserPartner() = default;
    Data m_data;
    std::uint8_t m_pushFlg { 0 };
};
