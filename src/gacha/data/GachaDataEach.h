#pragma once

// The price block of one draw button of a gacha: what the draw costs, in
// which currency, how many it draws, and the check string the draw request
// sends back.
//
// Threads: any thread (plain record).

#include "core/Variant.h"

#include <cstdint>
#include <string>

// How a draw is paid; the values are the server's.
enum class GachaPriceKind : std::uint8_t {
    Stone = 1,
    RecyclePoint = 2,
    Ticket = 3,
    EventChip = 4,
    PaidStone = 6,
};

struct GachaDataEach {
    // A missing key reads 0 or the empty text; "gacha_num" fills the draw
    // count and its 8-bit copy, which keeps the low 8 bits.
    static GachaDataEach read(const VariantMap& map);

    std::int16_t price { 0 };
    std::int16_t gachaNum { 0 };
    std::int16_t priceValue { 0 };
    std::uint8_t priceKind { 0 };
    std::string checkStr;
    bool ticketFlg { false };
    std::uint32_t ticketId { 0 };
    std::uint8_t ticketSubNum { 0 };
    std::uint8_t gachaNumByte { 0 };
    std::string confirmMsg;
    std::string buttonTopMsg;
    std::string buttonTopImage;
    std::uint32_t optionStart { 0 };
    std::uint32_t optionEnd { 0 };
};
