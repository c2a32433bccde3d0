#pragma once

// The league plate of a guild: "Parts/Guild/GuildLeague%s.png" with the
// letters of the first league constant equal to the id (SS, S, A, B, C, D
// in that order), read at the call; an unknown id gives no letters.
//
// Threads: main thread only.

#include <cstdint>
#include <string>

class GuildUtilLeague final {
public:
    static std::string getLeagueSpritePath(std::uint8_t league);

private:
    GuildUtilLeague() = delete;
};
