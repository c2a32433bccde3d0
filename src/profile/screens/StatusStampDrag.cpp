/*
 * Lets chat stamps be dragged from list cells and favourite slots onto drop areas. StatusStampCell
 * and StatusStampSlot draw their stamp and inherit the drag from StatusStampDrag, which turns
 * touches, passes and drops into calls on a listener. The listener also holds the finger: a drag
 * must take it to begin and gives it back when its touch ends or is cancelled, so drags that share
 * a listener run one at a time. What a pass or a drop does is chosen by the type of the
 * StatusStampDrop.
 */
#include "profile/screens/StatusStampDrag.h"

#include "data/Define.h"
#include "ui/Layout.h"

#include "engine/Label.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"

#include <string>

namespace {

constexpr const char* kFont = "FOT-RodinPro-B.otf";
constexpr float kSlotScale = 0.9f;

} // namespace

// --- The listener's finger ---

bool StatusStampDragAndDropListener::takeStampFinger(const StatusStampDrag* drag)
{
    if (m_finger)
        return false;
    m_finger = drag;
    return true;
}

void StatusStampDragAndDropListener::releaseStampFinger(const StatusStampDrag* drag)
{
    // A drag that is not the holder changes nothing here, so a late release cannot free a finger
    // that another drag has taken.
    if (m_finger == drag)
        m_finger = nullptr;
}

// --- Drop areas ---

StatusStampDrop* StatusStampDrop::create(const Type& type, const engine::Size& size)
{
    auto* drop = new StatusStampDrop();
    drop->m_type = type;
    const bool ok = drop->init();
    if (ok) {
        // Size and anchor come first because setPosition builds the check rect from them; the
        // explicit zero position makes the first rect.
        drop->setContentSize(size);
        drop->setAnchorPoint({ 0.5f, 0.5f });
        drop->setPosition(engine::Vec2::ZERO);
    }
    return engine::autoreleaseIfInitialised(drop, ok);
}

void StatusStampDrop::setPosition(const engine::Vec2& position)
{
    Node::setPosition(position);
    // The rect takes the size and anchor of this moment, so after a later change of either the
    // position must be set again. A size of 40 by 20 with a middle anchor at (100, 50) gives a
    // rect from (80, 40).
    const engine::Size size = getContentSize();
    const engine::Vec2 anchor = getAnchorPoint();
    setCheckRect(engine::Rect(
        position.x - size.width * anchor.x, position.y - size.height * anchor.y, size.width, size.height));
}

// --- The shared drag ---

StatusStampDrag::StatusStampDrag(engine::Node* target)
    : DragObject(target)
{
}

void StatusStampDrag::setListener(StatusStampDragAndDropListener* listener)
{
    // The typed pointer serves the stamp calls, the base gets the same listener for its own. With
    // null, touches go straight to the base and no stamp call is made.
    m_listener = listener;
    DragObject::setListener(listener);
}

bool StatusStampDrag::onTouchBegan(engine::Touch* touch, engine::Event* event)
{
    // The finger is taken before the base is asked, so a touch the base refuses must hand it back
    // below, or no other stamp of this listener could be picked up again.
    if (m_listener && !m_listener->takeStampFinger(this))
        return false;
    if (DragObject::onTouchBegan(touch, event))
        return true;
    if (m_listener)
        m_listener->releaseStampFinger(this);
    return false;
}

void StatusStampDrag::onTouchEnded(engine::Touch* touch, engine::Event* event)
{
    // The base goes first: whatever it reports while ending still runs with the finger held, so no
    // other stamp can start in between.
    DragObject::onTouchEnded(touch, event);
    if (m_listener)
        m_listener->releaseStampFinger(this);
}

void StatusStampDrag::onTouchCancelled(engine::Touch* touch, engine::Event* event)
{
    // Read before the base call, which may clear the state. The listener hears of a cancel only if
    // a drag was under way; a mere touch just frees the finger.
    const bool dragging = isDragging();
    DragObject::onTouchCancelled(touch, event);
    if (!m_listener)
        return;
    if (dragging)
        m_listener->onStatusStampDragCancel(this);
    m_listener->releaseStampFinger(this);
}

void StatusStampDrag::onBeganDrag(const engine::Vec2& point)
{
    DragObject::onBeganDrag(point);
    if (m_listener)
        m_listener->onStatusStampDragStart(point, this);
}

void StatusStampDrag::onMoveDrag(const engine::Vec2& point)
{
    DragObject::onMoveDrag(point);
    if (m_listener)
        m_listener->onStatusStampDragMove(point, this);
}

void StatusStampDrag::onEndDrag(const engine::Vec2& point)
{
    DragObject::onEndDrag(point);
    if (m_listener)
        m_listener->onStatusStampDragEnd(point, this);
}

void StatusStampDrag::onPassing(DropArea* area)
{
    // Another kind of area, or null, casts to null and is ignored; slot and remove areas do
    // nothing while merely passed.
    auto* drop = dynamic_cast<StatusStampDrop*>(area);
    if (!m_listener || !drop)
        return;
    if (drop->getType() == StatusStampDrop::PASSING_LEFT)
        m_listener->onStatusStampPassingMoveLeft();
    else if (drop->getType() == StatusStampDrop::PASSING_RIGHT)
        m_listener->onStatusStampPassingMoveRight();
}

