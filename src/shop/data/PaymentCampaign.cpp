/*
 * Parses campaign entries into records and keeps them in one lazily created object, keyed by pack
 * number. Both the single-record factory and the whole-list reader go through setBaseData, so a
 * missing key reads 0 or empty in either.
 */
#include "shop/data/PaymentCampaign.h"

#include "core/ServerResponse.h"

#include <memory>

namespace {

std::unique_ptr<PaymentCampaign>& instance()
{
    static std::unique_ptr<PaymentCampaign> object;
    return object;
}

} // namespace

PaymentCampaignData* PaymentCampaignData::create(const VariantMap& map)
{
    auto* campaign = new PaymentCampaignData(PaymentCampaign::setBaseData(map));
    // The pool owns the new object from here; a caller that keeps it beyond the current frame must
    // retain it.
    campaign->autorelease();
    return campaign;
}

PaymentCampaign* PaymentCampaign::getInstance()
{
    if (!instance())
        instance().reset(new PaymentCampaign());
    return instance().get();
}

void PaymentCampaign::delInstance() { instance().reset(); }

void PaymentCampaign::setAllData(const VariantMap& map)
{
    // Cleared first, so an empty map ends all campaigns.
    m_campaigns.clear();
    for (const auto& [key, entry] : map) {
        if (!entry.isMap())
            continue;
        PaymentCampaignData campaign = setBaseData(entry.getMap());
        // The key refers into the record being moved, which works because moving leaves the
        // integer unchanged.
        m_campaigns.insert_or_assign(campaign.product_id, std::move(campaign));
    }
}

PaymentCampaignData PaymentCampaign::setBaseData(const VariantMap& map)
{
    PaymentCampaignData campaign;
    campaign.campaign_id = ServerResponse::getIVal(map, "campaign_id", 0);
    campaign.product_id = ServerResponse::getIVal(map, "product_id", 0);
    campaign.limit_msg = ServerResponse::getString(map, "limit_msg", "");
    campaign.detail = ServerResponse::getString(map, "detail", "");
    campaign.start_date = ServerResponse::getIVal(map, "start_date", 0);
    campaign.end_date = ServerResponse::getIVal(map, "end_date", 0);
    return campaign;
}

PaymentCampaignData PaymentCampaign::getBaseData(std::int32_t productId) const
{
    const auto found = m_campaigns.find(productId);
    return found != m_campaigns.end() ? found->second : PaymentCampaignData();
}
