#pragma once

// The start-up wiring of every feature into the ground: each feature's own
// installer (its answer fields, the screens the ground opens, the hooks it
// fills with its screens and records), in the order of one table. The host's
// launch calls it before the application object launches, and the test
// programs call it once before their tests and again after each.

#include <span>
#include <string_view>

class GameStartup final {
public:
    struct Installer {
        std::string_view feature;
        void (*install)();
    };

    // Installs everything; another call installs the same entries again.
    static void install();
    // The installers in the order install() runs them.
    static std::span<const Installer> installers();

private:
    GameStartup() = delete;
};
