/*
 * Builds the pages that show one piece of equipment: a foot panel with rarity, values, skill and
 * description, and a figure wearing the item. The foot is made in a fixed order: makeFrame creates
 * the panel and forgets the nodes of the previous one, equipBaseDraw fills it and records the
 * proficiency plate and the two tracks, and the marks, bars and awakening buttons follow on top.
 * The owned page repeats that order with its own item, adding progress bars and the favourite
 * lock. The late page starts empty and fetches its item by its detail id when the list first asks
 * it for a head, foot or figure. Two static helpers wrap such pages in a list view and push it as
 * a scene.
 */
#include "equip/screens/EquipmentDetailPart.h"

#include "equip/data/AbilityBase.h"
#include "equip/data/AwakeningBase.h"
#include "equip/data/EquipmentBase.h"
#include "equip/data/EquipmentData.h"
#include "equip/data/EquipmentExpTable.h"
#include "equip/data/EquipmentIntimacy.h"
#include "equip/data/EquipmentSpecialMaterial.h"
#include "equip/data/SkillBase.h"
#include "equip/data/UserEquipment.h"

#include "avatar/AvatarAnim.h"
#include "avatar/data/AvatarAppearanceData.h"
#include "data/Define.h"
#include "reward/requests/ItemDetailEquipmentConnect.h"
#include "reward/screens/ItemDetailListView.h"
#include "ui/Layout.h"
#include "ui/MyScene.h"
#include "ui/NewIcon.h"
#include "ui/Thum.h"
#include "ui/TouchNode.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"

#include <string>
#include <utility>

namespace {

constexpr const char* kFont = "FOT-RodinPro-B.otf";
// Horizontal measures are laid out for this width. On a wider screen the thumbnail and plates
// shift by half the surplus instead of stretching, and the skill and description boxes keep 95% of
// it, 304.
constexpr float kDesignWidth = 320;
// The figure without a weapon: the rig whose motions need no weapon's table row.
constexpr AvatarAnim::AnimKind kPlainRig = 0;
constexpr float kPlateWidth = 110;
constexpr float kPlateHeight = 18;
// A value centred 2.5 over the plate's foot hangs half below it, into the
// plate under it and onto the panel, where white does not read; on the
// plate's middle line it stands beside its caption.
constexpr float kPlateValueY = kPlateHeight / 2;
// Two wider than a plate: equipBaseDraw starts each track one unit left of its plate column, so it
// also ends one unit past the right edge.
constexpr float kTrackWidth = 112;
constexpr float kTrackHeight = 3;
const engine::Color3B kDeepBrown(74, 39, 16);
const engine::Color3B kGreen(120, 200, 40);

engine::Size visibleSize() { return engine::Director::getInstance()->getVisibleSize(); }

// Gives null when the label cannot be made, so callers test the result before placing it.
engine::Label* text(const std::string& value, float size, const engine::Color3B& colour = engine::Color3B::WHITE)
{
    engine::Label* label = engine::Label::createWithTTF(value, kFont, size);
    if (label)
        label->setColor(colour);
    return label;
}

// The kinds with a level, attack, defence and cost to show. For the others equipBaseDraw writes
// "---" on those plates, and the owned page lights no proficiency mark.
bool isStatKind(std::uint8_t kind)
{
    const Define d = DefineUtil::getDefine();
    return kind == d.DEF_EQUIPMENT_WEAPON || kind == d.DEF_EQUIPMENT_CLOTHES || kind == d.DEF_EQUIPMENT_ACCESSORY;
}

bool isFacePart(std::uint8_t kind)
{
    const Define d = DefineUtil::getDefine();
    return kind == d.DEF_EQUIPMENT_HAIR || kind == d.DEF_EQUIPMENT_EYEBROW || kind == d.DEF_EQUIPMENT_EYE
        || kind == d.DEF_EQUIPMENT_MOUTH;
}

// A caption plate; the caption's width is handed back for the marks that
// stand over it.
engine::Node* makePlate(engine::Node* frame, const char* caption, float x, float y, float* captionWidth = nullptr)
{
    // Anchored at the left middle, so x is the plate's left edge and y its centre line. The plate
    // columns and the tracks over them are computed on that basis.
    engine::Scale9Sprite* plate = Layout::makeSlantBase(engine::Size(kPlateWidth, kPlateHeight));
    plate->setAnchorPoint({ 0, 0.5f });
    plate->setPosition(x, y);
    frame->addChild(plate);
    if (engine::Sprite* image = engine::Sprite::create(caption)) {
        image->setAnchorPoint({ 0, 0.5f });
        image->setPosition(3, 2.5f + image->getContentSize().height / 2);
        plate->addChild(image);
        // Written only when the caption image loads; otherwise the caller's starting value stays,
        // which is 0 in equipBaseDraw.
        if (captionWidth)
            *captionWidth = image->getContentSize().width;
    }
    return plate;
}

void plateValue(engine::Node* plate, const std::string& value)
{
    if (engine::Label* label = text(value, 12)) {
        // Anchored on the right, so a longer value grows leftwards towards the caption while its
        // end stays at 107 on the 110 wide plate.
        label->setAnchorPoint({ 1, 0.5f });
        label->setPosition(kPlateWidth - 3, kPlateValueY);
        // equipBaseDraw looks this name up on the type plate to place the kind icon beside the
        // text.
        label->setName("value");
        plate->addChild(label);
    }
}

engine::Node* makeTrack(engine::Node* frame, float x, float y)
{
    engine::Scale9Sprite* track = Layout::makeBarGry(engine::Size(kTrackWidth, kTrackHeight));
    track->setAnchorPoint({ 0, 0.5f });
    track->setPosition(x, y);
    frame->addChild(track);
    return track;
}

// A green bar over a track for the share still to earn.
void fillTrack(engine::Node* frame, engine::Node* track, float remaining, const char* name)
{
    // The tracks are null from makeFrame until equipBaseDraw has run, so bars have to be filled
    // after the drawing.
    if (!track)
        return;
    // The argument is what is missing, so the bar is its complement: with 0.25 still to earn, 112
    // - 112 * 0.25 leaves a bar 84 wide. A remainder of 1 gives width 0.
    engine::Scale9Sprite* bar = Layout::makeBarGreen(engine::Size(kTrackWidth - kTrackWidth * remaining, kTrackHeight));
    bar->setAnchorPoint({ 0, 0.5f });
    bar->setPosition(track->getPosition());
    bar->setName(name);
    frame->addChild(bar, 1);
}

// A text box's body: white, wrapped to the box, lines closer than the font's.
engine::Label* boxText(const std::string& value, float width)
{
    engine::Label* label = text(value, 12);
    if (label) {
        // Hangs from its top left corner, so the callers place the first line and further lines
        // run downwards.
        label->setAnchorPoint({ 0, 1 });
        label->setDimensions(width, 0);
        label->setLineHeight(label->getLineHeight() * 0.6f);
    }
    return label;
}

} // namespace

