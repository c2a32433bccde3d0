/*
 * Builds the join screen for each way of picking a room and carries out its steps. The scene
 * functions differ only in the criteria they fill in, and all pass through create and init, which
 * settles the rank check once. startRoom sends the search, startKindData works through the kind's
 * downloads one at a time, and nextScene opens the waiting room with the room that the search
 * kept.
 */
#include "quest/requests/QuestMatchingSearchRoomScene.h"

#include "avatar/data/UserAvatar.h"
#include "core/ConnectBase.h"
#include "data/DefineCode.h"
#include "quest/screens/QuestPushScene.h"
#include "ui/MyScene.h"
#include "ui/WaitConnect.h"

#include "engine/RefPtr.h"

QuestMatchingSearchRoomScene* QuestMatchingSearchRoomScene::create(const std::string& roomName,
    std::uint8_t questKind, const std::string& roomKey, std::uint32_t searchId, bool friendFlg, std::uint16_t rankMin,
    std::uint16_t rankMax, bool transitionFlg)
{
    auto* layer = new QuestMatchingSearchRoomScene();
    return engine::autoreleaseIfInitialised(
        layer, layer->init(roomName, questKind, roomKey, searchId, friendFlg, rankMin, rankMax, transitionFlg));
}

MyScene* QuestMatchingSearchRoomScene::scene(QuestMatchingSearchRoomScene* layer)
{
    return QuestPushScene::wrap(layer);
}

MyScene* QuestMatchingSearchRoomScene::sceneSpecifyJoin(std::uint8_t questKind, const std::string& roomName,
    std::uint16_t rankMin, std::uint16_t rankMax, bool transitionFlg)
{
    return scene(create(roomName, questKind, "", 0, false, rankMin, rankMax, transitionFlg));
}

MyScene* QuestMatchingSearchRoomScene::sceneLockJoin(std::uint8_t questKind, const std::string& roomKey,
    std::uint16_t rankMin, std::uint16_t rankMax, bool transitionFlg)
{
    return scene(create("", questKind, roomKey, 0, false, rankMin, rankMax, transitionFlg));
}

MyScene* QuestMatchingSearchRoomScene::sceneFriendJoin(std::uint8_t questKind)
{
    // The two zeros before the transition flag are the rank bounds, which leave the rank check in
    // init switched off.
    return scene(create("", questKind, "", 0, true, 0, 0, false));
}

MyScene* QuestMatchingSearchRoomScene::sceneGroupJoin(std::uint8_t questKind, std::uint32_t groupId)
{
    return scene(create("", questKind, "", groupId, false, 0, 0, false));
}

MyScene* QuestMatchingSearchRoomScene::sceneFreeJoin(std::uint8_t questKind)
{
    return scene(create("", questKind, "", 0, false, 0, 0, false));
}

bool QuestMatchingSearchRoomScene::init(const std::string& roomName, std::uint8_t questKind,
    const std::string& roomKey, std::uint32_t searchId, bool friendFlg, std::uint16_t rankMin, std::uint16_t rankMax,
    bool transitionFlg)
{
    // A step's place in this list is its section number, so the order here is the order in which
    // the screen works; None fills section 0.
    if (!initSteps({ Step::None, Step::Constants, Step::Room, Step::KindData, Step::Resources, Step::Leave }))
        return false;
    m_roomName = roomName;
    m_questKind = questKind;
    m_roomKey = roomKey;
    m_searchId = searchId;
    m_friendFlg = friendFlg;
    m_transitionFlg = transitionFlg;
    // With bounds 10 and 20, ranks 10 and 20 pass while 9 and 21 set the miss flag. Without an
    // avatar the rank counts as 0, which is below any lower bound that gets here, so that is a
    // miss too.
    if (rankMin != 0 && rankMax != 0) {
        const engine::RefPtr<UserAvatar> avatar(UserAvatar::createWithNowAvatar());
        const std::uint16_t rank = avatar ? avatar->getRank() : 0;
        m_rankMissFlg = rank < rankMin || rank > rankMax;
    }
    return true;
}

void QuestMatchingSearchRoomScene::startRoom()
{
    // The flag is set only in init and not cleared afterwards, so running this step again ends in
    // the same error.
    if (m_rankMissFlg) {
        onErrorSearchRoom(DefineCodeUtil::getDefine().DEF_RETURN_CODE_ERROR_MATCHING_NOT_MEET);
        return;
    }
    startSearchRoom(m_roomName, m_questKind, m_roomKey, m_searchId, m_friendFlg);
}

void QuestMatchingSearchRoomScene::startKindData()
{
    // Kept in a member because the download callbacks index into it after this function has
    // returned.
    m_kindData = QuestKindDownloadTable::getKindData(m_questKind);
    startKindData(0);
}

void QuestMatchingSearchRoomScene::startKindData(std::size_t index)
{
    // An entry without a request is skipped; one with a request leaves the loop, and its callback
    // resumes at the next index. If the second of three entries gives null, entry 0 downloads, its
    // callback starts at 1, and the loop passes on to 2.
    for (; index < m_kindData.size(); ++index) {
        ConnectBase* request = QuestKindDownloadTable::create(m_kindData[index]);
        if (request == nullptr)
            continue;
        addChild(request);
        request->setEndRemoveFlg(true);
        // The connect screen's animation goes on; the request only blocks.
        request->setConnectLayerFlg(0);
        // The callback holds this reference, so the screen and its m_kindData still exist when the
        // download finishes.
        const engine::RefPtr<QuestMatchingSearchRoomScene> self(this);
        request->setOnFinishedUpdate([self, index] { self->startKindData(index + 1); });
        request->setOnErr([] { replaceWithLobby(); });
        request->connect();
        return;
    }
    nextSection(false);
}

void QuestMatchingSearchRoomScene::nextScene()
{
    if (WaitConnect* wait = getWaitConnect())
        wait->animEnabled(false);
    // receiveRoom stored the room before the search section could end, so it is set by now.
    openWaitingRoom(getSearchRoom(), m_transitionFlg);
}
