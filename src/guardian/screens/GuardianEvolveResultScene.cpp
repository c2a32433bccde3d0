/*
 * Shows the evolved guardian's details between the top of the visible area and a bar at the
 * bottom. scene() asks create() for the layer, and init() looks the guardian up by uid before it
 * builds anything visible. A failed init() and the bar's back button both lead to the evolution
 * screen, the button by replacing the root scene.
 */
#include "guardian/screens/GuardianEvolveResultScene.h"

#include "guardian/data/MyUserGuardianManager.h"
#include "guardian/data/UserGuardian.h"
#include "guardian/screens/GuardianDetailPart.h"
#include "guardian/screens/GuardianEvolveScene.h"

#include "ui/Layout.h"
#include "ui/MySceneManager.h"
#include "ui/TouchWidget.h"

#include "engine/Director.h"
#include "engine/Sprite.h"
#include "engine/layout/LayoutLookup.h"
#include "engine/layout/LayoutReader.h"
#include "engine/ui/Button.h"

MyScene* GuardianEvolveResultScene::scene(std::uint32_t uid)
{
    GuardianEvolveResultScene* layer = create(uid);
    // Without the evolved guardian stored there is nothing to show: the
    // evolution screen, whose grid shows what the device holds.
    if (!layer)
        return GuardianEvolveScene::scene();
    // Set after the layer exists, so the way back to the evolution screen above leaves the flag
    // untouched.
    MySceneManager::getInstance()->setPlayDefaultBgmFlg(true);
    MyScene* scene = MyScene::create();
    if (!scene)
        return nullptr;
    scene->setName("GuardianEvolveResultScene");
    scene->addChild(layer);
    return scene;
}

GuardianEvolveResultScene* GuardianEvolveResultScene::create(std::uint32_t uid)
{
    auto* layer = new GuardianEvolveResultScene();
    return engine::autoreleaseIfInitialised(layer, layer->init(uid));
}

// A missing guardian or detail part makes this fail, and scene() then falls back. A missing bar or
// page layer is tolerated.
bool GuardianEvolveResultScene::init(std::uint32_t uid)
{
    if (!engine::Layer::init())
        return false;
    setName("GuardianEvolveResultScene");
    MyUserGuardianManager* manager = MyUserGuardianManager::create();
    UserGuardian* guardian = manager ? manager->getData(uid, true) : nullptr;
    if (!guardian)
        return false;
    // The manager joins the layer once the guardian is found and then lives as long as the screen
    // that shows its data.
    addChild(manager);
    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();
    engine::Sprite* background = Layout::createSpriteOrEmpty("Bg/BgPatternBrown.png");
    background->setPosition(origin.x + visible.width / 2, origin.y + visible.height / 2);
    addChild(background);
    engine::Node* bar = engine::layout::createNode(kLayout);
    // Stays 0 when the bar's layout does not load; the detail page then gets the full visible
    // height.
    float barHeight = 0;
    if (bar) {
        barHeight = bar->getContentSize().height;
        // Anchored at its middle and raised by half its height, the bar rests on the lower edge of
        // the visible area: at a height of 80 its centre is 40 above the origin.
        bar->setAnchorPoint({ 0.5f, 0.5f });
        bar->setIgnoreAnchorPointForPosition(false);
        bar->setPosition(origin.x + visible.width / 2, origin.y + barHeight / 2);
        // Order 10 keeps the bar above the detail page, which is added at 1.
        addChild(bar, 10);
        if (auto* back = dynamic_cast<engine::ui::Button*>(engine::layout::findNodeByTag(bar, kBackButtonTag))) {
            back->setPressedActionEnabled(true);
            back->setName("evolveResultBack");
            TouchWidget::addTouchWidget(
                back,
                [](engine::ui::Widget*) {
                    if (MyScene* next = GuardianEvolveScene::scene())
                        engine::Director::getInstance()->replaceRootScene(next);
                },
                nullptr, nullptr, TouchSe::Return);
        }
    }
    UserGuardianDetailPart* part = UserGuardianDetailPart::create(1, guardian);
    if (!part)
        return false;
    addChild(part);
    // The page is asked for with the height left above the bar: 960 visible and a bar of 80 give
    // 880.
    if (engine::Layer* page = part->createLayer(visible.height - barHeight)) {
        page->setAnchorPoint({ 0, 1 });
        // The y value is the visible top less the page's own height, which may differ from the
        // height asked for, so it is read back from the page.
        page->setPosition(origin.x, origin.y + visible.height - page->getContentSize().height);
        addChild(page, 1);
    }
    return true;
}
