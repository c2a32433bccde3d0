#pragma once

// Installs the writers of the shop's records (core/AnswerFieldRegistry): its
// list and the payment campaigns.

#include <string_view>

class ShopAnswerFields final {
public:
    static constexpr std::string_view kShopList = "shop_list";
    static constexpr std::string_view kPaymentCampaign = "payment_campaign_data";

    static void install();

private:
    ShopAnswerFields() = delete;
};
