/*
 * Exchanges one offer of the stored line-up for its reward. recycleTradeConf looks the offer up by
 * key and posts its id and check string; the callback applies a success answer to the inventory,
 * avatar data and line-up before it calls onFinishedUpdate.
 */
#include "gacha/requests/RecycleTradeConfConnect.h"

#include "gacha/data/GachaCheckString.h"
#include "gacha/data/RecycleTrade.h"
#include "gacha/requests/GachaAnswerRoad.h"

#include "core/ServerRequest.h"
#include "core/ServerResponse.h"
#include "data/TapjoyLib.h"
#include "data/UserData.h"
#include "login/data/LoginRequest.h"
#include "reward/data/RewardOperation.h"

#include "engine/RefPtr.h"

bool RecycleTradeConfConnect::init(int number)
{
    m_number = number;
    return true;
}

void RecycleTradeConfConnect::recycleTradeConf(std::int32_t key)
{
    m_avatarId = UserData::getInstance()->getAvatarId();
    // lineUp is held until the method ends, because offer is a plain pointer obtained from it.
    const engine::RefPtr<RecycleTrade> lineUp(RecycleTrade::createWithFile());
    const RecycleTradeData* offer = lineUp ? lineUp->getRecycleTradeData(key) : nullptr;
    if (!offer) {
        onErrorUpdate(kCodeNotSent);
        return;
    }
    VariantMap params = ServerRequest::getRequestFlg(0);
    params["u_id"] = std::to_string(offer->getUId());
    params["check_str"] = offer->getCheckStr();
    if (!LoginRequest::post(
            kPath, params, LoginRequest::bind(m_self, &RecycleTradeConfConnect::callbackRecycleTradeConfConnect)))
        onErrorUpdate(kCodeNotSent);
}

void RecycleTradeConfConnect::callbackRecycleTradeConfConnect(Connect* client)
{
    VariantMap answer;
    if (!readGachaAnswer(client, answer, *this))
        return;
    if (const VariantMap* update = ServerResponse::findMap(answer, "reward_update"))
        RewardOperation::updateModelReward(*update);
    AnswerFieldRegistry::write(kAnswerFields, answer, { UserData::getInstance()->getAvatarId() });
    // When the answer has no line-up, storeSection keeps the stored one but forgets its check
    // string.
    GachaCheckString::storeSection(answer, "recycle_trade_data", GachaCheckString::kRecycleTradeKey,
        [](const VariantMap& lineUp) { RecycleTrade::writeFile(lineUp); });
    // Read before the event, which reports this reward's id and name, and before the hook, which
    // may ask for getResultReward.
    m_resultReward = RewardOperation::getRewardModel(ServerResponse::getMap(answer, "result_reward_data"));
    TapjoyLib::recycleTradeCustomEvent(static_cast<std::int32_t>(m_resultReward.reward_u_id), m_resultReward.reward_name);
    onFinishedUpdate();
}
