#pragma once

// The assist reward of the last lobby download ("user_battle_incentive"):
// how often other players called the avatar into their quests and what that
// earned. It lives in memory until its notice closes.
//
// Threads: main thread only.

#include "core/Variant.h"

#include <cstdint>

class IncentiveData final {
public:
    struct Data {
        std::int32_t friendPt { 0 };
        std::int32_t guildCoin { 0 };
        std::int32_t partnerCoin { 0 };
        std::int32_t guildPt { 0 };
        std::int32_t partnerPt { 0 };
        std::int32_t eventPt { 0 };
        std::int32_t count { 0 };
    };

    static IncentiveData* getInstance();
    static void delInstance();

    // All seven cleared, then read; a missing key reads 0.
    void setAllData(const VariantMap& map);
    void setData(const Data& data) { m_data = data; }
    const Data& getData() const { return m_data; }
    // True when the avatar was called at least once.
    bool isData() const { return m_data.count != 0; }

private:
    IncentiveData() = default;

    Data m_data;
    static IncentiveData* _instance;
};