// --- The master record's page ---

BaseEquipmentDetailPart* BaseEquipmentDetailPart::create(std::uint32_t detailId, EquipmentBase* record)
{
    auto* page = new BaseEquipmentDetailPart();
    return engine::autoreleaseIfInitialised(page, page->init(detailId, record));
}

// A null record is accepted: the page then has no foot and no figure, as makeDetailFoot and
// makeAvatar both return null for it. The page that fetches its item late depends on this.
bool BaseEquipmentDetailPart::init(std::uint32_t detailId, EquipmentBase* record)
{
    if (!ItemDetailPart::init(detailId))
        return false;
    m_record = record;
    m_partsKind = 0;
    setType(Equipment);
    return true;
}

engine::Node* BaseEquipmentDetailPart::makeDetailHead(bool viewFlg, bool)
{
    if (viewFlg)
        return nullptr;
    // Alpha 0 keeps the layer unseen; it merely takes up the head's width and height.
    return engine::LayerColor::create(engine::Color4B(255, 0, 0, 0), visibleSize().width, kHeadHeight);
}

engine::Node* BaseEquipmentDetailPart::makeFrame()
{
    engine::Scale9Sprite* frame = Layout::makeEquipDetailPopup(engine::Size(visibleSize().width, kFootHeight));
    frame->setAnchorPoint({ 0, 0 });
    m_frame = engine::RefPtr<engine::Node>(frame);
    // These point at children of the previous panel. Clearing them keeps placeProficiencyMarks and
    // fillTrack from touching nodes of a panel that has been replaced, until equipBaseDraw sets
    // them again.
    m_proficiencyPlate = m_levelTrack = m_intimacyTrack = nullptr;
    return frame;
}

engine::Node* BaseEquipmentDetailPart::makeDetailFoot(bool, bool)
{
    if (!m_record)
        return nullptr;
    // makeFrame has to come first: equipBaseDraw and addAwakeningButtons draw into m_frame and
    // return without drawing when it is null.
    engine::Node* frame = makeFrame();
    equipBaseDraw(m_record.get(), m_partsKind);
    addAwakeningButtons(m_record.get());
    return frame;
}

engine::Node* BaseEquipmentDetailPart::makeChar() { return makeAvatar(m_record.get()); }

