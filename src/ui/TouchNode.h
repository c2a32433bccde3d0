#pragma once

// The invisible button: a node laid over a target node that turns it into a
// button with press feedback (scale and local z), a touch sound and
// callbacks, all handed the return reference (the target by default).
//
// A touch must begin inside the node's rectangle (its content size times the
// target's scale, centred on its anchor), inside the effective range node
// when one is set (and outside its exclusion rectangle), or inside the touch
// area when that flag is set. Its listener takes the node's scene-graph
// place: the node is added to the target last, at z 0, so it is asked before
// the target's earlier children of z 0 or below.
//
// Threads: main thread only.

#include "engine/Node.h"
#include "engine/Value.h"
#include "ui/TouchComplex.h"
#include "ui/TouchSe.h"

#include <cstdint>
#include <functional>
#include <string>

class TouchNode : public engine::Node, public TouchComplex {
public:
    static constexpr const char* kName = "TouchNodeName";

    using Callback = std::function<void(engine::Ref* retRef)>;
    using FlickCallback = std::function<void(engine::Ref* retRef, std::int16_t direction)>;

    static TouchNode* create(engine::Node* target, const engine::Size& size, const Callback& single,
        const Callback& longPress, const Callback& doubleTap, const Callback& began, const Callback& ended,
        const Callback& cancel, TouchSe se);
    // The usual way to make a node a button.
    static TouchNode* addTouchNode(engine::Node* target, const Callback& single, const Callback& longPress,
        const Callback& doubleTap, const Callback& began, const Callback& ended, const Callback& cancel, TouchSe se);
    // Without a target: the parent the node is added to becomes its target.
    static TouchNode* create(const Callback& single, const Callback& longPress, const Callback& doubleTap,
        const Callback& began, const Callback& ended, const Callback& cancel, TouchSe se);
    static TouchNode* create(const engine::Size& size, const Callback& single, const Callback& longPress,
        const Callback& doubleTap, const Callback& began, const Callback& ended, const Callback& cancel, TouchSe se);

    // Centres this node on the target, takes its size and scale, and makes
    // it the return reference when none is set.
    void setTargetNode(engine::Node* target);
    engine::Node* getTargetNode() const { return m_target; }
    // A z order other than 0 becomes the press order; a factor other than 0
    // the press scale on both axes.
    void setScaleFlg(bool scale, std::int32_t zOrder, float factor);
    void setZorderFlg(bool zOrder) { m_zOrderFlg = zOrder; }
    void resetScale();
    // Ends the press in progress; called from the touch-began hook, it
    // refuses that touch (no move, end or gesture follows).
    void touchCancell();
    void setTouchSe(TouchSe se);
    const std::string& getTouchSePath() const { return m_touchSound; }

    void setSingleTouchCallback(const Callback& callback) { m_singleCallback = callback; }
    // Also restore the default long-press time and double-tap wait.
    void setLongTouchCallback(const Callback& callback);
    void setDoubleTouchCallback(const Callback& callback);
    void setTouchBeganCallback(const Callback& callback) { m_beganCallback = callback; }
    void setTouchEndedCallback(const Callback& callback) { m_endedCallback = callback; }
    void setCancelCallback(const Callback& callback) { m_cancelCallback = callback; }

    virtual const std::string& getCreateFuncName() const { return m_createFuncName; }
    virtual void setCreateFuncName(const std::string& name) { m_createFuncName = name; }
    virtual engine::Node* getEffectiveRangeNode() const { return m_effectiveRangeNode; }
    virtual void setEffectiveRangeNode(engine::Node* node) { m_effectiveRangeNode = node; }
    virtual engine::Ref* getRetRef() const { return m_retRef; }
    virtual void setRetRef(engine::Ref* ref) { m_retRef = ref; }
    virtual const engine::Value& getValue() const { return m_value; }
    virtual void setValue(const engine::Value& value) { m_value = value; }
    virtual engine::Vec2 getPos() const { return m_pos; }
    virtual void setPos(const engine::Vec2& pos) { m_pos = pos; }
    // A world rectangle a touch must begin in while the flag is set and no
    // effective range node is.
    void setTouchArea(const engine::Rect& area) { m_touchArea = area; }
    void setTouchAreaFlg(bool flag) { m_touchAreaFlg = flag; }
    // Relative to the effective range node's corner.
    void setExclusionRect(const engine::Rect& rect) { m_exclusionRect = rect; }
    void setExclusionFlg(bool flag) { m_exclusionFlg = flag; }

