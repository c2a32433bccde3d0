#include "guild/requests/GuildTradeConnects.h"

#include "guild/data/GuildTradeData.h"
#include "guild/data/UserGuild.h"
#include "guild/data/UserGuildTallies.h"
#include "guild/requests/GuildConnectMaking.h"

#include "core/ServerResponse.h"
#include "data/DefineCode.h"
#include "data/TapjoyLib.h"
#include "reward/data/RewardOperation.h"

#include "engine/RefPtr.h"

GuildTradeDownloadConnect* GuildTradeDownloadConnect::create() { return guildMadeConnect(new GuildTradeDownloadConnect()); }

bool GuildTradeDownloadConnect::init() { return ConnectBase::init() && guildPointAt(m_url, kPath); }

void GuildTradeDownloadConnect::writeAnswer(const VariantMap& answer)
{
    UserGuildTrade::getInstance()->setAllData(ServerResponse::getMap(answer, "user_guild_trade_data"));
    GuildTradeMasterData::writeData(ServerResponse::getMap(answer, "guild_trade_master_data"));
}

void GuildTradeDownloadConnect::onConnectSuccess(VariantMap& answer)
{
    writeAnswer(answer);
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

void GuildTradeConnect::writeAnswer(const VariantMap& answer)
{
    if (const VariantMap* counters = ServerResponse::findMap(answer, "user_guild_trade_data"))
        UserGuildTrade::getInstance()->setAllData(*counters);
    if (const VariantMap* guild = ServerResponse::findMap(answer, "user_guild"))
        UserGuild::getInstance()->setData(*guild);
    UserGuildTrade::getInstance()->setRewardData(
        RewardOperation::getRewardModel(ServerResponse::getMap(answer, "reward_data")));
    const RewardModel reward = UserGuildTrade::getInstance()->getRewardData();
    if (!reward.reward_name.empty())
        TapjoyLib::guildTradeCustomEvent(static_cast<std::int32_t>(reward.reward_u_id), reward.reward_name);
}

void GuildTradeConnect::onConnectSuccess(VariantMap& answer)
{
    writeAnswer(answer);
    removeWaitLayer();
}

void GuildTradeConnect::onConnectErr(std::int16_t code)
{
    const std::int16_t periodEnd = DefineCodeUtil::getDefine().DEF_RETURN_CODE_ERROR_PERIOD_END;
    if (periodEnd == 0 || code != periodEnd) {
        ConnectBase::onConnectErr(code);
        return;
    }
    removeWaitLayer();
    const std::function<void()> periodEndAction = m_onPeriodEnd;
    const engine::RefPtr<GuildTradeConnect> keep(this);
    if (getEndRemoveFlg() && getParent())
        removeFromParent();
    if (periodEndAction)
        periodEndAction();
}
