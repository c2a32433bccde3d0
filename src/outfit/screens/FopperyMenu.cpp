/*
 * Builds a bottom panel whose height follows a finger dragged on its handle. A drag step resizes
 * the backdrop, moves the header by the same amount and has moveFuncExe tell the owner, while a
 * tap ends in initSize, which restores the default height. The backdrop's content size is the one
 * record of the height, and m_movePoint holds the latest change for the owner to read. After a
 * drag step the owner must call unlockMove, or later steps are ignored.
 */
#include "outfit/screens/FopperyMenu.h"

#include "ui/TouchSe.h"

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerTouch.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"

#include <cmath>
#include <new>

namespace {

engine::Size visibleSize() { return engine::Director::getInstance()->getVisibleSize(); }

} // namespace

FopperyHeader* FopperyHeader::create()
{
    auto* header = new (std::nothrow) FopperyHeader();
    return header ? engine::autoreleaseIfInitialised(header, header->init()) : nullptr;
}

bool FopperyHeader::init()
{
    if (!engine::Node::init())
        return false;
    engine::Sprite* strip = engine::Sprite::create("Telescopic/General/SmallTabLineYellow.png");
    if (!strip)
        return false;
    const float height = strip->getContentSize().height / 2;
    // Setting the rect also resizes the sprite, so the node takes the visible width and half the
    // image's height. Only the strip is transparent: children added to the node later stay
    // visible.
    strip->setTextureRect(engine::Rect(0, 0, visibleSize().width, height));
    strip->setOpacity(0);
    setContentSize(strip->getContentSize());
    setAnchorPoint({ 0.5f, 0.5f });
    strip->setPosition(getContentSize().width / 2, getContentSize().height / 2);
    addChild(strip);
    return true;
}

FopperyMenu* FopperyMenu::create(engine::Node* layer, ResizeCallback onResize)
{
    auto* menu = new (std::nothrow) FopperyMenu();
    return menu ? engine::autoreleaseIfInitialised(menu, menu->init(layer, std::move(onResize))) : nullptr;
}

bool FopperyMenu::init(engine::Node* layer, ResizeCallback onResize)
{
    if (!engine::Node::init())
        return false;
    m_minHeight = 0;
    m_maxHeight = 0;
    m_onResize = std::move(onResize);
    const engine::Size visible = visibleSize();
    m_backdrop = engine::Sprite::create("Telescopic/General/OnePieceBlackTranslucent.png");
    m_header = FopperyHeader::create();
    m_handle = engine::Sprite::create(kHandleImage);
    if (!m_backdrop || !m_header || !m_handle)
        return false;
    // getDefaultY is virtual and the object is complete by now, so a subclass's default height
    // applies here and in initSize.
    m_backdrop->setTextureRect(engine::Rect(0, 0, visible.width, getDefaultY()));
    m_backdrop->setAnchorPoint({ 0.5f, 0 });
    m_backdrop->setPosition(visible.width / 2, 0);
    addChild(m_backdrop, 1);
    const engine::Size strip = m_header->getContentSize();
    m_header->setPosition(strip.width / 2, m_backdrop->getPositionY() + getDefaultY() + strip.height / 2 - 2);
    addChild(m_header, 2, kHeaderTag);
    m_headerDefaultY = m_header->getPositionY();
    const engine::Size handle = m_handle->getContentSize();
    const float handleY = strip.height / 2 + handle.height / 2 + 5;
    m_handle->setPosition(strip.width - handle.width / 2 - 5, handleY);
    m_handle->setName("handle");
    m_header->addChild(m_handle);
    setContentSize(engine::Size(visible.width, m_header->getPositionY() + strip.height / 2 + handleY + handle.height / 2));
    setAnchorPoint({ 0.5f, 0 });
    // The panel takes the touches on its area, below the handle's height,
    // so that nothing behind it reacts; its children are asked first.
    enableTouch(this, layer ? layer : this, true);

    engine::EventListenerTouchOneByOne* drag = engine::EventListenerTouchOneByOne::create();
    drag->setSwallowTouches(true);
    drag->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
        // The rectangle is computed afresh at each touch, so it follows the header as the panel is
        // resized and uses the widened size set at the end of init.
        const engine::Rect area(m_handle->convertToWorldSpace(engine::Vec2::ZERO), m_handle->getContentSize());
        return area.containsPoint(touch->getLocation()) && handleBegan(touch->getLocation().y);
    };
    drag->onTouchMoved = [this](engine::Touch* touch, engine::Event*) { handleMoved(touch->getLocation().y); };
    drag->onTouchEnded = [this](engine::Touch*, engine::Event*) { handleEnded(); };
    drag->onTouchCancelled = [this](engine::Touch*, engine::Event*) { handleEnded(); };
    m_handle->getEventDispatcher()->addEventListenerWithSceneGraphPriority(drag, m_handle);

    m_minHeight = kMinHeight;
    // With a visible height of 568, the backdrop at y 0 and a handle 30 high, the limit is 568 *
    // 0.8 - 30 - 10 = 414.4.
    m_maxHeight = (visible.height - m_backdrop->convertToWorldSpace(engine::Vec2::ZERO).y) * 0.8f - handle.height - 10;
    // A larger touch area than the picture.
    m_handle->setPosition(strip.width - handle.width / 2 + 15, strip.height / 2 + handle.height / 2 + 15);
    m_handle->setContentSize(engine::Size(handle.width * 3, handle.height));
    return true;
}

