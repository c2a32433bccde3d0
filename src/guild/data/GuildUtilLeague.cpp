/*
 * Turns a league id into an image path by walking a table of id and letter pairs, built anew on
 * each call.
 */
#include "guild/data/GuildUtilLeague.h"

#include "data/Define.h"

#include <utility>

std::string GuildUtilLeague::getLeagueSpritePath(std::uint8_t league)
{
    const Define d = DefineUtil::getDefine();
    const std::pair<std::uint8_t, const char*> leagues[] = { { d.DEF_GUILD_LEAGUE_SS_ID, "SS" },
        { d.DEF_GUILD_LEAGUE_S_ID, "S" }, { d.DEF_GUILD_LEAGUE_A_ID, "A" }, { d.DEF_GUILD_LEAGUE_B_ID, "B" },
        { d.DEF_GUILD_LEAGUE_C_ID, "C" }, { d.DEF_GUILD_LEAGUE_D_ID, "D" } };
    const char* letters = "";
    for (const auto& [id, name] : leagues) {
        // The first match ends the walk, so of two equal constants the earlier row wins.
        if (id == league) {
            letters = name;
            break;
        }
    }
    return std::string("Parts/Guild/GuildLeague") + letters + ".png";
}
