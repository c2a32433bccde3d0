#pragma once

// So far the least of the partner battle's records, each the last answer's
// section as sent, replaced whole: the base battle data (PartnerBattleData,
// from the partner battle download and the result of a partner battle
// quest; the partner start download's section of that name holds the
// settings and is not this) and the private and top rankings. The partner
// feature's records replace them.
//
// Threads: main thread only.

#include "core/AnswerMapStore.h"

inline constexpr char kPartnerBattleDataKey[] = "partner_battle_data";
using PartnerBattleData = AnswerSectionStore<kPartnerBattleDataKey>;
inline constexpr char kPartnerBattlePrivateRankingKey[] = "private_ranking_data";
using PartnerBattlePrivateRanking = AnswerSectionStore<kPartnerBattlePrivateRankingKey>;
inline constexpr char kPartnerBattleTopRankingKey[] = "top_ranking_data";
using PartnerBattleTopRanking = AnswerSectionStore<kPartnerBattleTopRankingKey>;