// Dresses a bare figure in this one record. The skin is set before the null test, so a missing
// record still gives a figure with skin; a kind that matches no branch changes nothing more.
void BaseEquipmentDetailPart::avatarOnlyChange(AvatarAppearanceData& appearance, const EquipmentBase* record)
{
    appearance.skin = 1;
    if (!record)
        return;
    const Define d = DefineUtil::getDefine();
    const std::uint32_t image = record->getImgId();
    const std::uint8_t kind = record->getEquipKind();
    if (kind == d.DEF_EQUIPMENT_WEAPON) {
        appearance.weapon = image;
    } else if (kind == d.DEF_EQUIPMENT_CLOTHES) {
        appearance.clothes = image;
        // One image id covers both clothes and shoes. makeAvatar takes one of them off again when
        // the page stands for a single part.
        appearance.shoes = image;
    } else if (kind == d.DEF_EQUIPMENT_ACCESSORY) {
        const std::uint8_t sub = record->getKind();
        if (sub == d.DEF_ACCESSORY_KIND_BODY) {
            appearance.body_acc = image;
        } else if (sub == d.DEF_ACCESSORY_KIND_SKIN) {
            appearance.skin_acc = image;
        } else if (sub == d.DEF_ACCESSORY_KIND_FACE) {
            appearance.face_acc = image;
        } else if (sub == d.DEF_ACCESSORY_KIND_HEAD) {
            appearance.head_acc = image;
            // Besides setting the image, a head accessory clears the flag that marks it as taken
            // off.
            appearance.head_acc_off = false;
        }
    } else if (kind == d.DEF_EQUIPMENT_HAIR) {
        appearance.hair_front = image;
        appearance.hair_back = image;
    } else if (kind == d.DEF_EQUIPMENT_EYEBROW) {
        appearance.eyebrow = image;
    } else if (kind == d.DEF_EQUIPMENT_EYE) {
        appearance.eye = image;
    } else if (kind == d.DEF_EQUIPMENT_MOUTH) {
        appearance.mouth = image;
    }
}

// Gives the figure for the page, or null without a record or rig. A special item is not worn, so
// its thumbnail image stands in for the figure.
engine::Node* BaseEquipmentDetailPart::makeAvatar(const EquipmentBase* record) const
{
    if (!record)
        return nullptr;
    const Define d = DefineUtil::getDefine();
    if (record->getEquipKind() == d.DEF_EQUIPMENT_SPECIAL)
        return EquipmentSpecialMaterial::getThumImage(record->getImgId());
    const bool weapon = record->getEquipKind() == d.DEF_EQUIPMENT_WEAPON;
    // A weapon needs the rig of its own weapon kind, because the waiting motion played below is
    // the armed one. Everything else waits on the plain rig.
    AvatarAnim* rig = weapon ? AvatarAnim::createWithWeaponKind(record->getKind(), 2)
                             : AvatarAnim::create(kPlainRig, 2);
    if (!rig)
        return nullptr;
    if (weapon)
        rig->playMotionWaitWeapon(true, {}, {});
    else
        rig->playMotionWait(true, nullptr);
    rig->setAnchorPoint({ 0.5f, 0.25f });
    AvatarAppearanceData appearance;
    avatarOnlyChange(appearance, record);
    // Has to follow avatarOnlyChange, which has just put the same image on clothes and shoes: a
    // page for the clothes part drops the shoes, and one for the shoes drops the clothes. With any
    // other parts kind both stay.
    if (m_partsKind == d.DEF_CLOTHES_KIND_CLOTHES)
        appearance.shoes = 0;
    else if (m_partsKind == d.DEF_CLOTHES_KIND_SHOES)
        appearance.clothes = 0;
    rig->changeAppearance(appearance);
    return rig;
}

