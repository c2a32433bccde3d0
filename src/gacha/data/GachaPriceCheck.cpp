/*
 * Compares what a draw costs with what the player holds and builds the draw order. The steps share
 * no state: blockOf picks the single or multi price block, collect gathers the holdings for that
 * block, and judge weighs the two. The block given to collect and judge must be the same one,
 * because the ticket holding is counted for that block's ticket item. makeOrder picks the block
 * again itself and does not check the price, so judge has to come first.
 */
#include "gacha/data/GachaPriceCheck.h"

#include "gacha/data/GachaData.h"

#include "avatar/data/UserAvatar.h"
#include "event/data/UserSpecialEventChip.h"
#include "reward/data/UserItem.h"

#include "engine/RefPtr.h"

namespace {

// 0 stands for "no special event" and is returned for every other kind of gacha; collect skips the
// chip lookup on it, and makeOrder passes it on as it is.
std::int32_t specialEventOf(const GachaData& gacha)
{
    if (gacha.getKind() != static_cast<std::uint8_t>(GachaKind::EventBox))
        return 0;
    // The kind is only a number in the data, so the cast still checks the real type; a mismatch
    // ends as 0 instead of a null access.
    const auto* event = dynamic_cast<const EventGachaData*>(&gacha);
    return event ? event->getSpecialEventId() : 0;
}

} // namespace

std::int64_t GachaPriceCheck::holdingOf(std::uint8_t priceKind, const GachaHoldings& holdings)
{
    switch (static_cast<GachaPriceKind>(priceKind)) {
    case GachaPriceKind::Stone:
        return holdings.stone;
    case GachaPriceKind::RecyclePoint:
        return holdings.recyclePoint;
    case GachaPriceKind::Ticket:
        return holdings.ticket;
    case GachaPriceKind::EventChip:
        return holdings.chip;
    case GachaPriceKind::PaidStone:
        return holdings.paidStone;
    }
    return 0;
}

GachaPriceCheck::Outcome GachaPriceCheck::judge(const GachaDataEach& block, const GachaHoldings& holdings)
{
    // Nothing doubles as the mark for an unmatched kind. The switch only settles which shortfall
    // would be reported; the amounts are compared afterwards.
    Outcome shortfall = Outcome::Nothing;
    switch (static_cast<GachaPriceKind>(block.priceKind)) {
    case GachaPriceKind::Stone:
    case GachaPriceKind::PaidStone:
        shortfall = Outcome::StoneShortfall;
        break;
    case GachaPriceKind::RecyclePoint:
    case GachaPriceKind::Ticket:
        shortfall = Outcome::PointShortfall;
        break;
    case GachaPriceKind::EventChip:
        shortfall = Outcome::ChipShortfall;
        break;
    }
    // A kind without a currency (none, or one this client does not know)
    // starts nothing: it could not say what the draw costs.
    if (shortfall == Outcome::Nothing)
        return Outcome::Nothing;
    // Read as unsigned 16 bits, the price is 0 to 65535 and never negative in the comparison.
    // Holding exactly the price is enough: price 300 with 300 held confirms, with 299 it gives the
    // shortfall. A price of 0 confirms even with nothing held.
    const auto price = static_cast<std::uint16_t>(block.priceValue);
    return price <= holdingOf(block.priceKind, holdings) ? Outcome::Confirm : shortfall;
}

GachaDataEach GachaPriceCheck::blockOf(const GachaData& gacha, bool multi)
{
    return multi ? gacha.getMulti() : gacha.getOnce();
}

GachaHoldings GachaPriceCheck::collect(GachaData& gacha, const GachaDataEach& block)
{
    // All holdings start at 0, so without an avatar the three avatar currencies count as none held
    // and any price above 0 falls short.
    GachaHoldings holdings;
    if (engine::RefPtr<UserAvatar> avatar { UserAvatar::createWithNowAvatar() }) {
        holdings.stone = static_cast<std::int64_t>(avatar->getPoint());
        holdings.recyclePoint = avatar->getRecyclePoint();
        holdings.paidStone = avatar->getPurchasePoint();
    }
    holdings.ticket = UserItem::getInstance()->getNum(block.ticketId);
    if (const std::int32_t event = specialEventOf(gacha); event != 0) {
        const auto chips = UserSpecialEventChip::getInstance()->getUserChipList();
        // find leaves the holding at 0 when the player has no entry for this event.
        if (const auto found = chips.find(static_cast<std::uint32_t>(event)); found != chips.end())
            holdings.chip = found->second;
    }
    return holdings;
}

GachaConnectData GachaPriceCheck::makeOrder(GachaData& gacha, bool multi, float scrollOffset)
{
    const GachaDataEach block = blockOf(gacha, multi);
    GachaConnectData order;
    order.gachaId = gacha.getGachaId();
    order.multiFlg = multi;
    order.checkStr = block.checkStr;
    // Only a single draw paid by ticket names its ticket item; a multi draw leaves ticketId at 0
    // even when its block is priced in tickets.
    if (!multi && block.priceKind == static_cast<std::uint8_t>(GachaPriceKind::Ticket))
        order.ticketId = block.ticketId;
    order.scrollOffset = scrollOffset;
    order.specialEventId = specialEventOf(gacha);
    return order;
}
