#include "equip/screens/EquipScreenParts.h"

#include "ui/MyScene.h"
#include "ui/SceneTable.h"

#include "engine/Director.h"
#include "engine/Label.h"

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
