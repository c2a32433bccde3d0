#pragma once

// The guild battle's requests:
// - GuildBattleDownloadConnect ("guild/battle/download_battle.php"): the
//   player's battle totals ("user_guild_battle_data"), the guild's base
//   battle data ("guild_battle_data") and the top list
//   ("battle_ranking_data"); a missing list or data stores it empty, missing
//   totals keep the player's.
// - GuildBattleRankingConnect ("guild/battle/ranking.php", "ranking_type",
//   "now_page", "page_flg" in decimal): the answer's kind, its rows
//   ("ranking_data") when the kind is one of the three, then "next_page" and
//   "page_max"; the server chooses the page.
// - GuildBattleRewardDownloadConnect ("guild/battle/download_reward.php"):
//   the reward states ("user_guild_battle_reward_data", kept when missing)
//   and the reward tables ("reward_data").
// - GuildBattleConnect, the receipt ("guild/battle/reward.php",
//   "get_id_data" the ids joined by ",", "reward_kind") as a mix-in of its
//   waiting screen: on success the new reward states and the received
//   rewards are stored and onFinishedUpdate reports; a refusal reports its
//   code, a request that cannot be sent -1. The server grants an id once,
//   so a receipt sent again after a cut grants nothing more.
//
// Threads: main thread only.

#include "core/AnswerFieldRegistry.h"
#include "core/ConnectBase.h"
#include "core/Variant.h"
#include "guild/data/GuildAnswerFields.h"
#include "guild/data/GuildBattleStores.h"
#include "guild/data/UserGuildTallies.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Connect;

class GuildBattleDownloadConnect final : public ConnectBase {
public:
    static constexpr const char* kPath = "guild/battle/download_battle.php";
    static GuildBattleDownloadConnect* create();
    bool init() override;
    void onConnectSuccess(VariantMap& answer) override;

    using Field = AnswerFieldRegistry::Field;
    static constexpr std::array<Field, 3> kAnswerFields { Field(UserGuildBattle::kAnswerKey),
        Field(GuildAnswerFields::kBattle).orEmpty(), Field(GuildBattleRanking::kAnswerKey).orEmpty() };

private:
    GuildBattleDownloadConnect() = default;
    const char* getDumpKind() const override { return "GuildBattleDownloadConnect"; }
};

class GuildBattleRankingConnect final : public ConnectBase {
public:
    static constexpr const char* kPath = "guild/battle/ranking.php";
    static GuildBattleRankingConnect* create();
    bool init() override;
    VariantMap makePostData() override;
    void onConnectSuccess(VariantMap& answer) override;
    // The answer's page through kAnswerFields.
    static void writeAnswer(const VariantMap& answer);

    using Field = AnswerFieldRegistry::Field;
    using Fields = GuildAnswerFields;
    static constexpr std::array<Field, 4> kAnswerFields {
        Field(Fields::kRankingType).by(Fields::kRankingTypeWriter).orEmpty(),
        Field(Fields::kRankingRows).by(Fields::kRankingRowsWriter).orEmpty(),
        Field(Fields::kNextPage).by(Fields::kRankingNextPage).orEmpty(),
        Field(Fields::kPageMax).by(Fields::kRankingPageMax).orEmpty()
    };

    std::uint8_t getRankingType() const { return m_rankingType; }
    void setRankingType(std::uint8_t type) { m_rankingType = type; }
    std::uint32_t getNowPage() const { return m_nowPage; }
    void setNowPage(std::uint32_t page) { m_nowPage = page; }
    std::uint8_t getPageFlg() const { return m_pageFlg; }
    void setPageFlg(std::uint8_t flag) { m_pageFlg = flag; }

private:
    GuildBattleRankingConnect() = default;
    const char* getDumpKind() const override { return "GuildBattleRankingConnect"; }
    std::uint8_t m_rankingType { 0 };
    std::uint32_t m_nowPage { 0 };
    std::uint8_t m_pageFlg { 0 };
};

class GuildBattleRewardDownloadConnect final : public ConnectBase {
public:
    static constexpr const char* kPath = "guild/battle/download_reward.php";
    static GuildBattleRewardDownloadConnect* create();
    bool init() override;
    void onConnectSuccess(VariantMap& answer) override;

    using Field = AnswerFieldRegistry::Field;
    static constexpr std::array<Field, 2> kAnswerFields { Field(GuildAnswerFields::kBattleRewardStates),
        Field(GuildAnswerFields::kReward).by(GuildAnswerFields::kBattleRewardTable).orEmpty() };

private:
    GuildBattleRewardDownloadConnect() = default;
    const char* getDumpKind() const override { return "GuildBattleRewardDownloadConnect"; }
};

class GuildBattleConnect {
public:
    static constexpr const char* kRewardPath = "guild/battle/reward.php";

    GuildBattleConnect() = default;
    GuildBattleConnect(const GuildBattleConnect&) = delete;
    GuildBattleConnect& operator=(const GuildBattleConnect&) = delete;
    virtual ~GuildBattleConnect() { *m_self = nullptr; }

    virtual void onErrorUpdate(const std::int16_t& code) = 0;
    virtual void onFinishedUpdate() = 0;

    void startReward(const std::vector<std::uint32_t>& ids, std::uint8_t kind);
    void callbackReward(Connect* client);

    // Without new states the stored ones stay: an empty map would show every
    // reward as not achieved.
    using Field = AnswerFieldRegistry::Field;
    static constexpr std::array<Field, 2> kAnswerFields { Field(GuildAnswerFields::kBattleRewardStates),
        Field(GuildAnswerFields::kReward).by(GuildAnswerFields::kBattleRewardResult).orEmpty() };

    // "3,4,5"; empty without ids.
    static std::string joinIds(const std::vector<std::uint32_t>& ids);

private:
    std::shared_ptr<GuildBattleConnect*> m_self { std::make_shared<GuildBattleConnect*>(this) };
};
