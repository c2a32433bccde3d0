#pragma once

// The event-point trade's two popups over the trade screen:
// - SpecialEventTradeCheckPopup: a sold-out line says so and only closes; a
//   price above the current raid's points shows the shortfall; otherwise the
//   points before and after ask for the trade, whose "はい" sends it (a
//   failed send given up leads to the lobby) and pushes the end popup;
// - SpecialEventTradePopupEnd: "交換しました" with whether the reward went to
//   the present box; "閉じる" drops every pushed scene and opens the trade
//   screen afresh on the same tab and return point (the lobby until the
//   screen is installed).
//
// Threads: main thread only.

#include "event/data/SpecialEventRaidTradeData.h"

#include "ui/PopupBaseScene.h"

#include "engine/RefPtr.h"

#include <cstdint>

class SpecialEventTradeCheckPopup final : public PopupBaseScene {
public:
    static constexpr const char* kSoldOutText = "もう交換できません";
    static constexpr const char* kPointIcon = "Parts/General/IconEventPointSmall.png";

    static MyScene* scene(MasterSpecialEventRaidTradeDataBase* entry, std::uint8_t tradeKind, std::uint8_t sceneKind);

    void callbackYes();

private:
    SpecialEventTradeCheckPopup() = default;
    using PopupBaseScene::init;
    bool init(MasterSpecialEventRaidTradeDataBase* entry, std::uint8_t tradeKind, std::uint8_t sceneKind);
    const char* getDumpKind() const override { return "SpecialEventTradeCheckPopup"; }

    engine::RefPtr<MasterSpecialEventRaidTradeDataBase> m_entry;
    std::uint8_t m_tradeKind { 0 };
    std::uint8_t m_sceneKind { 0 };
    bool m_sent { false };
};

class SpecialEventTradePopupEnd final : public PopupBaseScene {
public:
    static MyScene* scene(MasterSpecialEventRaidTradeDataBase* entry, std::uint8_t tradeKind, std::uint8_t sceneKind);

    void callBackClose();

private:
    SpecialEventTradePopupEnd() = default;
    using PopupBaseScene::init;
    bool init(MasterSpecialEventRaidTradeDataBase* entry, std::uint8_t tradeKind, std::uint8_t sceneKind);
    const char* getDumpKind() const override { return "SpecialEventTradePopupEnd"; }

    std::uint8_t m_tradeKind { 0 };
    std::uint8_t m_sceneKind { 0 };
};