// Draws what master and owned records have in common. Heights are measured down from the panel's
// top edge, so a change of panel height moves the whole block together. It also sets the
// proficiency plate and both tracks, which the owned page uses straight afterwards.
void BaseEquipmentDetailPart::equipBaseDraw(const EquipmentBase* record, std::uint8_t thumKind)
{
    engine::Node* frame = m_frame.get();
    if (!frame || !record)
        return;
    const Define d = DefineUtil::getDefine();
    const float height = frame->getContentSize().height;
    const float width = visibleSize().width;
    const std::uint8_t kind = record->getEquipKind();
    const bool stats = isStatKind(kind);

    // Stars, then the rarity icon.
    float starX = 23;
    // The index counts from 0, so rarity 3 lights the stars 0, 1 and 2 and the rest up to the
    // maximum show the empty mount.
    for (int i = 0; i < d.DEF_RARE_MAX; ++i) {
        const char* image = i < record->getRareId() ? "Parts/Equipment/Detail/IconRarityStar.png"
                                                    : "Parts/Equipment/Detail/IconRarityStarMount.png";
        engine::Sprite* star = engine::Sprite::create(image);
        if (!star)
            continue;
        star->setAnchorPoint({ 0, 0.5f });
        star->setPosition(starX, height - 20);
        star->setName("star");
        frame->addChild(star);
        // Advances only past stars that were really added, so a missing image leaves no gap. After
        // the loop this is the x just right of the row, where a long name begins.
        starX += star->getContentSize().width + 1;
    }
    if (engine::Sprite* rare = Thum::getRareIcon(record->getRareId())) {
        rare->setAnchorPoint({ 0, 0.5f });
        rare->setPosition(8, height);
        frame->addChild(rare);
    }
    if (engine::Label* name = text(record->getEquipmentName(), 14, kDeepBrown)) {
        // A name over the limit would run into the stars if centred, so it starts after them
        // instead.
        if (name->getContentSize().width > kNameMaxWidth) {
            name->setAnchorPoint({ 0, 0.5f });
            name->setPosition(starX, height - 26);
        } else {
            name->setPosition(width / 2, height - 26);
        }
        name->setName("name");
        frame->addChild(name);
    }

    // The thumbnail on its base.
    const float baseX = (width - kDesignWidth) / 2 + 39;
    // Null when no thumbnail can be made. The base is still drawn, 62 high, so the plates beside
    // it keep their places.
    engine::Sprite* thum = Thum::makeEquipThum(record->getImgId(), kind, record->getAttrId(), record->getRareId(),
        record->getKind(), record->getLv(), thumKind);
    const float thumHeight = thum ? thum->getContentSize().height : 62;
    engine::Scale9Sprite* thumBase = Layout::makeLightBrownBase(engine::Size(62, thumHeight));
    thumBase->setPosition(baseX, height - 70);
    frame->addChild(thumBase);
    if (thum) {
        thum->setScale(0.95f);
        thum->setPosition(31, thumHeight / 2);
        thumBase->addChild(thum);
        // The badge is a child of the thumbnail, in its bottom right corner, and shares its scale;
        // without a thumbnail there is no badge.
        if (m_newFlg) {
            if (NewIcon* badge = NewIcon::create(1.8f, NewIcon::OpenAndLoop)) {
                badge->setScale(0.5f);
                badge->setAnchorPoint(engine::Vec2(1, 0));
                badge->setPosition(thum->getContentSize().width, 0);
                badge->setName(kNewBadgeName);
                thum->addChild(badge, 300);
            }
        }
    }
    const float baseRight = baseX + 31;

    // The value plates.
    const float left = baseRight + 10.5f;
    // Both plate columns follow from the thumbnail. On a 320 wide screen the base is centred at 39
    // and ends at 70, the left plates start at 80.5, the dividing line stands at 195.5, and the
    // right plates run from 200.5 to 310.5.
    engine::Node* level = makePlate(frame, "Parts/Equipment/TextLv.png", left, height - 52);
    level->setName("plate_level");
    if (stats) {
        // The level comes as a ready node rather than plain text, so it is placed here by hand,
        // ending at 90 instead of 107, and takes the same "value" name as the labels of
        // plateValue.
        if (engine::Node* sign = EquipmentData::getLevelSignage(
                record->getLv(), record->getLvMax(), record->getRareId(), 12, engine::Color3B::WHITE)) {
            sign->setAnchorPoint({ 1, 0.5f });
            sign->setPosition(kPlateWidth - 20, kPlateValueY);
            sign->setName("value");
            level->addChild(sign);
        }
    } else {
        plateValue(level, "---");
    }
    engine::Node* attack = makePlate(frame, "Parts/Equipment/TextAtk.png", left, height - 72);
    attack->setName("plate_attack");
    plateValue(attack, stats ? std::to_string(record->getAtk()) : "---");
    engine::Node* defence = makePlate(frame, "Parts/Equipment/TextDef.png", left, height - 92);
    defence->setName("plate_defence");
    plateValue(defence, stats ? std::to_string(record->getDef()) : "---");

    const float lineX = left + kPlateWidth + 5;
    if (engine::Sprite* line = engine::Sprite::create("Telescopic/General/VerticalLineBrown.png")) {
        line->setScale(1, 3.6f);
        line->setPosition(lineX, height - 72);
        frame->addChild(line);
    }
    const float right = lineX + 5;
    float captionWidth = 0;
    m_proficiencyPlate = makePlate(frame, "Parts/Equipment/TextProficiency.png", right, height - 52, &captionWidth);
    m_proficiencyPlate->setName("plate_proficiency");
    // The plate's tag carries its caption width, because placeProficiencyMarks can run again
    // later, when the local value is gone. The cast drops any fraction.
    m_proficiencyPlate->setTag(static_cast<int>(captionWidth));
    // Draws three unlit marks. A master record leaves them so; the owned page calls this again
    // with the item's intimacy level.
    placeProficiencyMarks(0);
    engine::Node* cost = makePlate(frame, "Parts/Equipment/TextCost.png", right, height - 72);
    cost->setName("plate_cost");
    plateValue(cost, stats ? std::to_string(record->getCost()) : "---");
    // Skin colours and special items get no type plate, and so no kind icon.
    if (kind != d.DEF_EQUIPMENT_SKIN_COLOR && kind != d.DEF_EQUIPMENT_SPECIAL) {
        const char* caption =
            kind == d.DEF_EQUIPMENT_ACCESSORY ? "Parts/Equipment/TextParts.png" : "Parts/Equipment/TextType.png";
        engine::Node* type = makePlate(frame, caption, right, height - 92);
        type->setName("plate_type");
        plateValue(type, EquipmentData::getPartsName(kind, record->getKind()));
        // Stays null for clothes and accessories, whose type plate shows text alone.
        engine::Sprite* icon = nullptr;
        if (kind == d.DEF_EQUIPMENT_WEAPON)
            icon = Thum::getWeaponKindIcon(record->getKind());
        else if (isFacePart(kind))
            icon = engine::Sprite::create(Thum::getEquipKindIconPath(kind, 0));
        engine::Node* value = type->getChildByName("value");
        if (icon && value) {
            icon->setScale(0.5f);
            // The text is anchored at its right end, so its left edge is position minus width: a
            // text 30 wide ending at 107 starts at 77. An icon 20 wide at half scale is then
            // centred at 72, a quarter of its full width further left, and just touches the text.
            const float textLeft = value->getPositionX() - value->getContentSize().width;
            icon->setPosition(textLeft - icon->getContentSize().width / 4, 2.5f + kPlateHeight / 4);
            icon->setName("type_icon");
            type->addChild(icon);
        }
    }
    m_levelTrack = makeTrack(frame, baseRight + 9.5f, height - 41);
    m_intimacyTrack = makeTrack(frame, right - 1, height - 41);

    // The skill box.
    const float boxWidth = kDesignWidth * 0.95f;
    engine::Scale9Sprite* skill = Layout::makeHalfBase(engine::Size(boxWidth, 54));
    skill->setPosition(frame->getContentSize().width / 2, height - 135);
    skill->setName("skill_box");
    frame->addChild(skill);
    // The dashes remain when the record has neither skill nor ability. A skill wins over an
    // ability, and only its title carries a level.
    std::string title = "---";
    std::string detail = "---";
    if (record->getSkill()) {
        title = record->getSkill()->getSkillName() + "　Lv" + std::to_string(record->getSkillLv());
        detail = record->getSkill()->getDetail();
    } else if (record->getAbility()) {
        title = record->getAbility()->getAbilityName();
        detail = record->getAbility()->getDetail();
    }
    if (engine::Label* label = text(title, 12, kGreen)) {
        label->setAnchorPoint({ 0, 0.5f });
        // Leaves 3.3 between the box's top edge and the title, whatever height the font gives the
        // label.
        label->setPosition(1, 54 - label->getContentSize().height / 2 - 3.3f);
        label->setName("skill_title");
        skill->addChild(label);
    }
    if (engine::Label* label = boxText(detail, boxWidth)) {
        label->setPosition(1, 30);
        label->setName("skill_detail");
        skill->addChild(label);
    }

    // The description box.
    engine::Scale9Sprite* description = Layout::makeLightBrownBase(engine::Size(boxWidth, 42));
    description->setPosition(frame->getContentSize().width / 2, height - 187);
    frame->addChild(description);
    if (engine::Label* label = boxText(record->getDetail(), boxWidth)) {
        label->setPosition(1, 42 - 3);
        label->setName("detail");
        description->addChild(label);
    }
}