    bool isScaleFlg() const { return m_scaleFlg; }

    // Owners assign these directly.
    Callback moveCallback;
    FlickCallback flickCallback;

    void onTouchSingle(engine::Touch* touch, engine::Event* event) override;
    void onTouchLong(engine::Touch* touch, engine::Event* event) override;
    void onTouchDouble(engine::Touch* touch, engine::Event* event) override;
    void onFlick(engine::Touch* touch, engine::Event* event, std::int16_t direction) override;
    // The press keeps the target's own local z as the one to give back, so a
    // target whose z was not 0 keeps its drawing order after a tap; a second
    // press before the first one's restore (a frame later) keeps the real
    // scale and z.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    // Moves and the release are tested against where the node was when the
    // touch began: the press scales the target about its anchor, which moves
    // this node, and a release on the button must not count as leaving it.
    // A touch that left the node is over for it: no later move or cancel.
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;
    // Without a press in progress the target's scale and z stay as they are.
    void onTouchCancelled(engine::Touch* touch, engine::Event* event) override;

    void setParent(engine::Node* parent) override;
    // Disabling during a press also gives the target back its scale and z:
    // the release that would restore them never comes.
    void setEnabled(bool enabled) override;

protected:
    TouchNode() = default;
    using Node::init;
    bool init(engine::Node* target, const engine::Size& size, const Callback& single, const Callback& longPress,
        const Callback& doubleTap, const Callback& began, const Callback& ended, const Callback& cancel, TouchSe se);
    const char* getDumpKind() const override { return "TouchNode"; }

private:
    // The rectangle centred there, of this node's content size times the
    // given scales.
    engine::Rect nodeRect(const engine::Vec2& centre, float scaleX, float scaleY) const;
    // The effective range node's rectangle in world space; only with one.
    engine::Rect rangeRect() const;
    bool beginsInRange(const engine::Vec2& location) const;
    // False once the touch is over for the node: cancelled earlier, or now
    // for having left it.
    bool stillOnNode(engine::Touch* touch, engine::Event* event);
    void press();
    // A gesture: the touch sound, then the callback, when there is one.
    void fire(engine::Touch* touch, bool hasCallback, const std::function<void()>& invoke);

    bool m_touchAreaFlg { false };
    engine::Rect m_touchArea;
    bool m_exclusionFlg { true };
    engine::Rect m_exclusionRect;
    std::string m_createFuncName;
    engine::Node* m_effectiveRangeNode { nullptr };
    engine::Ref* m_retRef { nullptr };
    engine::Value m_value;
    engine::Vec2 m_pos;
    Callback m_beganCallback;
    Callback m_endedCallback;
    Callback m_singleCallback;
    Callback m_longCallback;
    Callback m_doubleCallback;
    Callback m_cancelCallback;
    engine::Node* m_target { nullptr };
    float m_savedScaleX { 0 };
    float m_savedScaleY { 0 };
    bool m_scaleFlg { true };
    bool m_zOrderFlg { true };
    std::int32_t m_pressZOrder { 1 };
    std::int32_t m_releaseZOrder { 0 };
    float m_pressScaleX { 1.2f };
    float m_pressScaleY { 1.2f };
    std::string m_touchSound;
    bool m_pressed { false };
    bool m_inBegan { false };
    bool m_refused { false };
    engine::Vec2 m_pressCentre;
};
