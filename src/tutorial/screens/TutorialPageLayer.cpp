/*
 * Gives plain tutorial pages their scene, their background and a shared one-way exit that all
 * departures through leave pass.
 */
#include "tutorial/screens/TutorialPageLayer.h"

#include "tutorial/TutorialController.h"
#include "ui/Layout.h"
#include "ui/MyScene.h"
#include "ui/MyTransition.h"

#include "engine/Sprite.h"

#include <utility>

MyScene* TutorialPageLayer::hold(TutorialPageLayer* page, const char* name)
{
    MyScene* scene = MyScene::create();
    scene->setName(name);
    if (page)
        scene->addChild(page);
    return scene;
}

bool TutorialPageLayer::initPage(const char* name)
{
    if (!Layer::init())
        return false;
    setName(name);
    const engine::Size size = getContentSize();
    engine::Sprite* background = Layout::createSpriteOrEmpty("Bg/BgPatternBrown.png");
    background->setPosition(size.width / 2, size.height / 2);
    addChild(background);
    return true;
}

void TutorialPageLayer::leave(std::function<engine::Scene*()> next)
{
    // The flag is never cleared, so with two buttons the first tap wins. The next screen's builder
    // is handed to the fade rather than called here.
    if (std::exchange(m_leaving, true))
        return;
    MyTransition::fadeReplace(std::move(next));
}

void TutorialPageLayer::nextScene()
{
    leave([] { return TutorialController::getInstance()->createNextScene(); });
}
