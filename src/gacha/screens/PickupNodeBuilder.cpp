/*
 * Turns a pick-up into a node by switching on its kind. Figures are created at a fixed scale,
 * flipped if asked and set playing; cards start from a layout that loadCard reads and makes
 * pressable, and are then filled in by tag. The lookups are nested: the name, picture, values and
 * skill nodes are sought in the card, and the texts inside the values and skill nodes are sought
 * from there. Once the card node itself is found, a missing part of the layout is skipped and the
 * rest is still filled.
 */
#include "gacha/screens/PickupNodeBuilder.h"

#include "event/data/PickupBase.h"

#include "avatar/AvatarAnim.h"
#include "data/Define.h"
#include "equip/data/AbilityBase.h"
#include "equip/data/EquipmentBase.h"
#include "equip/data/SkillBase.h"
#include "guardian/GuardianAnim.h"
#include "guardian/data/BaseGuardian.h"
#include "reward/data/RewardOperation.h"
#include "ui/FlexibleLayer.h"
#include "ui/Thum.h"
#include "ui/TouchNode.h"

#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/layout/LayoutLookup.h"
#include "engine/layout/LayoutReader.h"
#include "engine/ui/Text.h"

#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr float kDescriptionFontSize = 8;
constexpr float kDescriptionLineHeight = 20;
constexpr float kSkillLineHeight = 24;
constexpr float kSkillLineRaise = 12;
const engine::Color4B kSkillLineColor(133, 200, 18, 255);

// Null both when the tag is absent and when the node that carries it is not a text, so callers
// test the result before using it.
engine::ui::Text* textOf(engine::Node* card, int tag)
{
    return dynamic_cast<engine::ui::Text*>(engine::layout::findNodeByTag(card, tag));
}

void setText(engine::Node* card, int tag, const std::string& text)
{
    if (engine::ui::Text* label = textOf(card, tag))
        label->setString(text);
}

// Takes the node out of the card for good, so a position that is still needed must be read before
// this call.
void removeTag(engine::Node* card, int tag)
{
    if (engine::Node* node = engine::layout::findNodeByTag(card, tag))
        node->removeFromParent();
}

// Centres the picture in the holder: one of 200 by 100 puts it at (100, 50). The scale applies to
// whatever is handed in, so a row of thumbnails shrinks as a whole. A null picture leaves the
// holder empty, which lets callers pass a thumbnail without checking it.
void putInPicture(engine::Node* card, engine::Node* picture)
{
    engine::Node* holder = engine::layout::findNodeByTag(card, PickupNodeBuilder::kPictureTag);
    if (!holder || !picture)
        return;
    const engine::Size& size = holder->getContentSize();
    picture->setScale(PickupNodeBuilder::kThumScale);
    picture->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    picture->setPosition(size.width / 2, size.height / 2);
    holder->addChild(picture);
}

// A left- and top-aligned text as wide as the box, its top left corner
// raised above the box's by `raise`.
engine::Label* addDescription(engine::Node* box, const std::string& text, float lineHeight, float raise)
{
    const engine::Size& size = box->getContentSize();
    engine::Label* label = engine::Label::createWithTTF(text, PickupNodeBuilder::kFont, kDescriptionFontSize,
        engine::Size(size.width, 0), engine::TextHAlignment::Left, engine::TextVAlignment::Top);
    if (!label)
        return nullptr;
    label->setLineHeight(lineHeight);
    label->setAnchorPoint(engine::Vec2(0, 1));
    // With the anchor at the top left, y is the text's upper edge: a box 60 high with a raise of
    // 12 puts it at 72, and further lines run downwards from there.
    label->setPosition(0, size.height + raise);
    label->setTag(PickupNodeBuilder::kDescriptionTag);
    box->addChild(label);
    return label;
}

// The layout's root, centred on its anchor, with a long press that opens the
// reward's detail; no plain tap, no growing while pressed.
engine::Node* loadCard(const char* layout, std::uint8_t rewardKind, std::uint32_t id)
{
    engine::Node* root = engine::layout::createNode(layout);
    if (!root)
        return nullptr;
    // Checked here so that the card builders can look up the same tag again and use the result
    // without a null test.
    if (!engine::layout::findNodeByTag(root, PickupNodeBuilder::kCardTag)) {
        std::fprintf(stderr, "[PickupNodeBuilder] %s holds no card node\n", layout);
        return nullptr;
    }
    root->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    root->setIgnoreAnchorPointForPosition(false);
    // The press handler holds copies of the kind and id, so it does not depend on the pick-up or
    // its item still existing when the player presses.
    TouchNode* touch = TouchNode::addTouchNode(
        root, nullptr,
        [rewardKind, id](
            engine::Ref*) { RewardOperation::openDetail(rewardKind, id, PickupNodeBuilder::kDetailLevel); },
        nullptr, nullptr, nullptr, nullptr, TouchSe::Select);
    touch->setScaleFlg(false, 0, 0);
    return root;
}

