#pragma once

// The avatar's missions and completion rewards
// ("mission/mission_list_update.php", no parameters of its own): the
// answer's "user_mission" replaces the mission tables (a missing one, or one
// that is no map, leaves them as they were).
//
// Threads: main thread only.

#include "core/ConnectBase.h"

class MissionListConnect final : public ConnectBase {
public:
    static constexpr const char* kPath = "mission/mission_list_update.php";

    static MissionListConnect* create();
    bool init() override;

    void onConnectSuccess(VariantMap& answer) override;

    // The mission tables from a mission answer.
    static void writeMissions(const VariantMap& answer);

protected:
    const char* getDumpKind() const override { return "MissionListConnect"; }

private:
    MissionListConnect() = default;
};
