#pragma once

// The partner battle's private and top rankings, each the last answer's
// section as sent, replaced whole; PartnerBattleRankingManager builds its
// lists from them.
//
// Threads: main thread only.

#include "core/AnswerMapStore.h"

inline constexpr char kPartnerBattlePrivateRankingKey[] = "private_ranking_data";
using PartnerBattlePrivateRanking = AnswerSectionStore<kPartnerBattlePrivateRankingKey>;
inline constexpr char kPartnerBattleTopRankingKey[] = "top_ranking_data";
using PartnerBattleTopRanking = AnswerSectionStore<kPartnerBattleTopRankingKey>;
