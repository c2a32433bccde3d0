/*
 * Follows a touch from long press through drag to drop and hands the dropped object to the areas
 * beneath it. The object keeps the touch state and runs its own callbacks first, then the
 * manager's over check while moving or its drop check on release. The default drop check walks the
 * listed areas and calls those that contain the point. The manager's lists are raw pointers, so
 * items must leave them on destruction, which both destructors see to.
 */
#include "ui/DragAndDropManager.h"

#include "engine/Touch.h"

#include <algorithm>

namespace {

template <typename T> bool contains(const std::vector<T*>& list, const T* item)
{
    return std::find(list.begin(), list.end(), item) != list.end();
}

template <typename T> void erase(std::vector<T*>& list, const T* item)
{
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

} // namespace

// --- DragObjectNew ---

bool DragObjectNew::init()
{
    if (!Node::init())
        return false;
    Init(this);
    enableTouch(this, this, false);
    return true;
}

DragObjectNew::~DragObjectNew()
{
    // The manager is still alive here, since the member reference is released only after this body
    // has run.
    if (m_manager)
        m_manager->forget(this);
}

engine::Node* DragObjectNew::getDragImage()
{
    return engine::Node::create();
}

void DragObjectNew::resetDrag()
{
    m_dragging = false;
    m_longPressed = false;
    m_lastPoint = engine::Vec2::ZERO;
}

bool DragObjectNew::onTouchBegan(engine::Touch* touch, engine::Event* event)
{
    if (!isTouch(touch, event))
        return false;
    // Clears what an earlier touch left behind, so that an old long press cannot start a drag in
    // this one.
    resetDrag();
    m_lastPoint = touch->getLocation();
    return TouchComplex::onTouchBegan(touch, event);
}

void DragObjectNew::onTouchLong(engine::Touch* touch, engine::Event*)
{
    m_longPressed = true;
    if (m_pickStart && touch) {
        // Runs a copy, so that the callback may replace or clear the member while it is executing.
        // The other callbacks here are copied for the same reason.
        Callback callback = m_pickStart;
        callback(this, touch->getLocation());
    }
}

void DragObjectNew::onTouchMoved(engine::Touch* touch, engine::Event* event)
{
    TouchComplex::onTouchMoved(touch, event);
    const engine::Vec2 point = touch->getLocation();
    // Until the drag starts, m_lastPoint stays at the point of touch-down. After a long press at
    // (100, 100), a move to (100.5, 100) does nothing, while (101, 100) starts the drag and is
    // itself reported below.
    if (!m_dragging && m_longPressed && point.distance(m_lastPoint) >= 1)
        m_dragging = true;
    if (!m_dragging)
        return;
    if (m_drag) {
        Callback callback = m_drag;
        callback(this, point);
    }
    if (m_manager && m_manager->getOverCheck()) {
        DragAndDropManager::Check check = m_manager->getOverCheck();
        check(this, point);
    }
    m_lastPoint = point;
}

void DragObjectNew::onTouchEnded(engine::Touch* touch, engine::Event* event)
{
    TouchComplex::onTouchEnded(touch, event);
    const engine::Vec2 point = touch->getLocation();
    // A touch without a long press reports nothing here. A long press without a drag gets only the
    // pick-end callback; after a drag, the object's drop callback and then the manager's drop
    // check follow.
    if (m_longPressed) {
        if (m_pickEnd) {
            Callback callback = m_pickEnd;
            callback(this, point);
        }
        if (m_dragging) {
            if (m_drop) {
                Callback callback = m_drop;
                callback(this, point);
            }
            if (m_manager && m_manager->getDropCheck()) {
                DragAndDropManager::Check check = m_manager->getDropCheck();
                check(this, point);
            }
        }
    }
    // Reset last, so isDragging still answers true inside the drop callbacks.
    resetDrag();
}

void DragObjectNew::onTouchCancelled(engine::Touch* touch, engine::Event* event)
{
    TouchComplex::onTouchCancelled(touch, event);
    // A cancelled touch only clears the state here; the pick-end and drop callbacks are not run.
    resetDrag();
}

// --- DropAreaNew ---

bool DropAreaNew::init()
{
    return Node::init();
}

DropAreaNew::~DropAreaNew()
{
    if (m_manager)
        m_manager->forget(this);
}

bool DropAreaNew::isContains(const engine::Vec2& point) const
{
    const engine::Vec2 position = getPosition();
    const engine::Size& size = getContentSize();
    const engine::Vec2& anchor = getAnchorPoint();
    // Position (100, 50), size 40 x 20 and anchor (0.5, 0.5) give a rectangle from (80, 40) to
    // (120, 60). The node's scale and rotation are not taken into account.
    const engine::Rect rect(
        position.x - size.width * anchor.x, position.y - size.height * anchor.y, size.width, size.height);
    return rect.containsPoint(point);
}

// --- DragAndDropManager ---

DragAndDropManager* DragAndDropManager::create()
{
    auto* manager = new DragAndDropManager();
    return engine::autoreleaseIfInitialised(manager, manager->init());
}

bool DragAndDropManager::init()
{
    if (!Node::init())
        return false;
    m_dropCheck = [this](DragObjectNew* object, const engine::Vec2& point) { callbackDropCheck(object, point); };
    return true;
}

template <typename T> void DragAndDropManager::enlist(std::vector<T*>& list, T* item)
{
    if (!item || contains(list, item))
        return;
    list.push_back(item);
    item->m_manager = this;
}

template <typename T> void DragAndDropManager::delist(std::vector<T*>& list, T* item)
{
    // An item that is not listed here keeps its manager reference, which may belong to another
    // manager.
    if (!item || !contains(list, item))
        return;
    erase(list, item);
    // Last: the item may hold the last reference to this manager.
    item->m_manager.reset();
}

void DragAndDropManager::addDragObject(DragObjectNew* object)
{
    enlist(m_objects, object);
}

void DragAndDropManager::removeDragObject(DragObjectNew* object)
{
    delist(m_objects, object);
}

void DragAndDropManager::addDropArea(DropAreaNew* area)
{
    enlist(m_areas, area);
}

void DragAndDropManager::removeDropArea(DropAreaNew* area)
{
    delist(m_areas, area);
}

void DragAndDropManager::forget(const DragObjectNew* object)
{
    // Called from the item's destructor, so only the list is touched; the item drops its own
    // reference.
    erase(m_objects, object);
}

void DragAndDropManager::forget(const DropAreaNew* area)
{
    erase(m_areas, area);
}

void DragAndDropManager::callbackDropCheck(DragObjectNew* object, const engine::Vec2& point)
{
    // Held through the walk: a drop callback may remove any area, or the
    // object that holds this manager.
    engine::RefPtr<DragAndDropManager> keep(this);
    std::vector<engine::RefPtr<DropAreaNew>> areas(m_areas.begin(), m_areas.end());
    for (const engine::RefPtr<DropAreaNew>& area : areas) {
        // The copy keeps every area alive, but the live list decides: if the first area's callback
        // removes the second, the second is skipped.
        if (!area->getDropCallback() || !contains(m_areas, area.get()))
            continue;
        // An area's rectangle is in its parent's space; the touch is a world
        // point.
        const engine::Node* parent = area->getParent();
        const engine::Vec2 local = parent ? parent->convertToNodeSpace(point) : point;
        if (!area->isContains(local))
            continue;
        DropAreaNew::Callback callback = area->getDropCallback();
        callback(object);
    }
}
