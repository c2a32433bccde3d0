/*
 * Asks for the lock on entering the stage and writes the key into the room before finishing, so
 * the callback already finds the new key there.
 */
#include "quest/requests/QuestMatchingLockRoomScene.h"

#include "battle/engine/BattleRoom.h"
#include "core/ServerResponse.h"

#include <new>

QuestMatchingLockRoomScene* QuestMatchingLockRoomScene::create(BattleRoom* room, std::function<void()> callback)
{
    auto* layer = new (std::nothrow) QuestMatchingLockRoomScene();
    if (layer == nullptr)
        return nullptr;
    // The null test has to stand first, since the same condition then reads the room's name.
    if (room == nullptr || !layer->initWith(kPath, room->getRoomName())) {
        layer->release();
        return nullptr;
    }
    layer->m_room = room;
    layer->m_callback = std::move(callback);
    layer->autorelease();
    return layer;
}

void QuestMatchingLockRoomScene::onEnter()
{
    QuestMatchingRoomLayer::onEnter();
    connect();
}

void QuestMatchingLockRoomScene::onConnectSuccess(VariantMap& answer)
{
    m_room->setRoomKey(ServerResponse::getString(answer, "room_key", ""));
    // Keeps the layer, and m_callback with it, alive past finish().
    const engine::RefPtr<QuestMatchingLockRoomScene> keep(this);
    finish();
    if (m_callback)
        m_callback();
}