// Rebuilds the three marks with the first ones lit. It is safe to call repeatedly on one plate,
// and a count above 3 simply lights all three.
void BaseEquipmentDetailPart::placeProficiencyMarks(std::uint8_t lit)
{
    if (!m_proficiencyPlate)
        return;
    m_proficiencyPlate->removeChildByName("mark");
    // The marks share one name, so removal repeats until none is found; leftovers would show
    // beneath the new row.
    while (m_proficiencyPlate->getChildByName("mark"))
        m_proficiencyPlate->removeChildByName("mark");
    // The first mark's right edge, worked out from the caption width in the tag: a caption 40 wide
    // gives 110 - 40 + 13 = 83. Each further mark moves right by the width of the one before, so
    // marks 9 wide end at 83, 92 and 101.
    float x = kPlateWidth - static_cast<float>(m_proficiencyPlate->getTag()) + 13;
    for (std::uint8_t i = 0; i < 3; ++i) {
        const char* image = i < lit ? "Parts/Equipment/Detail/IconProficiency.png"
                                    : "Parts/Equipment/Detail/IconProficiencyMount.png";
        engine::Sprite* mark = engine::Sprite::create(image);
        if (!mark)
            continue;
        mark->setAnchorPoint({ 1, 0.5f });
        mark->setPosition(x, kPlateHeight / 2);
        mark->setName("mark");
        mark->setTag(i < lit ? 1 : 0);
        m_proficiencyPlate->addChild(mark);
        x += mark->getContentSize().width;
    }
}

