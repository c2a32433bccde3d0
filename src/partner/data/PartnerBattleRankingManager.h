#pragma once

// The partner battle's two rankings of pairs: the private one (the pairs
// around the own pair, where the own pair is looked for) and the top one,
// each in the order of the server's keys, each replaced whole by the next
// answer that carries it. The answers' sections are kept as sent in
// PartnerBattleStores, which a new manager reads. A row's view is
// PartnerBattleRankingView's.
//
// Threads: main thread only.

#include "partner/data/PartnerBattleData.h"

#include "guild/data/GuildSingleton.h"

#include "core/Variant.h"

#include <cstdint>
#include <vector>

class PartnerBattleRankingPrivate : public BasePartnerBattleData { };
class PartnerBattleRankingTop : public BasePartnerBattleData { };

class PartnerBattleRankingManager final : public PartnerBattleRankingPrivate,
                                          public PartnerBattleRankingTop,
                                          public GuildSingleton<PartnerBattleRankingManager> {
public:
    static constexpr std::size_t kExcerptSize = 5;

    // A ranking's section as sent ("private_ranking_data",
    // "top_ranking_data"), into its store and the list read from it.
    static void writePrivate(const VariantMap& rows);
    static void writeTop(const VariantMap& rows);

    // By DEF_PARTNER_BATTLE_RANKING_PRIVATE and _TOP; another kind changes
    // nothing and gives 0, an empty list or no row.
    void setRankingAllData(std::uint8_t kind, const VariantMap& map);
    std::size_t getSize(std::uint8_t kind) const;
    std::size_t getMyRankingIndex(std::uint8_t kind) const;
    std::vector<BasePartnerBattleData::Data> getList(std::uint8_t kind) const;

    // Up to five records of the private list from two before the own pair
    // (from its start when the pair is first or second; the last two when
    // the pair is missing).
    std::vector<BasePartnerBattleData::Data> getTopSceneRankingData() const;
    static std::vector<BasePartnerBattleData::Data> excerpt(
        const std::vector<BasePartnerBattleData::Data>& list, std::uint32_t ownPartnerId);

private:
    friend class GuildSingleton<PartnerBattleRankingManager>;
    PartnerBattleRankingManager();
    const BasePartnerBattleData* base(std::uint8_t kind) const;
};
