#pragma once

// The purchase-limit check of one pack ("settlement/settlement_limit_check.php",
// "settlement_id": the pack's store product id). The limit-over code shows
// its own popup over the running screen and ends the request there: neither
// the error popup nor the error callback follows. Any other failure goes the
// usual way.
//
// Threads: main thread only.

#include "core/ConnectBase.h"

#include <string>

class SettlementLimitCheckConnect final : public ConnectBase {
public:
    static constexpr const char* kPath = "settlement/settlement_limit_check.php";

    static SettlementLimitCheckConnect* create();
    bool init() override;

    VariantMap makePostData() override;
    void onConnectSuccess(VariantMap& answer) override;
    void onConnectErr(std::int16_t code) override;

    const std::string& getSettlementId() const { return m_settlementId; }
    void setSettlementId(const std::string& settlementId) { m_settlementId = settlementId; }

protected:
    const char* getDumpKind() const override { return "SettlementLimitCheckConnect"; }

private:
    SettlementLimitCheckConnect() = default;

    std::string m_settlementId;
};
