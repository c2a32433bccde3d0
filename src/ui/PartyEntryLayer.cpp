/*
 * Lays out the hint strip and two image buttons from the visible area and the header's lower edge.
 * Each button's action is moved from the caller into its menu item, and the item's tag is what
 * getButton later looks up in the menu.
 */
#include "ui/PartyEntryLayer.h"

#include "ui/Layout.h"
#include "ui/NamedColor.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Scale9Sprite.h"

#include <utility>
#include <vector>

PartyEntryLayer* PartyEntryLayer::create(
    const std::string& hint, float headerBottom, std::function<void()> partyCreate, std::function<void()> partyEntry)
{
    auto* layer = new PartyEntryLayer();
    return engine::autoreleaseIfInitialised(
        layer, layer->init(hint, headerBottom, std::move(partyCreate), std::move(partyEntry)));
}

bool PartyEntryLayer::init(
    const std::string& hint, float headerBottom, std::function<void()> partyCreate, std::function<void()> partyEntry)
{
    if (!engine::Node::init())
        return false;
    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();

    // Directly below the header, one point over it.
    engine::Scale9Sprite* strip = Layout::makeHeaderOptionBaseWhite({ visible.width, 24 });
    // The strip is 24 high, so its centre lies 12 below its top edge: a header bottom of 500 puts
    // the centre at 489.
    strip->setPosition(origin.x + visible.width / 2, headerBottom - 12 + 1);
    addChild(strip);
    engine::Label* text = engine::Label::createWithTTF(hint, "FOT-RodinPro-B.otf", 10);
    text->setTextColor(NamedColor::PINK_4B);
    text->setLineHeight(text->getLineHeight() / 2);
    // Anchored at its left middle, the hint starts 5 from the strip's left edge, and 12 is half
    // the strip's height.
    text->setAnchorPoint({ 0, 0.5f });
    text->setPosition(5, 12);
    strip->addChild(text);

    struct Button {
        const char* image;
        Tag tag;
        // Height of the button's position over the bottom of the visible area.
        float aboveBottom;
        std::function<void()> action;
        const char* name;
    };
    Button buttons[] {
        { kPartyImage, kPartyTag, 350, std::move(partyCreate), "party_make" },
        { kEntryImage, kEntryTag, 200, std::move(partyEntry), "party_entry" },
    };
    std::vector<engine::MenuItem*> items;
    for (Button& button : buttons) {
        // The action is moved out of the table, so it lives in the item's callback from here on;
        // an empty one makes the tap do nothing.
        engine::MenuItemSprite* item = Layout::createMenuItemSpriteScale(
            button.image,
            [action = std::move(button.action)](engine::Ref*) {
                if (action)
                    action();
            },
            true, 1.2f, TouchSe::Select);
        item->setTag(button.tag);
        item->setName(button.name);
        item->setPosition(origin.x + visible.width / 2, origin.y + button.aboveBottom);
        items.push_back(item);
    }
    engine::Menu* menu = engine::Menu::createWithArray(items);
    // The items' positions already include the visible origin, so the menu itself must add no
    // offset.
    menu->setPosition(engine::Vec2::ZERO);
    addChild(menu);
    m_menu = menu;
    return true;
}

// Null until init has made the menu.
engine::Node* PartyEntryLayer::getButton(Tag tag) const { return m_menu ? m_menu->getChildByTag(tag) : nullptr; }
