/*
 * Adds the room's name to a matching request and, when the request fails, takes the layer down
 * before the failure callback runs.
 */
#include "quest/requests/QuestMatchingRoomLayer.h"


#include "engine/RefPtr.h"

bool QuestMatchingRoomLayer::initWith(const char* path, const std::string& roomName)
{
    if (!ConnectBase::init())
        return false;
    m_url = path;
    m_roomName = roomName;
    return true;
}

VariantMap QuestMatchingRoomLayer::makePostData()
{
    VariantMap params = ConnectBase::makePostData();
    params["room_name"] = m_roomName;
    return params;
}

void QuestMatchingRoomLayer::onConnectErr(std::int16_t code)
{
    // Leaving the parent may drop the last reference, and m_onFailure is still read after
    // finish().
    const engine::RefPtr<QuestMatchingRoomLayer> keep(this);
    finish();
    const FailureCallback failure = m_onFailure;
    if (failure)
        failure(code);
}

void QuestMatchingRoomLayer::finish()
{
    removeWaitLayer();
    if (getParent())
        removeFromParentAndCleanup(true);
}
