/*
 * Builds the popups on either side of an item purchase: a confirmation that reports the answer
 * through the caller's flag, and a result that shows the new count. Each scene() picks its entry
 * through shopEntryOrShown, and init then makes the frame before filling the frame's base. Neither
 * popup sends a request. Both read the owned count from UserItem while they are being built, so
 * the result has to be built after that count has been updated.
 */
#include "shop/screens/ShopItemPopups.h"

#include "reward/data/Item.h"
#include "reward/data/UserItem.h"
#include "ui/FlexibleLayer.h"
#include "ui/Layout.h"
#include "ui/MyScene.h"
#include "ui/NamedColor.h"
#include "ui/PopupBase.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"

namespace {

// The item's picture on a light brown base 5 larger each way.
engine::Node* pictureOnBase(const ShopItemData& entry)
{
    engine::Sprite* picture = Item::getItemThumImg(entry);
    // An item without a thumbnail gets an empty sprite, so the base is still made and the rows
    // below it keep their place.
    if (!picture)
        picture = engine::Sprite::create();
    const engine::Size size = picture->getContentSize();
    engine::Scale9Sprite* base = Layout::makeLightBrownBase(engine::Size(size.width + 5, size.height + 5));
    base->setName("picture");
    picture->setPosition(base->getContentSize().width / 2, base->getContentSize().height / 2);
    base->addChild(picture);
    return base;
}

std::int32_t ownedCount(std::uint32_t itemId) { return UserItem::getInstance()->getNum(itemId); }

} // namespace

ShopItemData shopEntryOrShown(std::uint32_t itemId, const ShopItemData& shown)
{
    // A local copy of the map, which keeps the iterator valid until the entry is copied out; the
    // result refers neither to this map nor to shown.
    const auto sale = ShopItem::getInstance()->getShopData();
    const auto found = sale.find(itemId);
    return found != sale.end() ? found->second : shown;
}

MyScene* ShopItemCheck::scene(std::uint8_t* flag, std::uint32_t itemId, const ShopItemData& shown)
{
    auto* popup = new ShopItemCheck();
    // init runs while the arguments are evaluated, so namedSceneOver receives the popup together
    // with whether its set-up succeeded.
    return namedSceneOver(popup, popup->init(flag, shopEntryOrShown(itemId, shown)), "ShopItemCheck");
}

bool ShopItemCheck::init(std::uint8_t* flag, const ShopItemData& entry)
{
    engine::Node* base = nullptr;
    if (!PopupBaseScene::init(nullptr) || !setBranchFrame(true, base))
        return false;
    // Set before the early return below, so the buttons of a frame without a base still deliver
    // their answer.
    setFlag(flag);
    if (!base)
        return true;
    FlexibleLayer* column = FlexibleLayer::create(FlexibleLayerData {});
    const FlexibleLayerChildData stacked;
    const float line = ShopPopupParts::kLineHeight;
    column->nodePush(pictureOnBase(entry), stacked);
    column->nodePush(ShopPopupParts::label("ルモストーンを消費して\n" + entry.base_name + "を購入しますか？", 12,
                         NamedColor::WHITE, line),
        stacked);
    column->nodePush(ShopPopupParts::label("無償分から先に消費されます", 12, NamedColor::YELLOW, line), stacked);
    column->nodePush(Layout::createAdjustmentPointView(entry.price, true), stacked);
    column->nodePush(ShopPopupParts::label("【" + entry.base_name + "の所持数】", 12, NamedColor::WHITE, line), stacked);
    const std::int32_t owned = ownedCount(entry.base_id);
    // The right-hand count is a forecast made before any request: 2 owned and 5 per purchase give
    // 2 and 7.
    engine::Node* counts = Layout::createAdjustmentView(owned, owned + entry.base_num, nullptr);
    counts->setName("counts");
    column->nodePush(counts, stacked);
    ShopPopupParts::placeColumn(base, column);
    return true;
}

MyScene* ShopItemEndPopup::scene(std::uint32_t itemId, const ShopItemData& shown)
{
    auto* popup = new ShopItemEndPopup();
    return namedSceneOver(popup, popup->init(shopEntryOrShown(itemId, shown)), "ShopItemEndPopup");
}

bool ShopItemEndPopup::init(const ShopItemData& entry)
{
    engine::Node* base = nullptr;
    if (!PopupBaseScene::init(nullptr)
        || !placeFrame(PopupBase::createPopupSizeSpecification(engine::Size(300, 300), " 購入完了 ", "閉じる",
                           [this](engine::Ref* b) { callBackPopScene(b); }, "", nullptr, "", nullptr),
            base))
        return false;
    if (!base)
        return true;
    const engine::Size size = base->getContentSize();
    engine::Node* picture = pictureOnBase(entry);
    // Offsets count from the middle, upwards positive: on a base 300 high the picture is centred
    // at 205, the message at 140, the caption at 115 and the plate at 95.
    picture->setPosition(size.width / 2, size.height / 2 + 55);
    base->addChild(picture);
    ShopPopupParts::addLabel(base, entry.base_name + "を購入しました", 18, -10)->setName("message");
    ShopPopupParts::addLabel(base, "[" + entry.base_name + "の所持数]", 12, -35);
    // Old and new differ by what one purchase gives, whatever the server counted.
    const std::int32_t owned = ownedCount(entry.base_id);
    // The old count is worked back from the new one: 7 owned after a purchase of 5 shows 2 → 7.
    engine::Node* plate = ShopPopupParts::makeChangePlate(engine::Size(size.width * 0.9f, 25), owned - entry.base_num, owned);
    plate->setPosition(size.width / 2, size.height / 2 - 55);
    base->addChild(plate);
    return true;
}

void ShopItemEndPopup::callBackPopScene(engine::Ref*) { engine::Director::getInstance()->popToRootScene(); }
