#pragma once

// The quests at start-up: their screens; what the quest screens and the
// battle results open of the rewards; the room invite a link brings to the
// app; what the chat reads of the guild, partner and friends and the rooms
// its invitations join; and what the screens read of the rank unlock record.
//
// Threads: main thread only.

class QuestStartup final {
public:
    static void install();

private:
    QuestStartup() = delete;
};
