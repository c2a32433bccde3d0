#pragma once

// Two notices over the running screen that say why a raid action cannot go
// on, each with one "閉じる" that drops every pushed scene and leaves for a
// screen where nothing stale stays reachable:
// - SpecialEventTradePeriodPopup: the trade period is over (the lobby);
// - SpecialEventQuestEndPopup: the requester's raid quest has ended (the
//   help-request list, or the lobby until that list is installed).
//
// Threads: main thread only.

#include "ui/PopupBaseScene.h"

#include "engine/Geometry.h"

#include <functional>
#include <string>

class SpecialEventNoticePopupBase : public PopupBaseScene {
public:
    static constexpr float kTextSize = 12;

    void callbackClose(engine::Ref* button);

protected:
    SpecialEventNoticePopupBase() = default;
    using PopupBaseScene::init;
    // The frame of the size (sized: at least the sized popups' least
    // height) with the text centred lift above the middle.
    bool initNotice(
        const engine::Size& size, bool sized, const std::string& text, float lift, std::function<void()> leave);

private:
    std::function<void()> m_leave;
};

class SpecialEventTradePeriodPopup final : public SpecialEventNoticePopupBase {
public:
    static constexpr const char* kText = "交換期間を過ぎているため\n交換できません";

    static MyScene* scene();

private:
    SpecialEventTradePeriodPopup() = default;
    const char* getDumpKind() const override { return "SpecialEventTradePeriodPopup"; }
};

class SpecialEventQuestEndPopup final : public SpecialEventNoticePopupBase {
public:
    static constexpr const char* kText = "クエストが終了していたため\n参加できませんでした";

    static MyScene* scene();

private:
    SpecialEventQuestEndPopup() = default;
    const char* getDumpKind() const override { return "SpecialEventQuestEndPopup"; }
};