// An empty motion name falls back to the default one, so a pick-up need not name a motion.
void playLoop(AnimBase* figure, const std::string& motion)
{
    figure->playMotion(motion.empty() ? PickupNodeBuilder::kDefaultMotion : motion, true, nullptr);
}

} // namespace

// Each static_cast relies on the kind matching the object's real class; a pick-up that reports
// another class's kind would be read wrongly. A kind outside the switch gives null, as does a null
// pick-up.
engine::Node* PickupNodeBuilder::makeViewNode(const PickupBase* pickup)
{
    if (!pickup)
        return nullptr;
    switch (pickup->getKind()) {
    case PickupBase::PickupKind::AvatarAnim: {
        const auto* avatar = static_cast<const PickupBaseAvatarAnim*>(pickup);
        // Weapon kind 0 means none is set and takes the plain create; any other value picks the
        // rig made for that weapon.
        AvatarAnim* rig = avatar->getWeaponKind() != 0
            ? AvatarAnim::createWithWeaponKind(avatar->getWeaponKind(), kAvatarScale)
            : AvatarAnim::create(0, kAvatarScale);
        if (!rig)
            return nullptr;
        rig->changeAppearance(avatar->getAppearance());
        if (avatar->getFlip())
            rig->setFlipX(true);
        playLoop(rig, avatar->getMotion());
        return rig;
    }
    case PickupBase::PickupKind::EquipDetail:
        return makeEquipCard(static_cast<const PickupBaseEquipDetail*>(pickup));
    case PickupBase::PickupKind::GuardianAnim: {
        const auto* guardian = static_cast<const PickupBaseGuardianAnim*>(pickup);
        GuardianAnim* figure = guardian->getGuardian() ? guardian->getGuardian()->createAnim(kGuardianScale) : nullptr;
        if (!figure)
            return nullptr;
        if (guardian->getFlip())
            figure->setFlipX(true);
        // The anchor sits at four fifths of the figure's height, so most of the figure hangs below
        // the position the caller gives it.
        figure->setAnchorPoint(engine::Vec2(0.5f, 0.8f));
        playLoop(figure, guardian->getMotion());
        return figure;
    }
    case PickupBase::PickupKind::GuardianDetail:
        return makeGuardianCard(static_cast<const PickupBaseGuardianDetail*>(pickup));
    }
    return nullptr;
}

engine::Node* PickupNodeBuilder::makeEquipCard(const PickupBaseEquipDetail* pickup)
{
    const EquipmentBase* equip = pickup->getEquip();
    if (!equip)
        return nullptr;
    const Define d = DefineUtil::getDefine();
    const std::uint8_t equipKind = equip->getEquipKind();
    // These four kinds use a layout of their own, and their card ends after the picture, the name
    // and a blanked skill title: no values or description are filled in.
    const bool facePart = equipKind == d.DEF_EQUIPMENT_EYE || equipKind == d.DEF_EQUIPMENT_EYEBROW
        || equipKind == d.DEF_EQUIPMENT_HAIR || equipKind == d.DEF_EQUIPMENT_MOUTH;
    engine::Node* root
        = loadCard(facePart ? kFacePartLayout : kEquipLayout, d.DEF_REWARD_KIND_EQUIPMENT, equip->getEquipId());
    if (!root)
        return nullptr;
    engine::Node* card = engine::layout::findNodeByTag(root, kCardTag);
    putInPicture(card,
        Thum::makeEquipThum(
            equip->getImgId(), equipKind, equip->getAttrId(), equip->getRareId(), equip->getKind(), equip->getLv(), 0));
    setText(card, kNameTag, equip->getEquipmentName());
    engine::Node* skill = engine::layout::findNodeByTag(card, kSkillTag);
    if (facePart) {
        if (skill)
            setText(skill, kSkillTitleTag, "");
        return root;
    }

    if (engine::Node* values = engine::layout::findNodeByTag(card, kValuesTag)) {
        struct Row {
            engine::Vec2 value;
            engine::Vec2 caption;
        };
        auto placeOf = [values](int tag) {
            engine::Node* node = engine::layout::findNodeByTag(values, tag);
            return node ? node->getPosition() : engine::Vec2();
        };
        // Both rows' places are read before anything is removed or moved, because the defence may
        // have to take over the first row after its nodes are gone.
        const Row rows[2] = { { placeOf(kFirstValueTag), placeOf(kFirstCaptionTag) },
            { placeOf(kSecondValueTag), placeOf(kSecondCaptionTag) } };
        // Counts the rows taken so far and so picks the defence's row. With attack 0 and defence
        // 30 it stays 0, and the defence value and caption move up to the first row; with attack
        // 12 it is 1 and they keep their own place. If both are 0, both rows are removed.
        std::size_t used = 0;
        if (equip->getAtk() != 0) {
            setText(values, kFirstValueTag, std::to_string(equip->getAtk()));
            used = 1;
        } else {
            removeTag(values, kFirstValueTag);
            removeTag(values, kFirstCaptionTag);
        }
        if (equip->getDef() != 0) {
            setText(values, kSecondValueTag, std::to_string(equip->getDef()));
            if (engine::Node* text = engine::layout::findNodeByTag(values, kSecondValueTag))
                text->setPosition(rows[used].value);
            if (engine::Node* caption = engine::layout::findNodeByTag(values, kSecondCaptionTag))
                caption->setPosition(rows[used].caption);
        } else {
            removeTag(values, kSecondValueTag);
            removeTag(values, kSecondCaptionTag);
        }
        setText(values, kThirdValueTag, std::to_string(equip->getCost()));
    }

    if (!skill)
        return root;
    std::string title;
    std::string detail;
    bool described = false;
    // The skill comes first and the ability is used only when there is no skill with a non-zero
    // id. With neither, the title is set to blank and no description is added.
    if (const SkillBase* own = equip->getSkill(); own && own->getSkillId() != 0) {
        title = own->getSkillName();
        detail = own->getDetail();
        described = true;
    } else if (const AbilityBase* ability = equip->getAbility(); ability && ability->getAbilityId() != 0) {
        title = ability->getAbilityName();
        detail = ability->getDetail();
        described = true;
    }
    setText(skill, kSkillTitleTag, title);
    if (engine::Node* box = engine::layout::findNodeByTag(skill, kSkillBoxTag); box && described)
        addDescription(box, detail, kDescriptionLineHeight, 0);
    return root;
}

