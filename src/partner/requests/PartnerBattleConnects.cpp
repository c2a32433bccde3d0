/*
 * Requests the partner battle's data and rewards and passes the answers to the field registry
 * together with the player's avatar id. The two downloads set their path in init and write in
 * onConnectSuccess. The receipt goes through LoginRequest instead and tells its screen the outcome
 * through the two virtual methods.
 */
#include "partner/requests/PartnerBattleConnects.h"

#include "core/ServerRequest.h"
#include "core/Str.h"
#include "data/UserData.h"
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
    AnswerFieldRegistry::write(kAnswerFields, answer, { UserData::getInstance()->getAvatarId() });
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
    AnswerFieldRegistry::write(kAnswerFields, answer, { UserData::getInstance()->getAvatarId() });
}

std::string PartnerBattleConnect::idText(const std::vector<std::uint32_t>& ids) { return Str::joinNumbers(ids, ","); }

void PartnerBattleConnect::startReward(const std::vector<std::uint32_t>& ids, std::uint8_t kind)
{
    VariantMap params = ServerRequest::getRequestFlg(0);
    params["get_id_data"] = idText(ids);
    params["reward_kind"] = std::to_string(kind);
    // The callback is bound to the shared holder, not to this: the holder can outlive the screen,
    // whose destructor sets the pointer in it to null.
    if (!LoginRequest::post(kPath, params, LoginRequest::bind(m_self, &PartnerBattleConnect::callbackReward)))
        onErrorUpdate(LoginRequest::kCodeNotSent);
}

void PartnerBattleConnect::callbackReward(Connect* client)
{
    VariantMap answer;
    // On failure this returns before the write, so the stores keep their earlier state and
    // onFinishedUpdate is not called.
    if (!LoginRequest::readSuccess(client, answer, [this](std::int16_t code) { onErrorUpdate(code); }))
        return;
    // Written before the report, so onFinishedUpdate can already read the new states and the
    // rewards received.
    AnswerFieldRegistry::write(kAnswerFields, answer, { UserData::getInstance()->getAvatarId() });
    onFinishedUpdate();
}
