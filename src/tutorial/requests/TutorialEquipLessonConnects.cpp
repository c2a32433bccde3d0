/*
 * Opens the equipment lesson and runs its power-up. Each request notes the avatar id before its
 * answer comes and writes the answer's rows under that id. The start then keeps the two-item
 * model, while the power-up rebuilds its result info.
 */
#include "tutorial/requests/TutorialEquipLessonConnects.h"

#include "tutorial/TutorialController.h"
#include "tutorial/data/TutorialModel.h"

#include "core/ServerResponse.h"
#include "core/Str.h"
#include "data/UserData.h"

bool TutorialEquipPowerupStart::init()
{
    if (!ConnectBase::init())
        return false;
    m_url = kPath;
    m_avatarId = UserData::getInstance()->getAvatarId();
    return true;
}

void TutorialEquipPowerupStart::onConnectSuccess(VariantMap& answer)
{
    AnswerFieldRegistry::write(kAnswerFields, answer, { m_avatarId });
    m_model = TutorialEquipChangeModel::create(ServerResponse::getMap(answer, "tutorial_equip_change"));
    // The model is handed on before the callback, so a screen opened there finds it in either
    // place.
    if (TutorialController::hasInstance())
        if (TutorialModel* model = TutorialController::getInstance()->getModel())
            model->setTutorialEquipChangeModel(m_model.get());
    removeWaitLayer();
    const std::function<void()> success = m_onSuccess;
    if (success)
        success();
}

bool TutorialEquipPowerupConnect::init() { return initPath(kPath, false); }

VariantMap TutorialEquipPowerupConnect::makePostData()
{
    // Noted while the request is built, so that writeAnswer() files the rows under the avatar that
    // was current then.
    m_avatarId = UserData::getInstance()->getAvatarId();
    VariantMap params = ConnectBase::makePostData();
    // Materials 5, 8 and 12 go out as the single text "5,8,12".
    params["material_list"] = Str::joinNumbers(m_material, ",");
    params["base_id"] = decimal(m_baseId);
    return params;
}

void TutorialEquipPowerupConnect::writeAnswer(const VariantMap& answer)
{
    // Starting from a fresh info keeps effects of an earlier power-up out of this result.
    m_resultInfo = EquipPowerupResultInfo {};
    AnswerFieldRegistry::write(kAnswerFields, answer, { m_avatarId });
    m_resultInfo.bigSuccess = static_cast<std::uint8_t>(ServerResponse::getIVal(answer, "big_success", 0));
    m_resultInfo.addEffects = EquipPowerupConnect::readEffects(ServerResponse::getString(answer, "add_effect", ""));
}
