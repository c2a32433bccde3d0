#pragma once

// Joining a room: 1 the battle constants, 2 the room search (not sent when
// the rank window leaves the player out: the matching error popup says so),
// 3 the data the quest's kind needs (QuestKindDownloadTable), 4 the room's
// resources, 5 the waiting room at the root, through the iris when the
// transition flag is set. A failed search shows the matching error popup; a
// kind download whose retry the player declined leads to the lobby.
//
// Threads: main thread only.

#include "quest/requests/QuestKindDownloadTable.h"
#include "quest/requests/QuestMatchingConnectScene.h"
#include "quest/requests/QuestMatchingSearchRoom.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class MyScene;

class QuestMatchingSearchRoomScene final : public QuestMatchingRoomConnectScene, public QuestMatchingSearchRoom {
public:

    // The rank window counts only when both bounds are set; both inclusive.
    static QuestMatchingSearchRoomScene* create(const std::string& roomName, std::uint8_t questKind,
        const std::string& roomKey, std::uint32_t searchId, bool friendFlg, std::uint16_t rankMin,
        std::uint16_t rankMax, bool transitionFlg);
    // Pushable: quest music, the running screen behind.
    static MyScene* scene(QuestMatchingSearchRoomScene* layer);
    static MyScene* sceneSpecifyJoin(std::uint8_t questKind, const std::string& roomName, std::uint16_t rankMin,
        std::uint16_t rankMax, bool transitionFlg);
    static MyScene* sceneLockJoin(std::uint8_t questKind, const std::string& roomKey, std::uint16_t rankMin,
        std::uint16_t rankMax, bool transitionFlg);
    static MyScene* sceneFriendJoin(std::uint8_t questKind);
    static MyScene* sceneGroupJoin(std::uint8_t questKind, std::uint32_t groupId);
    static MyScene* sceneFreeJoin(std::uint8_t questKind);

    void onErrorSearchRoom(std::int16_t code) override { showMatchingErrorPopup(code); }
    void onFinishedSearchRoom() override { nextSection(false); }
    void nextScene() override;

private:
    QuestMatchingSearchRoomScene() = default;
    using QuestMatchingRoomConnectScene::init;
    bool init(const std::string& roomName, std::uint8_t questKind, const std::string& roomKey, std::uint32_t searchId,
        bool friendFlg, std::uint16_t rankMin, std::uint16_t rankMax, bool transitionFlg);
    const char* getDumpKind() const override { return "QuestMatchingSearchRoomScene"; }
    // Not sent when the rank window leaves the player out.
    void startRoom() override;
    void startKindData() override;
    // The kind's next download, or the next section when none is left.
    void startKindData(std::size_t index);

    std::string m_roomName;
    std::uint8_t m_questKind { 0 };
    std::string m_roomKey;
    std::uint32_t m_searchId { 0 };
    bool m_friendFlg { false };
    bool m_rankMissFlg { false };
    bool m_transitionFlg { false };
    std::vector<QuestKindDownloadTable::Data> m_kindData;
};
