/*
 * Sends the check as soon as the layer enters the stage and passes the parsed answer to one of two
 * callbacks, chosen by the shortage count. The answer is read in full before the layer finishes,
 * and the callback runs last.
 */
#include "quest/requests/QuestMatchingCheckDepartureScene.h"

#include "core/ServerResponse.h"

#include "engine/RefPtr.h"

#include <new>

QuestMatchingCheckDepartureScene* QuestMatchingCheckDepartureScene::create(
    const std::string& roomName, DepartureCallback departure, ShortageCallback shortage)
{
    auto* layer = new (std::nothrow) QuestMatchingCheckDepartureScene();
    if (layer == nullptr)
        return nullptr;
    // The new layer still holds its first reference here, as autorelease comes only after success,
    // so a failure has to release it.
    if (!layer->initWith(kPath, roomName)) {
        layer->release();
        return nullptr;
    }
    layer->m_departure = std::move(departure);
    layer->m_shortage = std::move(shortage);
    layer->autorelease();
    return layer;
}

void QuestMatchingCheckDepartureScene::onEnter()
{
    QuestMatchingRoomLayer::onEnter();
    connect();
}

void QuestMatchingCheckDepartureScene::onConnectSuccess(VariantMap& answer)
{
    const std::int32_t shortage = ServerResponse::getIVal(answer, "not_enough_member", 0);
    const bool allReady = ServerResponse::getIVal(answer, "all_ready", 0) > 0;
    std::vector<std::uint32_t> ready;
    const auto list = answer.find("ready");
    // A list, or a map keyed by index; a single value is no list.
    if (list != answer.end() && (list->second.isVector() || list->second.isMap())) {
        // The index is ignored; an id that falls back to 0 is still added to the list.
        for (const auto& [index, id] : ServerResponse::getMap(list->second))
            ready.push_back(static_cast<std::uint32_t>(ServerResponse::getIVal(ServerResponse::getString(id, ""), 0)));
    }
    // finish() may give up the last other reference to the layer, and the callbacks are its
    // members, so this one keeps them alive until the call returns.
    const engine::RefPtr<QuestMatchingCheckDepartureScene> keep(this);
    finish();
    if (shortage != 0) {
        if (m_shortage)
            m_shortage(static_cast<std::uint8_t>(shortage), allReady, ready);
    } else if (m_departure) {
        m_departure(allReady, ready);
    }
}
