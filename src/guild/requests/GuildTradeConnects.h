#pragma once

// The guild exchange's requests:
// - GuildTradeDownloadConnect ("guild/entry/download_trade.php"): the
//   exchange counters ("user_guild_trade_data", kept when missing) and the
//   catalogue ("guild_trade_master_data", stored whole), in that order.
// - GuildTradeConnect ("guild/entry/trade.php", "guild_trade_id" in
//   decimal): the new counters and guild state when the answer has them,
//   the received reward ("reward_data") kept in UserGuildTrade. A period
//   ended on the server's side reports through onPeriodEnd instead of the
//   error path. The server answers a trade sent again after a cut with the
//   first one's result, so it counts once.
//
// Threads: main thread only.

#include "core/AnswerFieldRegistry.h"
#include "core/ConnectBase.h"
#include "core/Variant.h"
#include "guild/data/GuildAnswerFields.h"
#include "guild/data/UserGuild.h"

#include <array>
#include <cstdint>
#include <functional>

class GuildTradeDownloadConnect final : public ConnectBase {
public:
    static constexpr const char* kPath = "guild/entry/download_trade.php";
    static GuildTradeDownloadConnect* create();
    bool init() override;
    void onConnectSuccess(VariantMap& answer) override;

    using Field = AnswerFieldRegistry::Field;
    static constexpr std::array<Field, 2> kAnswerFields { Field(GuildAnswerFields::kTradeCounts),
        Field(GuildAnswerFields::kTradeMaster).orEmpty() };

private:
    GuildTradeDownloadConnect() = default;
    const char* getDumpKind() const override { return "GuildTradeDownloadConnect"; }
};

class GuildTradeConnect final : public ConnectBase {
public:
    static constexpr const char* kPath = "guild/entry/trade.php";
    static GuildTradeConnect* create();
    bool init() override;
    VariantMap makePostData() override;
    void onConnectSuccess(VariantMap& answer) override;
    void onConnectErr(std::int16_t code) override;

    // A trade without a reward clears the last one's, so it is not shown again.
    using Field = AnswerFieldRegistry::Field;
    static constexpr std::array<Field, 3> kAnswerFields { Field(GuildAnswerFields::kTradeCounts),
        Field(UserGuild::kAnswerKey), Field(GuildAnswerFields::kReward).by(GuildAnswerFields::kTradeReward).orEmpty() };

    std::uint32_t getGuildTradeId() const { return m_guildTradeId; }
    void setGuildTradeId(std::uint32_t id) { m_guildTradeId = id; }
    void setOnPeriodEnd(std::function<void()> callback) { m_onPeriodEnd = std::move(callback); }

private:
    GuildTradeConnect() = default;
    const char* getDumpKind() const override { return "GuildTradeConnect"; }
    std::uint32_t m_guildTradeId { 0 };
    std::function<void()> m_onPeriodEnd;
};
