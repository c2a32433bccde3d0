#pragma once

// "guardian/present.php": claims the present an owned guardian holds
// (behind the transparent waiting layer). The answer's inventory updates
// are applied (the guardian's row among them), and the present and the
// guardian's message are kept for the screen; a missing message is empty.
// The server takes a present once: a claim resent after a lost answer is
// refused, so the reward never lands twice. The one request at a time of
// the HTTP client keeps a second tap from sending while one is on its way.
//
// Threads: main thread only.

#include "core/ConnectBase.h"
#include "reward/data/RewardModel.h"

#include <cstdint>
#include <string>

class GuardianPresentConnect final : public ConnectBase {
public:
    static constexpr const char* kPath = "guardian/present.php";

    ENGINE_CREATE_FUNC(GuardianPresentConnect)

    bool init() override;
    VariantMap makePostData() override;
    void onConnectSuccess(VariantMap& answer) override;
    bool checkConnect() override;

    std::int32_t getGuardianUId() const { return m_guardianUId; }
    void setGuardianUId(std::int32_t uid) { m_guardianUId = uid; }
    const RewardModel& getRetReward() const { return m_retReward; }
    const std::string& getRetMessage() const { return m_retMessage; }

private:
    GuardianPresentConnect() = default;
    const char* getDumpKind() const override { return "GuardianPresentConnect"; }

    std::int32_t m_guardianUId { 0 };
    RewardModel m_retReward;
    std::string m_retMessage;
};
