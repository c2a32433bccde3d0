/*
 * Shows a popup with the avatar's main weapon and clothes skills, accessory ability and guardian
 * summon while a finger stays on the help button. init reads the texts once through loadoutOf and
 * builds the whole popup hidden, so a later change of equipment doesn't appear in it. The create
 * functions for titles and details each stack one framed block through place, which keeps the
 * running height in m_columnHeight. The touch handlers afterwards only show, position and hide the
 * finished popup.
 */
#include "battle/view/BattleObjectHelp.h"

#include "battle/engine/BattleAbility.h"
#include "battle/engine/BattleAvatar.h"
#include "battle/engine/BattleEquipment.h"
#include "battle/engine/BattleEquipmentManager.h"
#include "battle/engine/BattleGuardian.h"
#include "battle/engine/BattleSkill.h"
#include "ui/Layout.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"

#include <algorithm>
#include <string>

namespace {

constexpr float kColumnWidth = 250;
constexpr float kTitleHeight = 18;
// The least height of a detail frame; createDetail goes beyond it for long content.
constexpr float kDetailHeight = 55;
constexpr float kFontSize = 12;
constexpr float kTextUnderName = 10;
constexpr const char* kFont = "FOT-RodinPro-B.otf";
const engine::Color4B kDeepGrey(61, 52, 46, 255);

engine::Label* outlined(const std::string& text, const engine::Color4B& color)
{
    engine::Label* label = engine::Label::createWithTTF(text, kFont, kFontSize);
    label->setTextColor(color);
    label->enableOutline(kDeepGrey, 1);
    return label;
}

// The description text: wrapped to the frame less its margins, at 0.7 line height.
engine::Label* descriptionLabel(const std::string& text)
{
    engine::Label* label = outlined(text, engine::Color4B(255, 255, 255, 255));
    label->setLineHeight(label->getLineHeight() * 0.7f);
    label->setMaxLineWidth(kColumnWidth - 20);
    // Callers position the text by its upper left corner, and further lines grow downwards from
    // there.
    label->setAnchorPoint({ 0, 1 });
    label->setHorizontalAlignment(engine::TextHAlignment::Left);
    return label;
}

// Holds its own copies of the texts. Without a skill the cost stays 0, and the title shows it as
// 0.
struct Loadout {
    std::string weaponName, weaponDetail, clothesName, clothesDetail, abilityDetail, summonText;
    std::uint32_t weaponSp { 0 }, clothesSp { 0 };
};

// A missing equipment, skill, ability or guardian leaves its texts empty.
Loadout loadoutOf(BattleAvatar* avatar)
{
    Loadout loadout;
    BattleEquipmentManager* equipment = avatar ? avatar->getEquipment() : nullptr;
    const auto skillOf = [](BattleEquipment* item, std::string& name, std::string& detail, std::uint32_t& sp) {
        BattleSkill* skill = item ? item->getSkill() : nullptr;
        if (!skill)
            return;
        name = skill->getSkillName();
        detail = skill->getDetail();
        sp = skill->getSp();
    };
    if (equipment) {
        skillOf(equipment->getMainWeapon(), loadout.weaponName, loadout.weaponDetail, loadout.weaponSp);
        skillOf(equipment->getMainClothes(), loadout.clothesName, loadout.clothesDetail, loadout.clothesSp);
        BattleEquipment* accessory = equipment->getMainAccessory();
        if (accessory && accessory->getAbility())
            loadout.abilityDetail = accessory->getAbility()->getDetail();
    }
    if (avatar && avatar->getGuardian())
        loadout.summonText = avatar->getGuardian()->getSummonText();
    return loadout;
}

} // namespace

BattleObjectHelp* BattleObjectHelp::create(BattleAvatar* avatar)
{
    auto* help = new BattleObjectHelp();
    return engine::autoreleaseIfInitialised(help, help->init(avatar));
}

