#pragma once

// Wires the shop into the ground at start-up: the stone purchase list as the
// ground's PointBuyList screen (the header's and the lobby's stone buttons),
// the shop as its ShopTop (the footer's) and ShopTopLinked (banners and
// links), and the billing natives that the Java layer calls.

class ShopScreens final {
public:
    static void install();

private:
    ShopScreens() = delete;
};
