/*
 * Turns one server map into the price block of a draw button, looking up each field by its key.
 */
#include "gacha/data/GachaDataEach.h"

#include "core/ServerResponse.h"

GachaDataEach GachaDataEach::read(const VariantMap& map)
{
    auto number = [&map](const char* key) { return ServerResponse::getIVal(map, key, 0); };
    auto text = [&map](const char* key) { return ServerResponse::getString(map, key, ""); };
    GachaDataEach each;
    each.price = static_cast<std::int16_t>(number("price"));
    each.gachaNum = static_cast<std::int16_t>(number("gacha_num"));
    // The "price" key fills both price and priceValue, so the two start out equal; later changes
    // to one do not touch the other.
    each.priceValue = static_cast<std::int16_t>(number("price"));
    each.priceKind = static_cast<std::uint8_t>(number("price_kind"));
    each.ticketFlg = number("ticket_flg") != 0;
    each.ticketId = static_cast<std::uint32_t>(number("ticket_id"));
    each.ticketSubNum = static_cast<std::uint8_t>(number("ticket_sub_num"));
    each.checkStr = text("check_str");
    each.confirmMsg = text("confirm_msg");
    each.buttonTopMsg = text("button_top_msg");
    each.buttonTopImage = text("button_top_image");
    each.optionStart = static_cast<std::uint32_t>(number("option_start"));
    each.optionEnd = static_cast<std::uint32_t>(number("option_end"));
    // A "gacha_num" of 300 gives 300 in gachaNum but 44 here, since 300 - 256 = 44.
    each.gachaNumByte = static_cast<std::uint8_t>(number("gacha_num"));
    return each;
}
