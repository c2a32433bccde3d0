/*
 * Both reports share one success path and differ only in the path their init() puts into m_url.
 */
#include "tutorial/requests/TutorialEndUpdate.h"

bool TutorialEndUpdate::init()
{
    if (!ConnectBase::init())
        return false;
    m_url = kPath;
    return true;
}

void TutorialEndUpdate::onConnectSuccess(VariantMap&)
{
    removeWaitLayer();
    if (const std::function<void()> success = m_onSuccess)
        success();
}

bool TutorialEndUpdateSkip::init()
{
    if (!TutorialEndUpdate::init())
        return false;
    // Must follow the base init(), which sets its own path; kPath here is this class's constant,
    // hiding the inherited one.
    m_url = kPath;
    return true;
}
