/*
 * Wraps a popup in a layer and that layer in a scene of its own, drawn over a snapshot of the
 * current scene or over a backdrop node. The factories build the layer first, whose init adds the
 * modal shade and the popup, and then pass it to sceneOver. On entering, the popup grows from
 * nothing to its own scale and the stored callback follows. popOnce leaves by popping, so the
 * scene has to be pushed on top of another.
 */
#include "ui/PopupBaseScene.h"

#include "ui/KeyBoardBase.h"
#include "ui/ModalLayer.h"
#include "ui/MyScene.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/RenderTexture.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"

namespace {

constexpr const char* kFont = "FOT-RodinPro-B.otf";
constexpr float kLineHeightRatio = 0.6f;
constexpr float kErrorFrameWidth = 300;

} // namespace

PopupBaseScene* PopupBaseScene::create(engine::Node* popup)
{
    auto* layer = new PopupBaseScene();
    return engine::autoreleaseIfInitialised(layer, layer->init(popup));
}

MyScene* PopupBaseScene::getNewScene(engine::Node* popup, std::function<void()> onPop)
{
    engine::RenderTexture* snapshot = getNowSceneRender();
    PopupBaseScene* layer = create(popup);
    if (layer)
        layer->setOnPop(std::move(onPop));
    return sceneOver(layer, snapshot, kSceneTag);
}

MyScene* PopupBaseScene::scene(engine::Node* popup, std::function<void()> onPop)
{
    return getNewScene(popup, std::move(onPop));
}

MyScene* PopupBaseScene::scene()
{
    return getNewScene(nullptr, nullptr);
}

MyScene* PopupBaseScene::sceneWithBackground(engine::Node* popup, engine::Node* background)
{
    PopupBaseScene* layer = create(popup);
    if (layer)
        layer->setBackground(background);
    return sceneOver(layer, nullptr, kSceneTag);
}

// A null layer gives a null scene, so callers pass on a failed create unchecked. The snapshot
// becomes a child of the layer, not of the scene.
MyScene* PopupBaseScene::sceneOver(PopupBaseScene* layer, engine::RenderTexture* snapshot, int tag)
{
    MyScene* scene = layer ? MyScene::create() : nullptr;
    if (!scene)
        return nullptr;
    if (snapshot)
        layer->addChild(snapshot, -1);
    scene->addChild(layer, 0, tag);
    // The layer was built before its scene: its back-key handlers go ahead
    // of the scene's own, which would swallow the key at the same priority.
    KeyBoardBaseManager::getInstance()->renewKeyBoardBases([layer](const KeyBoardBase* handler) {
        // The walk starts at the handler and climbs its parents, so a handler counts at any depth
        // below the layer, but only if it is already attached there.
        for (const engine::Node* node = handler; node; node = node->getParent())
            if (node == layer)
                return true;
        return false;
    });
    return scene;
}

MyScene* PopupBaseScene::namedSceneOver(PopupBaseScene* layer, bool initialised, const char* name)
{
    engine::RenderTexture* snapshot = getNowSceneRender();
    MyScene* scene = sceneOver(engine::autoreleaseIfInitialised(layer, initialised), snapshot, kSceneTag);
    if (scene)
        scene->setName(name);
    return scene;
}

// Forgetting the popup here keeps a later onEnter from scaling a node that has left the layer.
void PopupBaseScene::removeChild(engine::Node* child, bool cleanup)
{
    if (child && child == m_popup)
        m_popup = nullptr;
    RenderSceneBase::removeChild(child, cleanup);
}

// Call after init(nullptr), which clears m_popup, and before onEnter, which animates whatever
// frame is remembered here.
void PopupBaseScene::setFrame(engine::Node* frame, const engine::Vec2& position)
{
    frame->setPosition(position);
    addChild(frame, 0);
    m_popup = frame;
}

bool PopupBaseScene::setErrorFrame(
    float height, const PopupBase::Callback& yes, const PopupBase::Callback& no, engine::Node*& base)
{
    return setCentredFrame(PopupBase::createPopupSizeSpecification(
                               engine::Size(kErrorFrameWidth, height), "通信エラー", "はい", yes, "いいえ", no, "", nullptr),
        base);
}

