/*
 * Shows the choices of a story as a column of buttons and passes the chosen label back. scene
 * takes a picture of the current screen and lays the choice layer over it; init copies each label
 * and builds its button; a tap leads to selectChoice, which writes the label into the pending jump
 * and pops the scene.
 */
#include "story/screens/AdvChoice.h"

#include "story/data/AdvControlNode.h"

#include "ui/Layout.h"
#include "ui/MyScene.h"
#include "ui/TouchNode.h"
#include "ui/TouchSe.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/RenderTexture.h"
#include "engine/Scale9Sprite.h"

namespace {

constexpr const char* kFont = "FOT-RodinPro-B.otf";
const engine::Color4B kWhite { 255, 255, 255, 255 };
const engine::Color4B kDeepYellow { 112, 42, 0, 255 };

} // namespace

MyScene* AdvChoice::scene(AdvScene*, AdvControlChoiceManager* choices, AdvScene::PendingJump jump)
{
    // Taken before the new layer and scene are built. Without a picture the screen still opens,
    // just with no backdrop; z -1 keeps the picture below the buttons' container at z 0.
    engine::RenderTexture* snapshot = getNowSceneRender();
    AdvChoice* layer = create(choices, std::move(jump));
    MyScene* scene = layer ? MyScene::create() : nullptr;
    if (!scene)
        return nullptr;
    if (snapshot)
        layer->addChild(snapshot, -1);
    scene->addChild(layer);
    scene->setName("AdvChoice");
    return scene;
}

AdvChoice* AdvChoice::create(AdvControlChoiceManager* choices, AdvScene::PendingJump jump)
{
    auto* layer = new AdvChoice();
    return engine::autoreleaseIfInitialised(layer, layer->init(choices, std::move(jump)));
}

bool AdvChoice::init(AdvControlChoiceManager* choices, AdvScene::PendingJump jump)
{
    if (!RenderSceneBase::init() || choices == nullptr)
        return false;
    const std::map<std::uint8_t, AdvControlChoice*> list = choices->getChoice();
    // A screen without buttons could never close.
    if (list.empty())
        return false;
    m_jump = std::move(jump);

    engine::Node* container = engine::Node::create();
    container->setIgnoreAnchorPointForPosition(false);
    container->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    container->setName("choices");
    addChild(container, 0, kContainerTag);
    const engine::Size size = getContentSize();
    const float width = size.width;
    // y is the top edge of the last button placed. With buttons 40 high, the last choice is
    // centred at 0 + 30 + 20 = 50 and moves y to 70; the one above it is centred at 120 and moves
    // y to 140.
    float y = 0;
    // From the last choice up: the first stands at the top.
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        const std::uint8_t index = it->first;
        m_gotos[index] = it->second->getGoto();
        engine::Scale9Sprite* button = Layout::makeYellowBtn({ kButtonWidth, kButtonHeight });
        const engine::Size buttonSize = button->getContentSize();
        button->setPosition(width * 0.5f, y + kButtonGap + buttonSize.height * 0.5f);
        button->setName("choice" + std::to_string(index));
        container->addChild(button);
        y = button->getPositionY() + buttonSize.height * 0.5f;

        engine::Label* label = engine::Label::createWithTTF(it->second->getWord(), kFont, kTextSize);
        label->setTextColor(kWhite);
        label->enableOutline(kDeepYellow, 1);
        label->setLineHeight(label->getLineHeight() * 0.6f);
        label->setPosition(buttonSize.width * 0.5f, buttonSize.height * 0.5f);
        button->addChild(label);
        // The index is captured by value, so a tap looks the label up in m_gotos and does not
        // touch the choice objects again.
        TouchNode::addTouchNode(
            button, [this, index](engine::Ref*) { selectChoice(index); }, nullptr, nullptr, nullptr, nullptr, nullptr,
            TouchSe::Select);
    }
    // The height is known only after the loop. Since the container is anchored at its centre, the
    // column then grows evenly up and down from the position set next.
    container->setContentSize(engine::Size(width, y));
    // The middle of the space above the text area, lowered by 50. If the text area were 200 high
    // on a 600 high screen, this would be 200 + 200 - 50 = 350.
    container->setPosition(
        width * 0.5f, AdvScene::TextAreaSizeH + (size.height - AdvScene::TextAreaSizeH) * 0.5f - kBelowMiddle);
    return true;
}

void AdvChoice::selectChoice(std::uint8_t index)
{
    const auto found = m_gotos.find(index);
    // An unknown index is ignored without closing the screen, so the other buttons keep working.
    if (m_closed || found == m_gotos.end())
        return;
    m_closed = true;
    // Written before the pop, so the label is in place when the story scene resumes.
    m_jump.set(found->second);
    engine::Director::getInstance()->popScene();
}
