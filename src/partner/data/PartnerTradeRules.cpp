/*
 * Works out whether an offer can still be exchanged, for the player or as a gift, and picks the
 * text that says so. The offer's stock and the player's count meet in side, on which the row line,
 * the decision and the end line are built. Nothing is cached, so a call reflects the counters of
 * that moment. Several reasons can hold at once; in rowLine and decide the later check overwrites
 * the earlier, so the order of the checks selects the text.
 */
#include "partner/data/PartnerTradeRules.h"

#include "partner/data/PartnerTradeData.h"

#include "data/Define.h"
#include "room/data/ChatStampManager.h"

#include <algorithm>

namespace {

constexpr const char* kNoMore = "もう交換できません";

} // namespace

std::uint32_t PartnerTradeRules::Side::remaining() const
{
    // An unlimited stock gives 0 here as well, so a caller must test the stock first, as
    // remainingText does.
    if (stock == 0 || used >= stock)
        return 0;
    // A negative count is taken as 0, so the remainder never exceeds the stock: stock 5 with 2
    // used leaves 3, with -1 used it leaves 5.
    return static_cast<std::uint32_t>(stock - std::max<std::int64_t>(used, 0));
}

PartnerTradeRules::Side PartnerTradeRules::side(const PartnerTradeMasterDataBase& offer, bool present)
{
    const UserPartnerTrade::CntData used
        = UserPartnerTrade::getInstance()->getCnt(offer.getTradeKind(), offer.getPartnerTradeId());
    if (present)
        return { offer.getPresentPrice(), offer.getPresentStock(), used.present_cnt };
    return { offer.getPrice(), offer.getStock(), used.cnt };
}

bool PartnerTradeRules::ownedStamp(const PartnerTradeMasterDataBase& offer)
{
    const RewardModel reward = offer.getRewardModelData();
    // The stamp lookup runs only for chat stamp rewards; for another kind reward_u_id is not tried
    // as a stamp id.
    return reward.reward_id == DefineUtil::getDefine().DEF_REWARD_KIND_CHAT_STAMP
        && ChatStampManager::getInstance()->existsUserChatStampFromId(reward.reward_u_id);
}

std::string PartnerTradeRules::usedUpText(const PartnerTradeMasterDataBase& offer)
{
    return offer.getTradeKind() == DefineUtil::getDefine().DEF_TRADE_KIND_LIMIT ? kNoMore : "今月はもう交換できません";
}

std::string PartnerTradeRules::remainingText(const Side& side)
{
    if (side.stock == 0)
        return "あと∞回交換できます";
    return "あと" + std::to_string(side.remaining()) + "回交換できます";
}

PartnerTradeRules::Line PartnerTradeRules::rowLine(const PartnerTradeMasterDataBase& offer, bool present)
{
    const Define d = DefineUtil::getDefine();
    const Side s = side(offer, present);
    Line line;
    if (!present && ownedStamp(offer))
        line = { kNoMore, true };
    else if (s.exhausted())
        line = { usedUpText(offer), true };
    else
        line = { remainingText(s), false };
    // Each part is closed by the limit that reserves the offer for the other one. Being last, this
    // replaces even a used-up text.
    if (offer.getTradeLimit() == (present ? d.DEF_TRADE_LIMIT_MY : d.DEF_TRADE_LIMIT_PRESENT))
        line = { "交換できません", true };
    return line;
}

PartnerTradeRules::Decision PartnerTradeRules::decide(const PartnerTradeMasterDataBase& offer, bool present)
{
    const Define d = DefineUtil::getDefine();
    Decision decision { true, "" };
    if (offer.getTradeLimit() != d.DEF_TRADE_LIMIT_NONE) {
        if (present && offer.getTradeLimit() == d.DEF_TRADE_LIMIT_MY)
            decision = { false, "プレゼント対象外となります" };
        else if (!present && offer.getTradeLimit() == d.DEF_TRADE_LIMIT_PRESENT)
            decision = { false, "プレゼントのみ可能となります" };
    }
    if (side(offer, present).exhausted())
        decision = { false, usedUpText(offer) };
    if (!present && ownedStamp(offer))
        decision = { false, kNoMore };
    return decision;
}

std::string PartnerTradeRules::endLine(const PartnerTradeMasterDataBase& offer, bool present)
{
    if (ownedStamp(offer))
        return kNoMore;
    const Side s = side(offer, present);
    // With a stock of 3, a count of 2 tells that 1 is left and a count of 3 gives the used-up
    // text.
    return s.exhausted() ? usedUpText(offer) : remainingText(s);
}
