#include "quest/requests/EventListDownloadConnect.h"

#include "quest/data/EventListData.h"
#include "quest/data/QuestDataKinds.h"

#include "core/ServerResponse.h"
#include "data/ResourceManager.h"
#include "data/UserData.h"

#include "engine/RefPtr.h"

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
    const std::uint32_t avatarId = UserData::getInstance()->getAvatarId();
    if (const VariantMap* stages = ServerResponse::findMap(answer, "regular_event_stage"))
        EventListData::getInstance()->writeEventListData(avatarId, *stages);
    if (const VariantMap* quests = ServerResponse::findMap(answer, "user_regular_event_quest")) {
        const engine::RefPtr<RegularEventQuestData> data(RegularEventQuestData::create());
        if (data)
            data->writeQuestData(avatarId, *quests);
    }
    if (const VariantMap* resources = ServerResponse::findMap(answer, "resource_data"))
        ResourceManager::getInstance()->setDownloadDataBackground(*resources);
}
