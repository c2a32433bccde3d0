/*
 * Reads the stored invitation once at creation; createQuestScene then drops the stores and builds
 * the join from this object's own getters.
 */
#include "quest/requests/QuestRoomInviteData.h"

#include "core/SharedEvents.h"
#include "quest/requests/QuestMatchingSearchRoomScene.h"

#include "engine/Director.h"
#include "engine/EventDispatcher.h"

QuestRoomInviteData* QuestRoomInviteData::create()
{
    auto* data = new QuestRoomInviteData();
    return engine::autoreleaseIfInitialised(data, data->init(readRoomInviteData()));
}

MyScene* QuestRoomInviteData::createQuestScene(bool transitionFlg)
{
    dropRoomInviteData();
    dropRoomInviteEntryData();
    SharedEvents::postRoomInviteDeleted();
    // A lock key wins even when a room name is present. The zeros are rank bounds and leave the
    // rank check off.
    if (!getLockKey().empty())
        return QuestMatchingSearchRoomScene::sceneLockJoin(getQuestKind(), getLockKey(), 0, 0, transitionFlg);
    return QuestMatchingSearchRoomScene::sceneSpecifyJoin(getQuestKind(), getRoomName(), 0, 0, transitionFlg);
}
