/*
 * Builds the widgets guild screens share: badges, stance rows with their drum picker, a two-button
 * choice and a tab bar. No state is kept here: each function works on the nodes it is given, and
 * later calls find the parts again by name, by tag or through the returned pointers. A row's tap
 * can lead to openStancePicker, whose pick is then written back with setStanceRowLabel.
 * addChoicePair leaves both buttons ticked and open, so showChoice has to follow it before the
 * pair shows a choice.
 */
#include "guild/screens/GuildUi.h"

#include "guild/data/StanceName.h"

#include "data/Define.h"
#include "ui/DrumRollMenu.h"
#include "ui/Layout.h"
#include "ui/NamedColor.h"
#include "ui/SelectTabLayer.h"

#include "ui/TouchNode.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"

#include <string>

namespace {

engine::Label* badgeText(const std::string& text, float size, const engine::Color3B& outline)
{
    engine::Label* label = engine::Label::createWithTTF(text, GuildUi::kFont, size);
    label->setColor(NamedColor::WHITE);
    label->enableOutline(engine::Color4B(outline, 255), 1);
    label->setLineHeight(label->getLineHeight() * 0.5f);
    return label;
}

engine::Node* framedText(engine::Node* frame, const engine::Size& size, const std::string& text,
    const engine::Color3B& outline)
{
    engine::Label* label = badgeText(text, 12, outline);
    label->setPosition(size.width / 2, size.height / 2 + 2);
    frame->addChild(label);
    return frame;
}

} // namespace

engine::Node* GuildUi::createStanceUi(std::uint8_t kind, std::uint8_t value)
{
    engine::Sprite* base = engine::Sprite::create(kStanceBase);
    // A missing base image gives way to an empty sprite, so the icon and label still have a parent
    // and the caller still gets a node; the offsets below then count from that sprite's own size.
    if (!base)
        base = engine::Sprite::create();
    const engine::Size size = base->getContentSize();
    if (engine::Sprite* icon = engine::Sprite::create(StanceName::getIconPath(kind))) {
        icon->setAnchorPoint({ 0, 0.5f });
        icon->setPosition(2, size.height - 6);
        base->addChild(icon);
    }
    engine::Label* label = badgeText(StanceName::getName(kind, value), 10, NamedColor::DEEPGREEN);
    label->setPosition(size.width / 2, size.height / 2 - 4);
    base->addChild(label);
    return base;
}

engine::Node* GuildUi::createChatReleaseUi(const engine::Size& size, bool published)
{
    if (published)
        return framedText(Layout::makeSquareBlueFrame(size), size, "チャット公開中", NamedColor::DEEPBLUE);
    return framedText(Layout::makeSquareRedFrame(size), size, "チャット非公開", NamedColor::DEEPRED);
}

engine::Node* GuildUi::createRecruitmentUi(const engine::Size& size, std::uint8_t recruitmentType)
{
    const Define d = DefineUtil::getDefine();
    // Stays empty for a type that matches none of the three; the purple frame is returned all the
    // same, with a blank label.
    std::string text;
    if (recruitmentType == d.DEF_GUILD_RECRUITMENT_TYPE_AUTO)
        text = "メンバー募集中(自動承認)";
    else if (recruitmentType == d.DEF_GUILD_RECRUITMENT_TYPE_MANUAL)
        text = "メンバー募集中(個別承認)";
    else if (recruitmentType == d.DEF_GUILD_RECRUITMENT_TYPE_NO)
        text = "メンバー未募集(個別承認)";
    return framedText(Layout::makeSquarePurpleFrame(size), size, text, NamedColor::DEEPPURPLE);
}

DrumRollMenu* GuildUi::createStancePicker(
    const engine::Size& size, std::uint8_t kind, bool withoutNone, const std::string& shown)
{
    DrumRollData column;
    // openStancePicker asks for the pick with this same id, so the two must change together.
    column.drumId = 1;
    column.size = engine::Size(300, 200);
    column.vecKey = StanceName::getNameData(kind, withoutNone);
    // Maps each label to its position in vecKey, so the third label gets 2. Labels have to be
    // distinct: a repeated one would keep only its last position.
    for (std::size_t i = 0; i < column.vecKey.size(); ++i)
        column.list[column.vecKey[i]] = static_cast<std::int32_t>(i);
    column.nowSelect = shown;
    return DrumRollMenu::create(size, column, 16);
}

