/*
 * Turns one answer map into an item record and builds the pictures that item lists draw from such
 * records. The thumbnail functions hand over to Thum, and the list cell stacks thumbnail, base,
 * name plate and labels on one frame node. The stationery picture is the one drawing that finishes
 * later: its sprite is returned at once and repainted in a load callback.
 */
#include "reward/data/Item.h"

#include "core/Connect.h"
#include "core/ServerResponse.h"
#include "core/Str.h"
#include "data/DefinePath.h"
#include "data/ResourceManager.h"
#include "data/ResourceSimple.h"
#include "ui/Layout.h"
#include "ui/NamedColor.h"
#include "ui/Thum.h"

#include "engine/Label.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"

#include <string>

namespace {

std::uint32_t readWide(const VariantMap& map, const char* key)
{
    return static_cast<std::uint32_t>(ServerResponse::getIVal(map, key, 0));
}

// Keeps just the low eight bits: an answer value of 300 would be stored as 44, so fields read this
// way must stay within 0 to 255.
std::uint8_t readNarrow(const VariantMap& map, const char* key)
{
    return static_cast<std::uint8_t>(ServerResponse::getIVal(map, key, 0));
}

engine::Label* itemLabel(const std::string& text, float fontSize)
{
    engine::Label* label = Layout::createDefaultLabel(text, fontSize);
    label->setTextColor(NamedColor::WHITE_4B);
    label->enableOutline(NamedColor::DEEPYELLOW_4B, 1);
    return label;
}

} // namespace

ItemData Item::setBaseData(const VariantMap& map)
{
    ItemData item;
    // GlobalItem takes an item_id of 0 as no id, so a map without this key yields a record it
    // leaves out.
    item.item_id = readWide(map, "item_id");
    item.img_id = readWide(map, "img_id");
    item.frame_id = readNarrow(map, "frame_id");
    item.sort_id = readWide(map, "sort_id");
    item.name = ServerResponse::getString(map, "name", std::string());
    item.detail = Str::withLineBreaks(ServerResponse::getString(map, "detail", std::string()));
    item.kind = readNarrow(map, "kind");
    item.shop_flg = readNarrow(map, "shop_flg");
    item.price = ServerResponse::getIVal(map, "price", 0);
    item.detail_kind = readNarrow(map, "detail_kind");
    item.personality = readNarrow(map, "personality");
    item.attr_id = readNarrow(map, "attr_id");
    item.rising_value = readNarrow(map, "rising_value");
    return item;
}

engine::Sprite* Item::getItemThumImg(const ItemData& item)
{
    return getItemThumImg(item.img_id, item.frame_id);
}

engine::Sprite* Item::getItemThumImg(std::uint32_t imageId, std::uint8_t frameId)
{
    return Thum::makeItemThum(imageId, frameId);
}

engine::Sprite* Item::getItemStationeryImg(std::uint32_t id)
{
    engine::Sprite* mount = engine::Sprite::create("Parts/Ad/AdTextMount.png");
    if (!mount)
        mount = engine::Sprite::create();
    const std::string name = std::to_string(id);
    const std::string pack = "img/item/stationery/" + name + ".zip";
    ResourceSimple::getInstance()->loadSetAsync(mount, Connect::getBaseUrl(Connect::kDomainApi) + pack, pack,
        [mount, name] {
            // For id 12 the pack is img/item/stationery/12.zip, the sheet path ends in 12/12 and
            // the frame sought is item_stationery_12.png. If the sheet or the frame is absent, the
            // mount keeps its picture.
            const std::string sheet = DefinePathUtil::getDefine().DEF_PATH_REFERENCE_ITEM_STATIONERY + name + "/" + name;
            engine::SpriteFrame* frame = ResourceManager::getInstance()->addSpriteFrameFromServer(sheet)
                ? engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("item_stationery_" + name + ".png")
                : nullptr;
            if (frame) {
                engine::Sprite* rendered = Layout::makeRenderSprite(engine::Sprite::createWithSpriteFrame(frame));
                // Texture and rect are taken over as a pair; with the texture alone the mount
                // would go on using the rect of its old picture.
                mount->setTexture(rendered->getTexture());
                mount->setTextureRect(rendered->getTextureRect());
            }
        });
    return mount;
}

engine::Node* Item::getItemInfoCellImage(const UserItemData& item, const engine::Size& size)
{
    engine::Node* frame = Layout::makeItemFrame(size);
    engine::Sprite* thumb = getItemThumImg(item);
    thumb->setScale(0.8f);
    const float thumbWidth = thumb->getContentSize().width;
    // With a thumbnail 100 wide the centre lies at x 52.5; the base behind it is 82.5 by 81, a
    // little larger than the picture scaled to 0.8.
    const engine::Vec2 thumbAt(2.5f + thumbWidth / 2, size.height / 2);
    thumb->setPosition(thumbAt);
    frame->addChild(thumb, 2);
    engine::Node* base = Layout::makeLightBrownBase({ thumbWidth * 0.825f, thumbWidth * 0.81f });
    base->setPosition(thumbAt);
    frame->addChild(base, 1);

    // The plate takes the width the thumbnail leaves: a cell 300 wide with a thumbnail of 100
    // gives 190, reaching from x 102.5 to 292.5 by its top right anchor.
    const engine::Size plateSize(size.width - thumbWidth - 10, 20);
    engine::Node* plate = Layout::makeYellowPopup(plateSize);
    plate->setAnchorPoint({ 1, 1 });
    plate->setPosition(size.width - 7.5f, size.height - 9);
    frame->addChild(plate, 1);
    engine::Label* name = itemLabel(item.name, 13);
    name->setAnchorPoint({ 0, 0.5f });
    name->setPosition(2, plateSize.height / 2 - 6);
    plate->addChild(name);

    engine::Label* detail = itemLabel(item.detail, 12);
    detail->setWidth(plateSize.width - 10);
    detail->setLineHeight(detail->getLineHeight() * 0.6f);
    detail->setAnchorPoint({ 0, 1 });
    detail->setPosition(thumbWidth + 5, size.height / 2);
    frame->addChild(detail, 1);

    engine::Label* count = itemLabel("×" + std::to_string(item.num), 13);
    count->setAnchorPoint({ 1, 0.5f });
    count->setPosition(size.width - 7, 5);
    frame->addChild(count, 1);
    return frame;
}
