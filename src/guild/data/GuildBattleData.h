#pragma once

// The current guild battle of the own guild, read fresh from three stores
// at each create: the base battle data ("GBBBDa.plist"), the setting with
// its periods and the caution texts ("GBSDa.plist") and the five reward
// tables ("GBRDa.plist"). The answers write the stores through the static
// writers; a model never changes after its creation.
//
// Periods are judged on the server clock, the daily break too: it is the
// break's two times of day on the server's date in Japan time. A setting
// without both break times has no daily break.
//
// Threads: main thread only.

#include "guild/data/GuildAnswerRead.h"
#include "reward/data/RewardModel.h"

#include "core/Variant.h"

#include "engine/Node.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class GuildBattleSettingData final : public engine::Node {
public:
    static GuildBattleSettingData* create(const VariantMap& map);

    virtual bool init(const VariantMap& map);
    virtual std::int32_t getNumber() const { return m_number; }
    // Times of day, hh:mm:ss.
    virtual std::string getIntervalStartDate() const { return m_intervalStart; }
    virtual std::string getIntervalEndDate() const { return m_intervalEnd; }
    // Unix seconds.
    virtual std::int32_t getStartDate() const { return m_start; }
    virtual std::int32_t getEndDate() const { return m_end; }
    virtual std::int32_t getResultStartDate() const { return m_resultStart; }
    virtual std::int32_t getResultEndDate() const { return m_resultEnd; }

private:
    GuildBattleSettingData() = default;
    using engine::Node::init;
    std::int32_t m_number { 0 };
    std::string m_intervalStart;
    std::string m_intervalEnd;
    std::int32_t m_start { 0 };
    std::int32_t m_end { 0 };
    std::int32_t m_resultStart { 0 };
    std::int32_t m_resultEnd { 0 };
};

// The battle screens' notice texts: nine title and message pairs; in the
// messages a backslash and "n" are line breaks.
class GuildBattleCautionData final : public engine::Node {
public:
    static GuildBattleCautionData* create(const VariantMap& map);

    virtual bool init(const VariantMap& map);
    virtual std::string getTopTitle() const { return text(TopTitle); }
    virtual std::string getTopMsg() const { return text(TopMsg); }
    virtual std::string getRankingBattleTitle() const { return text(RankingBattleTitle); }
    virtual std::string getRankingBattleMsg() const { return text(RankingBattleMsg); }
    virtual std::string getRankingGuildTitle() const { return text(RankingGuildTitle); }
    virtual std::string getRankingGuildMsg() const { return text(RankingGuildMsg); }
    virtual std::string getRankingPrivateTitle() const { return text(RankingPrivateTitle); }
    virtual std::string getRankingPrivateMsg() const { return text(RankingPrivateMsg); }
    virtual std::string getRewardPrivateGpTitle() const { return text(RewardPrivateGpTitle); }
    virtual std::string getRewardPrivateGpMsg() const { return text(RewardPrivateGpMsg); }
    virtual std::string getRewardBattleTitle() const { return text(RewardBattleTitle); }
    virtual std::string getRewardBattleMsg() const { return text(RewardBattleMsg); }
    virtual std::string getRewardGuildTitle() const { return text(RewardGuildTitle); }
    virtual std::string getRewardGuildMsg() const { return text(RewardGuildMsg); }
    virtual std::string getRewardPrivateTitle() const { return text(RewardPrivateTitle); }
    virtual std::string getRewardPrivateMsg() const { return text(RewardPrivateMsg); }
    virtual std::string getRewardMedalTitle() const { return text(RewardMedalTitle); }
    virtual std::string getRewardMedalMsg() const { return text(RewardMedalMsg); }

private:
    enum Text : std::uint8_t {
        TopTitle,
        TopMsg,
        RankingBattleTitle,
        RankingBattleMsg,
        RankingGuildTitle,
        RankingGuildMsg,
        RankingPrivateTitle,
        RankingPrivateMsg,
        RewardPrivateGpTitle,
        RewardPrivateGpMsg,
        RewardBattleTitle,
        RewardBattleMsg,
        RewardGuildTitle,
        RewardGuildMsg,
        RewardPrivateTitle,
        RewardPrivateMsg,
        RewardMedalTitle,
        RewardMedalMsg,
        kTexts,
    };
    GuildBattleCautionData() = default;
    using engine::Node::init;
    std::string text(Text which) const { return m_texts[which]; }
    std::string m_texts[kTexts];
};

