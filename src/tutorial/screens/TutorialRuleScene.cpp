/*
 * Shows the terms of use as one long label inside a scroll view, framed by a popup with an agree
 * and a refuse button. The text is read from the tutorial's model once, while the page
 * initialises, so the model has to hold it before the scene is created. Both buttons go through
 * the base class's leave, so only the first one tapped takes effect.
 */
#include "tutorial/screens/TutorialRuleScene.h"

#include "tutorial/TutorialController.h"
#include "tutorial/data/TutorialModel.h"
#include "ui/Layout.h"
#include "ui/MyScene.h"
#include "ui/PopupBase.h"
#include "ui/SceneTable.h"
#include "ui/ScrollBar.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Scale9Sprite.h"
#include "engine/ui/ScrollView.h"


namespace {

constexpr const char* kFont = "FOT-RodinPro-B.otf";
constexpr float kTextSize = 11;
constexpr float kFrameHeight = 320;

} // namespace

MyScene* TutorialRuleScene::scene()
{
    return hold(create(), kSceneName);
}

bool TutorialRuleScene::init()
{
    if (!initPage(kSceneName))
        return false;
    onLoadInit();
    return true;
}

// The map iterates in ascending key order whatever the insertion order: {2: "b", 1: "a"} becomes
// "a\nb\n". An empty map gives an empty string.
std::string TutorialRuleScene::ruleText(const std::map<std::int32_t, std::string>& lines)
{
    std::string text;
    for (const auto& [key, line] : lines)
        text += line + "\n";
    return text;
}

void TutorialRuleScene::onLoadInit()
{
    const engine::Size size = getContentSize();
    engine::Scale9Sprite* frame = Layout::makeInLineFrame(engine::Size(size.width * 0.85f, kFrameHeight));
    const engine::Size frameSize = frame->getContentSize();

    // A missing controller, model or rule record ends in an empty map, so the popup is still
    // built, just without text.
    const TutorialModel* model = TutorialController::hasInstance() ? TutorialController::getInstance()->getModel() : nullptr;
    const TutorialModel::TutorialRuleData* rules = model ? model->getRuleData() : nullptr;
    const std::map<std::int32_t, std::string> lines = rules ? rules->getTexts() : std::map<std::int32_t, std::string> {};
    engine::Label* label = engine::Label::createWithTTF(
        ruleText(lines), kFont, kTextSize, engine::Size(frameSize.width - 30, 0), engine::TextHAlignment::Left);
    label->setAnchorPoint({ 0, 1 });
    label->setLineHeight(label->getLineHeight() * 0.6f);
    // Measured only after the line height was reduced, since the container and the start offset
    // both depend on the final height.
    const float textHeight = label->getContentSize().height;

    engine::LayerColor* container = engine::LayerColor::create(
        engine::Color4B(0, 0, 0, 0), frameSize.width - 8, textHeight);
    container->setAnchorPoint({ 0, 0 });
    label->setPosition(15, container->getContentSize().height - 6.5f);
    container->addChild(label);

    const engine::Size visible(frameSize.width - 8, frameSize.height - 10);
    engine::ui::ScrollView* view = engine::ui::ScrollView::create(visible, container);
    view->setDirection(engine::ui::ScrollView::Direction::VERTICAL);
    view->setAnchorPoint({ 0, 0 });
    view->setPosition(0, 5);
    // Starts the view at the top of the text. With a container 1000 high and a view 310 high the
    // offset is -690; a text only 100 high gives +210, which again puts its top at the view's top.
    view->setContentOffset({ 0, -(container->getContentSize().height - visible.height) });
    frame->addChild(view);
    if (engine::Node* bar = ScrollBar::createBarNode(view)) {
        bar->setAnchorPoint({ 1, 0 });
        bar->setPosition(frameSize.width, 5);
        frame->addChild(bar);
    }

    engine::Node* content = engine::Node::create();
    content->setContentSize({ frameSize.width + 30, frameSize.height });
    frame->setPosition(content->getContentSize().width / 2, frameSize.height / 2);
    content->addChild(frame);
    PopupBase* popup = PopupBase::createWithNode(
        content, " 利用規約 ", "同意する", [this](engine::Ref*) { nextScene(); }, "同意しない",
        [this](engine::Ref*) { refuse(); }, "", nullptr);
    if (!popup)
        return;
    engine::Director* director = engine::Director::getInstance();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const engine::Size visibleSize = director->getVisibleSize();
    popup->setPosition(origin.x + visibleSize.width / 2, origin.y + visibleSize.height / 2);
    addChild(popup);
}

void TutorialRuleScene::refuse()
{
    // The closure captures nothing, so it does not depend on this page still existing when the
    // fade calls it.
    leave([] { return SceneTable::create(SceneTable::Screen::Title); });
}
