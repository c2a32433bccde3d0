#pragma once

// The current partner battle, read fresh from three stores at each create:
// the pair's total PP ("PBBBDa.plist"), the setting with its periods and
// the notice texts ("PBSDa.plist") and the PP and ranking reward tables
// ("PBRDa.plist"). The answers write the stores through the static
// writers; a model never changes after its creation but for the order of
// its reward lists. Beside it: a ranked pair's record (BasePartnerBattleData)
// and the partner battle quests' rule rates (PartnerBattleRuleData).
//
// Threads: main thread only.

#include "core/TypedEvent.h"
#include "guild/data/GuildAnswerRead.h"
#include "guild/data/GuildSingleton.h"

#include "avatar/data/AvatarAppearanceData.h"
#include "core/Variant.h"
#include "reward/data/RewardModel.h"

#include "engine/Node.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace engine {
class Random;
}

class PartnerBattleSettingData final : public engine::Node {
public:
    static PartnerBattleSettingData* create(const VariantMap& map);

    virtual bool init(const VariantMap& map);
    virtual std::int32_t getNumber() const { return m_number; }
    // Unix seconds.
    virtual std::int32_t getStartDate() const { return m_start; }
    virtual std::int32_t getEndDate() const { return m_end; }
    virtual std::int32_t getResultStartDate() const { return m_resultStart; }
    virtual std::int32_t getResultEndDate() const { return m_resultEnd; }

private:
    PartnerBattleSettingData() = default;
    using engine::Node::init;
    std::int32_t m_number { 0 };
    std::int32_t m_start { 0 };
    std::int32_t m_end { 0 };
    std::int32_t m_resultStart { 0 };
    std::int32_t m_resultEnd { 0 };
};

// Five title and message pairs; in the messages a backslash and "n" are
// line breaks.
class PartnerBattleCautionData final : public engine::Node {
public:
    static PartnerBattleCautionData* create(const VariantMap& map);

    virtual bool init(const VariantMap& map);
    virtual std::string getTopTitle() const { return m_texts[0]; }
    virtual std::string getTopMsg() const { return m_texts[1]; }
    virtual std::string getRankingPrivateTitle() const { return m_texts[2]; }
    virtual std::string getRankingPrivateMsg() const { return m_texts[3]; }
    virtual std::string getRankingTopTitle() const { return m_texts[4]; }
    virtual std::string getRankingTopMsg() const { return m_texts[5]; }
    virtual std::string getRewardPPTitle() const { return m_texts[6]; }
    virtual std::string getRewardPPMsg() const { return m_texts[7]; }
    virtual std::string getRewardRankingTitle() const { return m_texts[8]; }
    virtual std::string getRewardRankingMsg() const { return m_texts[9]; }

private:
    static constexpr int kTexts = 10;
    PartnerBattleCautionData() = default;
    using engine::Node::init;
    std::string m_texts[kTexts];
};

class PartnerBattleData final : public engine::Node, public GuildBattleStoreWriters<PartnerBattleData> {
public:
    static constexpr const char* kBaseBattleFile = "PBBBDa.plist";
    static constexpr const char* kSettingFile = "PBSDa.plist";
    static constexpr const char* kRewardFile = "PBRDa.plist";
    // Carries a std::uint32_t* (the total PP); the header's partner point
    // counter listens.
    // The pair's total PP.
    static constexpr TypedEvent<std::uint32_t> kUpdateEvent { "updateModelUserBattlePartnerData" };

    struct PpRewardData {
        std::uint8_t id { 0 };
        RewardModel reward;
        std::uint32_t need_num { 0 };
        std::uint8_t priority { 0 };
    };
    struct RankingRewardData {
        std::uint8_t id { 0 };
        std::uint32_t rank { 0 };
        RewardModel reward;
        std::uint8_t priority { 0 };
    };

    // Null when the node cannot be made. Posts kUpdateEvent.
    static PartnerBattleData* create();

    // The stored total PP, read without making a model (and posting nothing).
    static std::uint32_t readTotalPp();

