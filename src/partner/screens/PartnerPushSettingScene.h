#pragma once

// "通知設定" of the pair: which partner events may notify the device (the
// partner chat, teasers, presents, the guardian scout, each off or on) and
// how often the partner chat may. Each choice goes into the device's
// settings record at once; the confirm button sends the record's choices
// when they differ from the settings the server last answered and returns
// to the menu once the answer has become the record. The header's back
// returns without sending and keeps the choices: the next visit shows them
// and its confirm sends them. Giving up on a failed send leads to the lobby. With the game's
// notifications off, the off layout and a notice that nothing arrives.
//
// Threads: main thread only.

#include "ui/PushSettingLayer.h"

#include "engine/Layer.h"

#include <cstdint>

class MyScene;

class PartnerPushSettingScene final : public engine::Layer {
public:
    static constexpr int kPanelTag = PushSettingLayer::kPanelTag;
    static constexpr int kConfirmTag = PushSettingLayer::kCloseTag;
    static constexpr int kCycleTag = PushSettingLayer::kCycleTag;
    static constexpr int kCycleTextTag = PushSettingLayer::kCycleTextTag;
    static constexpr const char* kPickerName = PushSettingLayer::kPickerName;
    static constexpr const char* kRequestName = "partner_push_setting";
    static constexpr const char* kOnLayout = "Layouts/Popup/PartnerPushSettingOn.csb";
    static constexpr const char* kOffLayout = "Layouts/Popup/PartnerPushSettingOff.csb";

    static MyScene* scene();
    static PartnerPushSettingScene* create();
    static void returnScene();

    // An item's off or on button, by its tag.
    void callBackButton(engine::ui::Widget* button) { m_settings->callBackButton(button); }
    void openCyclePicker() { m_settings->openCyclePicker(); }
    void pickCycle(std::size_t position) { m_settings->pickCycle(position); }
    void callbackConfirm();

    std::uint32_t getPushState() const { return m_settings->getPushState(); }
    std::uint32_t getCycle() const { return m_settings->getCycle(); }
    bool isChanged() const;
    bool isSending() const;
    engine::Node* getPanel() const { return m_settings->getPanel(); }
    // The group's off (false) or on (true) button.
    engine::ui::Button* getButton(int groupTag, bool on) const { return m_settings->getButton(groupTag, on); }

private:
    PartnerPushSettingScene() = default;
    bool init() override;
    const char* getDumpKind() const override { return "PartnerPushSettingScene"; }

    PushSettingLayer* m_settings { nullptr };
};
