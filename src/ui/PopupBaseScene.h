#pragma once

// The base of every popup screen. Bottom to top: a touch-blocking layer the
// size of the popup (so touches outside the popup's own buttons reach
// nothing), the snapshot of the screen below (at z -1, added by the scene
// builders), the dim mask, the popup node (centred, scaled in once on
// entering the stage) and the hidden mini frame.
//
// A popup closes by popping its scene; the popup layer has no close of its own.
//
// Threads: main thread only.

#include "ui/PopupBase.h"
#include "ui/RenderSceneBase.h"

#include "engine/RefPtr.h"

#include <functional>
#include <string>

namespace engine {
class Label;
class RenderTexture;
}
class ModalLayer;
class MyScene;

class PopupBaseScene : public RenderSceneBase {
public:
    static constexpr int kSceneTag = 255;
    static constexpr float kScaleInDelay = 0.1f;
    static constexpr float kScaleInTime = 0.15f;

    static PopupBaseScene* create(engine::Node* popup);

    // The usual builder: a MyScene (the music goes on) holding this layer at
    // z 0 with tag 255, the snapshot of the running screen under the popup.
    // Nothing when the popup layer cannot be made.
    static MyScene* getNewScene(engine::Node* popup, std::function<void()> onPop);
    static MyScene* scene(engine::Node* popup, std::function<void()> onPop);
    static MyScene* scene();
    // No snapshot: the background (not retained; the scene below, which the
    // scene stack keeps alive) is drawn live beneath the popup. A name of its
    // own: as an overload of scene, a null callback chose it and left the
    // popup over black.
    static MyScene* sceneWithBackground(engine::Node* popup, engine::Node* background);

    bool init() override;
    virtual bool init(engine::Node* popup);

    virtual void onScaling();
    virtual void onEndScaling();

    virtual const std::function<void()>& getOnPop() const { return m_onPop; }
    virtual void setOnPop(std::function<void()> onPop) { m_onPop = std::move(onPop); }
    virtual bool getInsertFlg() const { return m_insertFlg; }
    virtual void setInsertFlg(bool insertFlg) { m_insertFlg = insertFlg; }

    engine::Node* getPopupNode() const { return m_popup; }
    // A removed frame is forgotten, so that the popup never names a node it no
    // longer holds (a popup that swaps its frame removes the old one).
    void removeChild(engine::Node* child, bool cleanup = true) override;
    ModalLayer* getModalLayer() const { return m_modal; }
    void setBackground(engine::Node* background) { m_background = background; }

    void onEnter() override;
    void onExit() override;
    void visit() override;

protected:
    PopupBaseScene() = default;
    const char* getDumpKind() const override { return "PopupBaseScene"; }

    // Puts the popup layer, over the snapshot when there is one, into a new
    // MyScene (the music goes on); nothing without a layer.
    static MyScene* sceneOver(PopupBaseScene* layer, engine::RenderTexture* snapshot, int tag);
    // The new layer (released when its init failed) over a still picture of
    // the running screen in a new scene of that name, at the popup tag.
    static MyScene* namedSceneOver(PopupBaseScene* layer, bool initialised, const char* name);
    // Places the frame, adds it and makes it the popup node.
    void setFrame(engine::Node* frame, const engine::Vec2& position);
    // Places the frame at the visible centre as setFrame does; its base node
    // to write on (nothing when the frame has none); false without a frame.
    bool setCentredFrame(PopupBase* frame, engine::Node*& base);
    // The frame of the communication-error popups, 300 wide: the title
    // "通信エラー", yes "はい" and no "いいえ", at the visible centre. Its base
    // node to write on (nothing when the frame has none); false when the
    // frame cannot be made.
    bool setErrorFrame(float height, const PopupBase::Callback& yes, const PopupBase::Callback& no,
        engine::Node*& base);
    // The popups' texts: centre-aligned in the game font, lines drawn at 0.6
    // of the label's own line height.
    static engine::Label* makeText(const std::string& text, float size);
    // Such a text at the centre of the frame's base; nothing without a base.
    static engine::Label* addCentredText(engine::Node* base, const std::string& text, float size);
    static engine::Vec2 visibleCentre();
    // Pops this popup's scene the first time only; the pressed menu item
    // (the sender, when it is one) is disabled.
    void popOnce(engine::Ref* sender);
    // The screen the popup was opened over, drawn live beneath it and kept
    // alive as long as the popup; while the popup is on stage the screen's
    // tap effect is off (when it is a MyScene).
    void holdBackdrop(engine::Node* backdrop);

    // A child of this layer; a subclass may set it before running init.
    engine::Node* m_popup { nullptr };

private:
    std::function<void()> m_onPop;
    bool m_insertFlg { false };
    engine::Node* m_background { nullptr };
    engine::RefPtr<engine::Node> m_heldBackdrop;
    bool m_popped { false };
    ModalLayer* m_modal { nullptr };
};