DrumRollMenu* GuildUi::getStancePicker(const engine::Node* screen)
{
    return screen ? dynamic_cast<DrumRollMenu*>(screen->getChildByName(kPickerName)) : nullptr;
}

DrumRollMenu* GuildUi::openStancePicker(
    engine::Node* screen, std::uint8_t kind, bool withoutNone, const std::string& shown, OnPicked onPicked)
{
    // The lookup by kPickerName keeps it to one picker per screen: a second tap while one is open
    // changes nothing and answers null.
    if (!screen || getStancePicker(screen))
        return nullptr;
    DrumRollMenu* menu = createStancePicker(screen->getContentSize(), kind, withoutNone, shown);
    if (!menu)
        return nullptr;
    menu->setName(kPickerName);
    menu->setPosition(0, 0);
    // onPicked runs while the picker is still attached, because its position and text are read
    // from it and it is removed afterwards. The handler must therefore not remove the picker
    // itself, and it cannot open another on the same screen, since getStancePicker still finds
    // this one.
    menu->setOnFinished([onPicked = std::move(onPicked)](DrumRollMenu* picked) {
        if (onPicked)
            onPicked(picked->getSelectIdx(1), picked->getSelectStr(1));
        picked->removeFromParentAndCleanup(true);
    });
    menu->setOnCancel([](DrumRollMenu* picked) { picked->removeFromParentAndCleanup(true); });
    screen->addChild(menu, 100);
    return menu;
}

// The row belongs to the parent and the returned button to the row, so the pointer may be used
// only while the row stands. Whatever onTap captures must live as long as the button.
engine::Node* GuildUi::addStanceRow(engine::Node* parent, const engine::Vec2& centre, float width,
    const std::string& caption, const std::string& label, std::function<void()> onTap)
{
    engine::Scale9Sprite* base = Layout::makeLightBrownBase(engine::Size(width, 40));
    if (!base || !parent)
        return nullptr;
    base->setPosition(centre);
    parent->addChild(base);
    const engine::Size baseSize = base->getContentSize();
    engine::Label* title = engine::Label::createWithTTF(caption, kFont, 13);
    title->enableOutline(engine::Color4B(NamedColor::DEEPGRAY, 255), 1);
    title->setAnchorPoint({ 0, 0.5f });
    title->setPosition(6, baseSize.height / 2);
    base->addChild(title);

    engine::Scale9Sprite* button = Layout::makeGreenBtn(engine::Size(110, 34));
    const engine::Size buttonSize = button->getContentSize();
    // The position is the button's centre, hence the half width: on a base 240 wide, a button 110
    // wide sits at 240 - 6 - 55 = 179 and ends at 234.
    button->setPosition(baseSize.width - 6 - buttonSize.width / 2, baseSize.height / 2);
    base->addChild(button);
    engine::Label* value = engine::Label::createWithTTF(label, kFont, 12);
    value->enableOutline(engine::Color4B(NamedColor::DEEPGREEN, 255), 1);
    // Left of the middle of a button 110 wide (55), which leaves room for the arrow ending at 100.
    value->setPosition(45, buttonSize.height / 2 - 4);
    button->addChild(value, 0, kStanceLabelTag);
    engine::Label* mark = engine::Label::createWithTTF("▼", kFont, 12);
    mark->enableOutline(engine::Color4B(NamedColor::DEEPGREEN, 255), 1);
    mark->setColor(NamedColor::WHITE);
    mark->setAnchorPoint({ 1, 0.5f });
    mark->setPosition(buttonSize.width - 10, buttonSize.height / 2 - 4);
    button->addChild(mark);
    TouchNode::addTouchNode(button, [onTap = std::move(onTap)](engine::Ref*) {
        if (onTap)
            onTap();
    }, nullptr, nullptr, nullptr, nullptr, nullptr, TouchSe::Select);
    return button;
}

void GuildUi::setStanceRowLabel(engine::Node* button, const std::string& label)
{
    // Does nothing for a null button or one without a label under the tag, so a row that could not
    // be built needs no check by the caller.
    if (auto* value = button ? dynamic_cast<engine::Label*>(button->getChildByTag(kStanceLabelTag)) : nullptr)
        value->setString(label);
}

