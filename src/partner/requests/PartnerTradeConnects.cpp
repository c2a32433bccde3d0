/*
 * Runs the exchange's two requests, passing each successful answer to the field registry together
 * with the player's avatar id. A trade needs its id, gift flag and kind set before the first send,
 * because makePostData reads them and freezes the used count then.
 */
#include "partner/requests/PartnerTradeConnects.h"

#include "core/ConnectCodeDivert.h"
#include "data/DefineCode.h"
#include "data/TapjoyLib.h"
#include "data/UserData.h"

#include "engine/RefPtr.h"

#include <string>

namespace {

template <typename Request> Request* made(Request* request)
{
    return engine::autoreleaseIfInitialised(request, request->init());
}

} // namespace

PartnerTradeDownloadConnect* PartnerTradeDownloadConnect::create() { return made(new PartnerTradeDownloadConnect()); }

bool PartnerTradeDownloadConnect::init()
{
    if (!ConnectBase::init())
        return false;
    m_url = kPath;
    return true;
}

void PartnerTradeDownloadConnect::onConnectSuccess(VariantMap& answer)
{
    AnswerFieldRegistry::write(kAnswerFields, answer, { UserData::getInstance()->getAvatarId() });
}

PartnerTradeConnect* PartnerTradeConnect::create() { return made(new PartnerTradeConnect()); }

bool PartnerTradeConnect::init()
{
    if (!ConnectBase::init())
        return false;
    m_url = kPath;
    return true;
}

VariantMap PartnerTradeConnect::makePostData()
{
    // Filled once per object, so one object serves one trade: if the first call posts 3 and the
    // stored counter then becomes 4, a resend still posts 3.
    if (!m_before) {
        const UserPartnerTrade::CntData used = UserPartnerTrade::getInstance()->getCnt(m_tradeKind, m_partnerTradeId);
        m_before = m_presentFlg ? used.present_cnt : used.cnt;
    }
    VariantMap params = ConnectBase::makePostData();
    params["partner_trade_id"] = std::to_string(m_partnerTradeId);
    params["present_flg"] = std::to_string(m_presentFlg ? 1 : 0);
    params["trade_cnt_before"] = std::to_string(std::max(0, *m_before));
    return params;
}

void PartnerTradeConnect::onConnectSuccess(VariantMap& answer)
{
    AnswerFieldRegistry::write(kAnswerFields, answer, { UserData::getInstance()->getAvatarId() });
    // Read after the write above, which is what puts this answer's reward there; read earlier, it
    // would be the previous trade's.
    const RewardModel reward = UserPartnerTrade::getInstance()->getRewardData();
    if (!reward.reward_name.empty())
        TapjoyLib::partnerTradeCustomEvent(static_cast<std::int32_t>(reward.reward_u_id), reward.reward_name);
}

void PartnerTradeConnect::onConnectErr(std::int16_t code)
{
    // A true result ends the handling here, so the base error path runs only for codes that were
    // not diverted.
    if (!ConnectCodeDivert::divert(*this, code, DefineCodeUtil::getDefine().DEF_RETURN_CODE_ERROR_PERIOD_END, m_onPeriodEnd))
        ConnectBase::onConnectErr(code);
}
