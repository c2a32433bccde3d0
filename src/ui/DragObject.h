#pragma once

// The first drag-and-drop kit: a gesture recogniser attached to an existing
// node (DragObject, whose subclasses draw the drag image), the rectangles
// that react to it (DropArea) and the screen that shows the images
// (DragAndDropListener). A drag begins only after a long press followed by
// movement, so a tap or a scroll over the node is never a drag.
//
// Points are world points. A move counts when the sum of its absolute
// steps on both axes passes one point. The images go when the drag ends or
// its touch is cancelled; a possible-drop image gives way to the next.
//
// Threads: main thread only.

#include "engine/Geometry.h"
#include "engine/RefPtr.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"
#include "ui/TouchComplex.h"

#include <vector>

class DragObject;

class DropArea {
public:
    virtual ~DropArea() = default;

    virtual void onPassing(DragObject* object);
    virtual void onDrop(DragObject* object);
    virtual const engine::Rect& getCheckRect() const { return m_rect; }
    virtual void setCheckRect(const engine::Rect& rect) { m_rect = rect; }
    bool checkArea(const engine::Vec2& point) const { return getCheckRect().containsPoint(point); }

private:
    engine::Rect m_rect;
};

class DragAndDropListener {
public:
    virtual ~DragAndDropListener() = default;
    // The listener adds the image to its screen; one left without a parent
    // is dropped.
    virtual void onDragAndDropShowDragImage(engine::Sprite* image) = 0;
    virtual void onDragAndDropShowPossibleDragImage(engine::Scale9Sprite* image) = 0;
};

class DragObject : public TouchComplex {
public:
    static constexpr float kLongPressTime = 0.25f;

    // Listens on the target, which also runs the gesture timers.
    explicit DragObject(engine::Node* target);

    // Not owned.
    void setListener(DragAndDropListener* listener) { m_listener = listener; }
    void setDragEnable(bool enabled) { m_dragEnabled = enabled; }
    bool isDragging() const { return m_dragging; }
    // Areas are not owned and are tested in the order added.
    void addCheckArea(DropArea* area);
    void addCheckArea(const std::vector<DropArea*>& areas);
    void clearCheckArea() { m_areas.clear(); }

    engine::Sprite* getDragImage() const { return m_dragImage.get(); }
    engine::Scale9Sprite* getPossibleDragImage() const { return m_possibleImage.get(); }

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onTouchCancelled(engine::Touch* touch, engine::Event* event) override;
    void onTouchLong(engine::Touch* touch, engine::Event* event) override;

protected:
    virtual engine::Sprite* makeDragImg() = 0;
    virtual engine::Scale9Sprite* makePossibleDragImg(const engine::Vec2& centre, const engine::Size& size) = 0;
    virtual void onBeganDrag(const engine::Vec2& point);
    virtual void onMoveDrag(const engine::Vec2& point);
    // Takes the images off the screen.
    virtual void onEndDrag(const engine::Vec2& point);
    virtual void onPassing(DropArea* area);
    virtual void onDrop(DropArea* area);

    engine::Node* getTarget() const { return m_target; }

private:
    DropArea* areaAt(const engine::Vec2& point) const;
    void showPossibleImage(DropArea* area);
    void removeImages();
    void resetDrag();

    engine::Node* m_target { nullptr };
    DragAndDropListener* m_listener { nullptr };
    bool m_dragEnabled { true };
    bool m_dragging { false };
    bool m_longPressed { false };
    engine::RefPtr<engine::Sprite> m_dragImage;
    engine::RefPtr<engine::Scale9Sprite> m_possibleImage;
    engine::Vec2 m_startPoint;
    engine::Vec2 m_lastPoint;
    std::vector<DropArea*> m_areas;
};
