#pragma once

// The waiting room of a cooperative room. Only its entry is here yet: the
// scene (quest music) holding a layer named "QuestStartingWaitScene" that
// holds the room, and the host's departure button ("depart"), which goes to
// the battle download without the ready checks; the waiting room's own work
// builds the screen on it.
//
// Threads: main thread only.

#include "engine/Layer.h"
#include "engine/RefPtr.h"

class BattleRoom;
class MyScene;

class QuestStartingWaitScene final : public engine::Layer {
public:
    static constexpr const char* kLayerName = "QuestStartingWaitScene";

    // Nothing without a room.
    static MyScene* scene(BattleRoom* room);

    BattleRoom* getRoom() const { return m_room.get(); }
    // The battle download of the room, through a fade.
    void depart();

private:
    QuestStartingWaitScene() = default;
    using Layer::init;
    bool init(BattleRoom* room);
    const char* getDumpKind() const override { return "QuestStartingWaitScene"; }

    engine::RefPtr<BattleRoom> m_room;
};
