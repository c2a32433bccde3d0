/*
 * Builds a scene with one centred label naming the step, and returns that scene even when the
 * layer fails to initialise, only without the label.
 */
#include "tutorial/screens/TutorialPlaceholderScene.h"

#include "ui/Layout.h"
#include "ui/MyScene.h"

#include "engine/Director.h"
#include "engine/Label.h"

namespace {

constexpr float kFontSize = 12;

} // namespace

engine::Scene* TutorialPlaceholderScene::scene(const std::string& stepKey, std::uint8_t stepId)
{
    MyScene* scene = MyScene::createWithDefaultBgmInherit();
    scene->setName(kSceneName);
    auto* layer = new TutorialPlaceholderScene();
    if (auto* created = engine::autoreleaseIfInitialised(layer, layer->init(stepKey, stepId)))
        scene->addChild(created);
    return scene;
}

bool TutorialPlaceholderScene::init(const std::string& stepKey, std::uint8_t stepId)
{
    if (!Layer::init())
        return false;
    setName(kSceneName);
    // Key "abc" with id 7 gives "abc (7)" on the second line, and an empty key gives "? (7)".
    // std::to_string promotes the 8-bit id to int, so it prints as digits, not as a character.
    m_text = "チュートリアル: この画面はまだありません\n" + (stepKey.empty() ? std::string("?") : stepKey) + " ("
        + std::to_string(stepId) + ")";
    engine::Label* label = Layout::createDefaultLabel(m_text, kFontSize);
    label->setAlignment(engine::TextHAlignment::Center);
    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();
    label->setPosition(origin.x + visible.width / 2, origin.y + visible.height / 2);
    addChild(label);
    return true;
}
