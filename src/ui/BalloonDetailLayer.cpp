/*
 * Makes a speech balloon whose tip touches a given point, and opens and closes it by scaling the
 * window along one axis. init() places the window, the tip and a modal layer beneath them, and
 * leaves the balloon hidden. show() and hide() hand an action to run(), and update() steps it by
 * hand; when it ends, a short named timer shows the tip or removes the balloon from its parent.
 * The members m_animation and m_busy and the two timers are shared by both directions, so a new
 * animation must first cancel what the other left pending.
 */
#include "ui/BalloonDetailLayer.h"

#include "ui/Layout.h"
#include "ui/ModalLayer.h"

#include "engine/Director.h"
#include "engine/Menu.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"

#include <new>

namespace {

constexpr const char* kTipImage = "Telescopic/General/LargeBalloonWhiteRoot.png";
constexpr float kDesignWidth = 320;
constexpr float kAnimTime = 0.1f;
constexpr float kEndDelay = 0.1f;

} // namespace

BalloonDetailLayer* BalloonDetailLayer::create(
    std::uint8_t direction, const engine::Size& windowSize, const engine::Vec2& tipPoint, const engine::Vec2& offset)
{
    auto* layer = new (std::nothrow) BalloonDetailLayer();
    if (layer == nullptr)
        return nullptr;
    return engine::autoreleaseIfInitialised(layer, layer->init(direction, windowSize, tipPoint, offset));
}

bool BalloonDetailLayer::init(
    std::uint8_t direction, const engine::Size& windowSize, const engine::Vec2& tipPoint, const engine::Vec2& offset)
{
    if (!Layer::init())
        return false;
    m_direction = direction;
    m_showTipFlg = true;
    m_tip = engine::Sprite::create(kTipImage);
    if (m_tip == nullptr)
        m_tip = engine::Sprite::create();
    m_window = Layout::makeChatDetailWindow(windowSize);
    const engine::Size window = m_window->getContentSize();
    const float tipHeight = m_tip->getContentSize().height;

    // The tip's height adds to the side it sticks out from. With a 200 x 100 window and a tip 12
    // high, a sideways balloon is 212 x 110 and an upright one 210 x 112.
    if (sideways())
        setContentSize(engine::Size(window.width + tipHeight, window.height + 10));
    else
        setContentSize(engine::Size(window.width + 10, tipHeight + window.height));
    setIgnoreAnchorPointForPosition(false);
    const engine::Size size = getContentSize();

    // The anchor lies on the side of the tip, so placing the layer at the tip point makes the
    // balloon extend away from it. The offset is used only by the left and right cases, where it
    // moves the tip but not the balloon.
    switch (direction) {
    case TipTop:
        setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_TOP);
        m_tip->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_TOP);
        m_tip->setFlippedY(true);
        m_window->setPosition(size.width / 2, window.height / 2);
        placeAboveOrBelow(tipPoint);
        break;
    case TipBottom:
        setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_BOTTOM);
        m_tip->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_BOTTOM);
        m_window->setPosition(size.width / 2, size.height - window.height / 2 - 5);
        placeAboveOrBelow(tipPoint);
        break;
    case TipLeft:
        setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_LEFT);
        m_tip->setRotation(90);
        m_window->setPosition(size.width - window.width / 2 - 2, size.height / 2);
        // The position must be set before convertToNodeSpace(), which works from the layer's
        // current place.
        setPosition(tipPoint);
        // The turned tip is placed by its centre, so it moves inward by half its height to bring
        // its end to the tip point.
        m_tip->setPosition(convertToNodeSpace(tipPoint) + engine::Vec2(tipHeight / 2, 0) + offset);
        break;
    case TipRight:
        setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_RIGHT);
        m_tip->setRotation(270);
        m_window->setPosition(2 + window.width / 2, size.height / 2);
        setPosition(tipPoint);
        m_tip->setPosition(convertToNodeSpace(tipPoint) - engine::Vec2(tipHeight / 2, 0) + offset);
        break;
    default:
        break;
    }

    ModalLayer* modal = ModalLayer::create(this, window);
    modal->setIgnoreAnchorPointForPosition(false);
    modal->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    // Needs the window's final position, hence its place after the switch. The order values then
    // stack modal, window and tip from back to front.
    modal->setPosition(m_window->getPosition());
    modal->setEnable(true, true);
    addChild(modal, 0);
    addChild(m_window, 1);
    addChild(m_tip, 2);
    setVisible(false);
    // Animations are not given to runAction(); without this update() would not be called and they
    // would stand still.
    scheduleUpdate();
    return true;
}

