/*
 * Posts one step number with the base's parameters; the answer's progress is stored before the
 * success callback runs, so the callback already finds the new state.
 */
#include "tutorial/requests/TutorialBeginUpdate.h"


bool TutorialBeginUpdate::init()
{
    if (!ConnectBase::init())
        return false;
    m_url = kPath;
    return true;
}

VariantMap TutorialBeginUpdate::makePostData()
{
    VariantMap params = ConnectBase::makePostData();
    params["begin_id"] = static_cast<std::int32_t>(m_updateId);
    return params;
}

void TutorialBeginUpdate::onConnectSuccess(VariantMap& answer)
{
    AnswerFieldRegistry::write(kAnswerFields, answer, {});
    removeWaitLayer();
    // A copy is called, so a callback that sets another one does not destroy the function it is
    // running in.
    const std::function<void()> success = m_onSuccess;
    if (success)
        success();
}
