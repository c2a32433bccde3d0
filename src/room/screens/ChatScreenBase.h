#pragma once

// What the embedded chat panel and the full-screen chat share as chat
// clients with a log list and a footer: the log they show (its rows, the
// rows refreshed once a writer's avatar data came), the footer's buttons,
// sending what the input and the pickers give, the picker in its balloon,
// the loading mark over the log and the footer's lock. The owner says which
// kind it sends to and how its balloons open and close.
//
// Threads: main thread only.

#include "room/data/ChatLogData.h"
#include "room/requests/ChatSocketBase.h"
#include "room/requests/ChatSocketListener.h"
#include "room/screens/ChatCancelLayer.h"
#include "room/screens/ChatFixedWordLayer.h"
#include "room/screens/ChatFooter.h"
#include "room/screens/ChatLogLayer.h"
#include "room/screens/ChatStampLayer.h"
#include "ui/CautionDisconnectEvent.h"

#include <cstdint>
#include <string>
#include <vector>

class BalloonDetailLayer;

class ChatScreenBase : public ChatSocketBase,
                       public ChatSocketListener,
                       public ChatFixedWordLayerListener,
                       public ChatStampLayerListener,
                       public ChatCancelLayerListener,
                       public ChatLogLayerDataSource,
                       public CautionDisconnectEvent {
public:
    static constexpr int kFooterLockTag = 2;
    static constexpr int kLoadingTag = 5;

    const std::vector<ChatLogData>& getShownLog() const { return m_logs; }
    ChatLogLayer* getLogLayer() const { return m_logLayer; }

    void callbackBtn(ChatFooter::FooterBtn button, engine::Node* node);
    void callbackEditBox(ChatFooter::EditBoxProc proc, MyEditBox* box, const std::string& text);
    virtual void removeDetailLayer() = 0;

    void onSetAvatarData(const std::uint32_t& avatarId) override;
    void onSendFixedWord(const std::uint8_t wordId, const std::string& text) override;
    void onSendStamp(std::uint32_t stampId, bool bonus) override;
    void onCancelTouch() override { removeDetailLayer(); }
    std::uint16_t getAllCellNum() override { return static_cast<std::uint16_t>(m_logs.size()); }
    std::uint32_t getLogDataAvatarId(std::uint16_t index) override;
    void onCharSocketJoinFinished() override { }

protected:
    ChatScreenBase() = default;

    // The kind the footer's input and the pickers send to.
    virtual std::uint8_t getSendKind() const = 0;
    virtual void doOfficial() = 0;
    virtual void doFixWord(const engine::Vec2& position) = 0;
    virtual void doStamp(const engine::Vec2& position) = 0;

    void emptyLog();
    // The room of a friend, guild or partner chat: the player's current
    // friend to talk to, guild and pair; 0 for any other kind.
    static std::uint32_t getParentsId(std::uint8_t kind);
    // The world point a picker's balloon points at: the footer button at
    // the position (in the footer's base layer).
    static engine::Vec2 footerButtonPoint(ChatFooter* footer, const engine::Vec2& position);
    // The picker (none when it could not be made) in the balloon's window,
    // and the balloon shown.
    static void showPicker(BalloonDetailLayer* balloon, engine::Node* picker, const engine::Size& size);
    // Hides the balloon of the tag without its closing action; false while
    // it is still opening or closing, when it stays.
    static bool hideBalloon(engine::Node* owner, int tag);
    // The loading mark in the middle of the parent, made on first use.
    static void showLoading(engine::Node* parent);
    static void hideLoading(engine::Node* parent);
    // A modal layer over the footer, swallowing its touches, and its mask.
    static void addFooterLock(engine::Node* owner, ChatFooter* footer);
    static void removeFooterLock(engine::Node* owner, ChatFooter* footer, bool unmask);

    std::vector<ChatLogData> m_logs;
    ChatLogLayer* m_logLayer { nullptr };
};
