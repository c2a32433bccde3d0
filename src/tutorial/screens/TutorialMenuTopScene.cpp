/*
 * Builds a tutorial version of the common menu in which a finger points at one footer button, and
 * leaves for that button's screen. init swaps the base menu's footer for the tutorial one, then
 * gives the target button a new tap handler that leads to openTarget. m_target, set at creation,
 * decides both which button is prepared and where the tap goes.
 */
#include "tutorial/screens/TutorialMenuTopScene.h"

#include "ui/BarPointedFinger.h"
#include "ui/BubbleNodeLayer.h"
#include "ui/Footer.h"
#include "ui/MyScene.h"
#include "ui/MyTransition.h"
#include "ui/SceneTable.h"
#include "ui/TouchNode.h"
#include "ui/TutorialBaseScene.h"

#include "engine/Director.h"
#include "engine/RenderTexture.h"

MyScene* TutorialMenuTopScene::scene(std::int8_t target)
{
    // Taken before the new scene is put together, so it shows the screen being left. At depth -1
    // it lies behind the menu.
    engine::RenderTexture* picture = RenderSceneBase::getNowSceneRender();
    MyScene* scene = MyScene::create();
    TutorialMenuTopScene* menu = create(target);
    if (!scene || !menu)
        return nullptr;
    scene->setName("TutorialMenuTopScene");
    scene->addChild(menu);
    if (picture)
        menu->addChild(picture, -1);
    return scene;
}

TutorialMenuTopScene* TutorialMenuTopScene::create(std::int8_t target)
{
    auto* menu = new TutorialMenuTopScene();
    return engine::autoreleaseIfInitialised(menu, menu->init(target));
}

bool TutorialMenuTopScene::init(std::int8_t target)
{
    if (!MenuTopScene::init(static_cast<Footer*>(nullptr)))
        return false;
    m_target = target;
    m_finger = BarPointedFinger::create(135, 5);
    m_overlay = BubbleNodeLayer::create();
    if (!m_finger || !m_overlay)
        return false;
    m_finger->setVisible(false);
    addChild(m_overlay, kOverlayZ);
    m_overlay->addChild(m_finger);

    // The menu's own footer gives way to the tutorial's second page.
    Footer* own = getFooter();
    Footer* footer = TutorialBaseScene::createTutorialFooter(true);
    if (!own || !footer)
        return false;
    footer->setPosition(own->getPosition());
    footer->setName(own->getName());
    // Position, name and depth are copied while the old footer is still attached; once removed
    // from its parent it may be freed.
    const int z = own->getLocalZOrder();
    own->setMenuLayer(nullptr);
    own->removeFromParent();
    addChild(footer, z);
    setFooter(footer);

    // Any other target is still a success: the menu appears with the finger hidden.
    if (target != Footer::Guardian && target != Footer::Guild && target != Footer::Partner)
        return true;
    engine::Node* button = footer->getButtonNode(target);
    if (!button)
        return true;
    m_finger->setPointMove(button, 60, 15, false, 0);
    m_finger->setVisible(true);
    // Drops the button's usual handler, so a tap runs openTarget alone.
    button->removeChildByName(TouchNode::kName);
    TouchNode::addTouchNode(
        button, [this](engine::Ref*) { openTarget(); }, nullptr, nullptr, nullptr, nullptr, nullptr, TouchSe::Select);
    m_overlay->floatNode(button, 0);
    return true;
}

void TutorialMenuTopScene::openTarget()
{
    // One way out: a second tap during the fade starts nothing.
    if (m_left)
        return;
    m_left = true;
    switch (m_target) {
    case Footer::Guardian:
        // This scene is built at once, so a failure is known here and m_left is cleared to let the
        // next tap try again. The other targets pass the fade a function that builds theirs.
        if (engine::Scene* lesson = SceneTable::create(SceneTable::Screen::TutorialGuardianTop))
            engine::Director::getInstance()->replaceRootScene(lesson);
        else
            m_left = false;
        break;
    case Footer::Guild:
        MyTransition::fadeReplace([] { return SceneTable::create(SceneTable::Screen::Guild); });
        break;
    default:
        MyTransition::fadeReplace([] { return SceneTable::create(SceneTable::Screen::Partner); });
        break;
    }
}