GuildUi::ChoicePair GuildUi::addChoicePair(engine::Node* parent, const std::array<float, 2>& xs, float y,
    const std::array<std::string, 2>& captions, const std::function<void()>& onTap)
{
    ChoicePair pair;
    // Both arrays are still null here, and showChoice accepts such a pair.
    if (!parent)
        return pair;
    for (std::size_t i = 0; i < 2; ++i) {
        engine::Scale9Sprite* button = Layout::makeSquareYellowBtn(engine::Size(115, 40));
        button->setCascadeColorEnabled(true);
        button->setPosition(xs[i], y);
        parent->addChild(button);
        const engine::Size buttonSize = button->getContentSize();
        engine::Label* label = engine::Label::createWithTTF(captions[i], kFont, 14);
        label->enableOutline(engine::Color4B(NamedColor::DEEPYELLOW, 255), 1);
        label->setPosition(buttonSize.width / 2 + 16, buttonSize.height / 2 + 2);
        button->addChild(label);
        // The image is optional: without it the button still works and showChoice skips the tick.
        // Both buttons start with the ticked image.
        if (engine::Sprite* check = engine::Sprite::create("Parts/General/CheckOn.png")) {
            check->setPosition(check->getContentSize().width / 2 + 8, buttonSize.height / 2 + 3);
            button->addChild(check, 0, kChoiceCheckTag);
        }
        pair.buttons[i] = button;
        // Each button takes its own copy of onTap, which is not told which of the two was tapped.
        pair.touches[i] = TouchNode::addTouchNode(button, [onTap](engine::Ref*) {
            if (onTap)
                onTap();
        }, nullptr, nullptr, nullptr, nullptr, nullptr, TouchSe::Select);
    }
    return pair;
}

void GuildUi::showChoice(const ChoicePair& pair, std::size_t chosen)
{
    for (std::size_t i = 0; i < 2; ++i) {
        // With the chosen button disabled, a tap can only mean the other one, so a handler may
        // simply flip its value. With chosen 0, button 0 goes deaf and button 1 stays open; an
        // index above 1 would untick both and leave both open.
        if (pair.touches[i])
            pair.touches[i]->setEnabled(i != chosen);
        engine::Node* button = pair.buttons[i];
        if (auto* check = button ? dynamic_cast<engine::Sprite*>(button->getChildByTag(kChoiceCheckTag)) : nullptr)
            check->setTexture(i == chosen ? "Parts/General/CheckOn.png" : "Parts/General/CheckOff.png");
    }
}

SelectTabLayer* GuildUi::addKindTabs(engine::Node* screen, float headerHeight, const std::vector<KindTab>& tabs,
    const std::function<void(std::int32_t)>& onTab)
{
    if (!screen)
        return nullptr;
    std::vector<SelectTabLayer::TabData> data;
    for (const KindTab& tab : tabs) {
        // The closure below outlives this loop and perhaps the caller's vector, so it holds the id
        // by value and not the tab by reference.
        const std::int32_t id = tab.id;
        // data is still empty only while the first entry is being made, so that tab alone starts
        // selected.
        data.push_back({ id, data.empty() ? SelectTabLayer::kStateSelected : SelectTabLayer::kStateSelectable, tab.title,
            [onTab, id](engine::Ref*) {
                if (onTab)
                    onTab(id);
            },
            nullptr });
    }
    SelectTabLayer* bar = SelectTabLayer::create(data);
    if (!bar)
        return nullptr;
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const engine::Vec2 origin = engine::Director::getInstance()->getVisibleOrigin();
    // Works down from the top of the visible area to the bar's centre. With origin 0, a visible
    // height of 568 and a header of 50, the bar's top edge lies at 516 and its centre half of
    // kHeight lower.
    bar->setPosition(origin.x + visible.width / 2, origin.y + visible.height - headerHeight - 2 - SelectTabLayer::kHeight / 2);
    screen->addChild(bar, 2);
    return bar;
}

void GuildUi::selectKindTab(SelectTabLayer* tabs, std::int32_t id)
{
    if (!tabs)
        return;
    // Looked up first because the loop below would otherwise mark every tab selectable for an
    // unknown id and leave none selected.
    bool known = false;
    for (const SelectTabLayer::TabData& tab : tabs->getTabs())
        known = known || tab.id == id;
    if (known) {
        std::vector<SelectTabLayer::StateData> states;
        // Gives a state to every tab, so one that was in some third state becomes selectable too.
        for (const SelectTabLayer::TabData& tab : tabs->getTabs())
            states.push_back({ tab.id, tab.id == id ? SelectTabLayer::kStateSelected : SelectTabLayer::kStateSelectable });
        tabs->setState(states);
    }
    // Runs for an unknown id as well, so the call also serves to rebuild the bar with its present
    // states.
    tabs->update();
}