bool BattleObjectHelp::init(BattleAvatar* avatar)
{
    if (!Node::init())
        return false;
    m_avatar = avatar;

    // A picture that fails to load is replaced by an empty sprite, so the calls below don't meet a
    // null button.
    m_button = engine::Sprite::create("Parts/Battle/HelpButton.png");
    if (!m_button)
        m_button = engine::Sprite::create();
    const engine::Size buttonSize = m_button->getContentSize();
    m_button->setPosition({ buttonSize.width * 0.5f, buttonSize.height * 0.5f });
    addChild(m_button);

    const engine::Size popupSize(280, 360);
    m_popup = Layout::makeScale9Sprite(
        popupSize, { 40, 42 }, { 15, 13 }, { 10, 16 }, "Parts/Battle/Popup/MountDarkGrayishOrange.png");
    m_popup->setOpacity(200);
    engine::Scale9Sprite* flame
        = Layout::makeScale9Sprite(popupSize, { 63, 64 }, { 20, 19 }, { 23, 26 }, "Parts/Battle/Popup/PopUpFlame.png");
    flame->setPosition({ popupSize.width * 0.5f, popupSize.height * 0.5f });
    m_popup->addChild(flame);
    m_popup->setVisible(false);
    addChild(m_popup);

    m_column = engine::Node::create();
    m_column->setAnchorPoint({ 0.5f, 0.5f });
    m_popup->addChild(m_column);
    m_columnHeight = 0;
    const Loadout loadout = loadoutOf(avatar);
    // From the bottom up: the weapon skill stands on top.
    createOtherDetail(loadout.summonText);
    createTitle("Parts/Battle/Popup/TextPelumoComeon.png");
    createOtherDetail(loadout.abilityDetail);
    createTitle("Parts/Battle/Popup/TextAcceAbility.png");
    createSkillDetail(loadout.clothesName, loadout.clothesDetail);
    createSkillTitle("Parts/Battle/Popup/TextClothesSkill.png", loadout.clothesSp);
    createSkillDetail(loadout.weaponName, loadout.weaponDetail);
    createSkillTitle("Parts/Battle/Popup/TextWepSkill.png", loadout.weaponSp);
    // The height is known only after the last block, and the centred anchor needs it. With four
    // sections at their least height, each 8 + 55 + 3 + 18 = 84, the column is 336 high and spans
    // 8 to 344 of the popup's 360.
    m_column->setContentSize({ kColumnWidth, m_columnHeight });
    m_column->setPosition({ popupSize.width * 0.5f, popupSize.height * 0.5f - 4 });

    setContentSize(buttonSize);
    setAnchorPoint({ 0.5f, 0.5f });
    enableTouch(this, this, true);
    return true;
}

// Puts a block on top of those placed so far, with the gap below it, and raises m_columnHeight to
// its upper edge. From 0, a detail 55 high with gap 8 is centred at 35.5 and ends at 63; a title
// 18 high with gap 3 is then centred at 75 and ends at 84. The block's size must be final before
// the call.
void BattleObjectHelp::place(engine::Node* block, float gap)
{
    const float height = block->getContentSize().height;
    block->setAnchorPoint({ 0.5f, 0.5f });
    block->setPosition({ kColumnWidth * 0.5f, m_columnHeight + gap + height * 0.5f });
    m_column->addChild(block);
    m_columnHeight += gap + height;
}

engine::Scale9Sprite* BattleObjectHelp::createFrame(const engine::Size& size)
{
    engine::Scale9Sprite* frame
        = Layout::makeScale9Sprite(size, { 28, 24 }, { 7, 6 }, { 14, 12 }, "Parts/Battle/Popup/MountGrayishOrange.png");
    frame->setOpacity(165);
    return frame;
}

void BattleObjectHelp::createDetail(engine::Node* content)
{
    // A long text makes the frame taller, which pushes the blocks above up.
    const float height = std::max(kDetailHeight, content->getContentSize().height);
    engine::Scale9Sprite* frame = createFrame({ kColumnWidth, height });
    // Keeps short content at the frame's top: content 40 high in a frame of 55 starts at 15.
    content->setPosition({ 0, height - content->getContentSize().height });
    frame->addChild(content);
    place(frame, 8);
}

// Heads the detail placed just before it, so the detail has to be created first. The extra node,
// if given, becomes a child of the frame and uses the frame's coordinates.
void BattleObjectHelp::createTitle(const std::string& image, engine::Node* extra)
{
    engine::Scale9Sprite* frame = createFrame({ kColumnWidth, kTitleHeight });
    // Without the picture the frame is still placed, so the column keeps its height.
    if (engine::Sprite* title = engine::Sprite::create(image)) {
        title->setPosition({ 5 + title->getContentSize().width * 0.5f, kTitleHeight * 0.5f });
        frame->addChild(title);
    }
    if (extra)
        frame->addChild(extra);
    place(frame, 3);
}

