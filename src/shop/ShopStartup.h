#pragma once

// The shop and the menu at start-up: their screens, and the lobby banners'
// targets (the news over the lobby, the screens the others keep in the
// screen table).
//
// Threads: main thread only.

class ShopStartup final {
public:
    static void install();

private:
    ShopStartup() = delete;
};
