#pragma once

// The base of the result popups: a sized frame with its title and no
// buttons at the visible centre, one "次へ" with an arrow that the back key
// presses too, and the row painters they share (a row on a dark brown base,
// a popup frame around the rows, a total in its own box). "次へ" pops the
// pushed scene unless a popup holds it back (canClose).
//
// Threads: main thread only.

#include "battle/flow/BattleResult.h"

#include "ui/PopupBaseScene.h"

#include "engine/Color.h"

#include <string>

namespace engine {
class Label;
}

class BattleResultPopup : public PopupBaseScene {
public:
    static constexpr const char* kFont = "FOT-RodinPro-B.otf";
    static constexpr const char* kNext = "次へ";

    // The popup over a still picture of the running screen; nothing without one.
    static MyScene* pushScene(BattleResultPopup* popup);

    // "次へ" and the back key.
    void callBackPopScene(engine::Ref* button);
    PopupBase* getFrame() const { return m_frame; }

    // A bonus counts with its rate only when its flag is set, 1.0 otherwise.
    static float effectiveRate(const ResultBonusRate& bonus) { return bonus.flg != 0 ? bonus.mag : 1.0f; }
    // "×%.1f倍" of the effective rate.
    static std::string multiplierText(const ResultBonusRate& bonus);

protected:
    BattleResultPopup() = default;
    using PopupBaseScene::init;
    // The frame and "次へ" at (x, 56); a negative x puts it at the centre.
    bool initFrame(const engine::Size& size, const std::string& title, float nextX = -1);
    virtual bool canClose() const { return true; }
    // The frame's base, which the rows are drawn on.
    engine::Node* base() const;
    engine::Size baseSize() const;

    static engine::Label* makeLabel(const std::string& text, float size, const engine::Color3B& colour);
    // A row: a dark brown base 80 % of the width and size + extra high centred
    // at y + size / 2, the label (when any) in white at its left, the value at
    // the right (yellow unless the row has a label and whiteValue), and the
    // icon (when any) left of the value, iconDy above its line.
    void drawRow(const std::string& label, const std::string& value, float y, float size, const std::string& icon,
        bool whiteValue, float extra = 10, float iconDy = 7);
    // A popup frame 90 % of the width from 10 above top to 10 above bottom,
    // centred at centreY.
    void drawFrameAround(float top, float bottom, float centreY);
    // A total: its label in white at 20 points anchored at labelAnchor on
    // (x, y), then a dark brown base widthShare of the width and 31 high at
    // the label's right (gap points away), the icon at its left edge and the
    // value inside, anchored at valueAnchor on valuePosition of the base.
    void drawTotalBox(const std::string& label, const std::string& value, const engine::Color3B& colour,
        const engine::Vec2& at, const engine::Vec2& labelAnchor, float widthShare, float gap, const std::string& icon,
        float iconDy, const engine::Vec2& valueAnchor, const engine::Vec2& valuePosition);

    const char* getDumpKind() const override { return "BattleResultPopup"; }

private:
    PopupBase* m_frame { nullptr };
};
