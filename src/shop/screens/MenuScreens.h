#pragma once

// Registers the menu's entries at start-up: the owned-items list in the
// screen table (the status screen opens it) and the rule popup of a refused
// transfer password. The footer's menu hooks are the start-up's
// (startup/FooterSources).
//
// Threads: main thread only.

class MenuScreens final {
public:
    static void install();

private:
    MenuScreens() = delete;
};
