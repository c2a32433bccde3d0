#pragma once

// The draggable and droppable pieces of the favourite stamp editor: an owned
// stamp of the list (`StatusStampCell`), a favourite slot of a page
// (`StatusStampSlot`), the drag behaviour they share (`StatusStampDrag`), the
// invisible targets that stand for a slot or a zone (`StatusStampDrop`) and
// the listener the editor implements. The cell and the slot are their own
// drag objects, constructed with themselves as the drag's node.
//
// One finger at a time: a stamp takes a touch only while no other stamp of
// the same listener holds one, so a second finger never starts a second drag.
// Page 1 is the fixed page: its slots show their stamps and never drag.
//
// Threads: main thread only.

#include "room/data/ChatStamp.h"
#include "ui/DragObject.h"

#include "engine/Node.h"
#include "engine/RefPtr.h"

#include <cstdint>

class StatusStampDrag;

class StatusStampDragAndDropListener : public DragAndDropListener {
public:
    void onDragAndDropShowDragImage(engine::Sprite*) override { }
    void onDragAndDropShowPossibleDragImage(engine::Scale9Sprite*) override { }
    virtual void onStatusStampDragStart(const engine::Vec2&, StatusStampDrag*) { }
    virtual void onStatusStampDragMove(const engine::Vec2&, StatusStampDrag*) { }
    virtual void onStatusStampDragEnd(const engine::Vec2&, StatusStampDrag*) { }
    virtual void onStatusStampPassingMoveRight() { }
    virtual void onStatusStampPassingMoveLeft() { }
    virtual void onStatusStampDropSlot(const std::uint8_t&, const std::uint8_t&) { }
    virtual void onStatusStampDropRemove() { }
    // A drag whose touch was cancelled: no drop, and no drag end either.
    virtual void onStatusStampDragCancel(StatusStampDrag*) { }

    // The finger's holder: taken when no stamp holds it, given back by its holder.
    bool takeStampFinger(const StatusStampDrag* drag);
    void releaseStampFinger(const StatusStampDrag* drag);

private:
    const StatusStampDrag* m_finger { nullptr };
};

class StatusStampDrop final : public engine::Node, public DropArea {
public:
    enum Type : std::uint8_t { SLOT = 0, REMOVE = 1, PASSING_LEFT = 2, PASSING_RIGHT = 3 };

    static StatusStampDrop* create(const Type& type, const engine::Size& size);

    // The check rectangle follows the node's box in its parent's space.
    using Node::setPosition;
    void setPosition(const engine::Vec2& position) override;

    virtual Type getType() const { return m_type; }
    virtual std::uint8_t getPage() const { return m_page; }
    virtual void setPage(std::uint8_t page) { m_page = page; }
    virtual std::uint8_t getSlot() const { return m_slot; }
    virtual void setSlot(std::uint8_t slot) { m_slot = slot; }

private:
    StatusStampDrop() = default;
    using Node::init;
    const char* getDumpKind() const override { return "StatusStampDrop"; }

    Type m_type { SLOT };
    std::uint8_t m_page { 0 };
    std::uint8_t m_slot { 0 };
};

class StatusStampDrag : public DragObject {
public:
    explicit StatusStampDrag(engine::Node* target);

    void setListener(StatusStampDragAndDropListener* listener);
    // 1 a slot, 2 a list cell.
    virtual std::uint8_t getType() const { return 0; }

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onTouchCancelled(engine::Touch* touch, engine::Event* event) override;

protected:
    void onBeganDrag(const engine::Vec2& point) override;
    void onMoveDrag(const engine::Vec2& point) override;
    void onEndDrag(const engine::Vec2& point) override;
    void onPassing(DropArea* area) override;
    void onDrop(DropArea* area) override;

    // The drag picture of a stamp picture: its texture at opacity 150, held a
    // quarter in from the left and 60 % up; the target frame of a drop area.
    static engine::Sprite* dragImageOf(engine::Sprite* picture);
    static engine::Scale9Sprite* targetFrame(const engine::Vec2& centre, const engine::Size& size);
    // Touch and dragging on or off together.
    void setStampTouch(bool enabled);

private:
    StatusStampDragAndDropListener* m_listener { nullptr };
};

class StatusStampCell final : public engine::Node, public StatusStampDrag {
public:
    static constexpr int kPictureTag = 1;
    static constexpr int kShadeTag = 2;
    static constexpr int kFavoriteTag = 3;
    static constexpr const char* kFavoriteIcon = "Parts/Status/IconFavoriteYellow.png";
    static constexpr const char* kShade = "Parts/Status/SelectionShadeRed.png";
    static constexpr float kWidth = 77.5f;
    static constexpr float kHeight = 67.5f;

    static StatusStampCell* create(ChatStamp* stamp, bool favorite);
    void viewUpdate(ChatStamp* stamp, bool favorite);

    std::uint8_t getType() const override { return 2; }
    ChatStamp* getStampData() const { return m_stamp.get(); }
    bool getFavoriteIconFlg() const { return m_favorite; }

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void onTouchCancelled(engine::Touch* touch, engine::Event* event) override;

protected:
    engine::Sprite* makeDragImg() override;
    engine::Scale9Sprite* makePossibleDragImg(const engine::Vec2& centre, const engine::Size& size) override;
    void onBeganDrag(const engine::Vec2& point) override;
    void onEndDrag(const engine::Vec2& point) override;

private:
    StatusStampCell();
    using Node::init;
    const char* getDumpKind() const override { return "StatusStampCell"; }
    void scalePicture(float scale);

    engine::RefPtr<ChatStamp> m_stamp;
    bool m_favorite { false };
};

class StatusStampSlot final : public engine::Node, public StatusStampDrag {
public:
    static constexpr int kMountTag = 1;
    static constexpr int kNumberTag = 2;
    static constexpr int kPictureTag = 3;
    static constexpr int kShadeTag = 5;
    static constexpr const char* kMount = "Parts/General/StampMount.png";

    static StatusStampSlot* create(const std::uint8_t& page, const std::uint8_t& slot, ChatStamp* stamp);
    void viewUpdate(const std::uint8_t& page, const std::uint8_t& slot, ChatStamp* stamp);
    static bool isFixPage(std::uint8_t page) { return page == 1; }
    // The mount's picture size times 0.9.
    static engine::Size slotSize();

    std::uint8_t getType() const override { return 1; }
    std::uint8_t getPage() const { return m_page; }
    std::uint8_t getSlot() const { return m_slot; }
    ChatStamp* getStampData() const { return m_stamp.get(); }

protected:
    engine::Sprite* makeDragImg() override;
    engine::Scale9Sprite* makePossibleDragImg(const engine::Vec2& centre, const engine::Size& size) override;
    void onBeganDrag(const engine::Vec2& point) override;
    void onMoveDrag(const engine::Vec2& point) override;
    void onEndDrag(const engine::Vec2& point) override;

private:
    StatusStampSlot();
    using Node::init;
    const char* getDumpKind() const override { return "StatusStampSlot"; }
    engine::Vec2 inside() const;

    std::uint8_t m_page { 0 };
    std::uint8_t m_slot { 0 };
    engine::RefPtr<ChatStamp> m_stamp;
};
