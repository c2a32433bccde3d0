#pragma once

// The popups of a purchase run that brought no stones (yet): a frame of 300
// by 180 with its title, "閉じる" and one centred text.
// - PointBuyFailuredPopup ("未購入"): the store flow ended without a
//   purchase, or the server refused the receipt; closing pops it and the
//   purchase run's waiting screen, back to the list.
// - PointBuyLimitOverPopup ("未購入"): the pack would pass the purchase
//   limit; closing pops it alone, the list stays.
// - PointBuyConfirmingPopup ("購入確認中"): the store completed the purchase
//   but the server's answer to its receipt was lost, so the store keeps the
//   receipt. While it stands it asks the store to post the kept receipt
//   again, kRetryDelay after it shows and after each post that got no
//   answer; the purchase run answers each post. Closing pops it and the
//   waiting screen; the store posts the receipt again at the next start.
//
// Threads: main thread only.

#include "ui/PopupBaseScene.h"

class PointBuyNotBoughtPopup : public PopupBaseScene {
public:
    static constexpr const char* kTitle = "未購入";
    static constexpr float kTextSize = 12;

    void callbackClose(engine::Ref* button);

protected:
    PointBuyNotBoughtPopup(const char* text, float textRise, int popCount, const char* title = kTitle)
        : m_title(title)
        , m_text(text)
        , m_textRise(textRise)
        , m_popCount(popCount)
    {
    }
    static MyScene* sceneOf(PointBuyNotBoughtPopup* popup, const char* name);

private:
    using PopupBaseScene::init;
    bool init() override;

    const char* m_title;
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

class PointBuyConfirmingPopup final : public PointBuyNotBoughtPopup {
public:
    static constexpr const char* kConfirmingTitle = "購入確認中";
    static constexpr const char* kText = "ルモストーンの購入を確認しています\n確認でき次第お届けします";
    static constexpr float kRetryDelay = 10;
    static constexpr const char* kRetryKey = "post_kept_receipt";

    static MyScene* scene();
    // The one on the running screen, if any.
    static PointBuyConfirmingPopup* running();

    // Another post of the kept receipt after kRetryDelay.
    void waitForRetry();
    // Leaves only the picture of the screen below it drawn (or all of it
    // again), so that the popup that takes its place pictures that screen.
    void showOnlyTheScreenBelow(bool only);
    void onEnter() override;

protected:
    const char* getDumpKind() const override { return "PointBuyConfirmingPopup"; }

private:
    PointBuyConfirmingPopup()
        : PointBuyNotBoughtPopup(kText, 8, 2, kConfirmingTitle)
    {
    }
};
