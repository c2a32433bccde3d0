#pragma once

// The guild battle's top list (GuildBattleRanking): the guilds of the
// current battle's ranking as the last answer sent them, replaced whole. The
// guild battle download and the result of a guild battle quest send it under
// the same key; GuildBattleRankingManager reads it and writes the rankings'
// own answers into it.
//
// Threads: main thread only.

#include "core/AnswerMapStore.h"

inline constexpr char kGuildBattleRankingKey[] = "battle_ranking_data";
using GuildBattleRanking = AnswerSectionStore<kGuildBattleRankingKey>;
