#include "partner/requests/PartnerBattleConnects.h"

#include "partner/data/PartnerBattleData.h"
#include "partner/data/PartnerBattleRankingManager.h"
#include "partner/data/PartnerBattleRewardStates.h"

#include "core/AnswerMapStore.h"
#include "core/ServerRequest.h"
#include "core/Str.h"
#include "login/data/LoginRequest.h"

PartnerBattleDownloadConnect* PartnerBattleDownloadConnect::create()
{
    auto* request = new PartnerBattleDownloadConnect();
    return engine::autoreleaseIfInitialised(request, request->init());
}

bool PartnerBattleDownloadConnect::init()
{
    if (!ConnectBase::init())
        return false;
    m_url = kPath;
    return true;
}

void PartnerBattleDownloadConnect::onConnectSuccess(VariantMap& answer)
{
    writeAnswerMap(answer, "partner_battle_data", PartnerBattleData::writeBaseBattleDataData);
    PartnerBattleRankingManager::writeAnswer(answer);
}

PartnerBattleRewardDownloadConnect* PartnerBattleRewardDownloadConnect::create()
{
    auto* request = new PartnerBattleRewardDownloadConnect();
    return engine::autoreleaseIfInitialised(request, request->init());
}

bool PartnerBattleRewardDownloadConnect::init()
{
    if (!ConnectBase::init())
        return false;
    m_url = kPath;
    return true;
}

void PartnerBattleRewardDownloadConnect::onConnectSuccess(VariantMap& answer)
{
    writeAnswerMap(answer, "user_partner_battle_reward_data", UserPartnerBattleRewardData::writeData);
    writeAnswerMap(answer, "reward_data", PartnerBattleData::writeRewardData);
}

std::string PartnerBattleConnect::idText(const std::vector<std::uint32_t>& ids) { return Str::joinNumbers(ids, ","); }

void PartnerBattleConnect::startReward(const std::vector<std::uint32_t>& ids, std::uint8_t kind)
{
    VariantMap params = ServerRequest::getRequestFlg(0);
    params["get_id_data"] = idText(ids);
    params["reward_kind"] = std::to_string(kind);
    if (!LoginRequest::post(kPath, params, LoginRequest::bind(m_self, &PartnerBattleConnect::callbackReward)))
        onErrorUpdate(LoginRequest::kCodeNotSent);
}

void PartnerBattleConnect::callbackReward(Connect* client)
{
    VariantMap answer;
    if (!LoginRequest::readSuccess(client, answer, [this](std::int16_t code) { onErrorUpdate(code); }))
        return;
    writeAnswerMap(answer, "user_partner_battle_reward_data", UserPartnerBattleRewardData::writeData);
    // What this receipt handed out, even none: the last receipt's rewards
    // are never shown as this one's.
    UserPartnerBattleRewardResultData::writeData(ServerResponse::getMap(answer, "reward_data"));
    onFinishedUpdate();
}
