#include "quest/screens/QuestStartingWaitScene.h"

#include "battle/engine/BattleRoom.h"
#include "battle/flow/BattleDownloadScene.h"
#include "quest/data/QuestAvatarData.h"
#include "ui/Layout.h"
#include "ui/MyScene.h"
#include "ui/MyTransition.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Menu.h"

MyScene* QuestStartingWaitScene::scene(BattleRoom* room)
{
    if (room == nullptr)
        return nullptr;
    auto* layer = new QuestStartingWaitScene();
    if (!engine::autoreleaseIfInitialised(layer, layer->init(room)))
        return nullptr;
    MyScene* scene = MyScene::createWithDefaultBgmQuest();
    scene->setName(kLayerName);
    scene->addChild(layer);
    return scene;
}

bool QuestStartingWaitScene::init(BattleRoom* room)
{
    if (!Layer::init())
        return false;
    setName(kLayerName);
    m_room = room;
    if (room->getHostFlg()) {
        engine::Director* director = engine::Director::getInstance();
        engine::MenuItemSprite* button = Layout::createMenuItemSpriteScale(
            Layout::createSpriteOrEmpty("Telescopic/General/CircleButtonYellow.png"),
            [this](engine::Ref*) { depart(); }, TouchSe::Yes);
        button->setName("depart");
        engine::Label* caption = engine::Label::createWithTTF("出発", "FOT-RodinPro-B.otf", 14);
        caption->setPosition(button->getContentSize().width / 2, button->getContentSize().height / 2);
        button->addChild(caption);
        engine::Menu* menu = engine::Menu::create();
        menu->setPosition(director->getVisibleOrigin().x + director->getVisibleSize().width / 2,
            director->getVisibleOrigin().y + 60);
        menu->addChild(button);
        addChild(menu);
    }
    return true;
}

void QuestStartingWaitScene::depart()
{
    engine::RefPtr<BattleRoom> room = m_room;
    MyTransition::fadeReplace([room]() -> engine::Scene* { return BattleDownloadScene::scene(room.get(), {}, nullptr); });
}
