#pragma once

// So far the least of the partner battle's rankings, each the last answer's
// section as sent, replaced whole: the private and top rankings. The
// ranking manager replaces them.
//
// Threads: main thread only.

#include "core/AnswerMapStore.h"

inline constexpr char kPartnerBattlePrivateRankingKey[] = "private_ranking_data";
using PartnerBattlePrivateRanking = AnswerSectionStore<kPartnerBattlePrivateRankingKey>;
inline constexpr char kPartnerBattleTopRankingKey[] = "top_ranking_data";
using PartnerBattleTopRanking = AnswerSectionStore<kPartnerBattleTopRankingKey>;
