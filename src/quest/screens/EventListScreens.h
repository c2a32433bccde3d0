#pragma once

// Registers the regular-event list as the screen of SceneTable::EventList
// (the footer's and the web links' destination), opened with a fresh list.

class EventListScreens final {
public:
    static void install();

private:
    EventListScreens() = delete;
};
