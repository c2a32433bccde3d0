#pragma once

// One event-point trade ("special_event/trade.php", sending
// "special_event_trade_id"): the answer's trade counts replace the stored
// ones, its "user_special_event_data" the running raid's standing (only
// while the current event is a raid), its "present_box_flg" is kept for the
// result popup (0 when not sent) and its "equipment_data", when sent, the
// owned equipment. An answer without the counts or the standing keeps them.
// DEF_RETURN_CODE_ERROR_PERIOD_END pushes the trade period notice; other
// codes the common error popup.
//
// The request carries nothing that tells a resend from a second trade, so
// after a lost answer the reconnect popup's yes first downloads the event
// again and compares the line's trade count and the points with those before
// the send: moved, the trade was made and ends as made (the download holds
// its counts and standing; whether the reward went to the present box is not
// known, so the flag is cleared); unmoved, the trade is sent again.
//
// Threads: main thread only.

#include "core/AnswerFieldRegistry.h"
#include "core/ConnectBase.h"
#include "equip/data/EquipAnswerFields.h"
#include "event/data/EventAnswerFields.h"

#include <array>

#include <cstdint>
#include <functional>

class SpecialEventTradeConnect final : public ConnectBase {
public:
    static constexpr const char* kPath = "special_event/trade.php";
    static constexpr std::array<AnswerFieldRegistry::Field, 4> kAnswerFields { EventAnswerFields::kTradeCounts,
        AnswerFieldRegistry::Field(EventAnswerFields::kEventUser).by(EventAnswerFields::kRaidStanding),
        AnswerFieldRegistry::Field(EventAnswerFields::kPresentBox).orEmpty(),
        AnswerFieldRegistry::Field(EquipAnswerFields::kOwnedEquipment).by(EquipAnswerFields::kAllEquipment) };

    static SpecialEventTradeConnect* create();
    bool init() override;

    VariantMap makePostData() override;
    void onConnectSuccess(VariantMap& answer) override;
    void onConnectErr(std::int16_t code) override;

    std::uint32_t getSpecialEventTradeId() const { return m_tradeId; }
    void setSpecialEventTradeId(std::uint32_t id) { m_tradeId = id; }

    // The line's standing as a send leaves it: its level and count in the
    // player's trade data, and the raid's points.
    struct Standing {
        std::uint8_t lv { 0 };
        std::uint8_t cnt { 0 };
        std::int32_t points { 0 };
        bool operator==(const Standing&) const = default;
    };
    static Standing readStanding(std::uint32_t tradeId);

protected:
    const char* getDumpKind() const override { return "SpecialEventTradeConnect"; }

    bool checksBeforeResend() const override { return true; }
    void checkSent(std::function<void(bool sent)> done) override;
    void onSentFound() override;

private:
    SpecialEventTradeConnect() = default;

    std::uint32_t m_tradeId { 0 };
    Standing m_sentFrom;
};
