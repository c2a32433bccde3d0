/*
 * Sends one draw and turns its answer into a GachaRunResult. gachaRunConf keeps the order, lets
 * the stored gacha's kind decide the endpoint, the parameters and the event to report, and posts.
 * The callback leaves refusals to readGachaAnswer; on success it updates the stores, fills the
 * result, reports the event and calls onFinishedUpdate last, so the hook finds the result
 * complete. The callback is bound through m_self, whose pointer the destructor nulls.
 */
#include "gacha/requests/GachaRunConnect.h"

#include "gacha/data/GachaAnswerList.h"
#include "gacha/data/GachaCheckString.h"
#include "gacha/data/GachaData.h"
#include "gacha/requests/GachaAnswerRoad.h"

#include "core/ServerRequest.h"
#include "core/ServerResponse.h"
#include "data/TapjoyLib.h"
#include "data/UserData.h"
#include "login/data/LoginRequest.h"
#include "reward/data/RewardOperation.h"

#include "engine/RefPtr.h"

bool GachaRunConnect::init(const GachaConnectData& data)
{
    m_data = data;
    m_result = GachaRunResult();
    return true;
}

VariantMap GachaRunConnect::makePostData(const GachaConnectData& data, bool eventGacha)
{
    VariantMap params = ServerRequest::getRequestFlg(0);
    params["chk"] = GachaCheckString::makeCheckMap(false);
    // For an event box gacha id 7 goes out as 1073741831; m_data keeps the plain id.
    const std::uint32_t sentId = eventGacha ? data.gachaId ^ kEventIdBit : data.gachaId;
    params["gacha_id"] = std::to_string(sentId);
    params["multi_flg"] = std::to_string(data.multiFlg ? 1 : 0);
    params["check_str"] = data.checkStr;
    if (!eventGacha) {
        // No ticket is sent as an empty string, not as 0. The event endpoint gets no "ticket_id"
        // at all.
        if (data.ticketId != 0)
            params["ticket_id"] = data.ticketId;
        else
            params["ticket_id"] = std::string();
    }
    return params;
}

void GachaRunConnect::gachaRunConf(const GachaConnectData& data)
{
    init(data);
    // Noted when sending: the worn set in the answer belongs to this avatar, even if another is in
    // use by then.
    m_avatarId = UserData::getInstance()->getAvatarId();
    const engine::RefPtr<GachaData> gacha(GachaData::createWithFile(m_data.gachaId));
    // Without a stored record the draw goes out as an ordinary one.
    const bool eventGacha = gacha && gacha->getKind() == static_cast<std::uint8_t>(GachaKind::EventBox);
    // Only the kind of event is settled here; the lambda reads m_result when it runs, after the
    // answer has filled it.
    if (eventGacha)
        m_onComplete = [this] {
            TapjoyLib::eventGachaRunCustomEvent(
                static_cast<std::int32_t>(m_result.gachaId), static_cast<std::uint8_t>(m_result.hitItems.size()));
        };
    else
        m_onComplete = [this] {
            TapjoyLib::gachaRunCustomEvent(
                static_cast<std::int32_t>(m_result.gachaId), static_cast<std::uint8_t>(m_result.hitItems.size()));
        };
    if (!LoginRequest::post(eventGacha ? kEventPath : kPath, makePostData(m_data, eventGacha),
            LoginRequest::bind(m_self, &GachaRunConnect::callbackGachaRunConnect)))
        onErrorUpdate(kCodeNotSent);
}

void GachaRunConnect::callbackGachaRunConnect(Connect* client)
{
    VariantMap answer;
    // False covers refusals, whose hook has already run, and the other failed outcomes, for which
    // no hook runs here.
    if (!readGachaAnswer(client, answer, *this))
        return;
    AnswerFieldRegistry::write(kAnswerFields, answer, { m_avatarId });
    if (const VariantMap* result = ServerResponse::findMap(answer, "gacha_run_result"))
        setGachaRunResult(*result);
    if (m_onComplete)
        m_onComplete();
    onFinishedUpdate();
}

void GachaRunConnect::setGachaRunResult(const VariantMap& result)
{
    m_result.gachaId = m_data.gachaId;
    m_result.multiFlg = m_data.multiFlg ? 1 : 0;
    m_result.priceKind = static_cast<std::uint8_t>(ServerResponse::getIVal(result, "price_kind", 0));
    m_result.eventBoxFlg = ServerResponse::getBool(result, "event_box_flg", false);
    m_result.hitItems = setGachaResultItemList(gachaAnswerList(result, "hit_items"));
    m_result.scrollOffset = m_data.scrollOffset;
    // Presents are optional: with neither a map nor a list, presentItems stays as init left it.
    if (const auto presents = result.find("present_items");
        presents != result.end() && (presents->second.isMap() || presents->second.isVector()))
        m_result.presentItems = setGachaResultItemList(gachaAnswerList(presents->second));
    m_result.presentTitle = ServerResponse::getString(result, "present_title", "");
    m_result.presentMessage = ServerResponse::getString(result, "present_message", "");
}

std::vector<RewardModel> GachaRunConnect::setGachaResultItemList(const std::vector<VariantMap>& list)
{
    std::vector<RewardModel> rewards;
    for (const VariantMap& map : list)
        rewards.push_back(RewardOperation::getRewardModel(map));
    return rewards;
}
