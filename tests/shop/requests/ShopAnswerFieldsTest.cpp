// Every field the shop requests write has the writer its feature installed.

#include "shop/requests/SettlementConnect.h"
#include "shop/requests/ShopConnect.h"
#include "shop/requests/UserSettingConnect.h"
#include "shop/screens/PointBuyListConnectScene.h"

#include "core/AnswerFieldRegistry.h"

#include <gtest/gtest.h>

#include <span>

namespace {

TEST(ShopAnswerFieldsTest, EveryFieldOfEveryRequestHasItsWriter)
{
    const struct {
        const char* request;
        std::span<const AnswerFieldRegistry::Field> fields;
    } requests[] = {
        { "list", ShopListConnect::kAnswerFields },
        { "buy", ShopBuyItemConnect::kAnswerFields },
        { "equipment slots", ShopExtensionEquipmentConnect::kAnswerFields },
        { "guardian slots", ShopExtensionGuardianConnect::kAnswerFields },
        { "storages", ShopExtensionEquipmentRepositoryConnect::kAnswerFields },
        { "storage size", ShopExtensionEquipmentRepositorySizeConnect::kAnswerFields },
        { "packs", SettlementConnect::kAnswerFields },
        { "options", UserSettingConnect::kAnswerFields },
        { "stone purchase", PointBuyListConnectScene::kAnswerFields },
    };
    for (const auto& one : requests)
        for (const AnswerFieldRegistry::Field& field : one.fields)
            EXPECT_TRUE(AnswerFieldRegistry::hasWriter(field.writerName())) << field.writerName() << " of " << one.request;
}

} // namespace
