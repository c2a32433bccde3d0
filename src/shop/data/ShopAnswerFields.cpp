/*
 * Links three named fields of a server answer to the objects that keep them. Once installed, the
 * registry's writers pass each field's map on whole.
 */
#include "shop/data/ShopAnswerFields.h"

#include "core/AnswerFieldRegistry.h"
#include "shop/data/FirstLimitedBuyModel.h"
#include "shop/data/PaymentCampaign.h"
#include "shop/data/ShopItem.h"

void ShopAnswerFields::install()
{
    using Context = AnswerFieldRegistry::Context;
    // A list sent as an array reads by position, as every list does.
    const auto mapOrList = AnswerFieldRegistry::Carried::MapOrList;
    // The lambda captures nothing and fetches the shop list when it runs, so it still works after
    // delInstance has dropped an earlier object.
    AnswerFieldRegistry::setWriter(
        kShopList, [](const VariantMap& items, const Context&) { ShopItem::getInstance()->setAllData(items); },
        mapOrList);
    AnswerFieldRegistry::setWriter(kPaymentCampaign,
        [](const VariantMap& campaigns, const Context&) { PaymentCampaign::getInstance()->setAllData(campaigns); },
        mapOrList);
    AnswerFieldRegistry::setWriter(kFirstLimitedBuy,
        [](const VariantMap& offer, const Context&) { FirstLimitedBuyModel::writeData(offer); }, mapOrList);
}
