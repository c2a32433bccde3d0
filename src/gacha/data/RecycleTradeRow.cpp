/*
 * Turns an offer's period and stock into the texts of its row, from the offer and the arguments
 * alone. In the period, 0 means no start or no end. In the stock, 0 means no limit, and the
 * player's own count matters only with a limit. An offer with an end is worded as gone for good,
 * one without an end as used up for this month.
 */
#include "gacha/data/RecycleTradeRow.h"

#include "gacha/data/RecycleTrade.h"

bool RecycleTradeRow::isListed(const RecycleTradeData& offer, std::int64_t now)
{
    // The start second itself is listed and the end second is not: with start 100 and end 200, the
    // offer shows from 100 to 199.
    if (offer.getStart() != 0 && now < offer.getStart())
        return false;
    return offer.getEnd() == 0 || now < offer.getEnd();
}

std::string RecycleTradeRow::timeLeft(const RecycleTradeData& offer, std::int64_t now)
{
    if (offer.getEnd() == 0)
        return {};
    const std::int64_t left = offer.getEnd() - now;
    // Each unit is rounded down and smaller ones are dropped: 90000 seconds left read as 1 day.
    if (left >= 86400)
        return "あと" + std::to_string(left / 86400) + "日";
    if (left >= 3600)
        return "あと" + std::to_string(left / 3600) + "時間";
    // Starting at 61 makes exactly 60 seconds read as 60 seconds; 61 to 119 read as 1 minute.
    if (left >= 61)
        return "あと" + std::to_string(left / 60) + "分";
    if (left >= 1)
        return "あと" + std::to_string(left) + "秒";
    // Reached only at or after the end, when isListed is already false for the same time.
    return "error";
}

RecycleTradeRow::Stock RecycleTradeRow::stock(const RecycleTradeData& offer, bool stampOwned)
{
    // Tested first, so an owned stamp closes the row even when the stock has no limit.
    if (stampOwned)
        return { "もう交換できません", true };
    if (offer.getStock() == 0)
        return { "あと∞回交換できます", false };
    // A negative stock leaves the text blank but the row open.
    if (offer.getStock() < 0)
        return { "", false };
    if (offer.getUserStock() < 1)
        return { offer.getEnd() != 0 ? "もう交換できません" : "今月はもう交換できません", true };
    return { "あと" + std::to_string(offer.getUserStock()) + "回交換できます", false };
}

std::string RecycleTradeRow::closedNotice(const RecycleTradeData& offer, bool stampOwned)
{
    // An owned stamp will not become available again next month, so it gets the lasting wording
    // even without an end.
    if (offer.getEnd() != 0 || stampOwned)
        return "このアイテムは\nもう交換できません";
    return "このアイテムは\n今月はもう交換できません";
}

std::string RecycleTradeRow::restText(const RecycleTradeData& offer)
{
    if (offer.getStock() == 0)
        return "あと∞回交換できます";
    if (offer.getUserStock() != 0)
        return "あと" + std::to_string(offer.getUserStock()) + "回交換できます";
    return offer.getEnd() != 0 ? "もう交換できません" : "今月はもう交換できません";
}
