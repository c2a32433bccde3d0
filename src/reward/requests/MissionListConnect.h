#pragma once

// The avatar's missions and completion rewards
// ("mission/mission_list_update.php", no parameters of its own): the
// answer's "user_mission" replaces the mission tables: the list is the
// server's whole state, so without one no mission is left (one that is no map
// leaves them as they were).
//
// Threads: main thread only.

#include "core/AnswerFieldRegistry.h"
#include "core/ConnectBase.h"
#include "reward/data/RewardAnswerFields.h"

#include <array>

class MissionListConnect final : public ConnectBase {
public:
    static constexpr const char* kPath = "mission/mission_list_update.php";
    static constexpr std::array<AnswerFieldRegistry::Field, 1> kAnswerFields {
        AnswerFieldRegistry::Field(RewardAnswerFields::kMissions).orEmpty() };

    static MissionListConnect* create();
    bool init() override;

    void onConnectSuccess(VariantMap& answer) override;

protected:
    const char* getDumpKind() const override { return "MissionListConnect"; }

private:
    MissionListConnect() = default;
};
