#pragma once

// So far the least of the guild battle's records, each the last answer's
// section as sent, replaced whole: the player's guild-battle totals
// (UserGuildBattle), the base battle data (GuildBattleData) and the guilds
// of the current battle's top list (GuildBattleRanking). The guild battle
// download and the result of a guild battle quest send the same keys. The
// guild feature's records replace them.
//
// Threads: main thread only.

#include "core/AnswerMapStore.h"

inline constexpr char kUserGuildBattleKey[] = "user_guild_battle_data";
using UserGuildBattle = AnswerSectionStore<kUserGuildBattleKey>;
inline constexpr char kGuildBattleDataKey[] = "guild_battle_data";
using GuildBattleData = AnswerSectionStore<kGuildBattleDataKey>;
inline constexpr char kGuildBattleRankingKey[] = "battle_ranking_data";
using GuildBattleRanking = AnswerSectionStore<kGuildBattleRankingKey>;