// Keeps a balloon above or below its point on the screen. Take a visible width of 320 from 0, a
// balloon 200 wide and a tip 20 wide. With the point at x = 240 the right side is 20 over, so the
// balloon moves by 20 + 60 to the centre at 160, and the tip fits at 180 inside it. With the point
// at 290 it also moves to 160, but the tip would be at 230, outside; the balloon goes back by 60
// to 220, flush with the right edge, and the tip lands at 170.
void BalloonDetailLayer::placeAboveOrBelow(const engine::Vec2& tipPoint)
{
    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const float width = getContentSize().width;
    const float bandMargin = (visible.width - kDesignWidth) / 2;
    const float centring = (kDesignWidth - width) / 2;

    float x = tipPoint.x;
    const float rightOver = tipPoint.x + width / 2 - (origin.x + visible.width - bandMargin);
    const float leftOver = origin.x - (tipPoint.x - width / 2);
    if (rightOver > 0)
        x -= rightOver + centring;
    else if (leftOver > 0)
        x += leftOver + centring;
    setPosition(x, tipPoint.y);

    // The layer has no parent yet: its position is in world coordinates.
    engine::Vec2 tip = convertToNodeSpace(tipPoint);
    const float half = m_tip->getContentSize().width / 2;
    if (tip.x < half || tip.x > width - half) {
        const float back = tip.x < width / 2 ? -centring : centring;
        setPositionX(x + back);
        // The tip is measured inside the layer, so it moves against the layer's shift to stay on
        // the same point of the screen.
        tip.x -= back;
    }
    m_tip->setPosition(tip);
}

// Starts an animation in place of the current one. The replaced action is not stepped again, so
// the end callback of a half-finished show() or hide() does not run.
void BalloonDetailLayer::run(engine::Action* animation)
{
    cancelEnds();
    m_animation = animation;
    animation->startWithTarget(m_window);
}

void BalloonDetailLayer::show()
{
    setVisible(true);
    m_tip->setVisible(false);
    m_busy = true;
    // The window is flattened along one axis only; the other keeps its scale, and the action
    // brings both to 1.
    if (sideways())
        m_window->setScaleY(0);
    else
        m_window->setScaleX(0);
    run(engine::Sequence::create(
        engine::ScaleTo::create(kAnimTime, 1, 1), engine::CallFunc::create([this] { showEnd(); })));
}

void BalloonDetailLayer::hide()
{
    m_tip->setVisible(false);
    m_busy = true;
    // The fold starts from the scale the window has now, so hiding a balloon that is still opening
    // does not make it jump to full size first.
    engine::FiniteTimeAction* fold = sideways() ? engine::ScaleTo::create(kAnimTime, m_window->getScaleX(), 0)
                                                : engine::ScaleTo::create(kAnimTime, 0, m_window->getScaleY());
    run(engine::Sequence::create(fold, engine::CallFunc::create([this] { hideEnd(); })));
}

void BalloonDetailLayer::cancelEnds()
{
    // An end still pending from the other direction would show the tip of a
    // closing balloon, or remove one opened again.
    unschedule("show_end");
    unschedule("hide_end");
}