// Shares the tags and helpers of the equipment card, but the three values are always written,
// zeros included. The skill part has two forms: a list of skill lines, or one skill with its
// title, detail and learning level.
engine::Node* PickupNodeBuilder::makeGuardianCard(const PickupBaseGuardianDetail* pickup)
{
    const BaseGuardian* guardian = pickup->getGuardian();
    if (!guardian)
        return nullptr;
    const Define d = DefineUtil::getDefine();
    engine::Node* root = loadCard(kGuardianLayout, d.DEF_REWARD_KIND_GUARDIAN, guardian->getGuardianId());
    if (!root)
        return nullptr;
    engine::Node* card = engine::layout::findNodeByTag(root, kCardTag);

    const std::vector<BaseGuardian*>& line = pickup->getEvolveView();
    if (!line.empty()) {
        FlexibleLayer* row = FlexibleLayer::create(FlexibleLayerData {});
        if (row) {
            FlexibleLayerChildData place;
            // Stages A, B, C are pushed as C, B, A, so A ends up on the left and the line reads
            // forwards. A stage without a thumbnail is left out.
            place.kind = FlexibleLayerChildData::kHorizontalCenter;
            // The row puts its first node on the right: the last stage goes first.
            for (auto stage = line.rbegin(); stage != line.rend(); ++stage)
                if (engine::Sprite* thum = (*stage)->createThum())
                    row->nodePush(thum, place);
            putInPicture(card, row);
        }
    } else {
        putInPicture(card, guardian->createThum());
    }
    setText(card, kNameTag, guardian->getGuardianName());
    if (engine::Node* values = engine::layout::findNodeByTag(card, kValuesTag)) {
        // The second row takes the attack and the first the HP, unlike the equipment card, where
        // the attack is in the first.
        setText(values, kSecondValueTag, std::to_string(guardian->getAtk()));
        setText(values, kFirstValueTag, std::to_string(guardian->getHp()));
        setText(values, kThirdValueTag, std::to_string(guardian->getSp()));
    }

    engine::Node* skill = engine::layout::findNodeByTag(card, kSkillTag);
    if (!skill)
        return root;
    engine::Node* box = engine::layout::findNodeByTag(skill, kSkillBoxTag);
    const std::vector<std::string>& lines = pickup->getSkillData();
    if (!lines.empty()) {
        // The lines replace the single skill, so its title is hidden and the learning level
        // blanked; otherwise the layout's own texts would remain on the card.
        if (engine::ui::Text* title = textOf(skill, kSkillTitleTag))
            title->setVisible(false);
        std::string joined;
        // The break goes before each line but the first, so "A" and "B" become "A\nB" with no
        // empty line at the end.
        for (std::size_t i = 0; i < lines.size(); ++i)
            joined += (i == 0 ? "" : "\n") + lines[i];
        if (box)
            if (engine::Label* label = addDescription(box, joined, kSkillLineHeight, kSkillLineRaise))
                label->setTextColor(kSkillLineColor);
        setText(skill, kLearnLevelTag, "");
        return root;
    }
    setText(skill, kSkillTitleTag, pickup->getSkillName());
    if (box)
        addDescription(box, pickup->getDetail(), kDescriptionLineHeight, 0);
    // Level 5 shows as "覚えるLv:5"; level 0 clears the text instead of showing a zero.
    setText(
        skill, kLearnLevelTag, pickup->getLv() != 0 ? "覚えるLv:" + std::to_string(pickup->getLv()) : std::string());
    return root;
}
