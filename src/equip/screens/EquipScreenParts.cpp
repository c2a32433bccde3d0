#include "equip/screens/EquipScreenParts.h"

#include "ui/Layout.h"
#include "ui/MyScene.h"
#include "ui/NamedColor.h"
#include "ui/SceneTable.h"
#include "ui/TouchSe.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Scale9Sprite.h"
#include "engine/ui/TableView.h"

void EquipScreenParts::toLobby()
{
    engine::Director::getInstance()->replaceRootScene(SceneTable::create(SceneTable::Screen::Lobby));
}

void EquipScreenParts::push(MyScene* scene)
{
    if (scene)
        engine::Director::getInstance()->pushScene(scene);
}

engine::Label* EquipScreenParts::label(const std::string& text, float size, const engine::Color3B& colour)
{
    engine::Label* made = engine::Label::createWithTTF(text, "FOT-RodinPro-B.otf", size);
    made->setColor(colour);
    return made;
}

void EquipScreenParts::addRequest(engine::Node* owner, ConnectBase* request)
{
    owner->addChild(request, 10);
}

void EquipScreenParts::placeRow(engine::Node* cell, const std::vector<UserEquipment*>& items, std::size_t firstPosition,
    bool tall, const MakeThumb& make)
{
    for (std::size_t i = 0; i < items.size(); ++i) {
        engine::Node* thumb = make(items[i], firstPosition + i);
        if (!thumb)
            continue;
        thumb->setPosition(32 + 63 * static_cast<float>(i), tall ? 55 : 34);
        cell->addChild(thumb);
    }
}

engine::ui::TableViewCell* EquipScreenParts::emptyCell(engine::ui::TableView* table)
{
    engine::ui::TableViewCell* cell = table->dequeueCell();
    if (!cell)
        cell = engine::ui::TableViewCell::create();
    cell->removeAllChildren();
    return cell;
}

engine::ui::TableViewCell* EquipScreenParts::rowCell(engine::ui::TableView* table, ssize_t idx,
    const std::function<std::vector<UserEquipment*>(std::size_t offset)>& rowItems, bool tall, const MakeThumb& make)
{
    constexpr std::size_t kPerRow = 5;
    engine::ui::TableViewCell* cell = emptyCell(table);
    if (idx < 0)
        return cell;
    const std::size_t offset = static_cast<std::size_t>(idx) * kPerRow;
    placeRow(cell, rowItems(offset), offset + 1, tall, make);
    return cell;
}

void EquipScreenParts::addPopupButtons(
    engine::Node* base, bool square, float captionDrop, const std::vector<PopupButton>& buttons)
{
    const engine::Size size = base->getContentSize();
    engine::Menu* menu = engine::Menu::create();
    menu->setPosition(engine::Vec2::ZERO);
    base->addChild(menu);
    const engine::Size faceSize(110, 40);
    for (const PopupButton& button : buttons) {
        engine::Scale9Sprite* face = square ? Layout::makeSquareYellowBtn(faceSize) : Layout::makeYellowBtn(faceSize);
        if (engine::Label* caption = label(button.caption, 12, NamedColor::WHITE)) {
            caption->enableOutline(engine::Color4B(NamedColor::DEEPYELLOW, 255), 1);
            caption->setPosition(faceSize.width / 2, faceSize.height / 2 - captionDrop);
            face->addChild(caption);
        }
        const std::function<void()> action = button.action;
        engine::MenuItemSprite* item = Layout::createMenuItemSpriteRenderScale(
            face, [action](engine::Ref*) { if (action) action(); }, true, 1.2f, TouchSe::Select);
        if (!item)
            continue;
        item->setName(button.name);
        item->setPosition(size.width / 2 + button.dx, size.height / 2 - 15);
        menu->addChild(item);
    }
}