// Puts one icon per awakening above the panel's top right, each under an unseen touch sprite. It
// needs the finished frame and does nothing for a record without awakening data.
void BaseEquipmentDetailPart::addAwakeningButtons(const EquipmentBase* record)
{
    engine::Node* frame = m_frame.get();
    if (!frame || !record || !record->getAwakening())
        return;
    const auto list = record->getAwakening()->getAwakening();
    const std::size_t count = list.size();
    const engine::Size visible = visibleSize();
    const engine::Vec2 origin = engine::Director::getInstance()->getVisibleOrigin();
    const float height = frame->getContentSize().height;
    for (std::size_t i = 0; i < count; ++i) {
        // The first entry is lit by the record's first awakening id, any later one by the second;
        // 0 means not awakened.
        const bool on = (i == 0 ? record->getAwakeningId1() : record->getAwakeningId2()) != 0;
        engine::Sprite* icon = engine::Sprite::create(
            on ? "Parts/Equipment/Detail/ArousalIconOn.png" : "Parts/Equipment/Detail/ArousalIconOff.png");
        if (!icon)
            continue;
        // Slots count from the right edge, so the plain numbering would run right to left. With
        // two entries the slots are swapped to put the first on the left: for icons 30 wide on a
        // 320 screen with origin 0, the first stands at 230 and the second at 262.5.
        float s = static_cast<float>(i + 1);
        if (count == 2)
            s = i == 0 ? 2 : 1;
        const engine::Size size = icon->getContentSize();
        icon->setPosition(visible.width - (size.width + 2.5f) * s - 25 + origin.x, height + 19 + origin.y);
        icon->setName(on ? "awakening_on" : "awakening_off");
        frame->addChild(icon);
        engine::Sprite* touch = engine::Sprite::create(
            on ? "Parts/Equipment/Detail/ArousalIconOn.png" : "Parts/Equipment/Detail/ArousalIconOff.png");
        if (!touch)
            continue;
        // Invisible, but it lies over the icon and carries the entry's number in its tag, which
        // awakingDetailOpen turns back into an index.
        touch->setOpacity(0);
        touch->setPosition(icon->getPosition());
        touch->setTag(kAwakeningTagBase + static_cast<int>(i));
        frame->addChild(touch, 2);
        // The callbacks hold the bare page pointer, so the page must live as long as its buttons
        // can be touched. Both closing callbacks lead to the same method.
        TouchNode::addTouchNode(touch, nullptr, nullptr, nullptr,
            [this](engine::Ref* sender) { awakingDetailOpen(sender); },
            [this](engine::Ref* sender) { awakingDetailClose(sender); },
            [this](engine::Ref* sender) { awakingDetailClose(sender); }, TouchSe::None);
    }
}

void BaseEquipmentDetailPart::awakingDetailOpen(engine::Ref* button)
{
    auto* node = dynamic_cast<engine::Node*>(button);
    engine::Node* frame = m_frame.get();
    const EquipmentBase* record = getEquipmentBase();
    if (!node || !frame || !record || !record->getAwakening())
        return;
    // The touch node reports itself; its target carries the number.
    engine::Node* tagged = node->getTag() >= kAwakeningTagBase ? node : node->getParent();
    if (!tagged || tagged->getTag() < kAwakeningTagBase)
        return;
    // Undoes the numbering of addAwakeningButtons. The list is read afresh from the current
    // record, hence the range test before it is indexed.
    const auto index = static_cast<std::size_t>(tagged->getTag() - kAwakeningTagBase);
    const auto list = record->getAwakening()->getAwakening();
    if (index >= list.size())
        return;
    // Clears a popup that is still open, so pressing a second button replaces it rather than
    // stacking another with the same tag.
    frame->removeChildByTag(kAwakeningPopupTag);
    const float height = frame->getContentSize().height;
    engine::Scale9Sprite* popup = Layout::makePopupFrame(engine::Size(kDesignWidth * 0.75f, 50));
    popup->setPosition(frame->getContentSize().width / 2, height + 80);
    popup->setTag(kAwakeningPopupTag);
    frame->addChild(popup, 10);
    const std::string level = std::string(awakeningLevelWord())
        + std::to_string(EquipmentData::getAwakingLv(static_cast<std::uint8_t>(index), record->getRareId()))
        + "で覚醒";
    if (engine::Label* label = text(level, 10)) {
        label->setAnchorPoint({ 0, 0.5f });
        label->setPosition(10, 28);
        label->setName("awakening_level");
        popup->addChild(label);
    }
    // An entry may be null; the level line is shown all the same, with no description under it.
    AwakeningBase* awakening = list[index];
    if (engine::Label* label = text(awakening ? awakening->getDetail() : std::string(), 10)) {
        label->setAnchorPoint({ 0, 0.5f });
        label->setPosition(10, 12.5f);
        label->setName("awakening_detail");
        popup->addChild(label);
    }
}

