/*
 * Sends one trade and can tell afterwards whether a send with a lost answer took effect.
 * makePostData() records the line's standing just before the body is built, and checkSent()
 * downloads the event again and compares the new standing with that record. The ids and values
 * flow through stored player data, not through the trade's own answer.
 */
#include "event/requests/SpecialEventTradeConnect.h"

#include "event/data/SpecialEventRaidData.h"
#include "event/data/SpecialEventRaidTradeData.h"
#include "event/requests/SpecialEventDownloadConnect.h"
#include "event/screens/SpecialEventNoticePopups.h"

#include "ui/MyScene.h"
#include "data/DefineCode.h"
#include "data/UserData.h"

#include "engine/Director.h"
#include "engine/RefPtr.h"

#include <string>

SpecialEventTradeConnect* SpecialEventTradeConnect::create()
{
    auto* request = new SpecialEventTradeConnect();
    return engine::autoreleaseIfInitialised(request, request->init());
}

bool SpecialEventTradeConnect::init()
{
    if (!ConnectBase::init())
        return false;
    m_url = kPath;
    return true;
}

// Missing pieces leave zeros: no trade line means level and count 0, no current raid or no player
// record in it means 0 points.
SpecialEventTradeConnect::Standing SpecialEventTradeConnect::readStanding(std::uint32_t tradeId)
{
    Standing standing;
    engine::RefPtr<UserSpecialEventRaidTradeData> trades(UserSpecialEventRaidTradeData::create());
    if (const UserSpecialEventRaidTradeDataBase* line
        = trades ? trades->getData(static_cast<std::int32_t>(tradeId)) : nullptr) {
        standing.lv = line->getLv();
        standing.cnt = line->getCnt();
    }
    if (const SpecialEventRaidData* raid = getNowSpecialEventRaidData())
        standing.points = raid->getUserRaidData() ? raid->getUserRaidData()->getPoint() : 0;
    return standing;
}

VariantMap SpecialEventTradeConnect::makePostData()
{
    // Taken on each build of the body, so the comparison always starts from the latest send.
    m_sentFrom = readStanding(m_tradeId);
    VariantMap params = ConnectBase::makePostData();
    params["special_event_trade_id"] = std::to_string(m_tradeId);
    return params;
}

void SpecialEventTradeConnect::onConnectSuccess(VariantMap& answer)
{
    AnswerFieldRegistry::write(kAnswerFields, answer, { UserData::getInstance()->getAvatarId() });
}

void SpecialEventTradeConnect::onConnectErr(std::int16_t code)
{
    const std::int16_t periodEnd = DefineCodeUtil::getDefine().DEF_RETURN_CODE_ERROR_PERIOD_END;
    if (periodEnd == 0 || code != periodEnd) {
        ConnectBase::onConnectErr(code);
        return;
    }
    removeWaitLayer();
    if (MyScene* notice = SpecialEventTradePeriodPopup::scene())
        engine::Director::getInstance()->pushScene(notice);
}

void SpecialEventTradeConnect::checkSent(std::function<void(bool sent)> done)
{
    SpecialEventDownloadConnect* check = SpecialEventDownloadConnect::create();
    if (!check) {
        done(false);
        return;
    }
    addChild(check);
    check->setEndRemoveFlg(true);
    // The id and the standing are copied into the callback, which therefore reads no member of
    // this request.
    const std::uint32_t tradeId = m_tradeId;
    const Standing before = m_sentFrom;
    // One differing field is enough: level 1, count 2, 500 points before and count 3, 400 points
    // after gives done(true); equal standings give done(false).
    check->setOnFinishedUpdate([done, tradeId, before] { done(!(readStanding(tradeId) == before)); });
    // Given up, the trade's standing stays unknown: the trade ends as given up.
    check->setOnErr(cancelAction());
    check->connect();
}

void SpecialEventTradeConnect::onSentFound()
{
    UserSpecialEventRaidTradeData::writePresentData(0);
}
