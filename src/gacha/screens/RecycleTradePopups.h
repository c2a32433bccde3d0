#pragma once

// The screens of one recycle exchange, pushed over the exchange list: the
// shortfall notice when the balance does not reach the price; otherwise the
// confirmation, whose exchange button pushes the waiting screen that sends
// the exchange and, once it is done, the result. Each reads the stored
// line-up itself and the balance from the stored avatar data.
//
// Every way from the waiting screen or the result back to the gacha top
// drops every scene beneath, so the new top is the root: the confirmation,
// the waiting screen and the popups left under a new top would show stale
// screens on a later pop.
//
// Threads: main thread only.

#include "gacha/requests/RecycleTradeConfConnect.h"

#include "ui/PopupBaseScene.h"
#include "ui/RenderSceneBase.h"

#include "engine/RefPtr.h"

#include <cstdint>

class MyScene;
class RecycleTrade;
class RecycleTradeData;

namespace engine::ui {
class Widget;
}

class RecycleTradePtErrPop final : public PopupBaseScene {
public:
    static constexpr const char* kLayout = "Layouts/Gacha/RecycleTradeErr.csb";
    static constexpr int kGroupTag = 85;
    static constexpr int kNameBoxTag = 102;
    static constexpr int kNameTag = 103;
    static constexpr int kThumbTag = 104;
    static constexpr int kBalanceBoxTag = 96;
    static constexpr int kBalanceTag = 99;
    static constexpr int kNeedTag = 105;
    static constexpr int kCloseTag = 92;

    static MyScene* scene(std::int32_t key);

protected:
    const char* getDumpKind() const override { return "RecycleTradePtErrPop"; }

private:
    RecycleTradePtErrPop() = default;
    using PopupBaseScene::init;
    bool init(std::int32_t key);

    engine::RefPtr<RecycleTrade> m_lineUp;
};

class RecycleTradeConfirmPopScene final : public PopupBaseScene {
public:
    static constexpr const char* kLayout = "Layouts/Gacha/RecycleTradeConfirmPop.csb";
    static constexpr int kGroupTag = 111;
    static constexpr int kNameBoxTag = 130;
    static constexpr int kNameTag = 135;
    static constexpr int kRestTag = 133;
    static constexpr int kThumbTag = 132;
    static constexpr int kBalanceBoxTag = 124;
    static constexpr int kBalanceTag = 127;
    static constexpr int kAfterTag = 129;
    static constexpr int kNoTag = 116;
    static constexpr int kYesTag = 119;

    static MyScene* scene(std::int32_t key);

protected:
    const char* getDumpKind() const override { return "RecycleTradeConfirmPopScene"; }

private:
    RecycleTradeConfirmPopScene() = default;
    using PopupBaseScene::init;
    bool init(std::int32_t key);

    std::int32_t m_key { 0 };
    engine::RefPtr<RecycleTrade> m_lineUp;
};

class RecycleTradeConfScene final : public RenderSceneBase, public RecycleTradeConfConnect {
public:
    static constexpr const char* kPeriodOver = "期間が終了しています";
    static constexpr const char* kDataChanged = "データに更新がありました";

    static MyScene* scene(std::int32_t key);
    // Sends the exchange of the same key again (the same check string: the
    // server answers a resend with the first result).
    void reConnect();
    // A fresh gacha top on its first tab, alone on the stack.
    static void backToGachaTop();

    void onErrorUpdate(const std::int16_t& code) override;
    void onErrorTime() override;
    void onErrorReload() override;
    void onFinishedUpdate() override;

protected:
    const char* getDumpKind() const override { return "RecycleTradeConfScene"; }

private:
    RecycleTradeConfScene() = default;
    using RenderSceneBase::init;
    bool init(std::int32_t key);

    std::int32_t m_key { 0 };
    engine::RefPtr<RecycleTrade> m_lineUp;
};

class RecycleTradeResultPop final : public PopupBaseScene {
public:
    static constexpr const char* kLayout = "Layouts/Gacha/RecycleTradeEndPop.csb";
    static constexpr const char* kPresentText
        = "アイテムと交換しました\n所持枠が一杯のため\nプレゼントBOXへ送りました";
    static constexpr int kGroupTag = 111;
    static constexpr int kNameBoxTag = 130;
    static constexpr int kNameTag = 135;
    static constexpr int kRestTag = 133;
    static constexpr int kThumbTag = 132;
    static constexpr int kMessageTag = 122;
    static constexpr int kCloseTag = 119;

    static MyScene* scene(std::int32_t key, const RewardModel& reward);

protected:
    const char* getDumpKind() const override { return "RecycleTradeResultPop"; }

private:
    RecycleTradeResultPop() = default;
    using PopupBaseScene::init;
    bool init(std::int32_t key, const RewardModel& reward);

    engine::RefPtr<RecycleTrade> m_lineUp;
};
