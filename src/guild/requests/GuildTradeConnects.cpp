/*
 * Downloads the exchange's records and carries out a single trade, both writing their answers
 * through a field table. The trade's handlers split three ways: success stores and reports the
 * reward, an ended period runs the caller's callback, and other errors go to the base class.
 */
#include "guild/requests/GuildTradeConnects.h"

#include "guild/data/UserGuildTallies.h"
#include "guild/requests/GuildConnectMaking.h"

#include "data/DefineCode.h"
#include "data/TapjoyLib.h"

#include "engine/RefPtr.h"

GuildTradeDownloadConnect* GuildTradeDownloadConnect::create() { return guildMadeConnect(new GuildTradeDownloadConnect()); }

bool GuildTradeDownloadConnect::init() { return ConnectBase::init() && guildPointAt(m_url, kPath); }

void GuildTradeDownloadConnect::onConnectSuccess(VariantMap& answer)
{
    AnswerFieldRegistry::write(kAnswerFields, answer, {});
    removeWaitLayer();
}

GuildTradeConnect* GuildTradeConnect::create() { return guildMadeConnect(new GuildTradeConnect()); }

bool GuildTradeConnect::init() { return ConnectBase::init() && guildPointAt(m_url, kPath); }

VariantMap GuildTradeConnect::makePostData()
{
    VariantMap params = ConnectBase::makePostData();
    params["guild_trade_id"] = std::to_string(m_guildTradeId);
    return params;
}

void GuildTradeConnect::onConnectSuccess(VariantMap& answer)
{
    AnswerFieldRegistry::write(kAnswerFields, answer, {});
    // Read only after the write above, which has just replaced or cleared the stored reward; an
    // empty name means no event.
    const RewardModel reward = UserGuildTrade::getInstance()->getRewardData();
    if (!reward.reward_name.empty())
        TapjoyLib::guildTradeCustomEvent(static_cast<std::int32_t>(reward.reward_u_id), reward.reward_name);
    removeWaitLayer();
}

void GuildTradeConnect::onConnectErr(std::int16_t code)
{
    const std::int16_t periodEnd = DefineCodeUtil::getDefine().DEF_RETURN_CODE_ERROR_PERIOD_END;
    // A periodEnd of 0 matches nothing, so each code then takes the base class's path.
    if (periodEnd == 0 || code != periodEnd) {
        ConnectBase::onConnectErr(code);
        return;
    }
    removeWaitLayer();
    // The callback is copied and the object kept alive, since removeFromParent may drop the last
    // outside reference.
    const std::function<void()> periodEndAction = m_onPeriodEnd;
    const engine::RefPtr<GuildTradeConnect> keep(this);
    if (getEndRemoveFlg() && getParent())
        removeFromParent();
    if (periodEndAction)
        periodEndAction();
}