float FopperyMenu::getHeight() const { return m_backdrop ? m_backdrop->getContentSize().height : 0; }

bool FopperyMenu::onTouchBegan(engine::Touch* touch, engine::Event*)
{
    if (!touch || !isVisible())
        return false;
    const engine::Size size = getContentSize();
    const float handleHeight = m_handle ? m_handle->getContentSize().height : 0;
    const engine::Rect area(convertToWorldSpace(engine::Vec2::ZERO), engine::Size(size.width, size.height - handleHeight));
    return area.containsPoint(touch->getLocation());
}

bool FopperyMenu::handleBegan(float y)
{
    m_lastTouchY = y;
    m_tap = true;
    return true;
}

void FopperyMenu::handleMoved(float y)
{
    // Under the lock not even the finger's y is recorded, so the next step that gets through makes
    // up the skipped travel: moves of 5 and 7 points dropped here arrive with a following one of 3
    // as a delta of 15.
    if (m_moveLock)
        return;
    const float delta = y - m_lastTouchY;
    m_lastTouchY = y;
    const float height = getHeight() + delta;
    // Both limits are exclusive: from 130, a delta of -69 gives 61 and is applied, while -70 gives
    // 60 and is dropped.
    if (height >= m_maxHeight || height <= m_minHeight)
        return;
    if (std::fabs(delta) > kTapSlop)
        m_tap = false;
    setBackdropHeight(height);
    setContentSize(engine::Size(getContentSize().width, getContentSize().height + delta));
    onResizeLogBg(m_backdrop->getContentSize());
    m_header->setPositionY(m_header->getPositionY() + delta);
    m_movePoint = delta;
    m_moveLock = true;
    moveFuncExe();
}

void FopperyMenu::handleEnded()
{
    m_lastTouchY = 0;
    if (m_tap)
        initSize();
    m_tap = false;
}

void FopperyMenu::setBackdropHeight(float height)
{
    m_backdrop->setTextureRect(engine::Rect(0, 0, visibleSize().width, height));
}

void FopperyMenu::initSize()
{
    if (!m_backdrop)
        return;
    // Read before the backdrop is resized, as the change is measured from it: 130 - 200 = -70 for
    // a panel that shrinks from 200. Already at the default, the panel makes no sound but still
    // requests the callback.
    const float previous = getHeight();
    setBackdropHeight(getDefaultY());
    setContentSize(engine::Size(getContentSize().width, getDefaultY() + 45));
    onResizeLogBg(m_backdrop->getContentSize());
    m_header->setPositionY(m_headerDefaultY);
    m_movePoint = getDefaultY() - previous;
    if (std::fabs(m_movePoint) > 0.1f)
        TouchSePlayer::playSe(kFlickSe);
    moveFuncExe();
}

void FopperyMenu::moveFuncExe()
{
    // Requests made while a callback is pending merge into it, and it then sees the latest height.
    // The second action clears the flag after the callback has returned, so a request made inside
    // the callback is dropped as well.
    if (m_moving)
        return;
    m_moving = true;
    runAction(engine::Sequence::create(engine::CallFunc::create([this] {
        if (m_onResize)
            m_onResize(this);
    }),
        engine::CallFunc::create([this] { m_moving = false; })));
}
