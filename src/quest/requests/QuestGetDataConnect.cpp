#include "quest/requests/QuestGetDataConnect.h"

#include "core/ServerResponse.h"
#include "data/UserData.h"
#include "event/data/SpecialEventData.h"
#include "quest/data/BaseQuestData.h"
#include "quest/data/EventListData.h"

void QuestGetDataConnect::onConnectSuccess(VariantMap& answer)
{
    const std::uint32_t avatarId = UserData::getInstance()->getAvatarId();
    if (const VariantMap* quests = ServerResponse::findMap(answer, "user_quest_data"))
        BaseQuestData::writeQuestData(avatarId, getQuestKind(), *quests);
    if (const VariantMap* events = ServerResponse::findMap(answer, "regular_event_stage"))
        EventListData::getInstance()->writeEventListData(avatarId, *events);
    if (const VariantMap* specialEvents = ServerResponse::findMap(answer, "special_event_data"))
        SpecialEventData::getInstance()->setList(*specialEvents);
    removeWaitLayer();
}
