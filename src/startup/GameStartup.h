#pragma once

// The start-up wiring of every feature into the ground: the answer fields
// they keep, the screens the ground opens, the application's life-cycle
// hooks and the bus events they follow. The only code that knows both sides;
// the host's launch calls it before the application object launches, and the
// test programs call it once before their tests.

class GameStartup final {
public:
    // Installs everything; another call installs the same entries again.
    static void install();

private:
    GameStartup() = delete;
};
