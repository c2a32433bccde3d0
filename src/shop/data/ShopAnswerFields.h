#pragma once

// Installs the writers of the shop's records (core/AnswerFieldRegistry): its
// list, the payment campaigns and the first-limited offer.

#include <string_view>

class ShopAnswerFields final {
public:
    static constexpr std::string_view kShopList = "shop_list";
    static constexpr std::string_view kPaymentCampaign = "payment_campaign_data";
    static constexpr std::string_view kFirstLimitedBuy = "user_first_limited_buy_data";

    static void install();

private:
    ShopAnswerFields() = delete;
};
