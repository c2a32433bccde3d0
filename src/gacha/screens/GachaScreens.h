#pragma once

// Wires the gacha into the ground at start-up: the gacha top on its first
// tab as the ground's Gacha screen (the footer's gacha button, the lobby
// banners and the web pages' gacha links).

class GachaScreens final {
public:
    static void install();

private:
    GachaScreens() = delete;
};
