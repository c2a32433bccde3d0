#pragma once

// The gacha button of the common footer: the limited-time mark and the
// number of event draws the player's chips pay for. Filled by the login's
// gacha step and by the gacha start request.
//
// Threads: main thread only.

#include "core/Variant.h"

#include <cstdint>

class GachaFooter final {
public:
    static GachaFooter* getInstance();
    static void delInstance();

    // "limit_flg", "special_event_id" and "event_gacha_price" (0 when
    // missing); the map's "event_chip" goes to the player's chips.
    void setGachaFooterData(const VariantMap& map);

    bool isLimit() const { return m_limitFlg != 0; }
    // Held chips of the footer's event divided by the price of one event
    // draw; 0 without chips or without a price.
    std::uint32_t getCnt() const;

    std::int32_t getSpecialEventId() const { return m_specialEventId; }
    std::int32_t getEventGachaPrice() const { return m_eventGachaPrice; }

    GachaFooter(const GachaFooter&) = delete;
    GachaFooter& operator=(const GachaFooter&) = delete;

private:
    GachaFooter() = default;

    std::int32_t m_limitFlg { 0 };
    std::int32_t m_specialEventId { 0 };
    std::int32_t m_eventGachaPrice { 0 };
};
