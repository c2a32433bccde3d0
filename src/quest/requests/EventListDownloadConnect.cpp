/*
 * Sets the URL only once the base init has succeeded, and on success hands the answer to the field
 * table under the id of the avatar current at that moment.
 */
#include "quest/requests/EventListDownloadConnect.h"

#include "data/UserData.h"

EventListDownloadConnect* EventListDownloadConnect::create()
{
    auto* request = new EventListDownloadConnect();
    return engine::autoreleaseIfInitialised(request, request->init());
}

bool EventListDownloadConnect::init()
{
    if (!ConnectBase::init())
        return false;
    m_url = kPath;
    return true;
}

void EventListDownloadConnect::onConnectSuccess(VariantMap& answer)
{
    AnswerFieldRegistry::write(kAnswerFields, answer, { UserData::getInstance()->getAvatarId() });
}
