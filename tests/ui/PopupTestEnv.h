#pragma once

// Shared set-up of the popup tests: the engine with a 320x568 design at
// content scale 2, a resource root of its own holding the files these tests
// write (the application package found behind it), a running screen to open
// popups over, and touch and key input as the player gives it.

#include "platform/engine/DrawablesTest.h"
#include "ui/KeyBoardBase.h"
#include "ui/KitTest.h"
#include "ui/PopupBaseScene.h"
#include "ui/UiTest.h"

#include "login/screens/TitleScene.h"

#include "engine/EventDispatcher.h"
#include "engine/EventListenerTouch.h"
#include "engine/Layer.h"
#include "engine/Touch.h"

#include <string>

namespace popuptest {

// The notice frame under every popup.
constexpr const char* kPopupMini = R"({
  "kind": "node", "name": "PopupMini", "size": [260, 120],
  "children": [ { "kind": "sprite", "name": "frame", "image": "Popup/Mini.png", "position": [130, 60] } ]
})";

// The standard loading animation of the waiting layer: one looping section
// "start" of 0.5 s.
constexpr const char* kLoadingAnim = R"({
  "size": [100, 100], "fps": 30,
  "sections": [ { "label": "start", "frames": 15 } ],
  "parts": [ { "name": "spinner.png", "position": [50, 50] } ]
})";

// A node that counts the touches that begin inside it and claims them.
class TouchProbe final : public engine::Node {
public:
    static TouchProbe* create(const engine::Size& size, bool swallow = true)
    {
        auto* probe = new TouchProbe();
        probe->setContentSize(size);
        probe->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        probe->m_swallow = swallow;
        return engine::autoreleaseIfInitialised(probe, probe->init());
    }
    void onEnter() override
    {
        Node::onEnter();
        if (m_listener)
            return;
        m_listener = engine::EventListenerTouchOneByOne::create();
        m_listener->setSwallowTouches(m_swallow);
        m_listener->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
            const engine::Vec2 local = convertToNodeSpace(touch->getLocation());
            const engine::Size size = getContentSize();
            if (local.x < 0 || local.y < 0 || local.x > size.width || local.y > size.height)
                return false;
            ++began;
            return true;
        };
        getEventDispatcher()->addEventListenerWithSceneGraphPriority(m_listener, this);
    }
    int began { 0 };

private:
    engine::EventListenerTouchOneByOne* m_listener { nullptr };
    bool m_swallow { true };
};

class PopupTestEnv : public drawtest::DrawablesTest {
protected:
    void SetUp() override
    {
        DrawablesTest::SetUp();
        drawtest::writeText(root() + "Layouts/Popup/PopupMini.csb", kPopupMini);
        image("Popup/Mini.png", 520, 240);
        // The package (frames, buttons, popup layouts) behind this test's own files.
        engine::FileUtils::getInstance()->setSearchPaths(kittest::packagePaths({ "", "Images" }));
    }
    // The framework's singletons go after the director, so that nodes dying
    // with their scenes still find them. The title screen that popups return
    // to asks for its music and marks the scene manager: those go too.
    void TearDown() override
    {
        DrawablesTest::TearDown();
        anim::AnimCache::delInstance();
        uitest::dropSceneFramework();
    }

    void writeLoadingAnimation()
    {
        drawtest::writeText(root() + "Wait/Loading/Loading.sam", kLoadingAnim);
        image("Wait/Loading/spinner.png", 40, 40);
    }

    // A running screen: a scene holding one full-screen layer with a probe
    // over its whole area, as the screen below a popup.
    engine::Layer* runScreen()
    {
        engine::Scene* scene = engine::Scene::create();
        auto* layer = engine::Layer::create();
        layer->setName("screen");
        m_screenProbe = TouchProbe::create(layer->getContentSize());
        m_screenProbe->setPosition(layer->getContentSize().width / 2, layer->getContentSize().height / 2);
        layer->addChild(m_screenProbe);
        scene->addChild(layer);
        director()->runWithScene(scene);
        step();
        return layer;
    }

    // A tap (began and ended) at a world point.
    static void tap(const engine::Vec2& world, int id = 1)
    {
        touchBegan(id, world);
        touchEnded(id, world);
    }
    static void backKey() { director()->getView()->handleKeyReleased(engine::KeyCode::Back); }
    static engine::Vec2 centre()
    {
        const engine::Size size = director()->getVisibleSize();
        const engine::Vec2 origin = director()->getVisibleOrigin();
        return { origin.x + size.width / 2, origin.y + size.height / 2 };
    }

    // Whether the title screen comes up within two seconds.
    static bool titleRuns()
    {
        for (int frame = 0; frame < 120; ++frame) {
            engine::Scene* running = director()->getRunningScene();
            if (running && running->getChildByName(TitleScene::kLayerName))
                return true;
            step();
        }
        return false;
    }

    // Pushes the scene over the running screen and waits out the scale-in.
    static void openPopup(engine::Scene* scene)
    {
        ASSERT_NE(scene, nullptr);
        director()->pushScene(scene);
        step(20);
        ASSERT_EQ(director()->getRunningScene(), scene);
    }
    // A tap at the button's middle.
    void pressButton(engine::Node* button)
    {
        ASSERT_NE(button, nullptr);
        const engine::Size size = button->getContentSize();
        tap(button->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2)), ++m_pressId);
    }
    // The popup layer of the scene, by its tag.
    static PopupBaseScene* popupLayerIn(engine::Scene* scene)
    {
        return dynamic_cast<PopupBaseScene*>(scene->getChildByTag(PopupBaseScene::kSceneTag));
    }

    TouchProbe* m_screenProbe { nullptr };
    int m_pressId { 0 };
};

} // namespace popuptest
