#pragma once

// Making a room for a chosen quest: 1 the battle constants, 2 the room
// (the player its host), 3 the room's resources, 4 the waiting room at the
// root. A period end of the quest or its battle shows the period-end notice;
// any other failure of the room request the matching error popup (retry
// repeats only the room request), and a failed constant or resource download
// the communication-error popup.
//
// Threads: main thread only.

#include "quest/requests/QuestMatchingConnectScene.h"
#include "quest/requests/QuestMatchingMakeRoom.h"

#include <cstdint>

class MyScene;

class QuestMatchingMakeRoomScene : public QuestMatchingRoomConnectScene, public QuestMatchingMakeRoom {
public:

    // Pushable: quest music, the running screen behind.
    static MyScene* scene(std::uint8_t questKind, std::uint32_t questId, std::uint8_t difficulty);
    static QuestMatchingMakeRoomScene* create(std::uint8_t questKind, std::uint32_t questId, std::uint8_t difficulty);

    void onErrorMakeRoom(std::int16_t code) override;
    void onFinishedMakeRoom() override { nextSection(false); }
    void nextScene() override;

protected:
    QuestMatchingMakeRoomScene() = default;
    using QuestMatchingRoomConnectScene::init;
    bool init(std::uint8_t questKind, std::uint32_t questId, std::uint8_t difficulty);
    const char* getDumpKind() const override { return "QuestMatchingMakeRoomScene"; }

private:
    void startRoom() override { startMakeRoom(m_questKind, m_questId, m_difficulty); }

    std::uint8_t m_questKind { 0 };
    std::uint32_t m_questId { 0 };
    std::uint8_t m_difficulty { 0 };
};
