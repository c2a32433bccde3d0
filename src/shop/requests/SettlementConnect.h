#pragma once

// The pack list request ("settlement/get_settlement_list.php"): the stone
// packs on sale by their list key, and, from the same answer, the running
// purchase campaigns and the player's first-limited offer.
//
// Threads: main thread only.

#include "core/AnswerFieldRegistry.h"
#include "core/ConnectBase.h"
#include "shop/data/ShopAnswerFields.h"
#include "shop/data/SettlementData.h"

#include <array>

class SettlementConnect final : public ConnectBase {
public:
    static constexpr const char* kPath = "settlement/get_settlement_list.php";
    static constexpr std::array<AnswerFieldRegistry::Field, 2> kAnswerFields {
        AnswerFieldRegistry::Field(ShopAnswerFields::kPaymentCampaign).orEmpty(),
        AnswerFieldRegistry::Field(ShopAnswerFields::kFirstLimitedBuy).orEmpty() };

    static SettlementConnect* create();
    bool init() override;

    // A list entry whose name is no integer, or that is no map, is left out;
    // entries of one name share its slot, the last one read keeping it.
    void onConnectSuccess(VariantMap& answer) override;

    SettlementMap getSettlementData() const { return m_packs; }
    void setSettlementData(SettlementMap packs) { m_packs = std::move(packs); }

protected:
    const char* getDumpKind() const override { return "SettlementConnect"; }

private:
    SettlementConnect() = default;

    SettlementMap m_packs;
};
