// The panels of Thum built around a thumbnail: a guardian with its values,
// an owned equipment with its stats, the compact equipment and the avatar's
// equipment slot.

#include "ui/Thum.h"

#include "data/Define.h"
#include "ui/FlexibleLayer.h"
#include "ui/Layout.h"
#include "ui/NamedColor.h"
#include "ui/TouchNode.h"

#include "engine/Label.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Builds node trees on a black base, or straight on the thumbnail, and returns them without a
// parent for the caller to place. The public makers take a picture from the thumbnail makers of
// Thum, lay icons and numbers around it with the helpers below, and add the dimming veil last.
// Positions are fixed offsets from the bottom-left corner, designed for a panel 60 wide. Rank,
// unlock rank and personality names come from avatarSource(), while worn and owned equipment come
// through the lookups passed in.
constexpr const char* kFont = "FOT-RodinPro-B.otf";
constexpr const char* kAttackIcon = "Parts/Equipment/IconAtk.png";
constexpr const char* kDefenceIcon = "Parts/Equipment/IconDef.png";
constexpr const char* kCostIcon = "Parts/Equipment/IconCost.png";
// Above children added with the default order 0, and below the veil, which takes the largest int.
constexpr int kTitleZ = 40;
constexpr float kPanelWidth = 60;
constexpr float kSlotHeight = 100;

// Falls back to an empty sprite when the picture cannot be created, so callers can position and
// add the result without a null check. A missing icon then leaves a gap instead of stopping the
// panel.
engine::Sprite* iconOf(const char* path)
{
    engine::Sprite* icon = engine::Sprite::create(path);
    return icon ? icon : engine::Sprite::create();
}

// The label keeps its centred anchor, so x = 30 centres the text on a panel 60 wide.
engine::Label* greyLabel(const std::string& text, const engine::Vec2& at)
{
    engine::Label* label = engine::Label::createWithTTF(text, kFont, 11);
    label->setTextColor(NamedColor::GRAY_4B);
    label->setPosition(at);
    return label;
}

// Attack, defence and cost from the panel's bottom-left corner.
void addStatBlock(engine::Node* panel, std::int32_t attack, std::int32_t defence, std::int32_t cost)
{
    // Both heights are vertical centres. Rows stand 13 apart, and each number sits 1.3 below its
    // icon's centre, for example 33 and 31.7.
    struct Row {
        const char* icon;
        float iconY;
        float numberY;
        std::int32_t value;
    };
    for (const Row& row : { Row { kAttackIcon, 33, 31.7f, attack }, Row { kDefenceIcon, 20, 18.7f, defence },
             Row { kCostIcon, 7, 5.7f, cost } }) {
        engine::Sprite* icon = iconOf(row.icon);
        icon->setAnchorPoint({ 0, 0.5f });
        icon->setPosition(3, row.iconY);
        panel->addChild(icon);
        engine::Label* number = engine::Label::createWithTTF(std::to_string(row.value), kFont, 8);
        number->setTextColor(NamedColor::WHITE_4B);
        number->setLineHeight(number->getDefaultLineHeight() * 0.6f);
        number->setAnchorPoint({ 1, 0.5f });
        // Right-aligned, so longer numbers grow to the left towards the icon. The column stays at
        // 57 whatever the panel's width, leaving the same margin of 3 as the icon when the panel
        // is 60 wide.
        number->setPosition(57, row.numberY);
        panel->addChild(number);
    }
}

// Reads the panel's size at the time of the call, so call it once the panel has its final size. A
// later resize would leave the veil at the old size.
void addDimVeil(engine::Node* panel)
{
    engine::Scale9Sprite* veil = Layout::makeBlackBaseCleanness(panel->getContentSize());
    veil->setPosition(panel->getContentSize().width / 2, panel->getContentSize().height / 2);
    panel->addChild(veil, std::numeric_limits<int>::max());
}

// A row of the guardian panel: the icon at the left, the value at the right.
engine::Node* statusRow(float height, const char* iconPath, engine::Node* value)
{
    // The icon must stay the first child: makeGuardianThumStatus passes a null value and then
    // reads the icon back as the front child. A null value simply leaves the right side free.
    engine::Node* row = engine::Node::create();
    row->setContentSize({ kPanelWidth, height });
    engine::Sprite* icon = iconOf(iconPath);
    icon->setAnchorPoint({ 0, 0.5f });
    icon->setPosition(3, height / 2);
    row->addChild(icon);
    if (value) {
        value->setAnchorPoint({ 1, 0.5f });
        value->setPosition(57, height / 2);
        row->addChild(value);
    }
    return row;
}