// Skips the scaling but not the end step: the tip appears and m_busy clears only after kEndDelay.
void BalloonDetailLayer::showNoAction()
{
    cancelEnds();
    setVisible(true);
    m_window->setScale(1);
    m_tip->setVisible(false);
    m_busy = true;
    showEnd();
}

void BalloonDetailLayer::hideNoAction()
{
    cancelEnds();
    m_tip->setVisible(false);
    m_busy = true;
    hideEnd();
}

void BalloonDetailLayer::showEnd()
{
    scheduleOnce(
        [this](float) {
            // m_showTipFlg is read when the timer fires, so a change made during the delay still
            // counts.
            m_busy = false;
            m_tip->setVisible(m_showTipFlg);
        },
        kEndDelay, "show_end");
}

void BalloonDetailLayer::hideEnd()
{
    scheduleOnce(
        [this](float) {
            m_busy = false;
            // Must stay last: if the parent held the only reference, the layer is destroyed here.
            removeFromParent();
        },
        kEndDelay, "hide_end");
}

void BalloonDetailLayer::update(float dt)
{
    Layer::update(dt);
    if (!m_animation)
        return;
    // The step may start the next animation; the one stepped stays alive.
    engine::RefPtr<engine::Action> animation = m_animation;
    animation->step(dt);
    // The end callback runs inside step() and can lead to another run(). The comparison keeps such
    // a new animation from being cleared along with the finished one.
    if (animation->isDone() && m_animation == animation)
        m_animation.reset();
}

void BalloonDetailLayer::nameButtons(engine::Menu* menu, std::initializer_list<std::pair<int, const char*>> names)
{
    if (!menu)
        return;
    // Tags that the menu does not contain are skipped.
    for (const auto& [tag, name] : names) {
        if (engine::Node* item = menu->getChildByTag(tag))
            item->setName(name);
    }
}

// Fills the window from the top, two buttons to a row; an odd last button stands alone on the
// left. The buttons become children of the window, so they fold and unfold with it.
engine::Menu* BalloonDetailLayer::addButtonColumns(
    const std::vector<std::pair<int, std::string>>& buttons, const std::function<void(int tag)>& onPick)
{
    if (!m_window)
        return nullptr;
    const engine::Size frameSize = m_window->getContentSize();
    std::vector<engine::MenuItem*> items;
    float rowTop = frameSize.height - 5;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const int tag = buttons[i].first;
        engine::MenuItemSprite* item = Layout::createMenuItemSpriteScale(
            buttons[i].second,
            [this, tag, onPick](engine::Ref* sender) {
                // Without a handler a press does nothing and the balloon stays open.
                if (!onPick)
                    return;
                auto* pressed = static_cast<engine::MenuItem*>(sender);
                // Disabled while the handler runs, so the same button cannot be pressed again
                // meanwhile; enabled afterwards for a balloon that is shown again.
                pressed->setEnabled(false);
                // Kept alive: hiding takes the balloon off the screen.
                const engine::RefPtr<BalloonDetailLayer> self(this);
                // Hiding starts before the handler runs, so a handler that calls show() replaces
                // the closing animation and keeps the balloon.
                hide();
                onPick(tag);
                pressed->setEnabled(true);
            },
            true, 1.2f, TouchSe::Select);
        const float height = item->getContentSize().height;
        item->setTag(tag);
        item->setPosition(frameSize.width * (i % 2 == 0 ? 0.25f : 0.75f), rowTop - height / 2);
        // The row ends after its right-hand button, whose height sets the step. In a window 100
        // high with buttons 30 high, the rows are centred at 95 - 15 = 80 and 60 - 15 = 45.
        if (i % 2 == 1)
            rowTop -= height + 5;
        items.push_back(item);
    }
    engine::Menu* menu = engine::Menu::createWithArray(items);
    // With the menu at the origin, the item positions are coordinates of the window.
    menu->setPosition(0, 0);
    m_window->addChild(menu);
    return menu;
}
