// Every field the shop requests write has the writer its feature installed.

#include "shop/requests/SettlementConnect.h"
#include "shop/requests/ShopConnect.h"
#include "shop/requests/UserSettingConnect.h"
#include "shop/screens/PointBuyListConnectScene.h"

#include "support/AnswerFieldLists.h"

#include <gtest/gtest.h>

namespace {

// Passes the answer field table of each listed shop request, under a short label, to one shared
// check that looks for the installed writers. A request class with a table of its own is covered
// only once it has an entry here, since the list is kept by hand.
TEST(ShopAnswerFieldsTest, EveryFieldOfEveryRequestHasItsWriter)
{
    support::expectWritersInstalled({
        { "list", ShopListConnect::kAnswerFields },
        { "buy", ShopBuyItemConnect::kAnswerFields },
        { "equipment slots", ShopExtensionEquipmentConnect::kAnswerFields },
        { "guardian slots", ShopExtensionGuardianConnect::kAnswerFields },
        { "storages", ShopExtensionEquipmentRepositoryConnect::kAnswerFields },
        { "storage size", ShopExtensionEquipmentRepositorySizeConnect::kAnswerFields },
        { "packs", SettlementConnect::kAnswerFields },
        { "options", UserSettingConnect::kAnswerFields },
        { "stone purchase", PointBuyListConnectScene::kAnswerFields },
    });
}

} // namespace