engine::Node* navyNumber(std::int32_t value)
{
    // The result may be null; statusRow then shows the icon alone.
    engine::Node* number = Layout::makeWhiteNavyNum(value, false, 0, Layout::MinusFlg::Right);
    if (number)
        number->setScale(0.7f);
    return number;
}

// The title is centred vertically on the panel's top edge, so its upper half stands out above the
// panel. Without a picture the panel has no title.
void addSlotTitle(engine::Node* panel, bool mainSlot)
{
    engine::Sprite* title
        = engine::Sprite::create(std::string("Parts/Equipment/ThumText") + (mainSlot ? "Main" : "Sub") + ".png");
    if (!title)
        return;
    title->setAnchorPoint({ 0, 0.5f });
    title->setPosition(0, kSlotHeight);
    panel->addChild(title, kTitleZ);
}

} // namespace

engine::Node* Thum::makeGuardianThumStatus(std::uint32_t imageId, std::uint8_t tribe, std::uint8_t attr,
    std::uint8_t rarity, std::uint32_t level, std::int32_t attack, std::int32_t physical, std::int32_t will,
    std::uint8_t personality, bool lockFlg, std::int8_t title, bool dimFlg)
{
    FlexibleLayerData data;
    data.width = kPanelWidth;
    FlexibleLayer* layer = FlexibleLayer::create(Layout::makeBlackBase({ 1, 1 }), data);
    FlexibleLayerChildData thumb;
    thumb.kind = FlexibleLayerChildData::kVerticalCenter;
    thumb.top = 1;
    thumb.bottom = 5;
    layer->nodePush(makeGuardianThumBase(imageId, tribe, attr, rarity, level, lockFlg, title), thumb);

    FlexibleLayerChildData row;
    row.kind = FlexibleLayerChildData::kVerticalCenter;
    layer->nodePush(statusRow(11, kAttackIcon, navyNumber(attack)), row);
    layer->nodePush(statusRow(12, "Parts/Equipment/IconPhysical.png", navyNumber(physical)), row);
    layer->nodePush(statusRow(12, "Parts/Equipment/IconWill.png", navyNumber(will)), row);
    // Personality 0 means no row at all. Any other value gets the row, even when no name is
    // installed and the label is empty.
    if (personality != 0) {
        engine::Node* personalityRow = statusRow(12, "Parts/Equipment/IconPersona.png", nullptr);
        // The label is sized from the icon. An empty fallback sprite has height 0, hence the
        // minimum of 1 below.
        const float iconHeight = personalityRow->getChildren().front()->getContentSize().height;
        const std::string name
            = avatarSource().personalityName ? avatarSource().personalityName(personality) : std::string();
        engine::Label* label = Layout::createDefaultLabel(name, std::max(iconHeight, 1.0f));
        label->setAnchorPoint({ 1, 0.5f });
        label->setPosition(57, 6);
        personalityRow->addChild(label);
        layer->nodePush(personalityRow, row);
    }
    if (dimFlg)
        addDimVeil(layer);
    return layer;
}

engine::Node* Thum::makeEquipThumBlackFrame(
    const EquipValues& equip, float width, float height, std::int8_t title, bool dimFlg)
{
    engine::Scale9Sprite* panel = Layout::makeBlackBase({ width, height });
    engine::Sprite* thumb = makeEquipThumBase(equip.imageId, equip.equipKind, equip.attr, equip.rarity, equip.kind,
        equip.level, 0, equip.favourite, title, true);
    // Puts the thumbnail's top edge on the panel's top edge: one 58 high in a panel 100 high is
    // centred at 71.
    thumb->setPosition(width / 2, height - thumb->getContentSize().height / 2);
    panel->addChild(thumb);
    addStatBlock(panel, equip.attack, equip.defence, equip.cost);
    if (dimFlg)
        addDimVeil(panel);
    return panel;
}

engine::Node* Thum::makeEquipThumSimplicity(std::uint32_t imageId, std::uint8_t equipKind, std::uint8_t attr,
    std::uint8_t rarity, bool lockFlg, std::int8_t title, bool dimFlg)
{
    // There is no base panel here. The thumbnail itself is returned, and the title and veil are
    // its children.
    engine::Sprite* thumb = makeEquipThum(imageId, equipKind, attr, rarity, lockFlg, 0);
    if (engine::Sprite* image = engine::Sprite::create(getThumLeftTopTitle(title))) {
        image->setAnchorPoint({ 0, 0.5f });
        image->setPosition(0, thumb->getContentSize().height - image->getContentSize().height / 2);
        thumb->addChild(image, kTitleZ);
    }
    if (dimFlg)
        addDimVeil(thumb);
    return thumb;
}

