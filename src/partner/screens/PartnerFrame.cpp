/*
 * Lays the shared background, mask, header and footer into a screen's layer, and wraps finished
 * layers in scenes. add() returns the two bars so that the caller can place its own content
 * against them, and either may be null. The lobby helpers leave the running screen, one at once
 * and one through the fade.
 */
#include "partner/screens/PartnerFrame.h"

#include "ui/Footer.h"
#include "ui/HeaderEx.h"
#include "ui/Layout.h"
#include "ui/MyScene.h"
#include "ui/MyTransition.h"
#include "ui/SceneTable.h"

#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Sprite.h"

PartnerFrame::Parts PartnerFrame::add(engine::Node* layer, const std::string& title, std::function<void()> back)
{
    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();
    engine::Sprite* background = Layout::createSpriteOrEmpty(kBackground);
    background->setPosition(origin + engine::Vec2(visible.width / 2, visible.height / 2));
    layer->addChild(background, -2);
    // The lookup by name keeps a second call on the same layer from dimming the background twice.
    if (!layer->getChildByName(kMaskName)) {
        engine::LayerColor* mask = engine::LayerColor::create(engine::Color4B(0, 0, 0, 100));
        mask->setContentSize(visible);
        mask->setPosition(origin);
        mask->setName(kMaskName);
        layer->addChild(mask, -1);
    }
    Parts parts;
    parts.header = HeaderEx::create(title, [back = std::move(back)] {
        if (back)
            back();
    });
    if (parts.header) {
        parts.header->setPosition(
            origin.x + visible.width / 2, origin.y + visible.height - parts.header->getContentSize().height / 2);
        layer->addChild(parts.header, HeaderEx::kLocalZ);
    }
    parts.footer = Footer::create();
    if (parts.footer) {
        parts.footer->setPosition(origin.x + visible.width / 2, origin.y + parts.footer->getContentSize().height / 2);
        layer->addChild(parts.footer, HeaderEx::kLocalZ);
    }
    return parts;
}

void PartnerFrame::backToLobby()
{
    engine::Director::getInstance()->replaceRootScene(SceneTable::create(SceneTable::Screen::Lobby));
}

void PartnerFrame::fadeToLobby()
{
    MyTransition::fadeReplace([] { return SceneTable::create(SceneTable::Screen::Lobby); });
}

MyScene* PartnerFrame::namedSceneOf(engine::Node* layer)
{
    // The layer must already carry its name here, so a screen sets it in its init().
    MyScene* scene = sceneOf(layer);
    if (scene)
        scene->setName(layer->getName());
    return scene;
}

MyScene* PartnerFrame::sceneOf(engine::Node* layer)
{
    // A null layer gives a null scene, which callers test before they change screens.
    MyScene* scene = layer ? MyScene::create() : nullptr;
    if (scene)
        scene->addChild(layer);
    return scene;
}