void BaseEquipmentDetailPart::awakingDetailClose(engine::Ref*)
{
    if (m_frame)
        m_frame->removeChildByTag(kAwakeningPopupTag);
}

// --- The owned item's page ---

EquipmentDetailPart* EquipmentDetailPart::create(std::uint32_t detailId, UserEquipment* item)
{
    auto* page = new EquipmentDetailPart();
    return engine::autoreleaseIfInitialised(page, page->init(detailId, item));
}

// Opens one owned item on a scene of its own. The item's unique id serves both as the page's
// detail id and as the id the list view starts on. False means that nothing was pushed: no item,
// no page or no scene.
bool EquipmentDetailPart::pushSingle(UserEquipment* item, bool viewFlg, std::function<void()> onPop)
{
    if (!item)
        return false;
    EquipmentDetailPart* page = create(item->getUId(), item);
    MyScene* scene =
        page ? ItemDetailListView::scene(page, item->getUId(), std::move(onPop), viewFlg, true, 0) : nullptr;
    if (!scene)
        return false;
    engine::Director::getInstance()->pushScene(scene);
    return true;
}

bool EquipmentDetailPart::init(std::uint32_t detailId, UserEquipment* item)
{
    // The item is also handed down as the base record, so the awakening popup, which reads the
    // base record, describes the same item. It may be null here.
    if (!BaseEquipmentDetailPart::init(detailId, item))
        return false;
    m_item = item;
    return true;
}

// Keeps both references in step. The drawing reads m_item while awakingDetailOpen reads the base
// record; setting one alone would let the popup describe a different item from the panel.
void EquipmentDetailPart::setUserEquipment(UserEquipment* item)
{
    m_item = item;
    setEquipmentBase(item);
}

void EquipmentDetailPart::avatarOnlyChange(AvatarAppearanceData& appearance) const
{
    BaseEquipmentDetailPart::avatarOnlyChange(appearance, m_item.get());
}

engine::Node* EquipmentDetailPart::makeChar() { return makeAvatar(m_item.get()); }

// Follows the master page's order and adds what only an owned item has. The marks and bars must
// come after equipBaseDraw, which creates the plate and tracks they use.
engine::Node* EquipmentDetailPart::makeDetailFoot(bool viewFlg, bool updateFlg)
{
    if (!m_item)
        return nullptr;
    engine::Node* frame = makeFrame();
    equipBaseDraw(m_item.get(), getPartsKind());
    const bool stats = isStatKind(m_item->getEquipKind());
    placeProficiencyMarks(stats ? m_item->getIntimacyLv() : 0);
    // With no experience yet the bare track is shown. Otherwise the ratio is the share still
    // missing, which fillTrack turns into the earned length.
    if (m_item->getExp() != 0) {
        const float r = EquipmentExpTableOperation::getExpRatio(
            m_item->getLv(), m_item->getLvMax(), m_item->getExp(), m_item->getExpTable());
        fillTrack(frame, getLevelTrack(), r, "level_bar");
    }
    const float intimacy =
        EquipmentIntimacyOperation::getExpRatio(m_item->getIntimacyLv(), m_item->getIntimacyExp(), m_item->getRareId());
    // A ratio of 1 means nothing earned, and its bar would have no width, so none is added.
    if (intimacy < 1)
        fillTrack(frame, getIntimacyTrack(), intimacy, "intimacy_bar");
    addAwakeningButtons(m_item.get());
    // The old lock belonged to the previous panel. It is forgotten even when no new one is made,
    // so favoriteTap cannot reach for it.
    m_lock = nullptr;
    // The lock appears only on a page that is both not view-only and open to updates; elsewhere
    // the favourite state is neither shown nor changeable.
    if (!viewFlg && updateFlg) {
        m_lock = engine::Sprite::create(m_item->getFavoriteFlg() != 0 ? kLockOn : kLockOff);
        if (m_lock) {
            const float half = m_lock->getContentSize().width / 2;
            m_lock->setPosition(frame->getContentSize().width - half - 5, frame->getContentSize().height + 19);
            m_lock->setName(kLockName);
            frame->addChild(m_lock, 3);
            TouchNode::addTouchNode(m_lock, [this](engine::Ref* sender) { favoriteTap(sender); }, nullptr, nullptr,
                nullptr, nullptr, nullptr, TouchSe::Select);
        }
    }
    return frame;
}

