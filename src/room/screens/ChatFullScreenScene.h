#pragma once

// One chat room over the whole screen: the friend chat with the chosen
// friend, the guild chat (the own guild's, or another guild's read-only),
// the partner chat or an official chat, with the title bar, the log list
// and the footer. It is its own chat client: it connects once the screen
// has entered and disconnects when it leaves the stage, so every popup
// pushed over it reloads the room on return; only the posted image viewer
// (which clears _autoConnect before it is pushed) keeps the connection. A
// lost socket reconnects on the next frame instead of leading to the title.
//
// The guild's and the pair's names of the title come from their features
// through setTitleSource.
//
// Threads: main thread only.

#include "room/screens/ChatConfigLayer.h"
#include "room/screens/ChatFooter.h"
#include "room/screens/ChatFullHeader.h"
#include "room/screens/ChatScreenBase.h"

#include "engine/Layer.h"
#include "engine/RefPtr.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class MyScene;

class ChatFullScreenScene final : public engine::Layer, public ChatScreenBase, public ChatConfigLayerListener {
public:
    static constexpr int kHeaderLockTag = 1;
    static constexpr int kDetailLayerTag = 3;
    static constexpr int kCancelLayerTag = 4;
    static constexpr const char* kDidFinishKey = "did_finish";

    // Off while the posted image viewer is over the chat: the chat keeps its
    // socket and its log, and the next entering turns it on again.
    static bool _autoConnect;

    // The guild's name (guild kind) or the pair's name (partner kind).
    using TitleSource = std::function<std::string(std::uint8_t kind)>;
    static void setTitleSource(TitleSource source);

    // The chat pane's official button opens the official chat list.
    static void install();

    static MyScene* scene(std::uint8_t kind, bool browseOnly, std::uint32_t parentId);
    static ChatFullScreenScene* create(std::uint8_t kind, bool browseOnly, std::uint32_t parentId);

    std::string getHeaderTitle() const;
    void setReconnection();
    void doReturn();
    void lockHeader();
    void unlockHeader();
    void lockFooter();
    void unlockFooter();
    void removeDetailLayer() override;
    void callbackHeaderBtn(ChatFullHeader::HeaderBtn button, engine::Node* node);

    std::uint8_t getKind() const { return m_kind; }
    bool isBrowseOnly() const { return m_browseOnly; }
    bool isReconnectPending() const { return m_reconnectPending; }
    ChatFullHeader* getHeader() const { return m_header; }
    ChatFooter* getFooter() const { return m_footer; }

    void onChatLock(const std::uint8_t& kind) override;
    void onChatUnlock(const std::uint8_t& kind) override;
    void onHeaderUnlock(const std::uint8_t& kind) override;
    std::uint32_t onGetChatParentId(const std::uint8_t& kind) override;
    void onSetNewMessage(const ChatLogData& entry, const std::uint8_t& kind) override;
    void onSetViewLog(const std::uint8_t& kind) override;
    void onSetViewBlockLog(const std::uint8_t& kind) override;
    void onSetUnreadIcon(const std::uint8_t&) override { }
    void onReconnection() override { m_reconnectPending = true; }
    engine::Node* getLogCell(MyTableViewLayer* table, std::uint16_t index) override;
    void onSelectConfigLayer(const std::uint8_t buttonFlg, bool value) override;
    void onLoadStart(std::uint8_t kind) override;
    void onLoadEnd(std::uint8_t kind) override;
    void replaceCautionScene(engine::EventCustom*) override { m_reconnectPending = true; }

    void onEnterTransitionDidFinish() override;
    void onExit() override;
    void update(float dt) override;

    ~ChatFullScreenScene() override;

private:
    ChatFullScreenScene() = default;
    using engine::Layer::init;
    bool init(std::uint8_t kind, bool browseOnly, std::uint32_t parentId);
    const char* getDumpKind() const override { return "ChatFullScreenScene"; }
    std::uint8_t getSendKind() const override { return m_kind; }
    void didFinish();
    BalloonDetailLayer* addDetailLayer(std::uint8_t tipDirection, const engine::Vec2& point, const engine::Size& size);
    void doConfig(const engine::Vec2& point);
    void doFixWord(const engine::Vec2& position) override;
    void doStamp(const engine::Vec2& position) override;
    BalloonDetailLayer* addPickerBalloon(const engine::Vec2& position, const engine::Size& size);
    void doImgPost();
    void doFriendTo();
    void doDetail();
    void doOfficial() override;

    std::uint8_t m_kind { 0 };
    ChatFullHeader* m_header { nullptr };
    ChatFooter* m_footer { nullptr };
    engine::RefPtr<ChatCancelLayer> m_cancelLayer;
    bool m_browseOnly { false };
    std::uint32_t m_parentId { 0 };
    bool m_reconnectPending { false };
    // Set by the official list when its tutorial is skipped; not read here.
    std::uint8_t m_officialListFlg { 0 };
};
