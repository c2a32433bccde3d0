/*
 * Builds a popup with a close button, a two-line caption and, below it, the view of the stones
 * from Layout. scene() runs init() and hands the layer and its result to namedSceneOver().
 */
#include "shop/screens/MenuBuyHistoryScene.h"

#include "ui/Layout.h"
#include "ui/MyScene.h"
#include "ui/PopupBase.h"

#include "engine/Director.h"
#include "engine/Label.h"

MyScene* MenuBuyHistoryScene::scene()
{
    auto* layer = new MenuBuyHistoryScene();
    return namedSceneOver(layer, layer->init(), "MenuBuyHistoryScene");
}

bool MenuBuyHistoryScene::init()
{
    if (!PopupBaseScene::init(nullptr))
        return false;
    PopupBase* frame = PopupBase::createPopupSizeSpecification(engine::Size(300, 240), "所持ルモストーン", "閉じる",
        [](engine::Ref*) { engine::Director::getInstance()->popScene(); }, "", nullptr, "", nullptr);
    if (!frame)
        return false;
    setFrame(frame, visibleCentre());
    engine::Node* base = frame->getBase();
    if (!base)
        return true;
    const engine::Size size = base->getContentSize();
    engine::Label* text = makeText("あなたが所持している\nルモストーンの内訳です", 12);
    text->setAnchorPoint({ 0.5f, 1 });
    text->setPosition(size.width / 2, size.height - 44 - 20);
    base->addChild(text);
    if (engine::Node* stones = Layout::createNowPointView()) {
        stones->setAnchorPoint({ 0.5f, 1 });
        // Both nodes are anchored at their top edge, so this hangs the stones 10 below the
        // caption: with a base 240 high and a caption 30 high, the caption's top is at 176 and the
        // stones' at 136.
        stones->setPosition(size.width / 2, text->getPositionY() - text->getContentSize().height - 10);
        base->addChild(stones);
    }
    return true;
}