    bool init() override;
    virtual std::uint32_t getBaseBattleData() const { return m_totalPp; }
    // Null without a setting or notice texts in the store.
    virtual PartnerBattleSettingData* getSettingData() const { return m_setting; }
    virtual std::vector<PpRewardData> getPpRewardData() const { return m_pp; }
    virtual std::vector<RankingRewardData> getRankingRewardData() const { return m_ranking; }
    virtual PartnerBattleCautionData* getCautionData() const { return m_caution; }

    // All false without a setting.
    bool isStartBattle() const;
    bool isIntervalBattle() const;
    bool isResultBattle() const;
    bool isBattle() const { return isStartBattle() || isIntervalBattle() || isResultBattle(); }

    // By DEF_PARTNER_BATTLE_REWARD_PP and _RANKING; another kind, or a row
    // beyond the kind's list, gives 0, an empty list, a default reward or an
    // empty text.
    std::size_t getRewardCnt(std::uint8_t kind) const;
    std::uint8_t getIdData(std::uint8_t kind, std::size_t row) const;
    std::vector<std::uint8_t> getIdData(std::uint8_t kind) const;
    RewardModel getItemData(std::uint8_t kind, std::size_t row) const;
    std::string getConditions(std::uint8_t kind, std::size_t row) const;
    // Takes each listed id's value as its priority, then orders the kind's
    // list by priority and then by PP needed or place needed.
    void setPriority(std::uint8_t kind, const std::map<std::uint32_t, std::uint8_t>& priorities);
    void ppMainSort();
    void rankingMainSort();

private:
    PartnerBattleData() = default;

    std::uint32_t m_totalPp { 0 };
    PartnerBattleSettingData* m_setting { nullptr };
    PartnerBattleCautionData* m_caution { nullptr };
    std::vector<PpRewardData> m_pp;
    std::vector<RankingRewardData> m_ranking;
};

// The pairs of a partner battle ranking, ascending by the record id (the
// key of the ranking map).
class BasePartnerBattleData {
public:
    struct PartnerUserData {
        std::uint32_t own_id { 0 };
        std::uint32_t avatar_id { 0 };
        std::string name;
        AvatarAppearanceData appearance;
    };
    struct Data {
        std::uint32_t id { 0 };
        PartnerUserData request_user;
        PartnerUserData invite_user;
        std::uint32_t partner_id { 0 };
        std::string tag_name;
        std::uint32_t total_pp { 0 };
        std::uint32_t rank { 0 };
    };

    virtual ~BasePartnerBattleData() = default;

    // Entries whose key is a decimal record id and whose value is a map.
    void setAllData(const VariantMap& map);
    static bool idSortDesc(const Data& a, const Data& b) { return a.id < b.id; }
    virtual std::vector<Data> getData() const { return m_list; }
    virtual void setData(const std::vector<Data>& list) { m_list = list; }
    // The first record of the own pair (PartnerMainData's partner id); 0
    // when none.
    std::size_t getMyRankingIndex() const;

private:
    std::vector<Data> m_list;
};

// Rule id to rate (per mille) of the partner battle quests.
class PartnerBattleRuleData final : public GuildSingleton<PartnerBattleRuleData> {
public:
    // Entries whose key is a decimal number up to 255 and whose value is a
    // map; a later entry of an id replaces an earlier one.
    void setAllData(const VariantMap& map);
    static std::uint16_t setData(const VariantMap& entry);
    const std::map<std::uint8_t, std::uint16_t>& getData() const { return m_rates; }
    // A rule by rate: r uniform in 0..999 from the generator, the first id
    // (ascending) at which the summed rates reach r + 1; 0 when they never do.
    std::uint8_t getQuestRule() const;
    std::uint8_t getQuestRule(engine::Random& random) const;

private:
    friend class GuildSingleton<PartnerBattleRuleData>;
    PartnerBattleRuleData() = default;
    std::map<std::uint8_t, std::uint16_t> m_rates;
};
