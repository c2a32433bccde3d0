#pragma once

// The rooms of a quest kind that wait for players: 1 the list request,
// whose answer replaces the caller's list, 2 the screen pops. A failure
// shows the matching error popup; giving up pops the screen and leaves the
// caller's list as it was.
//
// Threads: main thread only.

#include "quest/requests/QuestMatchingConnectScene.h"
#include "quest/requests/QuestMatchingRoomList.h"

#include <cstdint>
#include <vector>

class MyScene;

class QuestMatchingRoomListScene final : public QuestMatchingConnectScene, public QuestMatchingRoomList {
public:
    enum Section : std::uint8_t { Created = 0, List = 1, Leave = 2 };

    // The list belongs to the caller and must outlive the screen.
    static MyScene* scene(std::uint8_t questKind, std::uint32_t searchId, std::vector<ReadyRoomData>* list);
    static QuestMatchingRoomListScene* create(
        std::uint8_t questKind, std::uint32_t searchId, std::vector<ReadyRoomData>* list);

    void onErrorRoomList(std::int16_t code) override { showMatchingErrorPopup(code); }
    void onFinishedRoomList(const std::vector<ReadyRoomData>& rooms) override;

private:
    QuestMatchingRoomListScene() = default;
    using QuestMatchingConnectScene::init;
    bool init(std::uint8_t questKind, std::uint32_t searchId, std::vector<ReadyRoomData>* list);
    const char* getDumpKind() const override { return "QuestMatchingRoomListScene"; }
    std::uint8_t getLastSection() const override { return Leave; }
    void runSection(std::uint8_t section) override;

    std::uint8_t m_questKind { 0 };
    std::uint32_t m_searchId { 0 };
    std::vector<ReadyRoomData>* m_list { nullptr };
};
