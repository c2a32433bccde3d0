#pragma once

// What the quest screens and the battle results open of the other features:
// rooms, the raid's popups and results, rewards, the event top, stories; and
// the room invite a link brings to the app.
//
// Threads: main thread only.

class QuestSources final {
public:
    static void install();

private:
    QuestSources() = delete;
};
