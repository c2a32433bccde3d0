#pragma once

// The chat panel of a quest battle: the frame of a battle without tabs (a
// raid's with the rescue-request button), connected to the battle chat of
// the room (parent: the host, key: the room's name) while it is on the
// stage, with the fixed phrase and stamp pickers in a balloon and the
// free-text input. Every message it shows goes to the listener too, so the
// battle can show it over the speaker.
//
// Bonus stamps: at the start of a battle up to three favourite stamps are
// drawn, counted on the stamp button and sent with the bonus mark; sending
// one uses it up.
//
// Allowance: Online chats over the socket. Offline shows what the player
// sends in the own log only (the fixed phrases do not open). Disabled is
// final: the log is emptied, the connection closed, the buttons, touches
// and input do nothing (a typed text stays in the input).
//
// Threads: main thread only.

#include "room/screens/BattleChatBase.h"
#include "room/screens/ChatFooter.h"

#include "engine/RefPtr.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class BalloonDetailLayer;
class BattleRoom;
class ChatStampFavorite;
class ModalLayer;

class BattleChatListener {
public:
    virtual ~BattleChatListener() = default;
    virtual void onBattleChatMessage(std::uint32_t /*avatarId*/, const std::string& /*message*/) { }
    virtual void onBattleChatStamp(std::uint32_t /*avatarId*/, std::uint32_t /*stampImgId*/, bool /*bonus*/) { }
    virtual void onBattleHelpRequest(std::uint8_t /*kind*/) { }
};

class BattleChat final : public BattleChatBase {
public:
    enum class ChatAllowLevel : std::uint8_t { Online = 0, Offline = 1, Disabled = 2 };

    static constexpr int kHelpRequestTag = 0;
    static constexpr int kCancelLayerTag = 2;
    static constexpr int kBonusIconTag = 3;
    static constexpr int kBonusCountTag = 4;
    static constexpr int kStampLayerTag = 5;
    static constexpr std::size_t kBonusTries = 10;
    static constexpr const char* kBonusIcon = "Parts/General/IconInfo.png";

    // The listener (not owned) hears every shown message and the rescue
    // request; the layer is the battle's, over which the rescue request opens.
    static BattleChat* create(BattleChatListener* listener, BattleRoom* room, engine::Node* layer);

    ChatAllowLevel getAllowLevel() const { return m_allowLevel; }
    void setAllowLevel(ChatAllowLevel level) { m_allowLevel = level; }
    // Final: Disabled, the log emptied and the battle chat's socket closed.
    void setDisable();

    // Draws the bonus stamps once until clearBonusStamp: with fewer than
    // three per-mille rates the battle settings' three are used; page 0
    // draws from every favourite, another page from that page's.
    void lotteryBonusStamp(const std::vector<std::uint16_t>& rates, std::uint8_t page);
    void lotteryBonusStamp(std::uint8_t page) { lotteryBonusStamp({}, page); }
    void clearBonusStamp();
    const std::vector<std::uint32_t>& getBonusStamps() const { return m_bonusStamps; }
    bool getDrawnFlg() const { return m_drawnFlg; }

    void setHelpRequestEnable(bool enable);
    void setFooterBtmEnabled(bool enable);
    void doHelpRequest();

    // The open stamp picker, or null.
    ChatStampLayer* getStampLayer() const;
    BalloonDetailLayer* getDetailLayer() const { return m_detailLayer; }

    // Called after the stamp picker opened, and after a stamp was sent.
    const std::function<void()>& getCallbackStampView() const { return m_callbackStampView; }
    void setCallbackStampView(std::function<void()> callback) { m_callbackStampView = std::move(callback); }
    const std::function<void()>& getCallbackStampSend() const { return m_callbackStampSend; }
    void setCallbackStampSend(std::function<void()> callback) { m_callbackStampSend = std::move(callback); }

    // The footer's hooks.
    void callbackBtn(ChatFooter::FooterBtn button, engine::Node* node);
    void callbackEditBox(ChatFooter::EditBoxProc proc, MyEditBox* box, const std::string& text);
    void doFixWord(const engine::Vec2& position);
    void doStamp(const engine::Vec2& position);
    void removeDetailLayer();

    std::uint32_t onGetChatParentId(const std::uint8_t& kind) override;
    std::string onGetChatUniqueKey(const std::uint8_t& kind) override;
    void onSetNewMessage(const ChatLogData& entry, const std::uint8_t& kind) override;
    void onSetUnreadIcon(const std::uint8_t&) override { }
    void onSendFixedWord(const std::uint8_t wordId, const std::string& text) override;
    void onSendStamp(std::uint32_t stampId, bool bonus) override;
    void onCancelTouch() override;

    void onEnter() override;
    void onExit() override;

    ~BattleChat() override;

private:
    BattleChat() = default;
    using BattleChatBase::init;
    bool init(BattleChatListener* listener, BattleRoom* room, engine::Node* layer);
    const char* getDumpKind() const override { return "BattleChat"; }
    void describe(engine::DumpLine& line) const override;
    // The player's own entry, shown without the server (Offline).
    void appendLocal(const std::string& message, std::uint32_t stampId, std::uint32_t stampImgId, bool bonus);
    engine::Vec2 balloonAnchor(const engine::Vec2& position) const;
    void addDetailLayer(const engine::Vec2& anchor, const engine::Size& size);
    void updateBonusIcon();

    engine::RefPtr<BattleRoom> m_room;
    BattleChatListener* m_listener { nullptr };
    engine::Node* m_layer { nullptr }; // the battle scene's
    std::vector<engine::RefPtr<ChatStampFavorite>> m_favorites;
    std::vector<std::uint32_t> m_bonusStamps;
    engine::RefPtr<ChatCancelLayer> m_cancelLayer;
    engine::RefPtr<ModalLayer> m_modalLayer;
    bool m_drawnFlg { false };
    BalloonDetailLayer* m_detailLayer { nullptr };
    std::function<void()> m_callbackStampView;
    std::function<void()> m_callbackStampSend;
    ChatAllowLevel m_allowLevel { ChatAllowLevel::Online };
};
