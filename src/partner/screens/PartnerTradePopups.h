#pragma once

// The partner exchange's popups: PartnerTradeCheckPopup (why the offer cannot
// be taken, the coins' shortage, or the question whose yes sends the trade,
// once), PartnerTradePopupEnd (the reward received, or sent to the partner's
// box; its close opens the exchange on the offer's tab without a download)
// and PartnerTradePeriodPopup (a period the server found ended; its close
// opens the limited tab with a fresh download).
//
// Threads: main thread only.

#include "ui/PopupBaseScene.h"

#include "engine/RefPtr.h"

#include <cstdint>

class MyScene;
class PartnerTradeMasterDataBase;

class PartnerTradeCheckPopup final : public PopupBaseScene {
public:
    static MyScene* scene(PartnerTradeMasterDataBase* offer, bool present);
    void callbackYes();
    void callbackNo();
    void callbackClose();
    // The body shown: "message", "shortage" or "check".
    const std::string& getShown() const { return m_shown; }

private:
    PartnerTradeCheckPopup() = default;
    using PopupBaseScene::init;
    bool init(PartnerTradeMasterDataBase* offer, bool present);
    const char* getDumpKind() const override { return "PartnerTradeCheckPopup"; }
    engine::RefPtr<PartnerTradeMasterDataBase> m_offer;
    bool m_present { false };
    bool m_sent { false };
    std::string m_shown;
};

class PartnerTradePopupEnd final : public PopupBaseScene {
public:
    static MyScene* scene(PartnerTradeMasterDataBase* offer, std::uint8_t kind, bool present);
    void callBackClose();

private:
    PartnerTradePopupEnd() = default;
    using PopupBaseScene::init;
    bool init(PartnerTradeMasterDataBase* offer, std::uint8_t kind, bool present);
    const char* getDumpKind() const override { return "PartnerTradePopupEnd"; }
    std::uint8_t m_kind { 0 };
};

class PartnerTradePeriodPopup final : public PopupBaseScene {
public:
    static MyScene* scene();
    void callbackClose();

private:
    PartnerTradePeriodPopup() = default;
    using PopupBaseScene::init;
    bool init();
    const char* getDumpKind() const override { return "PartnerTradePeriodPopup"; }
};
