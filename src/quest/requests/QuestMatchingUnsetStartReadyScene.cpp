/*
 * Creates and sends the request in one go, and on success takes the layer down before running the
 * callback.
 */
#include "quest/requests/QuestMatchingUnsetStartReadyScene.h"

#include "battle/engine/BattleRoom.h"

#include "engine/RefPtr.h"

#include <new>

QuestMatchingUnsetStartReadyScene* QuestMatchingUnsetStartReadyScene::create(
    BattleRoom* room, std::function<void()> callback)
{
    auto* layer = new (std::nothrow) QuestMatchingUnsetStartReadyScene();
    if (layer == nullptr)
        return nullptr;
    // The null check comes first because the room's name is read next. The layer is not
    // autoreleased yet, so release() frees it.
    if (room == nullptr || !layer->initWith(kPath, room->getRoomName())) {
        layer->release();
        return nullptr;
    }
    layer->m_callback = std::move(callback);
    layer->autorelease();
    layer->connect();
    return layer;
}

void QuestMatchingUnsetStartReadyScene::onConnectSuccess(VariantMap& /*answer*/)
{
    // m_callback is read after finish(), which may drop the parent's reference.
    const engine::RefPtr<QuestMatchingUnsetStartReadyScene> keep(this);
    finish();
    if (m_callback)
        m_callback();
}
