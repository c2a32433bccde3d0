/*
 * Fetches the lesson's gacha list and makes its draw, in two independent requests. The draw takes
 * its gacha id and check string from m_data, which must therefore be set before connecting. Its
 * answer has to pass successCheck() before onConnectSuccess() stores the tables and fills
 * m_result, and the callback comes last, when getGachaRunResult() is complete.
 */
#include "tutorial/requests/TutorialGachaConnects.h"

#include "tutorial/TutorialController.h"

#include "gacha/data/GachaAnswerList.h"
#include "gacha/requests/GachaRunConnect.h"

#include "core/ServerResponse.h"
#include "data/UserData.h"

#include "engine/RefPtr.h"

#include <string>

bool TutorialGachaStartConnect::init()
{
    if (!ConnectBase::init())
        return false;
    m_url = kPath;
    return true;
}

void TutorialGachaStartConnect::onConnectSuccess(VariantMap& answer)
{
    AnswerFieldRegistry::write(kAnswerFields, answer, {});
    removeWaitLayer();
    const std::function<void()> success = m_onSuccess;
    if (success)
        success();
}

bool TutorialGachaRunConnect::init()
{
    if (!ConnectBase::init())
        return false;
    m_url = kPath;
    return true;
}

bool TutorialGachaRunConnect::checkConnect()
{
    // A default order, whose gacha id was never set, is stopped here as well as one without a
    // path.
    return !m_url.empty() && m_data.gachaId != 0;
}

VariantMap TutorialGachaRunConnect::makePostData()
{
    VariantMap params = ConnectBase::makePostData();
    params["gacha_id"] = std::to_string(m_data.gachaId);
    params["multi_flg"] = 1;
    params["check_str"] = m_data.checkStr;
    // The controller is asked only if one exists, since getInstance() would start a new one;
    // without it the step goes out as 0.
    const std::uint8_t step = TutorialController::hasInstance() ? TutorialController::getInstance()->getNowTutorialId() : 0;
    params["update_tutorial_id"] = static_cast<std::int32_t>(step);
    return params;
}

// Without its result the draw cannot be shown: such an answer is an error,
// nothing is kept, and the retry asks for the same draw again.
bool TutorialGachaRunConnect::successCheck(std::int16_t code)
{
    // The base's verdict comes first: if it fails, the answer is not searched at all.
    return ConnectBase::successCheck(code) && ServerResponse::findMap(getAnswer(), "gacha_run_result") != nullptr;
}

void TutorialGachaRunConnect::onConnectSuccess(VariantMap& answer)
{
    removeWaitLayer();
    AnswerFieldRegistry::write(kAnswerFields, answer, { UserData::getInstance()->getAvatarId() });
    const VariantMap& result = ServerResponse::getMap(answer, "gacha_run_result");
    // Reset first, so that an answer without "hit_items" does not show the hits of an earlier
    // draw.
    m_result = GachaRunResult();
    m_result.gachaId = m_data.gachaId;
    m_result.multiFlg = m_data.multiFlg ? 1 : 0;
    m_result.eventBoxFlg = ServerResponse::getBool(result, "event_box_flg", false);
    if (const auto hits = result.find("hit_items"); hits != result.end())
        m_result.hitItems = GachaRunConnect::setGachaResultItemList(gachaAnswerList(hits->second));
    const std::function<void()> success = m_onSuccess;
    if (success)
        success();
}
