#pragma once

// One event-point trade ("special_event/trade.php", sending
// "special_event_trade_id"): the answer's trade counts replace the stored
// ones, its "user_special_event_data" the running raid's standing (only
// while the current event is a raid), its "present_box_flg" is kept for the
// result popup and its "equipment_data", when sent, the owned equipment.
// DEF_RETURN_CODE_ERROR_PERIOD_END pushes the trade period notice; other
// codes the common error popup.
//
// Threads: main thread only.

#include "core/ConnectBase.h"

#include <cstdint>

class SpecialEventTradeConnect final : public ConnectBase {
public:
    static constexpr const char* kPath = "special_event/trade.php";

    static SpecialEventTradeConnect* create();
    bool init() override;

    VariantMap makePostData() override;
    void onConnectSuccess(VariantMap& answer) override;
    void onConnectErr(std::int16_t code) override;

    std::uint32_t getSpecialEventTradeId() const { return m_tradeId; }
    void setSpecialEventTradeId(std::uint32_t id) { m_tradeId = id; }

protected:
    const char* getDumpKind() const override { return "SpecialEventTradeConnect"; }

private:
    SpecialEventTradeConnect() = default;

    std::uint32_t m_tradeId { 0 };
};