void StatusStampDrag::onDrop(DropArea* area)
{
    auto* drop = dynamic_cast<StatusStampDrop*>(area);
    if (!m_listener || !drop)
        return;
    if (drop->getType() == StatusStampDrop::SLOT)
        m_listener->onStatusStampDropSlot(drop->getPage(), drop->getSlot());
    else if (drop->getType() == StatusStampDrop::REMOVE)
        m_listener->onStatusStampDropRemove();
}

engine::Sprite* StatusStampDrag::dragImageOf(engine::Sprite* picture)
{
    if (!picture)
        return nullptr;
    // The copy shares the picture's texture but not its scale, so a slot's stamp drawn at 0.9 is
    // dragged at full size. A picture without a texture gives an empty sprite of the same size, so
    // the drag still has an image.
    engine::Sprite* image = picture->getTexture()
        ? engine::Sprite::createWithTexture(picture->getTexture(), picture->getTextureRect())
        : engine::Sprite::create();
    if (!image)
        return nullptr;
    if (!picture->getTexture())
        image->setContentSize(picture->getContentSize());
    image->setOpacity(150);
    // On a 100 by 100 image this point lies 25 from the left and 60 from the bottom, so more of
    // the picture shows to its right.
    image->setAnchorPoint({ 0.25f, 0.6f });
    return image;
}

engine::Scale9Sprite* StatusStampDrag::targetFrame(const engine::Vec2& centre, const engine::Size& size)
{
    // For a 60-point place centred at y 100 the frame is 62 high and centred at 104.
    engine::Scale9Sprite* frame = Layout::makeTarget(engine::Size(size.width, size.height + 2));
    if (frame)
        frame->setPosition(centre.x, centre.y + 4);
    return frame;
}

void StatusStampDrag::setStampTouch(bool enabled)
{
    setDragEnable(enabled);
    setEnabled(enabled);
}

// --- A list cell ---

StatusStampCell::StatusStampCell()
    : StatusStampDrag(this)
{
}

StatusStampCell* StatusStampCell::create(ChatStamp* stamp, bool favorite)
{
    auto* cell = new StatusStampCell();
    const bool ok = cell->init();
    if (ok) {
        cell->setContentSize(engine::Size(kWidth, kHeight));
        cell->setAnchorPoint({ 0.5f, 0.5f });
        cell->viewUpdate(stamp, favorite);
    }
    return engine::autoreleaseIfInitialised(cell, ok);
}

void StatusStampCell::viewUpdate(ChatStamp* stamp, bool favorite)
{
    m_stamp = stamp;
    m_favorite = favorite;
    if (!stamp)
        return;
    // A cell can be given another stamp, so the old picture and mark go first; otherwise they
    // would pile up under the same tags.
    removeChildByTag(kPictureTag);
    removeChildByTag(kFavoriteTag);
    engine::Sprite* picture = ChatStamp::getStampImg(stamp->getImgId());
    if (!picture)
        return;
    const engine::Size size = getContentSize();
    picture->setPosition(size.width / 2, size.height / 2);
    addChild(picture, 1, kPictureTag);
    if (favorite) {
        engine::Sprite* icon = Layout::createSpriteOrEmpty(kFavoriteIcon);
        icon->setPosition(size.width / 2, size.height / 2);
        addChild(icon, 1, kFavoriteTag);
    }
    // A favourite already stands on a page: it cannot be placed again.
    setStampTouch(!favorite);
}

void StatusStampCell::scalePicture(float scale)
{
    if (engine::Node* picture = getChildByTag(kPictureTag))
        picture->setScale(scale);
}

bool StatusStampCell::onTouchBegan(engine::Touch* touch, engine::Event* event)
{
    if (!StatusStampDrag::onTouchBegan(touch, event))
        return false;
    // The picture grows only once the finger is won, and returns to 1.0 when a drag begins or the
    // touch ends or is cancelled.
    scalePicture(1.2f);
    return true;
}

void StatusStampCell::onTouchEnded(engine::Touch* touch, engine::Event* event)
{
    StatusStampDrag::onTouchEnded(touch, event);
    scalePicture(1.0f);
}

void StatusStampCell::onTouchCancelled(engine::Touch* touch, engine::Event* event)
{
    StatusStampDrag::onTouchCancelled(touch, event);
    scalePicture(1.0f);
}

engine::Sprite* StatusStampCell::makeDragImg()
{
    return dragImageOf(dynamic_cast<engine::Sprite*>(getChildByTag(kPictureTag)));
}

engine::Scale9Sprite* StatusStampCell::makePossibleDragImg(const engine::Vec2& centre, const engine::Size& size)
{
    return targetFrame(centre, size);
}

