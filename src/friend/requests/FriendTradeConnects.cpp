#include "friend/requests/FriendTradeConnects.h"

#include "core/AnswerFieldRegistry.h"
#include "data/UserData.h"
#include "friend/data/FriendTradeData.h"

#include "core/ConnectCodeDivert.h"
#include "core/ServerResponse.h"
#include "data/DefineCode.h"
#include "tutorial/data/UserTutorialData.h"

#include "engine/RefPtr.h"

#include <string>

namespace {

template <typename Request> Request* made(Request* request)
{
    return engine::autoreleaseIfInitialised(request, request->init());
}

void writeAvatar(const VariantMap& answer)
{
    AnswerFieldRegistry::write(
        { AnswerFieldRegistry::kAvatarData }, answer, { UserData::getInstance()->getAvatarId() });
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

void FriendTradeDownloadConnect::onConnectSuccess(VariantMap& answer) { writeAnswer(answer); }

void FriendTradeDownloadConnect::writeAnswer(const VariantMap& answer)
{
    FriendTradeSetting::getInstance()->setList(ServerResponse::getMap(answer, FriendTradeSetting::kAnswerKey));
    UserFriendTrade::getInstance()->setList(ServerResponse::getMap(answer, UserFriendTrade::kAnswerKey));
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
    if (!m_before) {
        const UserFriendTradeBase* progress = UserFriendTrade::getInstance()->getList();
        m_before = progress ? std::make_pair(progress->getInvestment(), progress->getInvestmentMax())
                            : std::make_pair(0u, 0u);
    }
    VariantMap params = ConnectBase::makePostData();
    params["investment"] = std::to_string(m_investment);
    params["investment_before"] = std::to_string(m_before->first);
    params["investment_max_before"] = std::to_string(m_before->second);
    return params;
}

void FriendTradeConnect::writeAnswer(const VariantMap& answer)
{
    if (const VariantMap* progress = ServerResponse::findMap(answer, UserFriendTrade::kAnswerKey))
        UserFriendTrade::getInstance()->setList(*progress);
    if (const VariantMap* result = ServerResponse::findMap(answer, FriendTradeResult::kAnswerKey))
        FriendTradeResult::getInstance()->setList(*result);
    else
        FriendTradeResult::getInstance()->clear();
    writeAvatar(answer);
}

void FriendTradeConnect::onConnectSuccess(VariantMap& answer) { writeAnswer(answer); }

void FriendTradeConnect::onConnectErr(std::int16_t code)
{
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

void FriendTradeTutorialConnect::onConnectSuccess(VariantMap& answer) { writeAnswer(answer); }

void FriendTradeTutorialConnect::writeAnswer(const VariantMap& answer)
{
    UserTutorialData::writeAnswer(answer);
    if (const VariantMap* progress = ServerResponse::findMap(answer, UserFriendTrade::kAnswerKey))
        UserFriendTrade::getInstance()->setList(*progress);
    writeAvatar(answer);
    UserTutorialFriendReward::writeTutorialRewardData(answer);
}