class GuildBattleData final : public engine::Node, public GuildBattleStoreWriters<GuildBattleData> {
public:
    static constexpr const char* kBaseBattleFile = "GBBBDa.plist";
    static constexpr const char* kSettingFile = "GBSDa.plist";
    static constexpr const char* kRewardFile = "GBRDa.plist";

    struct BaseBattleData {
        std::int32_t matching_id { 0 }; // 0: the guild takes no part in the battle
        std::int32_t now_gp { 0 };
        std::int32_t total_gp { 0 };
        std::int32_t total_medal { 0 };
    };
    struct PrivateGpRewardData {
        std::uint8_t id { 0 };
        RewardModel reward;
        std::int32_t need_num { 0 };
        std::uint8_t priority { 0 };
    };
    struct BattleRewardData {
        std::uint8_t day { 0 };
        std::uint8_t id { 0 };
        RewardModel reward;
        std::uint8_t priority { 0 };
    };
    struct GuildRewardData {
        std::uint8_t id { 0 };
        std::int32_t rank { 0 };
        RewardModel reward;
        std::uint8_t priority { 0 };
    };
    struct PrivateRewardData {
        std::uint8_t id { 0 };
        std::int32_t rank { 0 };
        RewardModel reward;
        std::uint8_t priority { 0 };
    };
    struct MedalRewardData {
        std::uint8_t id { 0 };
        RewardModel reward;
        std::int32_t need_num { 0 };
        std::uint8_t priority { 0 };
    };

    // Null when the node cannot be made.
    static GuildBattleData* create();


    bool init() override;
    virtual BaseBattleData getBaseBattleData() const { return m_base; }
    // Null without a setting or caution texts in the store.
    virtual GuildBattleSettingData* getSettingData() const { return m_setting; }
    virtual std::vector<PrivateGpRewardData> getPrivateGpRewardData() const { return m_privateGp; }
    virtual std::vector<BattleRewardData> getBattleRewardData() const { return m_battle; }
    virtual std::vector<GuildRewardData> getGuildRewardData() const { return m_guild; }
    virtual std::vector<PrivateRewardData> getPrivateRewardData() const { return m_private; }
    virtual std::vector<MedalRewardData> getMedalRewardData() const { return m_medal; }
    virtual GuildBattleCautionData* getCautionData() const { return m_caution; }

    // All false without a setting.
    bool isStartBattle() const;
    bool isIntervalBattle() const;
    bool isResultBattle() const;
    bool isBattle() const { return isStartBattle() || isIntervalBattle() || isResultBattle(); }

    // By the reward kind constants; a kind that is none of the five gives
    // 0, an empty list, a default reward or an empty text, as does a row
    // beyond the kind's list.
    std::size_t getRewardCnt(std::uint8_t kind) const;
    std::uint8_t getIdData(std::uint8_t kind, std::size_t row) const;
    std::vector<std::uint8_t> getIdData(std::uint8_t kind) const;
    RewardModel getItemData(std::uint8_t kind, std::size_t row) const;
    std::string getConditions(std::uint8_t kind, std::size_t row) const;
    // Takes each listed id's state as its priority, then orders the kind's
    // list by priority and then by its own key (need, rank or id).
    void setPriority(std::uint8_t kind, const std::map<std::uint32_t, std::uint8_t>& states);

private:
    enum class List : std::uint8_t { None, PrivateGp, Battle, Guild, Private, Medal };
    GuildBattleData() = default;
    static List listOf(std::uint8_t kind);
    void readRewards(const VariantMap& tables);

    BaseBattleData m_base;
    GuildBattleSettingData* m_setting { nullptr };
    std::vector<PrivateGpRewardData> m_privateGp;
    std::vector<BattleRewardData> m_battle;
    std::vector<GuildRewardData> m_guild;
    std::vector<PrivateRewardData> m_private;
    std::vector<MedalRewardData> m_medal;
    GuildBattleCautionData* m_caution { nullptr };
};