// Flips the favourite flag: a stored 0 becomes 1 and the closed state's picture follows from the
// same value. Item and picture change at once, without waiting for the request's outcome.
void EquipmentDetailPart::favoriteTap(engine::Ref*)
{
    if (!m_item)
        return;
    const bool flag = m_item->getFavoriteFlg() == 0;
    m_item->setFavoriteFlg(flag ? 1 : 0);
    // Without a connection object the change stays on the item in memory and is not reported.
    if (m_connect)
        m_connect->setUpdateStockFavorite(m_item->getUId(), flag);
    // The cast gives null for a missing lock, so the flag can change without a picture to update.
    if (auto* lock = dynamic_cast<engine::Sprite*>(m_lock))
        lock->setTexture(flag ? kLockOn : kLockOff);
}

// --- The owned page that reads its item late ---

UserEquipmentNotInstanceDetailPart* UserEquipmentNotInstanceDetailPart::create(std::uint32_t detailId, Fetch fetch)
{
    auto* page = new UserEquipmentNotInstanceDetailPart();
    return engine::autoreleaseIfInitialised(page, page->init(detailId, std::move(fetch)));
}

bool UserEquipmentNotInstanceDetailPart::init(std::uint32_t detailId, Fetch fetch)
{
    // Starts with no item; fetchOnce supplies it later. Until then the page has its detail id and
    // the fetch function to go by.
    if (!EquipmentDetailPart::init(detailId, static_cast<UserEquipment*>(nullptr)))
        return false;
    m_fetch = std::move(fetch);
    return true;
}

// Asks for the item while there is none and tells whether the page has one now. After a success
// the fetch is not repeated; after a null answer the next request for a part of the page tries
// again.
bool UserEquipmentNotInstanceDetailPart::fetchOnce()
{
    if (!getUserEquipment() && m_fetch)
        setUserEquipment(m_fetch(getDetailId()));
    return getUserEquipment() != nullptr;
}

engine::Node* UserEquipmentNotInstanceDetailPart::makeDetailFoot(bool viewFlg, bool updateFlg)
{
    return fetchOnce() ? EquipmentDetailPart::makeDetailFoot(viewFlg, updateFlg) : nullptr;
}

engine::Node* UserEquipmentNotInstanceDetailPart::makeDetailHead(bool viewFlg, bool updateFlg)
{
    // The result is ignored on purpose of the head alone: it is made even when no item arrives,
    // whereas foot and figure are then null.
    fetchOnce();
    return EquipmentDetailPart::makeDetailHead(viewFlg, updateFlg);
}

engine::Node* UserEquipmentNotInstanceDetailPart::makeChar()
{
    return fetchOnce() ? EquipmentDetailPart::makeChar() : nullptr;
}

// Makes pages numbered from 1, so a count of 3 gives detail ids 1, 2 and 3, and 0 gives an empty
// list. Nothing is fetched here; each page keeps its own copy of the function. A page that cannot
// be made is left out.
std::vector<ItemDetailPart*> UserEquipmentNotInstanceDetailPart::pagesFor(std::uint32_t count, const Fetch& fetch)
{
    std::vector<ItemDetailPart*> pages;
    for (std::uint32_t position = 1; position <= count; ++position) {
        if (UserEquipmentNotInstanceDetailPart* page = create(position, fetch))
            pages.push_back(page);
    }
    return pages;
}

bool UserEquipmentNotInstanceDetailPart::pushListPager(
    engine::Node* thumb, std::uint32_t count, const Fetch& fetch, std::function<void()> onPop, std::uint8_t kindByte)
{
    // The tapped thumbnail's position is stored as the value of its touch child, found by name. A
    // null thumbnail or one without that child opens nothing.
    auto* touch = thumb ? dynamic_cast<TouchNode*>(thumb->getChildByName(TouchNode::kName)) : nullptr;
    if (!touch)
        return false;
    const int start = touch->getValue().asInt();
    // Positions run from 1 to count, matching the ids of pagesFor: with 20 items, 0 and 21 are
    // refused and 20 opens the last page. The test against 1 comes before the unsigned cast, so a
    // negative value never reaches it.
    if (start < 1 || static_cast<std::uint32_t>(start) > count)
        return false;
    MyScene* pager
        = ItemDetailListView::scene(
        pagesFor(count, fetch), static_cast<std::uint32_t>(start), std::move(onPop), false, true, kindByte);
    if (!pager)
        return false;
    engine::Director::getInstance()->pushScene(pager);
    return true;
}
