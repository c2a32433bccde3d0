#pragma once

// The partner exchange's requests under "partner/entry/":
// - PartnerTradeDownloadConnect ("download_trade.php"): the exchange
//   counters ("user_partner_trade_data") and the catalogue
//   ("partner_trade_master_data", stored whole), in that order;
// - PartnerTradeConnect ("trade.php"): "partner_trade_id" and "present_flg"
//   (0 or 1) in decimal, and "trade_cnt_before", the offer's used count (its
//   gift count for a gift) when the request is first sent, by which the
//   server tells a trade resent after a lost answer from a second one. It
//   writes the counters and the partner state when the answer has them and
//   the received reward ("reward_data") into UserPartnerTrade; a reward with
//   a name is reported to the analytics. A period ended on the server's side
//   reports through onPeriodEnd instead of the error path.
//
// Threads: main thread only.

#include "core/AnswerFieldRegistry.h"
#include "core/ConnectBase.h"
#include "core/Variant.h"
#include "partner/data/PartnerAnswerFields.h"
#include "partner/data/PartnerTradeData.h"
#include "partner/data/UserPartner.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

class PartnerTradeDownloadConnect final : public ConnectBase {
public:
    static constexpr const char* kPath = "partner/entry/download_trade.php";
    static constexpr std::array<AnswerFieldRegistry::Field, 2> kAnswerFields {
        AnswerFieldRegistry::Field(UserPartnerTrade::kAnswerKey).orEmpty(),
        AnswerFieldRegistry::Field(PartnerAnswerFields::kTradeMaster).orEmpty()
    };
    static PartnerTradeDownloadConnect* create();
    bool init() override;
    void onConnectSuccess(VariantMap& answer) override;

private:
    PartnerTradeDownloadConnect() = default;
    const char* getDumpKind() const override { return "PartnerTradeDownloadConnect"; }
};

class PartnerTradeConnect final : public ConnectBase {
public:
    static constexpr const char* kPath = "partner/entry/trade.php";
    // The counters and the state only replace theirs when the answer has
    // them; the reward is this exchange's, none when the answer has none.
    static constexpr std::array<AnswerFieldRegistry::Field, 3> kAnswerFields {
        UserPartnerTrade::kAnswerKey, UserPartner::kAnswerKey,
        AnswerFieldRegistry::Field(PartnerAnswerFields::kReward).by(PartnerAnswerFields::kTradeRewardWriter).orEmpty()
    };
    static PartnerTradeConnect* create();
    bool init() override;
    VariantMap makePostData() override;
    void onConnectSuccess(VariantMap& answer) override;
    void onConnectErr(std::int16_t code) override;

    virtual std::uint32_t getPartnerTradeId() const { return m_partnerTradeId; }
    virtual void setPartnerTradeId(std::uint32_t id) { m_partnerTradeId = id; }
    virtual bool getPresentFlg() const { return m_presentFlg; }
    virtual void setPresentFlg(bool present) { m_presentFlg = present; }
    // The offer's kind, by which its counters are found.
    void setTradeKind(std::uint8_t kind) { m_tradeKind = kind; }
    void setOnPeriodEnd(std::function<void()> callback) { m_onPeriodEnd = std::move(callback); }

private:
    PartnerTradeConnect() = default;
    const char* getDumpKind() const override { return "PartnerTradeConnect"; }
    std::uint32_t m_partnerTradeId { 0 };
    bool m_presentFlg { false };
    std::uint8_t m_tradeKind { 0 };
    // Taken at the first send, so that a retry sends the same.
    std::optional<std::int32_t> m_before;
    std::function<void()> m_onPeriodEnd;
};
