#pragma once

// The three weighted parts of a battle download screen's gauge: its own
// sections (20), the resource download (40) and the preload (40), built
// onto the screen as its children.
//
// Threads: main thread only.

#include <cstdint>
#include <functional>

class BattlePreload;
class ResourceDownloadWait;
class WaitDownloadEx;
class WaitDownloadModel;

struct BattleDownloadGauge {
    WaitDownloadModel* section { nullptr };
    ResourceDownloadWait* resources { nullptr };
    BattlePreload* preload { nullptr };

    // The finish of the resources and of the preload calls `advance`; a
    // failed resource download calls `onError` with the code and a retry
    // of the download. False when a part or the screen cannot be built.
    // The preload is a plain battle's unless one is given.
    bool build(WaitDownloadEx* screen, std::function<void()> advance,
        std::function<void(std::int16_t code, std::function<void()> retry)> onError,
        BattlePreload* givenPreload = nullptr);
};
