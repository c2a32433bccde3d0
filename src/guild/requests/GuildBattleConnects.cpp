/*
 * Builds the guild battle requests and writes their successful answers through each class's field
 * table. The three ConnectBase requests set their path after the base init and drop the wait layer
 * once the records are written. The receipt posts through LoginRequest instead and tells its
 * mixing screen the result through onFinishedUpdate or onErrorUpdate.
 */
#include "guild/requests/GuildBattleConnects.h"

#include "guild/requests/GuildConnectMaking.h"

#include "core/ServerRequest.h"
#include "core/Str.h"
#include "login/data/LoginRequest.h"

GuildBattleDownloadConnect* GuildBattleDownloadConnect::create()
{
    return guildMadeConnect(new GuildBattleDownloadConnect());
}

bool GuildBattleDownloadConnect::init()
{
    // The base init runs first; if it fails, && leaves m_url alone and create returns none.
    return ConnectBase::init() && guildPointAt(m_url, kPath);
}

void GuildBattleDownloadConnect::onConnectSuccess(VariantMap& answer)
{
    AnswerFieldRegistry::write(kAnswerFields, answer, {});
    removeWaitLayer();
}

GuildBattleRankingConnect* GuildBattleRankingConnect::create()
{
    return guildMadeConnect(new GuildBattleRankingConnect());
}

bool GuildBattleRankingConnect::init()
{
    return ConnectBase::init() && guildPointAt(m_url, kPath);
}

VariantMap GuildBattleRankingConnect::makePostData()
{
    VariantMap params = ConnectBase::makePostData();
    // to_string widens the uint8_t to int, so type 2 goes out as the text "2", not as a raw byte.
    params["ranking_type"] = std::to_string(m_rankingType);
    params["now_page"] = std::to_string(m_nowPage);
    params["page_flg"] = std::to_string(m_pageFlg);
    return params;
}

void GuildBattleRankingConnect::writeAnswer(const VariantMap& answer)
{
    AnswerFieldRegistry::write(kAnswerFields, answer, {});
}

void GuildBattleRankingConnect::onConnectSuccess(VariantMap& answer)
{
    writeAnswer(answer);
    removeWaitLayer();
}

GuildBattleRewardDownloadConnect* GuildBattleRewardDownloadConnect::create()
{
    return guildMadeConnect(new GuildBattleRewardDownloadConnect());
}

bool GuildBattleRewardDownloadConnect::init()
{
    return ConnectBase::init() && guildPointAt(m_url, kPath);
}

void GuildBattleRewardDownloadConnect::onConnectSuccess(VariantMap& answer)
{
    AnswerFieldRegistry::write(kAnswerFields, answer, {});
    removeWaitLayer();
}

std::string GuildBattleConnect::joinIds(const std::vector<std::uint32_t>& ids) { return Str::joinNumbers(ids, ","); }

// Ids 3, 4 and 5 with kind 1 give get_id_data "3,4,5" and reward_kind "1"; an empty list still
// posts, with an empty get_id_data.
void GuildBattleConnect::startReward(const std::vector<std::uint32_t>& ids, std::uint8_t kind)
{
    VariantMap params = ServerRequest::getRequestFlg(0);
    params["get_id_data"] = joinIds(ids);
    params["reward_kind"] = std::to_string(kind);
    if (!LoginRequest::post(kRewardPath, params, LoginRequest::bind(m_self, &GuildBattleConnect::callbackReward)))
        onErrorUpdate(LoginRequest::kCodeNotSent);
}

void GuildBattleConnect::callbackReward(Connect* client)
{
    VariantMap answer;
    if (!LoginRequest::readSuccess(client, answer, [this](std::int16_t code) { onErrorUpdate(code); }))
        return;
    // Written before the report, so onFinishedUpdate reads records that already hold the answer.
    AnswerFieldRegistry::write(kAnswerFields, answer, {});
    onFinishedUpdate();
}
