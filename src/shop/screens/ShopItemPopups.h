#pragma once

// The purchase of the item on sale: the confirmation (what it costs and how
// many of the goods the player then holds) and the result after the server's
// answer. Both look the entry up again among the items on sale now; an entry
// whose sale period has ended since shows the entry the shop screen was
// built with (given by the caller), so a purchase the server made is still
// reported.
//
// Threads: main thread only.

#include "shop/data/ShopItem.h"
#include "shop/screens/ShopPopupParts.h"

#include <cstdint>

class ShopItemCheck final : public ShopCheckPopupBase {
public:
    static MyScene* scene(std::uint8_t* flag, std::uint32_t itemId, const ShopItemData& shown);

protected:
    const char* getDumpKind() const override { return "ShopItemCheck"; }

private:
    ShopItemCheck() = default;
    using PopupBaseScene::init;
    bool init(std::uint8_t* flag, const ShopItemData& entry);
};

class ShopItemEndPopup final : public ShopPopupBase {
public:
    static MyScene* scene(std::uint32_t itemId, const ShopItemData& shown);
    // Back to the shop screen, whatever lies between.
    void callBackPopScene(engine::Ref* sender);

protected:
    const char* getDumpKind() const override { return "ShopItemEndPopup"; }

private:
    ShopItemEndPopup() = default;
    using PopupBaseScene::init;
    bool init(const ShopItemData& entry);
};

// The entry on sale now under the id, else the one shown.
ShopItemData shopEntryOrShown(std::uint32_t itemId, const ShopItemData& shown);
