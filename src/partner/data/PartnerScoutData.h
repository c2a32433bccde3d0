#pragma once

// The pair's guardian scout as the server last told it: the investments
// towards the goal (PartnerScoutData), the guardians each member placed
// (PartnerScoutGuardianData), the finished scouts not yet viewed and the one
// being viewed (PartnerScoutLogsData), and the adviser's texts with the
// values that pick one (PartnerScoutNpcData). Nothing is stored locally.
//
// Guardian lists arrive as maps keyed by the slot numbers "0", "1", ...: a
// list is sized to the number of entries and each guardian goes to the slot
// its key names; an entry whose key is no slot of that size is dropped. An
// empty slot is a guardian of id 0.
//
// Threads: main thread only.

#include "guardian/data/UserGuardian.h"
#include "guild/data/GuildSingleton.h"
#include "core/Variant.h"
#include "engine/RefPtr.h"
#include "reward/data/RewardModel.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace engine {
class Random;
}

using PartnerScoutGuardians = std::vector<engine::RefPtr<UserGuardian>>;

class PartnerScoutData final : public GuildSingleton<PartnerScoutData> {
public:
    static constexpr const char* kAnswerKey = "partner_scout_data";

    struct Data {
        std::uint8_t area_id { 0 };
        std::int32_t request_investment { 0 };
        std::int32_t invite_investment { 0 };
        std::int32_t investment_max { 0 };
    };

    // The four fields from the map, missing ones 0; the result flag stays.
    void setData(const VariantMap& map);
    Data getData() const { return m_data; }
    // In 64 bits: hostile investments near the 32-bit limits cannot wrap.
    std::int64_t getTotalInvestment() const;
    // What the goal still misses; negative once the investments passed it.
    std::int64_t getGoalInvestment() const;
    bool getResultFlg() const { return m_resultFlg; }
    void setResultFlg(bool flag) { m_resultFlg = flag; }

private:
    friend class GuildSingleton<PartnerScoutData>;
    PartnerScoutData() = default;

    Data m_data;
    bool m_resultFlg { false };
};

class PartnerScoutGuardianData final : public GuildSingleton<PartnerScoutGuardianData> {
public:
    static constexpr const char* kAnswerKey = "partner_scout_guardian_data";
    // The side as the player sees it.
    enum KindData : std::uint8_t { Own = 0, Other = 1 };

    // Both sides; a side that is the player's avatar also refreshes the
    // player's shared guardian list with its guardians.
    void setData(const VariantMap& map);
    std::uint32_t getRequestOwnId() const { return m_requestOwnId; }
    std::uint32_t getRequestAvatarid() const { return m_requestAvatarId; }
    std::uint32_t getInviteOwnId() const { return m_inviteOwnId; }
    std::uint32_t getInviteAvatarid() const { return m_inviteAvatarId; }
    PartnerScoutGuardians getRequestGuardianData() const { return m_request; }
    PartnerScoutGuardians getInviteGuardianData() const { return m_invite; }
    void setRequestGuardianData(const PartnerScoutGuardians& list) { m_request = list; }
    void setInviteGuardianData(const PartnerScoutGuardians& list) { m_invite = list; }
    void releaseAll();
    // The player is the request member when both his account and his avatar
    // are the request member's.
    bool isRequestMember() const;
    PartnerScoutGuardians getGuardianKindData(std::uint8_t kind) const;

    // The list of a guardian map keyed by slot (shared with the logs).
    static PartnerScoutGuardians readGuardians(const VariantMap& list);

private:
    friend class GuildSingleton<PartnerScoutGuardianData>;
    PartnerScoutGuardianData() = default;

    std::uint32_t m_requestOwnId { 0 };
    std::uint32_t m_requestAvatarId { 0 };
    std::uint32_t m_inviteOwnId { 0 };
    std::uint32_t m_inviteAvatarId { 0 };
    PartnerScoutGuardians m_request;
    PartnerScoutGuardians m_invite;
};

class PartnerScoutLogsData final : public GuildSingleton<PartnerScoutLogsData> {
public:
    static constexpr const char* kAnswerKey = "user_partner_scout_logs";
    static constexpr const char* kCountKey = "user_partner_scout_logs_cnt";

    struct Data {
        std::uint8_t area_id { 0 };
        PartnerScoutGuardians request_guardian_data;
        PartnerScoutGuardians invite_guardian_data;
        // The motivation each of the player's guardians has after the scout.
        std::vector<std::uint8_t> change_motivation_id_data;
        std::uint8_t cooperation_flg { 0 };
        std::vector<RewardModel> reward_data;
    };

    void setAllData(const VariantMap& map);
    Data getData() const { return m_data; }
    std::uint32_t getCnt() const { return m_cnt; }
    void setCnt(std::uint32_t count) { m_cnt = count; }
    std::uint8_t getCooperationFlg() const { return m_data.cooperation_flg; }
    // The side of the log whose first placed guardian is the player's avatar's
    // (request, else invite); empty when the request side placed none.
    PartnerScoutGuardians getMyGuardianData() const;
    void releaseAll();

private:
    friend class GuildSingleton<PartnerScoutLogsData>;
    PartnerScoutLogsData() = default;

    Data m_data;
    std::uint32_t m_cnt { 0 };
};

class PartnerScoutNpcData final : public GuildSingleton<PartnerScoutNpcData> {
public:
    static constexpr const char* kTextKey = "partner_npc_data";
    static constexpr const char* kJudgeKey = "partner_npc_judge_data";
    // The area key of the riddle texts.
    static constexpr std::uint8_t kRiddleAreaId = 100;

    struct AreaData {
        std::string text;
    };
    struct ScoutData {
        std::uint16_t min { 0 };
        std::uint16_t max { 0 };
        std::string text;
    };
    struct CooperationData {
        std::string text;
    };
    struct ResultData {
        std::string text;
    };
    struct JudgeData {
        std::uint8_t area_id { 0 };
        std::uint16_t riddle_rate { 0 };
        std::uint16_t scout_rate { 0 };
        std::uint8_t cooperation_flg { 0 };
    };

    void setNpcTextData(const VariantMap& map);
    // Also forgets the last kind, so the next text may be of any kind.
    void setNpcJudgeData(const VariantMap& map);
    // An area, scout-progress or cooperation text, never of the kind of the
    // text before it; empty where the chosen list has none.
    std::string getTopNpcText();
    std::string getResultNpcText();

    JudgeData getJudgeData() const { return m_judge; }
    std::int32_t getLastKind() const { return m_lastKind; }
    // The generator of the draws; the engine's shared one when none is set.
    void setRandom(engine::Random* random) { m_random = random; }

private:
    friend class GuildSingleton<PartnerScoutNpcData>;
    PartnerScoutNpcData() = default;
    engine::Random& random() const;
    std::string draw(const std::vector<std::string>& texts) const;

    std::map<std::uint8_t, std::vector<std::string>> m_area;
    std::vector<ScoutData> m_scout;
    std::map<std::uint8_t, std::vector<std::string>> m_cooperation;
    std::vector<std::string> m_result;
    JudgeData m_judge;
    std::int32_t m_lastKind { -1 };
    engine::Random* m_random { nullptr };
};
