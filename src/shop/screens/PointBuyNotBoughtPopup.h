#pragma once

// The popups that say no stones were bought: a frame of 300 by 180 titled
// "未購入" with "閉じる" and one centred text.
// - PointBuyFailuredPopup: the store flow ended without a purchase; closing
//   pops it and the purchase run's waiting screen, back to the list.
// - PointBuyLimitOverPopup: the pack would pass the purchase limit; closing
//   pops it alone, the list stays.
//
// Threads: main thread only.

#include "ui/PopupBaseScene.h"

class PointBuyNotBoughtPopup : public PopupBaseScene {
public:
    static constexpr const char* kTitle = "未購入";
    static constexpr float kTextSize = 12;

    void callbackClose(engine::Ref* button);

protected:
    PointBuyNotBoughtPopup(const char* text, float textRise, int popCount)
        : m_text(text)
        , m_textRise(textRise)
        , m_popCount(popCount)
    {
    }
    static MyScene* sceneOf(PointBuyNotBoughtPopup* popup, const char* name);

private:
    using PopupBaseScene::init;
    bool init() override;

    const char* m_text;
    float m_textRise;
    int m_popCount;
};

class PointBuyFailuredPopup final : public PointBuyNotBoughtPopup {
public:
    static constexpr const char* kText = "ルモストーンを\n購入できませんでした";

    // Pushable (a still image of the running screen behind).
    static MyScene* scene();

protected:
    const char* getDumpKind() const override { return "PointBuyFailuredPopup"; }

private:
    PointBuyFailuredPopup()
        : PointBuyNotBoughtPopup(kText, 8, 2)
    {
    }
};

class PointBuyLimitOverPopup final : public PointBuyNotBoughtPopup {
public:
    static constexpr const char* kText = "課金上限を超えるため\n購入できませんでした";

    static MyScene* scene();

protected:
    const char* getDumpKind() const override { return "PointBuyLimitOverPopup"; }

private:
    PointBuyLimitOverPopup()
        : PointBuyNotBoughtPopup(kText, 10, 1)
    {
    }
};
