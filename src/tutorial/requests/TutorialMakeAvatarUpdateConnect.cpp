/*
 * Posts the choices held by the running tutorial's avatar-making model and calls the success
 * callback on an answer. The model is not stored here: checkConnect and makePostData each look it
 * up through runningModel, so the post carries the choices as they are when it is built.
 * avatarPost does the conversion from the model and step it is given.
 */
#include "tutorial/requests/TutorialMakeAvatarUpdateConnect.h"

#include "core/AnswerFieldRegistry.h"
#include "core/RapidJsonEx.h"
#include "data/Define.h"
#include "equip/data/EquipmentOperation.h"
#include "tutorial/TutorialController.h"
#include "tutorial/data/TutorialAvatarMakeModel.h"
#include "tutorial/data/TutorialModel.h"

namespace {

// Only a running tutorial's model: asking must not start a machine.
TutorialAvatarMakeModel* runningModel()
{
    // Checked before getInstance, which would otherwise create the controller.
    if (!TutorialController::hasInstance())
        return nullptr;
    const TutorialModel* model = TutorialController::getInstance()->getModel();
    // Null as well when the controller has no tutorial model yet.
    return model ? model->getTutorialAvatarMakeModel() : nullptr;
}

} // namespace

bool TutorialMakeAvatarUpdateConnect::init()
{
    if (!ConnectBase::init())
        return false;
    m_url = kPath;
    return true;
}

bool TutorialMakeAvatarUpdateConnect::checkConnect()
{
    // The base check runs first; a missing model then stops the request before it is sent.
    return ConnectBase::checkConnect() && runningModel() != nullptr;
}

VariantMap TutorialMakeAvatarUpdateConnect::avatarPost(const TutorialAvatarMakeModel& model, std::uint8_t stepId)
{
    VariantMap avatar;
    for (const auto& [part, id] : EquipmentOperation::changeEquipDataForStringKey(model.getEquipIdData())) {
        // Zero means nothing is chosen for that part, so its key is left out: of two parts with
        // ids 12 and 0, only the first is posted.
        if (id != 0)
            avatar[part] = static_cast<std::int32_t>(id);
    }
    const Define define = DefineUtil::getDefine();
    return VariantMap {
        { std::string(AnswerFieldRegistry::kAvatarData), avatar },
        { "voice_id", static_cast<std::int32_t>(model.getVoice()) },
        { "sex_type",
            static_cast<std::int32_t>(
                model.getSexType() == TutorialAvatarMakeModel::Male ? define.DEF_SEX_MALE : define.DEF_SEX_FEMALE) },
        { "speciality", static_cast<std::int32_t>(model.getSpeciality()) },
        { "avatar_name", RapidJsonEx::escapeJsonString(model.getAvatarName()) },
        { "update_tutorial_id", static_cast<std::int32_t>(stepId) },
    };
}

VariantMap TutorialMakeAvatarUpdateConnect::makePostData()
{
    VariantMap params = ConnectBase::makePostData();
    // Looked up again rather than taken for granted; without a model the post holds the common
    // parameters alone.
    if (const TutorialAvatarMakeModel* model = runningModel()) {
        // Assigning by key lets an avatar member replace a common parameter of the same name.
        for (auto& [key, value] : avatarPost(*model, TutorialController::getInstance()->getNowTutorialId()))
            params[key] = std::move(value);
    }
    return params;
}

void TutorialMakeAvatarUpdateConnect::onConnectSuccess(VariantMap&)
{
    removeWaitLayer();
    // Calls a copy, so the callback may replace m_onSuccess while it runs.
    if (const std::function<void()> success = m_onSuccess)
        success();
}
