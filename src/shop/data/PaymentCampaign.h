#pragma once

// So far the least of the payment campaigns: "payment_campaign_data" as the
// login's download sent it, replaced whole by setAllData. The shop's
// purchase screens replace it by their record.
//
// Threads: main thread only.

#include "core/AnswerMapStore.h"

class PaymentCampaign final : public AnswerMapStore<PaymentCampaign> {
public:
    void setAllData(const VariantMap& map) { store(map); }

private:
    friend class AnswerMapStore<PaymentCampaign>;
    PaymentCampaign() = default;
};
