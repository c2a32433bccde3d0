#pragma once

// "通知設定" of the pair: which partner events may notify the device (the
// partner chat, teasers, presents, the guardian scout, each off or on) and
// how often the partner chat may. The screen edits its own copy of the
// device's settings record; its confirm button sends the copy when it
// differs from the record and returns to the menu once the answer has
// become the record, so the record never holds a choice the server lacks;
// the header's back returns without sending and the choices made are
// dropped. Giving up on a failed send leads to the lobby. With the game's
// notifications off, the off layout and a notice that nothing arrives.
//
// Threads: main thread only.

#include "engine/Layer.h"

#include <cstdint>
#include <vector>

class MyScene;
namespace engine::ui {
class Button;
class Widget;
}

class PartnerPushSettingScene final : public engine::Layer {
public:
    static constexpr int kPanelTag = 707;
    static constexpr int kConfirmTag = 659;
    static constexpr int kCycleTag = 204;
    static constexpr int kCycleTextTag = 205;
    static constexpr const char* kPickerName = "cycle_picker";
    static constexpr const char* kRequestName = "partner_push_setting";
    static constexpr const char* kOnLayout = "Layouts/Popup/PartnerPushSettingOn.csb";
    static constexpr const char* kOffLayout = "Layouts/Popup/PartnerPushSettingOff.csb";

    static MyScene* scene();
    static PartnerPushSettingScene* create();
    static void returnScene();

    // An item's off or on button, by its tag.
    void callBackButton(engine::ui::Widget* button);
    // The panel from the copy; the first time also makes the cycle a button.
    void buttonEventSetting(bool first);
    void openCyclePicker();
    void pickCycle(std::size_t position);
    void callbackConfirm();

    std::uint32_t getPushState() const { return m_pushState; }
    std::uint32_t getCycle() const { return m_cycle; }
    bool isChanged() const;
    bool isSending() const;
    engine::Node* getPanel() const { return m_panel; }
    // The group's off (false) or on (true) button.
    engine::ui::Button* getButton(int groupTag, bool on) const;

private:
    PartnerPushSettingScene() = default;
    bool init() override;
    const char* getDumpKind() const override { return "PartnerPushSettingScene"; }
    void setItem(int item, bool on);
    bool isItemOn(int item) const;

    engine::Node* m_panel { nullptr };
    std::uint32_t m_pushState { 0 };
    std::uint32_t m_cycle { 0 };
    std::vector<std::uint32_t> m_cycles;
};
