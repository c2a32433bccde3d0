#pragma once

// "通知設定": which guild events may notify the device (the chat, a normal
// and a special support, each off or on) and how often the guild chat may.
// Each choice goes into the device's settings record at once; the close
// sends the record's choices when they differ from the settings the server
// last answered and pops once the answer has become the record. The
// header's back pops without sending and keeps the choices: the next visit
// shows them and its close sends them. Giving up on a failed send leads to the lobby. With the game's
// notifications off, a notice says that nothing arrives until they are on.
//
// Threads: main thread only.

#include "ui/PushSettingLayer.h"

#include "engine/Layer.h"
#include "engine/RefPtr.h"

#include <cstdint>

class ConnectBase;
class MyScene;

class GuildPushSettingScene final : public engine::Layer {
public:
    static constexpr int kPanelTag = PushSettingLayer::kPanelTag;
    static constexpr int kCloseTag = PushSettingLayer::kCloseTag;
    static constexpr int kCycleTag = PushSettingLayer::kCycleTag;
    static constexpr int kCycleTextTag = PushSettingLayer::kCycleTextTag;
    static constexpr const char* kPickerName = PushSettingLayer::kPickerName;

    // Pushable over the management menu.
    static MyScene* scene();
    static void returnScene();

    // An item's off or on button, by its tag.
    void callBackButton(engine::ui::Widget* button) { m_settings->callBackButton(button); }
    void openCyclePicker() { m_settings->openCyclePicker(); }
    void callbackClose();

    std::uint32_t getPushState() const { return m_settings->getPushState(); }
    std::uint32_t getCycle() const { return m_settings->getCycle(); }
    bool isChanged() const;
    bool isSending() const;
    engine::Node* getPanel() const { return m_settings->getPanel(); }
    // The group's off (false) or on (true) button.
    engine::ui::Button* getButton(int groupTag, bool on) const { return m_settings->getButton(groupTag, on); }

private:
    GuildPushSettingScene() = default;
    bool init() override;
    const char* getDumpKind() const override { return "GuildPushSettingScene"; }

    PushSettingLayer* m_settings { nullptr };
    engine::RefPtr<ConnectBase> m_request;
};
