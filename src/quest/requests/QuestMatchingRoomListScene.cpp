/*
 * Runs the list request as a screen of two working sections. runSection sends the query or pops
 * the screen by section number, and the answer travels from the mix-in through onFinishedRoomList
 * into the caller's vector before nextSection moves on.
 */
#include "quest/requests/QuestMatchingRoomListScene.h"

#include "quest/screens/QuestPushScene.h"
#include "ui/MyScene.h"

MyScene* QuestMatchingRoomListScene::scene(
    std::uint8_t questKind, std::uint32_t searchId, std::vector<ReadyRoomData>* list)
{
    return QuestPushScene::wrap(create(questKind, searchId, list));
}

QuestMatchingRoomListScene* QuestMatchingRoomListScene::create(
    std::uint8_t questKind, std::uint32_t searchId, std::vector<ReadyRoomData>* list)
{
    auto* layer = new QuestMatchingRoomListScene();
    return engine::autoreleaseIfInitialised(layer, layer->init(questKind, searchId, list));
}

bool QuestMatchingRoomListScene::init(std::uint8_t questKind, std::uint32_t searchId, std::vector<ReadyRoomData>* list)
{
    // A null list is refused before the base is set up, because onFinishedRoomList writes through
    // the pointer without checking it.
    if (list == nullptr || !QuestMatchingConnectScene::init())
        return false;
    m_questKind = questKind;
    m_searchId = searchId;
    m_list = list;
    return true;
}

void QuestMatchingRoomListScene::runSection(std::uint8_t section)
{
    if (section == List)
        startRoomList(m_questKind, m_searchId);
    else if (section == Leave)
        returnScene();
}

void QuestMatchingRoomListScene::onFinishedRoomList(const std::vector<ReadyRoomData>& rooms)
{
    *m_list = rooms;
    nextSection(false);
}