void BattleObjectHelp::createSkillTitle(const std::string& image, std::uint32_t cost)
{
    engine::Node* costs = engine::Node::create();
    // The width is measured with six digits before the real cost replaces them, so the points
    // picture stands at the same place whatever the cost.
    engine::Label* label = outlined("999999", engine::Color4B(0, 242, 255, 255));
    label->setAnchorPoint({ 1, 0.5f });
    label->setHorizontalAlignment(engine::TextHAlignment::Right);
    label->setPosition({ kColumnWidth - 5, kTitleHeight * 0.5f - 6 });
    const float labelWidth = label->getContentSize().width;
    label->setString(std::to_string(cost));
    costs->addChild(label);
    if (engine::Sprite* points = engine::Sprite::create("Parts/Battle/Popup/TextSpiritPt.png")) {
        points->setPosition({ label->getPositionX() - labelWidth - 15, kTitleHeight * 0.5f });
        costs->addChild(points);
    }
    createTitle(image, costs);
}

// Measures both labels first, because the content's height fixes their positions, which count from
// the bottom. A text less than 10 high adds nothing to the height instead of reducing it.
void BattleObjectHelp::createSkillDetail(const std::string& name, const std::string& text)
{
    engine::Node* content = engine::Node::create();
    engine::Label* nameLabel = outlined(name, engine::Color4B(255, 0, 0, 255));
    nameLabel->setAnchorPoint({ 0, 0.5f });
    nameLabel->setHorizontalAlignment(engine::TextHAlignment::Left);
    engine::Label* textLabel = descriptionLabel(text);
    const float nameHeight = nameLabel->getContentSize().height;
    const float textHeight = textLabel->getContentSize().height;
    // The text's top tucks 10 points up under the name: the squeezed line
    // height leaves that much empty above its first line.
    const float height = 2 + nameHeight + std::max(0.0f, textHeight - kTextUnderName) + 4;
    content->setContentSize({ kColumnWidth, height });
    // With a name 14 high and a text 40 high, the height is 2 + 14 + 30 + 4 = 50: the name is
    // centred at 41 and the text reaches from 44 down to 4, the bottom margin.
    const float nameY = height - 2 - nameHeight * 0.5f;
    nameLabel->setPosition({ 7, nameY });
    textLabel->setPosition({ 7, nameY - nameHeight * 0.5f + kTextUnderName });
    content->addChild(nameLabel);
    content->addChild(textLabel);
    createDetail(content);
}

// Leaves 4 points above and below the text: a text 60 high gives content of 68, and so a frame 13
// taller than the least height.
void BattleObjectHelp::createOtherDetail(const std::string& text)
{
    engine::Node* content = engine::Node::create();
    engine::Label* textLabel = descriptionLabel(text);
    const float height = 4 + textLabel->getContentSize().height + 4;
    content->setContentSize({ kColumnWidth, height });
    textLabel->setPosition({ 7, height - 4 });
    content->addChild(textLabel);
    createDetail(content);
}

void BattleObjectHelp::showPopup()
{
    // With no check set the popup opens on every call; a check that returns false keeps it closed.
    if (m_checkShowPopup && !m_checkShowPopup())
        return;
    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const engine::Vec2 world(
        visible.width * 0.5f + origin.x, visible.height - m_popup->getContentSize().height * 0.5f - 20);
    // The popup is a child of this node, so the screen position is converted at each opening,
    // which also covers a button that has moved since.
    m_popup->setPosition(convertToNodeSpace(world));
    m_popup->setVisible(true);
    m_button->setScale(1.1f);
}

// May run on a popup that is already hidden, as when the finger slid off before lifting; it then
// sets the same state again.
void BattleObjectHelp::hidePopup()
{
    m_popup->setVisible(false);
    m_button->setScale(1.0f);
}

bool BattleObjectHelp::onTouchBegan(engine::Touch* touch, engine::Event* event)
{
    if (!isVisible() || !isTouch(touch, event))
        return false;
    showPopup();
    // The touch is claimed even if the check kept the popup closed; its later events then only
    // hide what is hidden already.
    return true;
}

void BattleObjectHelp::onTouchMoved(engine::Touch* touch, engine::Event* event)
{
    // Sliding back on does not reopen it: only a new touch does.
    if (m_popup->isVisible() && !isTouch(touch, event))
        hidePopup();
}

void BattleObjectHelp::onTouchEnded(engine::Touch*, engine::Event*)
{
    hidePopup();
}

// A cancelled touch gets no onTouchEnded, so without this the popup would stay open with no finger
// on the button.
void BattleObjectHelp::onTouchCancelled(engine::Touch*, engine::Event*)
{
    hidePopup();
}
