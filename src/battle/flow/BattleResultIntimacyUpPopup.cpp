/*
 * Paints one equipment item that an installed reader looks up by id. The lookup decides first:
 * with no item, init fails before a frame exists. The frame, the way out and the labels come from
 * BattleResultPopup, so this code adds its nodes to base() and measures down from the top of
 * baseSize().
 */
#include "battle/flow/BattleResultIntimacyUpPopup.h"

#include "core/Str.h"
#include "ui/Layout.h"
#include "ui/NamedColor.h"
#include "ui/Thum.h"

#include "engine/Label.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"

#include <utility>

namespace {

BattleResultIntimacyUpPopup::ItemReader& itemReader()
{
    // Built on the first call, so a reader can be installed during static initialisation whatever
    // the order of the source files.
    static BattleResultIntimacyUpPopup::ItemReader reader;
    return reader;
}

} // namespace

void BattleResultIntimacyUpPopup::setItemReader(ItemReader reader)
{
    itemReader() = std::move(reader);
}

MyScene* BattleResultIntimacyUpPopup::scene(std::uint32_t userEquipmentId)
{
    return pushScene(create(userEquipmentId));
}

BattleResultIntimacyUpPopup* BattleResultIntimacyUpPopup::create(std::uint32_t userEquipmentId)
{
    auto* popup = new BattleResultIntimacyUpPopup();
    return engine::autoreleaseIfInitialised(popup, popup->init(userEquipmentId));
}

std::vector<std::string> BattleResultIntimacyUpPopup::markImages(std::uint8_t intimacyLv)
{
    std::vector<std::string> marks;
    // Level 2 gives on, on, off; level 0 gives three off, and levels above 3 look like 3.
    for (int mark = 0; mark < kMarks; ++mark)
        marks.emplace_back(mark < intimacyLv ? kMarkOn : kMarkOff);
    return marks;
}

bool BattleResultIntimacyUpPopup::init(std::uint32_t userEquipmentId)
{
    // The reader is tested before the call because calling an empty std::function throws.
    const std::optional<Item> item = itemReader() ? itemReader()(userEquipmentId) : std::nullopt;
    if (!item || !initFrame({ 300, 320 }, " なじみ度アップ "))
        return false;
    engine::Node* node = base();
    const engine::Size size = baseSize();

    engine::Scale9Sprite* plate = Layout::makeLightBrownBase({ size.width * 0.85f, 25 });
    plate->setPosition(size.width / 2, size.height - 75);
    node->addChild(plate);
    engine::Label* name = makeLabel(item->name, 12, NamedColor::WHITE);
    name->setLineHeight(name->getLineHeight() * 0.6f);
    name->setPosition(plate->getContentSize().width / 2, plate->getContentSize().height / 2);
    plate->addChild(name);

    if (engine::Sprite* thumbnail
        = Thum::makeEquipThum(item->imgId, item->equipKind, item->attrId, item->rareId, item->kind, item->lv, 0)) {
        // The mount takes the unscaled size, so the thumbnail at 95 % leaves a rim around it.
        engine::Scale9Sprite* mount = Layout::makeLightBrownBase(thumbnail->getContentSize());
        mount->setPosition(size.width / 2, size.height - 135);
        node->addChild(mount);
        thumbnail->setScale(0.95f);
        thumbnail->setPosition(mount->getContentSize().width / 2, mount->getContentSize().height / 2);
        mount->addChild(thumbnail);
    }

    // x is the right edge of the next mark. With pictures 15 wide the edges fall at -7.5, 7.5 and
    // 22.5 from the centre, so the row is centred; another picture width needs another start.
    float x = size.width / 2 - 7.5f;
    for (const std::string& image : markImages(item->intimacyLv)) {
        engine::Sprite* mark = engine::Sprite::create(image);
        // A picture that fails to load leaves no gap, as x moves on only after a mark is placed.
        if (!mark)
            continue;
        mark->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_RIGHT);
        mark->setPosition(x, size.height - 176);
        node->addChild(mark);
        x += mark->getContentSize().width;
    }

    engine::Label* text = makeLabel("装備がなじんできました\n「戦闘中」にステータスが上昇します", 12, NamedColor::WHITE);
    text->setLineHeight(text->getLineHeight() * 0.6f);
    text->setAlignment(engine::TextHAlignment::Center);
    text->setPosition(size.width / 2, size.height - 212);
    node->addChild(text);
    Str::bracketsConversion(text, "「", "」");
    return true;
}
