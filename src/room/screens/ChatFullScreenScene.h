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

#include "core/CautionDisconnectEvent.h"
#include "room/data/ChatLogData.h"
#include "room/requests/ChatSocketBase.h"
#include "room/requests/ChatSocketListener.h"
#include "room/screens/ChatCancelLayer.h"
#include "room/screens/ChatConfigLayer.h"
#include "room/screens/ChatFixedWordLayer.h"
#include "room/screens/ChatFooter.h"
#include "room/screens/ChatFullHeader.h"
#include "room/screens/ChatLogLayer.h"
#include "room/screens/ChatStampLayer.h"

#include "engine/Layer.h"
#include "engine/RefPtr.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class MyScene;

class ChatFullScreenScene final : public engine::Layer,
                                  public ChatSocketBase,
                                  public ChatSocketListener,
                                  public ChatFixedWordLayerListener,
                                  public ChatStampLayerListener,
                                  public ChatLogLayerDataSource,
                                  public ChatCancelLayerListener,
                                  public ChatConfigLayerListener,
                                  public CautionDisconnectEvent {
public:
    static constexpr int kHeaderLockTag = 1;
    static constexpr int kFooterLockTag = 2;
    static constexpr int kDetailLayerTag = 3;
    static constexpr int kCancelLayerTag = 4;
    static constexpr int kLoadingTag = 5;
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
    void removeDetailLayer();
    void callbackHeaderBtn(ChatFullHeader::HeaderBtn button, engine::Node* node);
    void callbackBtn(ChatFooter::FooterBtn button, engine::Node* node);
    void callbackEditBox(ChatFooter::EditBoxProc proc, MyEditBox* box, const std::string& text);

    std::uint8_t getKind() const { return m_kind; }
    bool isBrowseOnly() const { return m_browseOnly; }
    bool isReconnectPending() const { return m_reconnectPending; }
    const std::vector<ChatLogData>& getShownLog() const { return m_logs; }
    ChatFullHeader* getHeader() const { return m_header; }
    ChatFooter* getFooter() const { return m_footer; }
    ChatLogLayer* getLogLayer() const { return m_logLayer; }
    ChatCancelLayer* getCancelLayer() const { return m_cancelLayer.get(); }

    void onChatLock(const std::uint8_t& kind) override;
    void onChatUnlock(const std::uint8_t& kind) override;
    void onHeaderUnlock(const std::uint8_t& kind) override;
    std::uint32_t onGetChatParentId(const std::uint8_t& kind) override;
    void onSetNewMessage(const ChatLogData& entry, const std::uint8_t& kind) override;
    void onSetAvatarData(const std::uint32_t& avatarId) override;
    void onSetViewLog(const std::uint8_t& kind) override;
    void onSetViewBlockLog(const std::uint8_t& kind) override;
    void onSetUnreadIcon(const std::uint8_t&) override { }
    void onReconnection() override { m_reconnectPending = true; }
    void onSendFixedWord(const std::uint8_t wordId, const std::string& text) override;
    void onSendStamp(std::uint32_t stampId, bool bonus) override;
    void onCancelTouch() override { removeDetailLayer(); }
    std::uint16_t getAllCellNum() override { return static_cast<std::uint16_t>(m_logs.size()); }
    engine::Node* getLogCell(MyTableViewLayer* table, std::uint16_t index) override;
    std::uint32_t getLogDataAvatarId(std::uint16_t index) override;
    void onSelectConfigLayer(const std::uint8_t buttonFlg, bool value) override;
    void onCharSocketJoinFinished() override { }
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
    void emptyLog();
    void didFinish();
    void addDetailLayer(std::uint8_t tipDirection, const engine::Vec2& point, const engine::Size& size);
    engine::Vec2 footerPoint(const engine::Vec2& position) const;
    void doConfig(const engine::Vec2& point);
    void doFixWord(const engine::Vec2& position);
    void doStamp(const engine::Vec2& position);
    void showPicker(const engine::Vec2& position, const engine::Size& size, engine::Node* picker);
    void doImgPost();
    void doFriendTo();
    void doDetail();
    void doOfficial();

    std::uint8_t m_kind { 0 };
    ChatFullHeader* m_header { nullptr };
    ChatFooter* m_footer { nullptr };
    ChatLogLayer* m_logLayer { nullptr };
    engine::RefPtr<ChatCancelLayer> m_cancelLayer;
    bool m_browseOnly { false };
    std::uint32_t m_parentId { 0 };
    bool m_reconnectPending { false };
    // Set by the official list when its tutorial is skipped; not read here.
    std::uint8_t m_officialListFlg { 0 };
    std::vector<ChatLogData> m_logs;
};
