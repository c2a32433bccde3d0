#pragma once

// The chat panel of a guardian battle: a short log of the battle room's chat
// over the footer with the free text, the fixed phrases and the stamps,
// joined as the guardian battle's chat (parent 555, key "chat_" + the room's
// name) while it is on the stage. Every line it receives is also told on its
// emitter ("inputStamp", "inputMessage"), so the battle shows it over the
// writer's guardian.
//
// Threads: main thread only.

#include "core/MyEmitter.h"
#include "room/screens/BattleChatBase.h"
#include "room/screens/ChatFooter.h"

#include "engine/RefPtr.h"

#include <cstdint>
#include <string>
#include <vector>

class BalloonDetailLayer;

class GuardianBattleChat final : public BattleChatBase, public MyEmitter {
public:
    static constexpr const char* kInputStamp = "inputStamp";
    static constexpr const char* kInputMessage = "inputMessage";
    // The guardian battle's chat rooms all hang under this parent.
    static constexpr std::uint32_t kChatParentId = 555;
    static constexpr int kCancelLayerTag = 2;
    static constexpr int kPickerTag = 3;

    // The layer is the battle's, on which the panel takes its touches.
    static GuardianBattleChat* create(const std::string& roomName, engine::Node* layer);

    const std::string& getUniqueKey() const { return m_uniqueKey; }
    // Offline (set before it enters the stage), the panel joins no chat: a
    // scripted battle has nobody to talk to.
    void setOffline(bool offline) { m_offline = offline; }
    BalloonDetailLayer* getPicker() const;

    // The footer's hooks.
    void callbackBtn(ChatFooter::FooterBtn button, engine::Node* node);
    void callbackEditBox(ChatFooter::EditBoxProc proc, MyEditBox* box, const std::string& text);

    std::uint32_t onGetChatParentId(const std::uint8_t&) override { return kChatParentId; }
    std::string onGetChatUniqueKey(const std::uint8_t&) override { return m_uniqueKey; }
    void onSetNewMessage(const ChatLogData& entry, const std::uint8_t& kind) override;
    void onSetUnreadIcon(const std::uint8_t&) override { }
    void onSendFixedWord(const std::uint8_t wordId, const std::string& text) override;
    void onSendStamp(std::uint32_t stampId, bool bonus) override;
    void onCancelTouch() override { closePicker(); }

    void onEnter() override;
    void onExit() override;

    ~GuardianBattleChat() override;

private:
    GuardianBattleChat() = default;
    using BattleChatBase::init;
    bool init(const std::string& roomName, engine::Node* layer);
    const char* getDumpKind() const override { return "GuardianBattleChat"; }

    void openPicker(bool stamps, const engine::Vec2& buttonPosition);
    void closePicker();

    bool m_offline { false };
    std::string m_uniqueKey;
    engine::RefPtr<ChatCancelLayer> m_cancelLayer;
};
