/*
 * Sends a request without parameters of its own and calls the success callback on any successful
 * answer.
 */
#include "tutorial/requests/TutorialSkipDebugConnect.h"

bool TutorialSkipDebugConnect::init()
{
    if (!ConnectBase::init())
        return false;
    m_url = kPath;
    return true;
}

void TutorialSkipDebugConnect::onConnectSuccess(VariantMap&)
{
    removeWaitLayer();
    if (const std::function<void()> success = m_onSuccess)
        success();
}
