/*
 * Carries a battle popup from construction to closing, either as a layer on the battle scene or as
 * a pushed scene. init builds the frame and stores the two callbacks; the frame's buttons then
 * enter the virtual callbackYes and callbackNo, which run the stored callback and close. Layers
 * share a static count, raised in addLayer and lowered in uncount.
 */
#include "battle/flow/BattlePopup.h"

#include "ui/MyScene.h"
#include "ui/RenderSceneBase.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/RenderTexture.h"

namespace {

constexpr const char* kFont = "FOT-RodinPro-B.otf";
constexpr float kTextSize = 12;

} // namespace

std::uint8_t BattlePopup::s_addLayerNum = 0;

bool BattlePopup::init(const engine::Size& size, const std::string& title, const std::string& yesText,
    std::function<void()> yes, const std::string& noText, std::function<void()> no)
{
    if (!PopupBaseScene::init(nullptr))
        return false;
    m_yes = std::move(yes);
    m_no = std::move(no);
    // The frame calls the virtual forms, so the most derived popup answers.
    PopupBase* frame = PopupBase::createPopupSizeSpecification(size, title, yesText,
        [this](engine::Ref* sender) { callbackYes(sender); }, noText,
        [this](engine::Ref* sender) { callbackNo(sender); }, "", nullptr);
    if (!frame)
        return false;
    frame->setPosition(visibleCentre());
    addChild(frame, 1);
    m_frame = frame;
    // The frame scales in as the popup enters, like every popup frame.
    m_popup = frame;
    return true;
}

// Needs init to have built the frame, otherwise it returns null. On a frame measuring 300 by 250,
// the ratios 0.5 and 0.55 with no offset give the position (150, 137.5).
engine::Label* BattlePopup::addFrameText(const std::string& text, float xRatio, float yRatio, float yOffset)
{
    if (!m_frame)
        return nullptr;
    engine::Label* label
        = engine::Label::createWithTTF(text, kFont, kTextSize, engine::Size::ZERO, engine::TextHAlignment::Center);
    const engine::Size size = m_frame->getContentSize();
    label->setPosition(size.width * xRatio, size.height * yRatio + yOffset);
    m_frame->addChild(label, 10);
    return label;
}

void BattlePopup::runYes() const
{
    if (m_yes)
        m_yes();
}

void BattlePopup::runNo() const
{
    if (m_no)
        m_no();
}

void BattlePopup::addLayer(BattlePopupLayer* popup, engine::Node* parent, int zOrder)
{
    if (!popup || !parent)
        return;
    // The old popup goes before the new one is counted. Replacing a single open popup takes the
    // count from 1 to 0 and back to 1. A popup without a name replaces nothing.
    if (!popup->getName().empty()) {
        if (engine::Node* same = parent->getChildByName(popup->getName()))
            same->removeFromParent();
    }
    ++s_addLayerNum;
    popup->m_counted = true;
    popup->setParentLayer(parent);
    parent->addChild(popup, zOrder);
}

void BattlePopup::addScene(BattlePopupScene* popup, engine::Node* layer)
{
    if (!popup)
        return;
    // Taken before the push, while layer still belongs to the running scene; at -1 it lies behind
    // the frame, which init adds at 1.
    if (engine::RenderTexture* snapshot = RenderSceneBase::getSceneRender(layer))
        popup->addChild(snapshot, -1);
    MyScene* scene = MyScene::create();
    if (!scene)
        return;
    scene->addChild(popup);
    engine::Director::getInstance()->pushScene(scene);
}

void BattlePopupLayer::callbackYes(engine::Ref*)
{
    // Held to the end of the frame: the callback may end the battle, which
    // takes this popup off the scene before the button handling returns.
    retain();
    runYes();
    removeFromParent();
    autorelease();
}

void BattlePopupLayer::callbackNo(engine::Ref*)
{
    retain();
    runNo();
    removeFromParent();
    autorelease();
}

void BattlePopupLayer::setParent(engine::Node* parent)
{
    // Runs before the base stores the new parent, so getParent still gives the old one. Being
    // added, with a parent that is not null, leaves the count alone.
    if (!parent && getParent())
        uncount();
    BattlePopup::setParent(parent);
}

// The flag makes this count once per layer, however many ways out call it. A layer that never went
// through addLayer was not counted and lowers nothing.
void BattlePopupLayer::uncount()
{
    if (!m_counted)
        return;
    m_counted = false;
    if (s_addLayerNum > 0)
        --s_addLayerNum;
}

// Catches a counted layer destroyed without a setParent(nullptr) before; otherwise the flag is
// already down.
BattlePopupLayer::~BattlePopupLayer() { uncount(); }

void BattlePopupScene::callbackYes(engine::Ref*)
{
    retain();
    runYes();
    engine::Director::getInstance()->popScene();
    autorelease();
}

void BattlePopupScene::callbackNo(engine::Ref*)
{
    retain();
    runNo();
    engine::Director::getInstance()->popScene();
    autorelease();
}
