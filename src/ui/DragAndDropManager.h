#pragma once

// The second drag-and-drop kit: DragObjectNew (a node that can be picked up
// by a long press and dragged), DropAreaNew (a node whose own rectangle
// takes drops) and DragAndDropManager, which lists both and routes a drop
// to every area under it.
//
// Ownership runs one way: each listed object and area holds its manager,
// and the manager lists them without holding them. A screen's objects and
// areas go with the screen and take the manager with them; one that dies
// while listed leaves the list.
//
// Threads: main thread only.

#include "engine/Geometry.h"
#include "engine/Node.h"
#include "engine/RefPtr.h"
#include "ui/TouchComplex.h"

#include <functional>
#include <vector>

class DragAndDropManager;

class DragObjectNew : public engine::Node, public TouchComplex {
public:
    using Callback = std::function<void(DragObjectNew* object, const engine::Vec2& point)>;

    // The picture that follows the finger.
    virtual engine::Node* getDragImage();
    virtual DragAndDropManager* getManager() const { return m_manager.get(); }
    virtual const Callback& getPickStartCallback() const { return m_pickStart; }
    virtual void setPickStartCallback(const Callback& callback) { m_pickStart = callback; }
    virtual const Callback& getPickEndCallback() const { return m_pickEnd; }
    virtual void setPickEndCallback(const Callback& callback) { m_pickEnd = callback; }
    virtual const Callback& getDragCallback() const { return m_drag; }
    virtual void setDragCallback(const Callback& callback) { m_drag = callback; }
    virtual const Callback& getDropCallback() const { return m_drop; }
    virtual void setDropCallback(const Callback& callback) { m_drop = callback; }

    bool isDragging() const { return m_dragging; }

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onTouchCancelled(engine::Touch* touch, engine::Event* event) override;
    void onTouchLong(engine::Touch* touch, engine::Event* event) override;

    ~DragObjectNew() override;

protected:
    DragObjectNew() = default;
    bool init() override;

private:
    friend class DragAndDropManager;
    void resetDrag();

    bool m_dragging { false };
    bool m_longPressed { false };
    engine::Vec2 m_lastPoint;
    engine::RefPtr<DragAndDropManager> m_manager;
    Callback m_pickStart;
    Callback m_pickEnd;
    Callback m_drag;
    Callback m_drop;
};

class DropAreaNew : public engine::Node {
public:
    using Callback = std::function<void(DragObjectNew* object)>;

    virtual DragAndDropManager* getManager() const { return m_manager.get(); }
    virtual const Callback& getDropCallback() const { return m_drop; }
    virtual void setDropCallback(const Callback& callback) { m_drop = callback; }
    // The point in this node's parent's space.
    bool isContains(const engine::Vec2& point) const;

    ~DropAreaNew() override;

protected:
    DropAreaNew() = default;
    bool init() override;

private:
    friend class DragAndDropManager;

    engine::RefPtr<DragAndDropManager> m_manager;
    Callback m_drop;
};

class DragAndDropManager : public engine::Node {
public:
    using Check = std::function<void(DragObjectNew* object, const engine::Vec2& point)>;

    static DragAndDropManager* create();

    // Once each; adding one already listed changes nothing.
    void addDragObject(DragObjectNew* object);
    void removeDragObject(DragObjectNew* object);
    void addDropArea(DropAreaNew* area);
    void removeDropArea(DropAreaNew* area);
    const std::vector<DragObjectNew*>& getDragObjects() const { return m_objects; }
    const std::vector<DropAreaNew*>& getDropAreas() const { return m_areas; }

    virtual const Check& getOverCheck() const { return m_overCheck; }
    virtual void setOverCheck(const Check& check) { m_overCheck = check; }
    virtual const Check& getDropCheck() const { return m_dropCheck; }
    // The default drop check: every area under the world point that has a
    // drop callback gets the object, in list order.
    void callbackDropCheck(DragObjectNew* object, const engine::Vec2& point);

protected:
    DragAndDropManager() = default;
    bool init() override;
    const char* getDumpKind() const override { return "DragAndDropManager"; }

private:
    friend class DragObjectNew;
    friend class DropAreaNew;
    template <typename T> void enlist(std::vector<T*>& list, T* item);
    template <typename T> void delist(std::vector<T*>& list, T* item);
    // The lists without the dying one.
    void forget(const DragObjectNew* object);
    void forget(const DropAreaNew* area);

    std::vector<DragObjectNew*> m_objects;
    std::vector<DropAreaNew*> m_areas;
    Check m_overCheck;
    Check m_dropCheck;
};
