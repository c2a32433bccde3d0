#pragma once

// The stored room invitation as the screen that joins its room.
//
// Threads: main thread only.

#include "quest/data/QuestRoomInviteDataBase.h"

class MyScene;

class QuestRoomInviteData final : public QuestRoomInviteDataBase {
public:
    // From the stored invitation (empty fields without one); autoreleased.
    static QuestRoomInviteData* create();

    // Consumes the invitation (both stores dropped, then
    // SharedEvents::postRoomInviteDeleted, also when nothing was stored) and answers the join by lock key when
    // it has one, else by room name; the transition flag is the join's.
    MyScene* createQuestScene(bool transitionFlg);

private:
    QuestRoomInviteData() = default;
    const char* getDumpKind() const override { return "QuestRoomInviteData"; }
};
