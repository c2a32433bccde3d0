#pragma once

// "パートナー解消": the breakup screens, chosen by the pair record's state.
// - PartnerBreakupScene, of three kinds (each scene named so):
//   "PartnerBreakupRequestScene" (no request pending: the waiting period in
//   days; "いいえ" back to the menu, "はい" the check),
//   "PartnerBreakupRequestCancelScene" (the player's own request: the days
//   left; back, or the withdrawal, sent once with no check),
//   "PartnerBreakupRequestWasScene" (the partner's request: the days left;
//   back only). Each from its layout "Layouts/Partner/<name>Node.csb": the
//   panel (tag 1) holding the text (2, a format of one integer), the back
//   button (3) and the action button (4).
// - PartnerBreakupRequestCheckPopup: "はい" sends the request once,
//   "いいえ" drops the pushed scenes and puts the menu in the root's place.
// - PartnerBreakupEndPopup: the request's and the withdrawal's notices,
//   whose close puts the menu (with the answered record) in the root's place.
// Giving up on a failed request leads to the lobby.
//
// Threads: main thread only.

#include "partner/data/PartnerMainData.h"

#include "ui/NoticePopup.h"
#include "ui/PopupBaseScene.h"

#include "engine/Layer.h"

#include <cstdint>

class MyScene;

class PartnerBreakupScene final : public engine::Layer {
public:
    enum Kind : std::uint8_t { Request = 0, Cancel = 1, Was = 2 };
    static constexpr int kPanelTag = 1;
    static constexpr int kTextTag = 2;
    static constexpr int kBackTag = 3;
    static constexpr int kActionTag = 4;

    static MyScene* scene(Kind kind);
    static PartnerBreakupScene* create(Kind kind);
    // The screen of the pair's state: Request without a pending request,
    // Cancel for the player's own (both his account and avatar ids), else Was.
    static Kind kindOf(const BasePartnerMainData::Data& pair);
    // Whole days of the waiting period, 1 at least.
    static std::uint32_t waitingDays(std::int64_t reserveSeconds);
    // Whole days between the period's end and now, either way, 1 at least.
    static std::uint32_t daysLeft(std::int64_t requestLeaveDate, std::int64_t reserveSeconds, std::int64_t now);

    Kind getKind() const { return m_kind; }
    void callbackBack();
    void callbackAction();
    bool isSending() const;

private:
    PartnerBreakupScene() = default;
    using engine::Layer::init;
    bool init(Kind kind);
    const char* getDumpKind() const override { return "PartnerBreakupScene"; }
    Kind m_kind { Request };
};

class PartnerBreakupRequestCheckPopup final : public PopupBaseScene {
public:
    static MyScene* scene();
    void callbackYes(engine::Ref* button);
    void callbackNo(engine::Ref* button);

private:
    PartnerBreakupRequestCheckPopup() = default;
    using PopupBaseScene::init;
    bool init() override;
    const char* getDumpKind() const override { return "PartnerBreakupRequestCheckPopup"; }
};

class PartnerBreakupEndPopup final : public NoticePopup {
public:
    static MyScene* requestEnd(); // "パートナー解消の申請をしました"
    static MyScene* cancelEnd(); // "パートナー解消の申請を取り下げました"
    void callbackYes(engine::Ref* button) override;

private:
    PartnerBreakupEndPopup() = default;
    static MyScene* make(const char* message, const char* name);
    const char* getDumpKind() const override { return "PartnerBreakupEndPopup"; }
    bool m_closed { false };
};
