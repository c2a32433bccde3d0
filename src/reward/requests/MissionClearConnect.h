#pragma once

// Receiving the reward of one cleared mission
// ("mission/receive_mission_clear.php", sending "mission_kind" and
// "mission_id"): "user_mission" replaces the mission tables, "complete_flg"
// (false when absent) says the receipt also completed a set and brought its
// completion reward; a completed daily set is reported to the offer wall.
// The code DEF_RETURN_CODE_ERROR_PERIOD_END shows "期間が終了しています",
// whose "更新" replaces the whole stack by a new mission screen; other codes the common error
// popup.
//
// Threads: main thread only.

#include "core/AnswerFieldRegistry.h"
#include "core/ConnectBase.h"
#include "reward/data/RewardAnswerFields.h"

#include <array>
#include <cstdint>

class MissionClearConnect final : public ConnectBase {
public:
    static constexpr const char* kPath = "mission/receive_mission_clear.php";
    // A missing list keeps the tables: the receipt changes one mission.
    static constexpr std::array<AnswerFieldRegistry::Field, 1> kAnswerFields { RewardAnswerFields::kMissions };

    static MissionClearConnect* create();
    bool init() override;

    VariantMap makePostData() override;
    void onConnectSuccess(VariantMap& answer) override;
    void onConnectErr(std::int16_t code) override;

    std::uint8_t getMissionKind() const { return m_missionKind; }
    void setMissionKind(std::uint8_t kind) { m_missionKind = kind; }
    std::uint32_t getMissionId() const { return m_missionId; }
    void setMissionId(std::uint32_t id) { m_missionId = id; }
    bool getCompFlg() const { return m_compFlg; }
    void setCompFlg(bool flag) { m_compFlg = flag; }

protected:
    const char* getDumpKind() const override { return "MissionClearConnect"; }

private:
    MissionClearConnect() = default;

    std::uint8_t m_missionKind { 0 };
    std::uint32_t m_missionId { 0 };
    bool m_compFlg { false };
};
