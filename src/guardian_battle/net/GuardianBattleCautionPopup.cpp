/*
 * Builds the notice as a popup scene and leads from its button back to a fresh root screen. push
 * assembles label, content node, popup and scene in turn and gives up at the first that fails; the
 * button's callback runs backToMatchSelect, which asks the installed builder for the next scene.
 */
#include "guardian_battle/net/GuardianBattleCautionPopup.h"

#include "ui/MyScene.h"
#include "ui/MySceneManager.h"
#include "ui/PopupBase.h"
#include "ui/PopupBaseScene.h"
#include "ui/SceneTable.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Scene.h"

namespace {

constexpr const char* kFont = "FOT-RodinPro-B.otf";
constexpr float kTextSize = 12;
constexpr float kExtraHeight = 20;

GuardianBattleCautionPopup::SceneBuilder& matchSelectBuilder()
{
    static GuardianBattleCautionPopup::SceneBuilder builder;
    return builder;
}

} // namespace

void GuardianBattleCautionPopup::setMatchSelectBuilder(SceneBuilder builder) { matchSelectBuilder() = std::move(builder); }

void GuardianBattleCautionPopup::backToMatchSelect()
{
    // An empty builder falls back to the guardian top. The pushed scenes go first, because
    // replaceScene swaps just the running scene; with no next scene the player stays on the root.
    engine::Scene* next = matchSelectBuilder() ? matchSelectBuilder()() : SceneTable::create(SceneTable::Screen::GuardianTop);
    engine::Director* director = engine::Director::getInstance();
    director->popToRootScene();
    if (next)
        director->replaceScene(next);
}

bool GuardianBattleCautionPopup::push()
{
    engine::Label* label = engine::Label::createWithTTF(
        "通信が切断されました\n試合TOPに戻ります", kFont, kTextSize, engine::Size::ZERO, engine::TextHAlignment::Center);
    if (!label)
        return false;
    engine::Node* content = engine::Node::create();
    const engine::Size size = label->getContentSize();
    // The extra height leaves room above the text: a label 30 high gives content 50 high, with the
    // label placed at about 16.7.
    content->setContentSize(engine::Size(size.width, size.height + kExtraHeight));
    label->setPosition(content->getContentSize().width / 2, content->getContentSize().height / 3);
    content->addChild(label);
    PopupBase* popup = PopupBase::createWithNode(
        content, "確認", "", nullptr, "", nullptr, "閉じる", [](engine::Ref*) { backToMatchSelect(); });
    if (!popup)
        return false;
    MyScene* scene = PopupBaseScene::scene(popup, nullptr);
    if (!scene)
        return false;
    // The key lock comes after the last step that can fail, so a false return leaves the back key
    // as it was.
    MySceneManager::getInstance()->setKeyLockFlg(true);
    engine::Director::getInstance()->pushScene(scene);
    return true;
}
