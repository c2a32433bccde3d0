#pragma once

// The popups of a running quest battle. They are layers added over the
// battle scene (BattlePopupLayer), not pushed scenes, so the battle goes on
// underneath; BattlePopupScene is the pushed form over a snapshot. The class
// counts the battle popup layers on screen: the subjects' balloons stay
// below the battle while any is open.
//
// Threads: main thread only.

#include "ui/PopupBase.h"
#include "ui/PopupBaseScene.h"

#include <cstdint>
#include <functional>
#include <string>

class BattlePopupLayer;
class BattlePopupScene;

class BattlePopup : public PopupBaseScene {
public:
    // Above everything else of the battle scene.
    static constexpr int kLayerZOrder = 2147483647;

    // The frame (at least 216 high) at the visible centre with yes and no,
    // or one centred button carrying the yes text when noText is empty.
    virtual bool init(const engine::Size& size, const std::string& title, const std::string& yesText,
        std::function<void()> yes, const std::string& noText, std::function<void()> no);

    // Shows the popup over parent; a child of the popup's name is replaced.
    static void addLayer(BattlePopupLayer* popup, engine::Node* parent, int zOrder);
    // Pushes the popup as a scene over a snapshot of layer.
    static void addScene(BattlePopupScene* popup, engine::Node* layer);

    // The battle popup layers on screen now.
    static std::uint8_t getAddLayerNum() { return s_addLayerNum; }

    // The frame's buttons call these; empty here.
    virtual void callbackYes(engine::Ref*) { }
    virtual void callbackNo(engine::Ref*) { }

    PopupBase* getFrame() const { return m_frame; }

protected:
    BattlePopup() = default;
    using PopupBaseScene::init;

    // A label of the game font at 12 points on the frame, at the fractions
    // of its size.
    engine::Label* addFrameText(const std::string& text, float xRatio, float yRatio, float yOffset = 0);

    void runYes() const;
    void runNo() const;

    static std::uint8_t s_addLayerNum;

private:
    PopupBase* m_frame { nullptr }; // a child
    std::function<void()> m_yes;
    std::function<void()> m_no;
};

class BattlePopupLayer : public BattlePopup {
public:
    // Runs the stored callback, then closes; kept alive meanwhile, since the
    // callback may take the popup off the battle scene first.
    void callbackYes(engine::Ref* sender) override;
    void callbackNo(engine::Ref* sender) override;

    virtual engine::Node* getParentLayer() const { return m_parentLayer; }
    virtual void setParentLayer(engine::Node* layer) { m_parentLayer = layer; }

    // The count is lowered here, as the layer loses its parent, so every way
    // out (a button, its own timer, removal by name, the battle scene going)
    // lowers it once.
    void setParent(engine::Node* parent) override;

    ~BattlePopupLayer() override;

protected:
    BattlePopupLayer() = default;

private:
    friend class BattlePopup;
    void uncount();

    engine::Node* m_parentLayer { nullptr };
    bool m_counted { false };
};

class BattlePopupScene : public BattlePopup {
public:
    // Runs the stored callback, then pops the pushed scene.
    void callbackYes(engine::Ref* sender) override;
    void callbackNo(engine::Ref* sender) override;

protected:
    BattlePopupScene() = default;
};
