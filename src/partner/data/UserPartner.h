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

    static constexpr const char* kAnswerKey = "user_partner";

    // Missing or malformed keys read 0.
    void setData(const VariantMap& map);
    // setData of the answer's kAnswerKey map; an answer without it, or with
    // something other than a map under it, keeps the state. True when set.
    static bool writeAnswer(const VariantMap& answer);
    const Data& getData() const { return m_data; }
    std::uint8_t getPushFlg() const { return m_pushFlg; }
    void setPushFlg(std::uint8_t flag) { m_pushFlg = flag; }

private:
    UserPartner() = default;
    Data m_data;
    std::uint8_t m_pushFlg { 0 };
};
