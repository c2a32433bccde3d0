#pragma once

// The scout's investment popups: the amount (from 0 to the smaller of the
// held partner coins and what the goal misses, decided only above 0), the
// confirmation that sends the investment (once: a second yes while it is on
// its way sends nothing), the notice that it is done (the amount missing
// before and now) and the notice that the partner's investment reached the
// goal first. An investment that reaches the goal plays the departure
// staging in place of the done notice.
//
// Threads: main thread only.

#include "ui/NoticePopup.h"
#include "ui/PopupBaseScene.h"

#include <cstdint>

class MyScene;
class PopupInvestmentSelect;

class PartnerScoutInvestmentSelectPopup final : public PopupBaseScene {
public:
    static MyScene* scene();
    std::uint32_t getChosen() const { return m_chosen; }
    PopupInvestmentSelect* getSelect() const { return m_select; }
    // What the amount may reach: the smaller of the held coins and what the
    // goal misses, never below 0.
    static std::uint32_t most();

private:
    PartnerScoutInvestmentSelectPopup() = default;
    using PopupBaseScene::init;
    bool initSelect();
    const char* getDumpKind() const override { return "PartnerScoutInvestmentSelectPopup"; }

    PopupInvestmentSelect* m_select { nullptr }; // children
    std::uint32_t m_chosen { 0 };
};

class PartnerScoutInvestmentCheckPopup final : public PopupBaseScene {
public:
    static MyScene* scene(std::uint32_t amount);
    void callbackYes(engine::Ref* button);
    void callbackNo(engine::Ref* button);

private:
    PartnerScoutInvestmentCheckPopup() = default;
    using PopupBaseScene::init;
    bool initCheck(std::uint32_t amount);
    const char* getDumpKind() const override { return "PartnerScoutInvestmentCheckPopup"; }

    std::uint32_t m_amount { 0 };
    bool m_sending { false };
};

class PartnerScoutInvestmentEndPopup final : public PopupBaseScene {
public:
    static MyScene* scene(std::uint32_t amount);
    void callbackClose(engine::Ref* button);
    void onEndScaling() override;
    // The missing amount before the investment and now, never below 0.
    static std::int64_t missingNow();

private:
    PartnerScoutInvestmentEndPopup() = default;
    using PopupBaseScene::init;
    bool initEnd(std::uint32_t amount);
    const char* getDumpKind() const override { return "PartnerScoutInvestmentEndPopup"; }
};

class PartnerScoutInvestmentErrorPopup final : public NoticePopup {
public:
    static MyScene* scene();
    // Back to the scout screen with a new download.
    void callbackYes(engine::Ref* button) override;

private:
    PartnerScoutInvestmentErrorPopup() = default;
    const char* getDumpKind() const override { return "PartnerScoutInvestmentErrorPopup"; }
};
