/*
 * Attaches itself to the target and lets a touch node there call show and hide. The popup is hung
 * in the running scene instead of under the view, so that it can cover the screen; m_popup is the
 * one link back to it.
 */
#include "ui/UnlockView.h"

#include "ui/PopViewScene.h"
#include "ui/TouchNode.h"

#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "engine/layout/LayoutReader.h"

UnlockView* UnlockView::create(engine::Node* target, std::uint8_t kind)
{
    auto* view = new UnlockView();
    return engine::autoreleaseIfInitialised(view, view->init(target, kind));
}

bool UnlockView::init(engine::Node* target, std::uint8_t kind)
{
    if (!Node::init() || !target)
        return false;
    m_kind = kind;
    // The target holds the view from here on, so a caller need not keep the result of create.
    target->addChild(this);
    TouchNode* touch = TouchNode::addTouchNode(target, nullptr, nullptr, nullptr,
        [this](engine::Ref*) { show(); }, [this](engine::Ref*) { hide(); }, [this](engine::Ref*) { hide(); },
        TouchSe::Select);
    if (touch)
        touch->setScaleFlg(false, 0, 1);
    return true;
}

// The popup is not a child of this view and would stay on screen if the target went away during a
// press.
UnlockView::~UnlockView()
{
    hide();
}

void UnlockView::show()
{
    // A press after a press that never ended replaces the hint.
    hide();
    engine::Director* director = engine::Director::getInstance();
    engine::Scene* running = director->getRunningScene();
    // The popup goes into the scene's second child; a scene without one shows no hint.
    if (!running || running->getChildrenCount() < 2)
        return;
    engine::Node* holder = running->getChildren()[1];
    engine::Node* popup = engine::layout::createNode(kPopupFile);
    if (!popup)
        return;
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();
    popup->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    popup->setPosition(origin.x + visible.width / 2, origin.y + visible.height / 2);
    const engine::Size size = popup->getContentSize();
    auto* mask = engine::LayerColor::create(engine::Color4B(0, 0, 0, kMaskOpacity), visible.width, visible.height);
    // Relative to the popup's lower left corner: with a popup 200 wide on a screen of 320 the mask
    // starts at -60 and ends at 260.
    mask->setPosition((size.width - visible.width) / 2, (size.height - visible.height) / 2);
    // Negative z draws the mask behind the popup's own content.
    popup->addChild(mask, -1);
    PopViewScene::addUnlockNotice(popup, m_kind);
    holder->addChild(popup, kPopupZ);
    m_popup = popup;
}

void UnlockView::hide()
{
    if (!m_popup)
        return;
    m_popup->removeFromParent();
    m_popup = nullptr;
}
