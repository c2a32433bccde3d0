/*
 * Loads the partner scout's data, invests in it and asks for its result to be looked at or
 * skipped. Download, guardian update and investment are request objects made by create(), whose
 * answers go through AnswerFieldRegistry. Looking and skipping instead go through
 * PartnerScoutConnect::post(), which writes the answer and then reports to onFinishedUpdate() or,
 * on failure, to onErrorUpdate(). The investment also depends on scout records that exist before
 * it is created.
 */
#include "partner/requests/PartnerScoutConnects.h"

#include "data/UserData.h"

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

} // namespace

PartnerScoutDownloadConnect* PartnerScoutDownloadConnect::create() { return made(new PartnerScoutDownloadConnect()); }

bool PartnerScoutDownloadConnect::init()
{
    if (!ConnectBase::init())
        return false;
    m_url = kPath;
    return true;
}

void PartnerScoutDownloadConnect::onConnectSuccess(VariantMap& answer)
{
    AnswerFieldRegistry::write(kAnswerFields, answer, { UserData::getInstance()->getAvatarId() });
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

void PartnerScoutGuardianUpdateConnect::onConnectSuccess(VariantMap& answer)
{
    AnswerFieldRegistry::write(kAnswerFields, answer, { UserData::getInstance()->getAvatarId() });
}

PartnerScoutInvestmentConnect* PartnerScoutInvestmentConnect::create()
{
    return made(new PartnerScoutInvestmentConnect());
}

bool PartnerScoutInvestmentConnect::init()
{
    if (!ConnectBase::init())
        return false;
    m_url = kPath;
    // Taken at creation, so the scout records must be current before create() is called;
    // makePostData() later sends this stored amount, not a fresh reading.
    takeBefore();
    return true;
}

void PartnerScoutInvestmentConnect::takeBefore()
{
    const PartnerScoutData::Data data = PartnerScoutData::getInstance()->getData();
    // The player's side of the scout decides which total counts: with request_investment 30 and
    // invite_investment 50, a request member sends "30" as investment_before and any other player
    // "50".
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
    AnswerFieldRegistry::write(kAnswerFields, answer, { UserData::getInstance()->getAvatarId() });
    writeOwnGuardians(answer);
}

void PartnerScoutInvestmentConnect::writeOwnGuardians(const VariantMap& answer)
{
    const VariantMap* guardians = ServerResponse::findMap(answer, AnswerFieldRegistry::kUserGuardian);
    // An answer without guardians leaves the shared list as it is instead of emptying it.
    if (!guardians)
        return;
    if (ShareMyUserGuardianManager* handle = ShareMyUserGuardianManager::create())
        if (MyUserGuardianManager* manager = handle->getManager())
            manager->setData(*guardians);
}

void PartnerScoutInvestmentConnect::onConnectErr(std::int16_t code)
{
    const std::int16_t taken = DefineCodeUtil::getDefine().DEF_RETURN_CODE_ERROR_PARTNER_INVESTMENT;
    // A define of 0 does not count as a code, so a code of 0 cannot match it. Without a callback
    // the error also goes on to ConnectBase, so the failure is still handled.
    if (taken != 0 && code == taken && m_onGoalReached) {
        // The call runs on a local copy, so the callable stays valid even if it replaces
        // m_onGoalReached or lets go of this request. No member is touched after it returns.
        const std::function<void()> reached = m_onGoalReached;
        reached();
        return;
    }
    ConnectBase::onConnectErr(code);
}

void PartnerScoutConnect::startResultLook()
{
    // The lambda captures nothing, which lets it convert to the plain function pointer that post()
    // takes.
    post(kLookPath, [](const VariantMap& answer) {
        AnswerFieldRegistry::write(kLookFields, answer, { UserData::getInstance()->getAvatarId() });
    });
}

void PartnerScoutConnect::startResultSkip()
{
    post(kSkipPath, [](const VariantMap& answer) {
        AnswerFieldRegistry::write(kSkipFields, answer, { UserData::getInstance()->getAvatarId() });
    });
}

void PartnerScoutConnect::post(const char* path, void (*write)(const VariantMap& answer))
{
    // The common flags without extra bits.
    VariantMap params;
    ServerRequest::setRequestBoostUpdate(params, 0);
    // Both callbacks capture this and so need the object to exist when the answer arrives; m_alive
    // is handed over with them.
    GuardianBattleRequest::post(
        path, params, m_alive,
        [this, write](const VariantMap& answer) {
            // The records are written before onFinishedUpdate(), so whatever it reads from them is
            // already this answer's.
            write(answer);
            onFinishedUpdate();
        },
        [this](std::int16_t code) { onErrorUpdate(code); });
}
