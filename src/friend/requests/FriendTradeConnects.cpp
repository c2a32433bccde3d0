/*
 * Sends the friend exchange's three requests: its download, an investment and a tutorial flag.
 * Each create goes through one helper that runs init, and each success handler does nothing but
 * write its answer fields. The investment request also sends the progress it started from, and can
 * divert one error code to a handler of its own.
 */
#include "friend/requests/FriendTradeConnects.h"

#include "data/UserData.h"

#include "core/ConnectCodeDivert.h"
#include "data/DefineCode.h"

#include "engine/RefPtr.h"

#include <string>

namespace {

// Runs init while building the argument list, so the engine helper receives the object together
// with the outcome of its initialisation.
template <typename Request> Request* made(Request* request)
{
    return engine::autoreleaseIfInitialised(request, request->init());
}

} // namespace

FriendTradeDownloadConnect* FriendTradeDownloadConnect::create() { return made(new FriendTradeDownloadConnect()); }

bool FriendTradeDownloadConnect::init()
{
    if (!ConnectBase::init())
        return false;
    m_url = kPath;
    return true;
}

void FriendTradeDownloadConnect::onConnectSuccess(VariantMap& answer)
{
    AnswerFieldRegistry::write(kAnswerFields, answer, { UserData::getInstance()->getAvatarId() });
}

FriendTradeConnect* FriendTradeConnect::create() { return made(new FriendTradeConnect()); }

bool FriendTradeConnect::init()
{
    if (!ConnectBase::init())
        return false;
    m_url = kPath;
    return true;
}

VariantMap FriendTradeConnect::makePostData()
{
    // The starting progress is taken on the first build and then kept. If it was 300 of 1000, a
    // later build of the same request still sends 300 and 1000, even if UserFriendTrade has been
    // replaced in between.
    if (!m_before) {
        const UserFriendTradeBase* progress = UserFriendTrade::getInstance()->getList();
        // Without stored progress both values are sent as 0.
        m_before = progress ? std::make_pair(progress->getInvestment(), progress->getInvestmentMax())
                            : std::make_pair(0u, 0u);
    }
    VariantMap params = ConnectBase::makePostData();
    params["investment"] = std::to_string(m_investment);
    params["investment_before"] = std::to_string(m_before->first);
    params["investment_max_before"] = std::to_string(m_before->second);
    return params;
}

void FriendTradeConnect::onConnectSuccess(VariantMap& answer)
{
    AnswerFieldRegistry::write(kAnswerFields, answer, { UserData::getInstance()->getAvatarId() });
}

void FriendTradeConnect::onConnectErr(std::int16_t code)
{
    // The period-end code is offered to m_onPeriodEnd. The base handler runs only when divert
    // returns false, so a diverted code does not reach it as well.
    if (!ConnectCodeDivert::divert(*this, code, DefineCodeUtil::getDefine().DEF_RETURN_CODE_ERROR_PERIOD_END, m_onPeriodEnd))
        ConnectBase::onConnectErr(code);
}

FriendTradeTutorialConnect* FriendTradeTutorialConnect::create() { return made(new FriendTradeTutorialConnect()); }

bool FriendTradeTutorialConnect::init()
{
    if (!ConnectBase::init())
        return false;
    m_url = kPath;
    return true;
}

VariantMap FriendTradeTutorialConnect::makePostData()
{
    VariantMap params = ConnectBase::makePostData();
    params["flg_id"] = std::to_string(m_flgId);
    return params;
}

void FriendTradeTutorialConnect::onConnectSuccess(VariantMap& answer)
{
    AnswerFieldRegistry::write(kAnswerFields, answer, { UserData::getInstance()->getAvatarId() });
}