void StatusStampCell::onBeganDrag(const engine::Vec2& point)
{
    StatusStampDrag::onBeganDrag(point);
    if (!getChildByTag(kShadeTag)) {
        engine::Sprite* shade = Layout::createSpriteOrEmpty(kShade);
        shade->setPosition(getContentSize().width / 2, getContentSize().height / 2);
        addChild(shade, 10, kShadeTag);
    }
    scalePicture(1.0f);
}

void StatusStampCell::onEndDrag(const engine::Vec2& point)
{
    StatusStampDrag::onEndDrag(point);
    removeChildByTag(kShadeTag);
}

// --- A favourite slot ---

StatusStampSlot::StatusStampSlot()
    : StatusStampDrag(this)
{
}

engine::Size StatusStampSlot::slotSize()
{
    engine::Sprite* mount = Layout::createSpriteOrEmpty(kMount);
    const engine::Size size = mount->getContentSize();
    return engine::Size(size.width * kSlotScale, size.height * kSlotScale);
}

StatusStampSlot* StatusStampSlot::create(const std::uint8_t& page, const std::uint8_t& slot, ChatStamp* stamp)
{
    auto* node = new StatusStampSlot();
    const bool ok = node->init();
    if (ok) {
        // viewUpdate places its pictures by the content size, so the size must be set before it
        // runs.
        node->setContentSize(slotSize());
        node->setAnchorPoint({ 0.5f, 0.5f });
        node->viewUpdate(page, slot, stamp);
    }
    return engine::autoreleaseIfInitialised(node, ok);
}

engine::Vec2 StatusStampSlot::inside() const
{
    const engine::Size size = getContentSize();
    return engine::Vec2(size.width * kSlotScale / 2, size.height * kSlotScale / 2);
}

void StatusStampSlot::viewUpdate(const std::uint8_t& page, const std::uint8_t& slot, ChatStamp* stamp)
{
    m_page = page;
    m_slot = slot;
    m_stamp = stamp;
    // A stamp with id 0 counts as an empty slot, like null.
    if (stamp && stamp->getChatStampId() != 0) {
        setStampTouch(true);
        removeChildByTag(kMountTag);
        removeChildByTag(kPictureTag);
        engine::Sprite* picture = ChatStamp::getStampImg(stamp->getImgId());
        if (picture) {
            picture->setScale(kSlotScale);
            picture->setPosition(inside());
            addChild(picture, 1, kPictureTag);
        }
        return;
    }
    setStampTouch(false);
    removeChildByTag(kPictureTag);
    // An empty slot that is updated again keeps its mount and just gets a new number. The number
    // is a child of the mount, so it goes with it when a stamp moves in.
    engine::Node* mount = getChildByTag(kMountTag);
    if (!mount) {
        mount = Layout::createSpriteOrEmpty(kMount);
        mount->setScale(0.95f);
        mount->setPosition(inside());
        addChild(mount, 1, kMountTag);
    }
    // The running number over all pages, an 8-bit value.
    const auto number = static_cast<std::uint8_t>(slot + (page - 1) * DefineUtil::getDefine().DEF_CHAT_STAMP_SLOT_MAX);
    // Slot 3 of page 2, with 8 slots to a page, shows 3 + 1 * 8 = 11.
    const std::string text = std::to_string(number);
    if (auto* label = dynamic_cast<engine::Label*>(mount->getChildByTag(kNumberTag))) {
        label->setString(text);
        return;
    }
    engine::Label* label = engine::Label::createWithTTF(text, kFont, 15);
    if (!label)
        return;
    const engine::Size mountSize = mount->getContentSize();
    label->setPosition(mountSize.width * 0.5f, mountSize.height * 0.5f - 7);
    mount->addChild(label, 0, kNumberTag);
}

engine::Sprite* StatusStampSlot::makeDragImg()
{
    // On a fixed page there is no drag image, and the begin, move and end handlers below return
    // before the base and the listener hear of them.
    if (isFixPage(m_page))
        return nullptr;
    return dragImageOf(dynamic_cast<engine::Sprite*>(getChildByTag(kPictureTag)));
}

engine::Scale9Sprite* StatusStampSlot::makePossibleDragImg(const engine::Vec2& centre, const engine::Size& size)
{
    if (isFixPage(m_page))
        return nullptr;
    return targetFrame(centre, size);
}

void StatusStampSlot::onBeganDrag(const engine::Vec2& point)
{
    if (isFixPage(m_page))
        return;
    StatusStampDrag::onBeganDrag(point);
    if (!getChildByTag(kShadeTag)) {
        engine::Sprite* shade = Layout::createSpriteOrEmpty(StatusStampCell::kShade);
        shade->setScale(kSlotScale);
        shade->setPosition(inside());
        addChild(shade, 10, kShadeTag);
    }
}

void StatusStampSlot::onMoveDrag(const engine::Vec2& point)
{
    if (!isFixPage(m_page))
        StatusStampDrag::onMoveDrag(point);
}

void StatusStampSlot::onEndDrag(const engine::Vec2& point)
{
    if (isFixPage(m_page))
        return;
    // The shade goes before the listener is told of the end, so the listener finds the slot
    // unshaded.
    removeChildByTag(kShadeTag);
    StatusStampDrag::onEndDrag(point);
}
