#pragma once

// The quest battle's background picture; so far the frame look-up that the
// waiting room's background shares with it.
//
// Threads: main thread only.

#include <cstdint>
#include <string>

class BattleObjectBg final {
public:
    // "battle_bg_<id>.png" of the downloaded sheet under the battle
    // background path constant, once the sheet is added to the frame cache;
    // empty when the sheet or the frame is missing.
    static std::string getFrameName(std::uint32_t bgId);
    // The same rule for any downloaded background sheet: "<prefix><id>/<id>"
    // holding the frame "<framePrefix><id>.png".
    static std::string getServerSheetFrame(const std::string& pathPrefix, std::uint32_t id, const std::string& framePrefix);

private:
    BattleObjectBg() = delete;
};