// On failure base is left untouched. On success it may still be null, when the layout has no base
// node; addCentredText accepts that.
bool PopupBaseScene::setCentredFrame(PopupBase* frame, engine::Node*& base)
{
    if (!frame)
        return false;
    setFrame(frame, visibleCentre());
    base = frame->getBase();
    return true;
}

engine::Label* PopupBaseScene::makeText(const std::string& text, float size)
{
    engine::Label* label = engine::Label::createWithTTF(
        text, kFont, size, engine::Size::ZERO, engine::TextHAlignment::Center);
    // Tightens the line spacing: a label with a line height of 30 ends up with 18.
    label->setLineHeight(label->getLineHeight() * kLineHeightRatio);
    return label;
}

engine::Label* PopupBaseScene::addCentredText(engine::Node* base, const std::string& text, float size)
{
    if (!base)
        return nullptr;
    engine::Label* label = makeText(text, size);
    label->setPosition(base->getContentSize().width / 2, base->getContentSize().height / 2);
    base->addChild(label);
    return label;
}

// The origin counts too: a visible size of 640 by 960 with origin (0, 88) gives (320, 568).
engine::Vec2 PopupBaseScene::visibleCentre()
{
    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();
    return { visible.width / 2 + origin.x, visible.height / 2 + origin.y };
}

bool PopupBaseScene::init()
{
    return init(nullptr);
}

bool PopupBaseScene::init(engine::Node* popup)
{
    if (!RenderSceneBase::init())
        return false;
    m_insertFlg = false;
    const engine::Size size = getContentSize();
    m_modal = ModalLayer::create(this);
    if (!m_modal)
        return false;
    m_modal->setName("popup_shade");
    m_modal->setEnable(true, true);
    m_modal->setPosition(size.width / 2, size.height / 2);
    addChild(m_modal, -1);
    // A null argument clears m_popup, while a popup already set wins over the one passed in.
    if (!popup)
        m_popup = nullptr;
    else if (!m_popup)
        m_popup = popup;
    if (m_popup) {
        m_popup->setPosition(size.width / 2, size.height / 2);
        // A popup that already has a parent stays where it is, since a node can have only one.
        if (!m_popup->getParent())
            addChild(m_popup, 0);
    }
    return true;
}

void PopupBaseScene::onEnter()
{
    RenderSceneBase::onEnter();
    if (auto* below = dynamic_cast<MyScene*>(m_heldBackdrop.get()))
        below->enableTapAnim(false);
    onScaling();
}

void PopupBaseScene::onExit()
{
    // Undoes the switch made in onEnter; a held backdrop that is not a MyScene is skipped in both.
    if (auto* below = dynamic_cast<MyScene*>(m_heldBackdrop.get()))
        below->enableTapAnim(true);
    RenderSceneBase::onExit();
}

// The flag lets one pop through: a second tap, or the back key after a tap, would otherwise pop
// the scene below as well.
void PopupBaseScene::popOnce(engine::Ref* sender)
{
    if (m_popped)
        return;
    m_popped = true;
    if (auto* button = dynamic_cast<engine::MenuItem*>(sender))
        button->setEnabled(false);
    engine::Director::getInstance()->popScene();
}

void PopupBaseScene::holdBackdrop(engine::Node* backdrop)
{
    m_heldBackdrop = backdrop;
    setBackground(backdrop);
}

void PopupBaseScene::onScaling()
{
    // Without a popup the flag stays unset, so one added later still animates on the next entry.
    // Once set, it stops a replay when the scene is entered again.
    if (!m_popup || m_insertFlg)
        return;
    m_insertFlg = true;
    // Read before the scale is zeroed, as these are the animation's target: a popup laid out at
    // 0.8 grows back to 0.8, not to 1.
    const float scaleX = m_popup->getScaleX();
    const float scaleY = m_popup->getScaleY();
    m_popup->setScale(0);
    m_popup->runAction(engine::Sequence::create(engine::DelayTime::create(kScaleInDelay),
        engine::ScaleTo::create(kScaleInTime, scaleX, scaleY),
        engine::CallFunc::create([this] { onEndScaling(); })));
}

// m_onPop runs when the popup has reached full size, not when the scene is popped.
void PopupBaseScene::onEndScaling()
{
    if (m_onPop)
        m_onPop();
}

void PopupBaseScene::visit()
{
    // Visited ahead of the layer, so the backdrop lies beneath all its children, even those with
    // negative order.
    if (m_background)
        m_background->visit();
    RenderSceneBase::visit();
}
