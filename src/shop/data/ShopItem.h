#pragma once

// So far the least of the shop: its item list ("shop_list", ShopItem) and
// the payment campaigns ("payment_campaign_data", PaymentCampaign) as the
// login's download sent them, each replaced whole by setAllData. The shop
// feature's records replace them.
//
// Threads: main thread only.

#include "core/AnswerMapStore.h"

class ShopItem final : public AnswerMapStore<ShopItem> {
public:
    void setAllData(const VariantMap& map) { store(map); }

private:
    friend class AnswerMapStore<ShopItem>;
    ShopItem() = default;
};

class PaymentCampaign final : public AnswerMapStore<PaymentCampaign> {
public:
    void setAllData(const VariantMap& map) { store(map); }

private:
    friend class AnswerMapStore<PaymentCampaign>;
    PaymentCampaign() = default;
};
