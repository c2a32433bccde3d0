#pragma once

// "通知設定": which guild events may notify the device (the chat, a normal
// and a special support, each off or on) and how often the guild chat may.
// The screen edits its own copy of the device's settings record; its close
// sends the copy when it differs from the record and pops once the answer
// has become the record, so the record never holds a choice the server
// lacks; the header's back pops without sending and the choices made are
// dropped. Giving up on a failed send leads to the lobby. With the game's
// notifications off, a notice says that nothing arrives until they are on.
//
// Threads: main thread only.

#include "engine/Layer.h"
#include "engine/RefPtr.h"

#include <array>
#include <cstdint>
#include <vector>

class ConnectBase;
class MyScene;
namespace engine::ui {
class Button;
class Widget;
}

class GuildPushSettingScene final : public engine::Layer {
public:
    static constexpr int kPanelTag = 707;
    static constexpr int kCloseTag = 659;
    static constexpr int kCycleTag = 204;
    static constexpr int kCycleTextTag = 205;
    static constexpr const char* kPickerName = "cycle_picker";

    // Pushable over the management menu.
    static MyScene* scene();
    static void returnScene();

    // An item's off or on button, by its tag.
    void callBackButton(engine::ui::Widget* button);
    // The values shown on the panel; the first time also makes the cycle a button.
    void buttonEventSetting(bool first);
    void openCyclePicker();
    void callbackClose();

    std::uint32_t getPushState() const { return m_pushState; }
    std::uint32_t getCycle() const { return m_cycle; }
    bool isChanged() const;
    bool isSending() const;
    engine::Node* getPanel() const { return m_panel; }
    // The group's off (false) or on (true) button.
    engine::ui::Button* getButton(int groupTag, bool on) const;

private:
    GuildPushSettingScene() = default;
    bool init() override;
    const char* getDumpKind() const override { return "GuildPushSettingScene"; }
    bool isItemOn(int item) const;
    void setItem(int item, bool on);

    engine::Node* m_panel { nullptr };
    std::uint32_t m_pushState { 0 };
    std::uint32_t m_cycle { 0 };
    std::vector<std::int32_t> m_cycles;
    engine::RefPtr<ConnectBase> m_request;
};
