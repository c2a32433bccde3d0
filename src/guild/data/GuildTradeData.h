#pragma once

// The guild exchange's catalogue (GuildTradeMasterData, built from the
// stored "GTMDa.plist", the answer's "guild_trade_master_data" as sent):
// entries by exchange kind in ascending sort id, each a reward for a price
// in guild coins with its stock (0 no limit) and open period. The lists a
// screen shows hold only the entries open on the server clock.
//
// The catalogue's keys are positions in decimal, taken in key order one
// after another (a gap, a stray key or a huge one leaves no empty slot).
//
// Threads: main thread only.

#include "reward/data/RewardModel.h"

#include "core/Variant.h"

#include "engine/Node.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct GuildTradeMasterDataBase {
    std::uint32_t guild_trade_id { 0 };
    std::uint32_t sort_id { 0 };
    std::uint8_t trade_kind { 0 };
    RewardModel reward;
    std::uint8_t stock { 0 };
    std::uint32_t price { 0 };
    std::int32_t start_date { 0 };
    std::int32_t end_date { 0 };

    static GuildTradeMasterDataBase create(const VariantMap& map);
    bool isOpen() const;
    bool hasLimitedPeriod() const;

    // What is left to exchange by the counters of UserGuildTrade: "もう交換
    // できません" for an owned chat stamp, "あと∞回交換できます" without a
    // stock, "あと%d回交換できます" while the count is below the stock, else
    // (the stock used up, or a count beyond it) "もう交換できません" for the
    // limited kind and "今月はもう交換できません" for the others.
    std::string remainText() const;
    // True in the two cases that leave something to exchange.
    bool isExchangeable() const;
};

class GuildTradeMasterData final : public engine::Node {
public:
    static constexpr const char* kFile = "GTMDa.plist";
    using Records = std::vector<GuildTradeMasterDataBase>;

    static bool writeData(const VariantMap& map);
    static VariantMap readData();
    static GuildTradeMasterData* create();

    // The kind's entries open now, in sort order; empty without any.
    Records getGuildTradeMasterData(std::uint8_t kind) const;
    const std::map<std::uint8_t, Records>& getGuildTradeMasterData() const { return m_kinds; }
    // An entry of the limited kind is open now.
    bool isLimitOpen() const;

private:
    GuildTradeMasterData() = default;
    bool init() override;
    const char* getDumpKind() const override { return "GuildTradeMasterData"; }
    std::map<std::uint8_t, Records> m_kinds;
};