// The zero test comes first so that a stat the equipment lacks stays 0 and is not raised to the
// minimum of 1. With a correction of 30, 50 gives 15, while 3 gives 0.9, floored to 0 and raised
// to 1. A negative value also ends as 1.
std::int32_t Thum::getSubCorrectionStatus(std::int32_t value)
{
    if (value == 0)
        return 0;
    const auto corrected = static_cast<std::int64_t>(
        std::floor(static_cast<double>(value) * DefineUtil::getDefine().DEF_EQUIPMENT_SUB_CORRECTION / 100));
    return static_cast<std::int32_t>(std::max<std::int64_t>(corrected, 1));
}

engine::Node* Thum::makeEquipSlotStatusThum(std::uint8_t equipKind, std::uint8_t slotId, const WornLookup& worn,
    const OwnedLookup& owned, const TouchCallback& tap, const TouchCallback& longPress)
{
    const std::uint8_t mainSlot = DefineUtil::getDefine().DEF_EQUIPMENT_MAIN_SLOT;
    engine::Scale9Sprite* panel = Layout::makeBlackBase({ kPanelWidth, kSlotHeight });
    // Plain values rather than an optional: some builds' flow analysis takes
    // an engaged optional's value for unset.
    bool hasWorn = false;
    // Stays 0 both for a missing record and for an empty slot; hasWorn tells the two apart in the
    // lock test.
    std::uint64_t wornValue = 0;
    if (worn) {
        if (const std::optional<std::uint64_t> found = worn(equipKind, slotId)) {
            hasWorn = true;
            wornValue = *found;
        }
    }
    const std::uint32_t rank = avatarSource().rank ? avatarSource().rank() : 0;
    const std::uint32_t unlockRank
        = avatarSource().slotUnlockRank ? avatarSource().slotUnlockRank(equipKind, slotId) : 0;

    // Slot ids up to the main one are never locked. A later slot needs both a worn record and a
    // sufficient rank: with an unlock rank of 30, rank 29 is locked and rank 30 is open. Without a
    // record it stays locked at any rank.
    if (slotId > mainSlot && (!hasWorn || unlockRank > rank)) {
        engine::Sprite* mark = iconOf("Parts/General/IconNotAvailable.png");
        mark->setAnchorPoint({ 0, 0 });
        mark->setPosition(3, 40);
        panel->addChild(mark);
        panel->addChild(greyLabel("RANK" + std::to_string(unlockRank), { 30, 25 }));
        panel->addChild(greyLabel("で解放", { 30, 15 }));
        addSlotTitle(panel, slotId == mainSlot);
        return panel;
    }

    // Added only after the locked case has returned, so a locked slot never calls tap or
    // longPress.
    TouchNode* touch
        = TouchNode::addTouchNode(panel, tap, longPress, nullptr, nullptr, nullptr, nullptr, TouchSe::Select);
    touch->setScaleFlg(false, 0, 0);
    // A worn id whose owned record is gone shows as an empty slot.
    const std::optional<EquipValues> equip
        = (wornValue != 0 && owned) ? owned(wornValue) : std::optional<EquipValues> {};
    if (equip) {
        engine::Sprite* thumb
            = makeEquipThum(equip->imageId, equip->equipKind, equip->attr, equip->rarity, equip->kind, equip->level, 0);
        thumb->setScale(0.95f);
        thumb->setPosition(30, 71);
        panel->addChild(thumb);
        // Only the displayed attack and defence are reduced for a sub slot; the cost is shown in
        // full.
        const bool sub = slotId != mainSlot;
        addStatBlock(panel, sub ? getSubCorrectionStatus(equip->attack) : equip->attack,
            sub ? getSubCorrectionStatus(equip->defence) : equip->defence, equip->cost);
    } else {
        engine::Sprite* add = iconOf("Parts/General/IconToAdd.png");
        add->setPosition(30, 66);
        panel->addChild(add);
        panel->addChild(greyLabel("空き", { 30, 25 }));
        panel->addChild(greyLabel("スロット", { 30, 15 }));
    }
    addSlotTitle(panel, slotId == mainSlot);
    return panel;
}
