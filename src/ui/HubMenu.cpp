/*
 * Builds framed buttons under a menu node. The two add functions make the frame, pass it to a
 * shared helper for caption and icon, then attach a touch node to it. The count badge and the
 * inert state are applied afterwards to the entry that was returned, and nothing is remembered
 * between calls.
 */
#include "ui/HubMenu.h"

#include "ui/Layout.h"
#include "ui/NamedColor.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"

namespace {

constexpr const char* kFont = "FOT-RodinPro-B.otf";

// The caption anchored on its left 44 points left of the middle and the
// icon 12 points in from the left edge, both a little above the centre line.
void label(engine::Node* button, const std::string& caption, const engine::Color3B& outline, const char* icon,
    float iconRise)
{
    const engine::Size size = button->getContentSize();
    engine::Label* text = engine::Label::createWithTTF(caption, kFont, 14);
    text->enableOutline(engine::Color4B(outline, 255), 1);
    text->setLineHeight(text->getLineHeight() * 0.5f);
    text->setAnchorPoint({ 0, 0.5f });
    // On a button 259 by 50 the caption starts at x 85.5 with its middle at y 27.
    text->setPosition(size.width / 2 - 44, 2 + size.height / 2);
    button->addChild(text);
    // An icon that cannot be loaded leaves the button with its caption alone.
    if (engine::Sprite* sprite = engine::Sprite::create(icon)) {
        sprite->setPosition(12 + sprite->getContentSize().width / 2, iconRise + size.height / 2);
        button->addChild(sprite);
    }
}

// The visible area may start away from x 0, so its origin counts: origin 20 and width 320 give
// 180. The result is used as a position inside the menu, so entries look centred only while the
// menu itself is not shifted sideways.
float centreX()
{
    engine::Director* director = engine::Director::getInstance();
    return director->getVisibleOrigin().x + director->getVisibleSize().width / 2;
}

} // namespace

engine::Node* HubMenu::addEntry(engine::Node* menu, int tag, const std::string& caption, const char* icon, float y,
    const TouchNode::Callback& tap)
{
    engine::Scale9Sprite* frame = Layout::makeSelectYellowFrame(engine::Size(259, kEntryHeight));
    frame->setPosition(centreX(), y);
    menu->addChild(frame, 0, tag);
    label(frame, caption, NamedColor::DEEPYELLOW, icon, 1);
    TouchNode::addTouchNode(frame, tap, nullptr, nullptr, nullptr, nullptr, nullptr, TouchSe::Select);
    return frame;
}

void HubMenu::showCount(engine::Node* entry, std::size_t count)
{
    // Meant to be called once on a fresh entry: a later count above zero would add a badge but
    // bring back neither the colours nor the touch.
    if (count == 0) {
        setInert(entry);
        return;
    }
    engine::Sprite* badge = engine::Sprite::create("Parts/General/IconInfoLarge.png");
    if (!badge)
        return;
    const engine::Size size = entry->getContentSize();
    badge->setPosition(size.width - 10, size.height - 10);
    entry->addChild(badge);
    engine::Label* number = engine::Label::createWithTTF(std::to_string(count), kFont, 12);
    number->setLineHeight(number->getLineHeight() * 0.5f);
    number->setPosition(badge->getContentSize().width / 2, badge->getContentSize().height / 2);
    badge->addChild(number);
}

void HubMenu::setInert(engine::Node* entry)
{
    // Without the cascade the grey would stop at the frame, and caption and icon would keep their
    // colours.
    entry->setCascadeColorEnabled(true);
    entry->setColor(NamedColor::GRAY);
    // An entry without a touch node of that name is only greyed.
    if (auto* touch = dynamic_cast<TouchNode*>(entry->getChildByName(TouchNode::kName)))
        touch->setEnabled(false);
}

engine::Node* HubMenu::addHelp(engine::Node* menu, const std::string& caption, float y, const TouchNode::Callback& tap)
{
    engine::Scale9Sprite* help = Layout::makeBlueBtn2(engine::Size(259, kHelpHeight));
    help->setPosition(centreX(), y);
    menu->addChild(help);
    label(help, caption, NamedColor::DEEPBLUE, "Parts/General/HelpIcon.png", 2);
    TouchNode::addTouchNode(help, tap, nullptr, nullptr, nullptr, nullptr, nullptr, TouchSe::Select);
    return help;
}
