#include "shop/data/ShopAnswerFields.h"

#include "core/AnswerFieldRegistry.h"
#include "shop/data/PaymentCampaign.h"
#include "shop/data/ShopItem.h"

void ShopAnswerFields::install()
{
    using Context = AnswerFieldRegistry::Context;
    AnswerFieldRegistry::setWriter(
        kShopList, [](const VariantMap& items, const Context&) { ShopItem::getInstance()->setAllData(items); });
    AnswerFieldRegistry::setWriter(kPaymentCampaign,
        [](const VariantMap& campaigns, const Context&) { PaymentCampaign::getInstance()->setAllData(campaigns); });
}
