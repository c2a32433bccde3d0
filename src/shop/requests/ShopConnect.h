#pragma once

// The six requests of the shop ("shop/"): the sale list, an item purchase and
// the four extensions (equipment slots, guardian slots, storage count, one
// storage's capacity). Each writes its answer into the data objects; sending,
// the waiting layer, return codes and retries come from ConnectBase.
//
// A purchase or an extension spends stones. Each such request carries a
// "request_key" made once when it is created, which it keeps for every resend
// (the error popup's retry, the reconnect popup's), so that a server can tell
// a resend of an answer it lost from a second purchase and charge once.
// Owned items, avatar data and storages are replaced only by an answer that
// carries them as a map: a missing member never wipes them.
//
// Threads: main thread only.

#include "core/AnswerFieldRegistry.h"
#include "core/ConnectBase.h"
#include "equip/data/UserEquipmentRepository.h"
#include "shop/data/ShopAnswerFields.h"

#include <array>

#include <cstdint>
#include <span>
#include <string>

class ShopListConnect final : public ConnectBase {
public:
    static constexpr const char* kPath = "shop/get_shop_list.php";
    static constexpr std::array<AnswerFieldRegistry::Field, 3> kAnswerFields {
        AnswerFieldRegistry::Field(ShopAnswerFields::kShopList).orEmpty(),
        AnswerFieldRegistry::Field(ShopAnswerFields::kPaymentCampaign).orEmpty(),
        AnswerFieldRegistry::Field(ShopAnswerFields::kFirstLimitedBuy).orEmpty() };

    static ShopListConnect* create();
    bool init() override;
    // "shop_list", "payment_campaign_data" and "user_first_limited_buy_data"
    // replace the stored ones (a missing member empties its store).
    void onConnectSuccess(VariantMap& answer) override;

protected:
    const char* getDumpKind() const override { return "ShopListConnect"; }

private:
    ShopListConnect() = default;
};

// The base of the requests that spend stones.
class ShopChargeConnect : public ConnectBase {
public:
    static constexpr const char* kRequestKey = "request_key";

    bool init() override;
    VariantMap makePostData() override;
    const std::string& getRequestKey() const { return m_requestKey; }

protected:
    ShopChargeConnect() = default;
    // The answer's fields for the current avatar.
    static void writeFields(std::span<const AnswerFieldRegistry::Field> fields, const VariantMap& answer);

private:
    std::string m_requestKey;
};

class ShopBuyItemConnect final : public ShopChargeConnect {
public:
    static constexpr const char* kPath = "shop/buy_item.php";
    static constexpr std::array<AnswerFieldRegistry::Field, 2> kAnswerFields { AnswerFieldRegistry::kUserItem,
        AnswerFieldRegistry::kAvatarData };

    static ShopBuyItemConnect* create();
    bool init() override;
    VariantMap makePostData() override;
    // kUserItem, kAvatarData; a non-empty "item_name" reports the
    // purchase to the offer-wall SDK.
    void onConnectSuccess(VariantMap& answer) override;

    std::uint32_t getItemId() const { return m_itemId; }
    void setItemId(std::uint32_t itemId) { m_itemId = itemId; }

protected:
    const char* getDumpKind() const override { return "ShopBuyItemConnect"; }

private:
    ShopBuyItemConnect() = default;
    std::uint32_t m_itemId { 0 };
};

class ShopExtensionEquipmentConnect final : public ShopChargeConnect {
public:
    static constexpr const char* kPath = "shop/extension_equipment.php";
    static constexpr std::array<AnswerFieldRegistry::Field, 1> kAnswerFields { AnswerFieldRegistry::kAvatarData };

    static ShopExtensionEquipmentConnect* create();
    bool init() override;
    void onConnectSuccess(VariantMap& answer) override;

protected:
    const char* getDumpKind() const override { return "ShopExtensionEquipmentConnect"; }

private:
    ShopExtensionEquipmentConnect() = default;
};

class ShopExtensionGuardianConnect final : public ShopChargeConnect {
public:
    static constexpr const char* kPath = "shop/extension_guardian.php";
    static constexpr std::array<AnswerFieldRegistry::Field, 1> kAnswerFields { AnswerFieldRegistry::kAvatarData };

    static ShopExtensionGuardianConnect* create();
    bool init() override;
    void onConnectSuccess(VariantMap& answer) override;

protected:
    const char* getDumpKind() const override { return "ShopExtensionGuardianConnect"; }

private:
    ShopExtensionGuardianConnect() = default;
};

class ShopExtensionEquipmentRepositoryConnect final : public ShopChargeConnect {
public:
    static constexpr const char* kPath = "shop/extension_equipment_repository.php";
    static constexpr std::array<AnswerFieldRegistry::Field, 2> kAnswerFields { UserEquipmentRepository::kAnswerKey,
        AnswerFieldRegistry::kAvatarData };

    static ShopExtensionEquipmentRepositoryConnect* create();
    bool init() override;
    void onConnectSuccess(VariantMap& answer) override;

protected:
    const char* getDumpKind() const override { return "ShopExtensionEquipmentRepositoryConnect"; }

private:
    ShopExtensionEquipmentRepositoryConnect() = default;
};

class ShopExtensionEquipmentRepositorySizeConnect final : public ShopChargeConnect {
public:
    static constexpr const char* kPath = "shop/extension_equipment_repository_size.php";
    static constexpr std::array<AnswerFieldRegistry::Field, 2> kAnswerFields { UserEquipmentRepository::kAnswerKey,
        AnswerFieldRegistry::kAvatarData };

    static ShopExtensionEquipmentRepositorySizeConnect* create();
    bool init() override;
    VariantMap makePostData() override;
    void onConnectSuccess(VariantMap& answer) override;

    std::uint8_t getSlotId() const { return m_slotId; }
    void setSlotId(std::uint8_t slotId) { m_slotId = slotId; }

protected:
    const char* getDumpKind() const override { return "ShopExtensionEquipmentRepositorySizeConnect"; }

private:
    ShopExtensionEquipmentRepositorySizeConnect() = default;
    std::uint8_t m_slotId { 0 };
};
