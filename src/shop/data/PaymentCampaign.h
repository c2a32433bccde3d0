#pragma once

// The running purchase campaigns, one per pack number ("product_id"),
// ascending; of several campaigns of one pack the one read last stays. The
// pack list, the login's shop download and the shop list fill it from
// "payment_campaign_data"; a non-empty map means that a campaign is held.
//
// Threads: main thread only.

#include "core/Variant.h"

#include "engine/Ref.h"

#include <cstdint>
#include <map>
#include <string>

class PaymentCampaignData final : public engine::Ref {
public:
    static PaymentCampaignData* create(const VariantMap& map);

    std::int32_t campaign_id { 0 };
    std::int32_t product_id { 0 };
    std::string limit_msg;
    std::string detail;
    std::int32_t start_date { 0 };
    std::int32_t end_date { 0 };
};

class PaymentCampaign final {
public:
    static PaymentCampaign* getInstance();
    static void delInstance();

    // Replaces every campaign by the map's entries; an entry that is no map is left out.
    void setAllData(const VariantMap& map);
    static PaymentCampaignData setBaseData(const VariantMap& map);
    // An empty campaign (no limit message, so no banner) for a pack without one.
    PaymentCampaignData getBaseData(std::int32_t productId) const;
    std::map<std::int32_t, PaymentCampaignData> getBaseAllData() const { return m_campaigns; }

private:
    PaymentCampaign() = default;

    std::map<std::int32_t, PaymentCampaignData> m_campaigns;
};
