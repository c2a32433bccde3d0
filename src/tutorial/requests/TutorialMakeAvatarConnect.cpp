/*
 * Turns the answer into a fresh choice model, hands it to the tutorial model if one was set, then
 * removes the wait layer and calls the success callback. setModel has to come before the answer,
 * or the filled model is not kept.
 */
#include "tutorial/requests/TutorialMakeAvatarConnect.h"

#include "core/ServerResponse.h"
#include "tutorial/data/TutorialAvatarMakeModel.h"
#include "tutorial/data/TutorialModel.h"

bool TutorialMakeAvatarConnect::init()
{
    if (!ConnectBase::init())
        return false;
    m_url = kPath;
    return true;
}

void TutorialMakeAvatarConnect::onConnectSuccess(VariantMap& answer)
{
    TutorialAvatarMakeModel* model = TutorialAvatarMakeModel::create();
    // If no model could be created, the answer is skipped but the callback still runs.
    if (model) {
        model->setSelectEquipmentManager(ServerResponse::getMap(answer, "select_list"));
        model->setWeaponEquipMap(ServerResponse::getMap(answer, "weapon_list"));
        model->setInitAppearMap(ServerResponse::getMap(answer, "init_avatar"));
        model->setInitVoice(ServerResponse::getMap(answer, "init_voice"));
        model->setInitName(ServerResponse::getMap(answer, "init_name"));
        model->setSelectVoiceMap(ServerResponse::getMap(answer, "select_voice_list"));
        if (m_model)
            m_model->setTutorialAvatarMakeModel(model);
    }
    removeWaitLayer();
    // Keeps this request alive until the callback returns.
    const engine::RefPtr<TutorialMakeAvatarConnect> keep(this);
    if (const std::function<void()> success = m_onSuccess)
        success();
}
