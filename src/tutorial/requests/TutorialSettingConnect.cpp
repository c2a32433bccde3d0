/*
 * Posts the birth date and its visibility from the settings model, and writes the answer under the
 * current avatar's id. The model must be set before connecting, as checkConnect refuses without
 * it.
 */
#include "tutorial/requests/TutorialSettingConnect.h"

#include "core/ServerResponse.h"
#include "data/UserData.h"
#include "tutorial/data/TutorialSettingModel.h"

bool TutorialSettingConnect::init()
{
    if (!ConnectBase::init())
        return false;
    m_url = kPath;
    m_birthDaySetFlg = true;
    return true;
}

bool TutorialSettingConnect::checkConnect()
{
    return ConnectBase::checkConnect() && m_model;
}

VariantMap TutorialSettingConnect::makePostData()
{
    VariantMap params = ConnectBase::makePostData();
    if (!m_model)
        return params;
    // With the flag off the date keys are absent, not empty, and only the visibility is posted.
    if (m_birthDaySetFlg) {
        params["year"] = m_model->getBirthYear();
        params["month"] = m_model->getBirthMonth();
        params["day"] = m_model->getBirthDay();
    }
    params["birth_view_flg"] = m_model->getBirthViewFlg() ? 1 : 0;
    return params;
}

void TutorialSettingConnect::onConnectSuccess(VariantMap& answer)
{
    AnswerFieldRegistry::write(kAnswerFields, answer, { UserData::getInstance()->getAvatarId() });
}
