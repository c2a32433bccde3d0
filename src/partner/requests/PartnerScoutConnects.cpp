#include "partner/requests/PartnerScoutConnects.h"

#include "core/AnswerFieldRegistry.h"
#include "partner/data/PartnerScoutData.h"
#include "partner/data/UserPartner.h"

#include "guardian_battle/requests/GuardianBattleRequest.h"

#include "core/ServerRequest.h"
#include "core/ServerResponse.h"
#include "data/DefineCode.h"
#include "guardian/data/MyUserGuardianManager.h"
#include "guardian/data/ShareMyUserGuardianManager.h"

#include <string>

namespace {

template <typename Request> Request* made(Request* request)
{
    return engine::autoreleaseIfInitialised(request, request->init());
}

VariantMap section(const VariantMap& answer, const char* key) { return ServerResponse::getMap(answer, key); }

std::uint32_t countOf(const VariantMap& answer)
{
    return static_cast<std::uint32_t>(
        std::max(0, ServerResponse::getIVal(answer, PartnerScoutLogsData::kCountKey, 0)));
}

void writeGuardiansAndJudge(const VariantMap& answer)
{
    PartnerScoutGuardianData::getInstance()->setData(section(answer, PartnerScoutGuardianData::kAnswerKey));
    PartnerScoutNpcData::getInstance()->setNpcJudgeData(section(answer, PartnerScoutNpcData::kJudgeKey));
}

void writeLook(const VariantMap& answer)
{
    PartnerScoutData::getInstance()->setResultFlg(ServerResponse::getBool(answer, "result_flg", false));
    PartnerScoutLogsData::getInstance()->setAllData(section(answer, PartnerScoutLogsData::kAnswerKey));
    PartnerScoutLogsData::getInstance()->setCnt(countOf(answer));
}

void writeSkip(const VariantMap& answer) { PartnerScoutLogsData::getInstance()->setCnt(countOf(answer)); }

} // namespace

PartnerScoutDownloadConnect* PartnerScoutDownloadConnect::create() { return made(new PartnerScoutDownloadConnect()); }

bool PartnerScoutDownloadConnect::init()
{
    if (!ConnectBase::init())
        return false;
    m_url = kPath;
    return true;
}

void PartnerScoutDownloadConnect::onConnectSuccess(VariantMap& answer) { writeAnswer(answer); }

void PartnerScoutDownloadConnect::writeAnswer(const VariantMap& answer)
{
    PartnerScoutData::getInstance()->setData(section(answer, PartnerScoutData::kAnswerKey));
    PartnerScoutGuardianData::getInstance()->setData(section(answer, PartnerScoutGuardianData::kAnswerKey));
    PartnerScoutLogsData::getInstance()->setCnt(countOf(answer));
    PartnerScoutNpcData::getInstance()->setNpcTextData(section(answer, PartnerScoutNpcData::kTextKey));
    PartnerScoutNpcData::getInstance()->setNpcJudgeData(section(answer, PartnerScoutNpcData::kJudgeKey));
}

PartnerScoutGuardianUpdateConnect* PartnerScoutGuardianUpdateConnect::create()
{
    return made(new PartnerScoutGuardianUpdateConnect());
}

bool PartnerScoutGuardianUpdateConnect::init()
{
    if (!ConnectBase::init())
        return false;
    m_url = kPath;
    return true;
}

void PartnerScoutGuardianUpdateConnect::onConnectSuccess(VariantMap& answer) { writeGuardiansAndJudge(answer); }

PartnerScoutInvestmentConnect* PartnerScoutInvestmentConnect::create()
{
    return made(new PartnerScoutInvestmentConnect());
}

bool PartnerScoutInvestmentConnect::init()
{
    if (!ConnectBase::init())
        return false;
    m_url = kPath;
    takeBefore();
    return true;
}

void PartnerScoutInvestmentConnect::takeBefore()
{
    const PartnerScoutData::Data data = PartnerScoutData::getInstance()->getData();
    m_before = PartnerScoutGuardianData::getInstance()->isRequestMember() ? data.request_investment
                                                                           : data.invite_investment;
}

VariantMap PartnerScoutInvestmentConnect::makePostData()
{
    VariantMap params = ConnectBase::makePostData();
    params["investment"] = std::to_string(m_investment);
    params["log_num"] = std::to_string(m_logNum);
    params["investment_before"] = std::to_string(m_before);
    return params;
}

void PartnerScoutInvestmentConnect::onConnectSuccess(VariantMap& answer)
{
    UserPartner::writeAnswer(answer);
    PartnerScoutData::getInstance()->setData(section(answer, PartnerScoutData::kAnswerKey));
    PartnerScoutGuardianData::getInstance()->setData(section(answer, PartnerScoutGuardianData::kAnswerKey));
    PartnerScoutLogsData::getInstance()->setAllData(section(answer, PartnerScoutLogsData::kAnswerKey));
    PartnerScoutData::getInstance()->setResultFlg(ServerResponse::getBool(answer, "result_flg", false));
    PartnerScoutNpcData::getInstance()->setNpcJudgeData(section(answer, PartnerScoutNpcData::kJudgeKey));
    writeOwnGuardians(answer);
}

void PartnerScoutInvestmentConnect::writeOwnGuardians(const VariantMap& answer)
{
    const VariantMap* guardians = ServerResponse::findMap(answer, AnswerFieldRegistry::kUserGuardian);
    if (!guardians)
        return;
    if (ShareMyUserGuardianManager* handle = ShareMyUserGuardianManager::create())
        if (MyUserGuardianManager* manager = handle->getManager())
            manager->setData(*guardians);
}

void PartnerScoutInvestmentConnect::onConnectErr(std::int16_t code)
{
    const std::int16_t taken = DefineCodeUtil::getDefine().DEF_RETURN_CODE_ERROR_PARTNER_INVESTMENT;
    if (taken != 0 && code == taken && m_onGoalReached) {
        const std::function<void()> reached = m_onGoalReached;
        reached();
        return;
    }
    ConnectBase::onConnectErr(code);
}

void PartnerScoutConnect::startResultLook() { post(kLookPath, writeLook); }

void PartnerScoutConnect::startResultSkip() { post(kSkipPath, writeSkip); }

void PartnerScoutConnect::post(const char* path, void (*write)(const VariantMap& answer))
{
    // The common flags without extra bits.
    VariantMap params;
    ServerRequest::setRequestBoostUpdate(params, 0);
    GuardianBattleRequest::post(
        path, params, m_alive,
        [this, write](const VariantMap& answer) {
            write(answer);
            onFinishedUpdate();
        },
        [this](std::int16_t code) { onErrorUpdate(code); });
}
