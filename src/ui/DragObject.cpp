/*
 * Turns touches on the target node into a drag that is shown through the listener and reported to
 * the drop areas. A long press arms the drag, a move far enough from the start of the touch begins
 * it, and later moves carry the drag image along and look for the area under the finger. Lifting
 * the finger takes the images away before the drop is delivered, while a cancelled touch takes
 * them away without a drop. Both clear the state of the touch, which the next touch relies on.
 */
#include "ui/DragObject.h"

#include "engine/Node.h"
#include "engine/Touch.h"

#include <cmath>

namespace {

// Only ever compared with one point, where it agrees with the square root of
// the same sum: a diamond-shaped dead zone rather than a round one.
bool movedBeyondOnePoint(const engine::Vec2& from, const engine::Vec2& to)
{
    // Steps of 0.6 on both axes sum to 1.2 and count, though the straight distance is only about
    // 0.85.
    return std::fabs(from.x - to.x) + std::fabs(from.y - to.y) > 1;
}

void removeFromScreen(engine::Node* image)
{
    if (image && image->getParent())
        image->removeFromParent();
}

} // namespace

void DropArea::onPassing(DragObject*)
{
}

void DropArea::onDrop(DragObject*)
{
}

DragObject::DragObject(engine::Node* target)
    : m_target(target)
{
    Init(target);
    setLongTouchTime(kLongPressTime);
    enableTouch(target, target, false);
}

void DragObject::addCheckArea(DropArea* area)
{
    // Keeps null out of the list, since areaAt calls each entry without a check.
    if (area)
        m_areas.push_back(area);
}

void DragObject::addCheckArea(const std::vector<DropArea*>& areas)
{
    for (DropArea* area : areas)
        addCheckArea(area);
}

DropArea* DragObject::areaAt(const engine::Vec2& point) const
{
    // Where areas overlap, the one added first takes both the passing and the drop.
    for (DropArea* area : m_areas) {
        if (area->checkArea(point))
            return area;
    }
    return nullptr;
}

bool DragObject::onTouchBegan(engine::Touch* touch, engine::Event* event)
{
    if (!m_dragEnabled || !isTouch(touch, event))
        return false;
    m_dragging = false;
    m_startPoint = touch->getLocation();
    m_lastPoint = engine::Vec2::ZERO;
    return TouchComplex::onTouchBegan(touch, event);
}

void DragObject::onTouchLong(engine::Touch*, engine::Event*)
{
    m_longPressed = true;
}

void DragObject::onTouchMoved(engine::Touch* touch, engine::Event* event)
{
    TouchComplex::onTouchMoved(touch, event);
    if (!m_target)
        return;
    const engine::Vec2 point = touch->getLocation();
    // The distance runs from where the touch began, not from where the long press was noticed, so
    // earlier drift counts towards it.
    if (!m_dragging && m_longPressed && movedBeyondOnePoint(m_startPoint, point)) {
        m_dragging = true;
        m_lastPoint = engine::Vec2::ZERO;
        onBeganDrag(point);
    }
    if (!m_dragging)
        return;
    // The image follows each move, but areas are looked up only with a listener and after more
    // than one point of travel since the last lookup.
    onMoveDrag(point);
    if (!m_listener || !movedBeyondOnePoint(m_lastPoint, point))
        return;
    if (DropArea* area = areaAt(point)) {
        onPassing(area);
        area->onPassing(this);
        showPossibleImage(area);
    } else {
        removeFromScreen(m_possibleImage.get());
        m_possibleImage.reset();
    }
    m_lastPoint = point;
}

void DragObject::showPossibleImage(DropArea* area)
{
    const engine::Rect& rect = area->getCheckRect();
    // Made before the old image goes, so a null result leaves the old one showing.
    engine::RefPtr<engine::Scale9Sprite> image = makePossibleDragImg({ rect.getMidX(), rect.getMidY() }, rect.size);
    if (!image)
        return;
    // One is asked for at every move inside an area; the one before must
    // not stay behind on the screen.
    removeFromScreen(m_possibleImage.get());
    m_possibleImage.reset();
    m_listener->onDragAndDropShowPossibleDragImage(image.get());
    if (image->getParent())
        m_possibleImage = image;
}

void DragObject::onTouchEnded(engine::Touch* touch, engine::Event* event)
{
    TouchComplex::onTouchEnded(touch, event);
    if (m_dragging) {
        const engine::Vec2 point = touch->getLocation();
        DropArea* area = areaAt(point);
        onEndDrag(point);
        if (area) {
            area->onDrop(this);
            onDrop(area);
        }
    }
    // Comes after the drop calls, so isDragging() is still true inside them. It also runs when no
    // drag began: onTouchBegan does not clear m_longPressed, and a flag left set would let the
    // next touch drag without a long press.
    resetDrag();
}

void DragObject::onTouchCancelled(engine::Touch* touch, engine::Event* event)
{
    TouchComplex::onTouchCancelled(touch, event);
    // No drop, but no image left behind either: the next drag would make new
    // ones and lose these on the screen.
    removeImages();
    resetDrag();
}

void DragObject::resetDrag()
{
    m_dragging = false;
    m_longPressed = false;
    m_startPoint = engine::Vec2::ZERO;
    m_lastPoint = engine::Vec2::ZERO;
}

void DragObject::onBeganDrag(const engine::Vec2& point)
{
    if (!m_listener)
        return;
    engine::RefPtr<engine::Sprite> image = makeDragImg();
    if (!image)
        return;
    image->setPosition(point);
    m_listener->onDragAndDropShowDragImage(image.get());
    if (image->getParent())
        m_dragImage = image;
}

void DragObject::onMoveDrag(const engine::Vec2& point)
{
    if (m_dragImage)
        m_dragImage->setPosition(point);
}

void DragObject::onEndDrag(const engine::Vec2&)
{
    removeImages();
}

void DragObject::removeImages()
{
    removeFromScreen(m_dragImage.get());
    m_dragImage.reset();
    removeFromScreen(m_possibleImage.get());
    m_possibleImage.reset();
}

void DragObject::onPassing(DropArea*)
{
}

void DragObject::onDrop(DropArea*)
{
}
