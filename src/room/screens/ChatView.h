#pragma once

// The chat panel that the social screens embed at the bottom: the chat frame
// with its log list, connected tab by tab to the chat kinds of its place.
// It shows the log (or the block notice) of the selected kind once every tab
// has loaded, appends new messages of that kind, sends free texts, phrases
// and stamps, keeps the other tabs' badges, stretches with its handle, hands
// new messages to the room's balloons, and leads through the chat tutorial
// the first time.
//
// Automatic connection (on after creation): connects when the screen has
// entered and disconnects when the view leaves the stage; off, neither
// happens and the screen calls setReconnection itself.
//
// The official chat list belongs to the full-screen chat; it opens through
// setOfficialScene, which that feature installs.
//
// Threads: main thread only.

#include "room/data/ChatUtil.h"
#include "room/screens/ChatBase.h"
#include "room/screens/ChatFooter.h"
#include "room/screens/ChatHeader.h"
#include "room/screens/ChatScreenBase.h"
#include "ui/StretchHandle.h"

#include "engine/RefPtr.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class BarPointedArrow;
class BarPointedFinger;
class BubbleNodeLayer;
class ChatBalloonListener;
class NpcMessageWindow;
class ModalLayer;
class MyScene;

class ChatView final : public ChatBase, public ChatScreenBase, public StretchHandleListener {
public:
    static constexpr float kConnectDelay = 0.25f;
    static constexpr const char* kScheculeKeyChatViewConnectStart = "chat_view_connect_start";
    static constexpr const char* kNextTutorialKey = "next_tutorial";
    static constexpr float kFriendBarHeight = 30;
    static constexpr int kCancelLayerTag = 3;
    static constexpr int kDetailLayerTag = 4;
    static constexpr int kFriendBarTag = 10;

    // The official chat list over the screen; it may set the official flag.
    using OfficialScene = std::function<MyScene*(std::uint8_t& officialFlg)>;
    static void setOfficialScene(OfficialScene scene);

    // The panel's pictures and its stretch handle's.
    static std::vector<std::string> getImageFiles(ChatUtil::ChatPlace place);
    // The layer is the embedding screen's; it parents the connections.
    static ChatView* create(ChatUtil::ChatPlace place, engine::Node* layer, const engine::Vec2& offset, float logHeight);

    void setAutoConnect(bool autoConnect) { m_autoConnect = autoConnect; }
    bool getAutoConnect() const { return m_autoConnect; }
    // Empties the log and connects the tabs again from the first.
    void setReconnection();
    void disconnectsocket();
    void startConnect();
    void setSubNode(engine::Node* node) { m_subNodes.push_back(node); }
    ChatBalloonListener* getChatBalloonListener() const { return m_balloonListener; }
    void setChatBalloonListener(ChatBalloonListener* listener) { m_balloonListener = listener; }
    bool getNowTutorialFlg() const { return m_nowTutorialFlg; }
    std::uint32_t getNowChatRoomId() const { return getRoomId(getChatKind()); }
    bool isLoaded() const { return m_connectIndex >= ChatHeader::getTag(m_place).size(); }
    std::uint8_t getTutorialSection() const { return m_section; }
    // The tutorial's overlay (on the view's parent), talk and pointers; null
    // when none is shown.
    BubbleNodeLayer* getTutorialOverlay() const { return m_overlay.get(); }
    NpcMessageWindow* getTutorialTalk() const { return m_talk; }
    BarPointedArrow* getTutorialArrow() const { return m_arrow; }
    BarPointedFinger* getTutorialFinger() const { return m_finger; }

    void lockHeader();
    void unlockHeader();
    void lockFooter();
    void unlockFooter();

    // The frame's and the pickers' hooks.
    void callbackTab(std::uint8_t previousKind);
    void doFixWord(const engine::Vec2& position) override;
    void doStamp(const engine::Vec2& position) override;
    void doOfficial() override;
    void removeDetailLayer() override;

    void onResizeLogBg(const engine::Size& oldSize, const engine::Size& newSize) override;
    void onChatLock(const std::uint8_t& kind) override;
    void onChatUnlock(const std::uint8_t& kind) override;
    std::uint32_t onGetChatParentId(const std::uint8_t& kind) override;
    void onSetNewMessage(const ChatLogData& entry, const std::uint8_t& kind) override;
    void onSetViewLog(const std::uint8_t& kind) override;
    void onSetViewBlockLog(const std::uint8_t& kind) override;
    void onSetUnreadIcon(const std::uint8_t& myMessageFlg) override;
    engine::Node* getLogCell(MyTableViewLayer* table, std::uint16_t index) override;
    void onMoveStretch(float delta) override;
    void onLoadStart(std::uint8_t kind) override;
    void onLoadEnd(std::uint8_t kind) override;

    void onEnterTransitionDidFinish() override;
    void onExit() override;

    ~ChatView() override;

private:
    ChatView() = default;
    using ChatBase::init;
    bool init(ChatUtil::ChatPlace place, engine::Node* layer, const engine::Vec2& offset, float logHeight);
    const char* getDumpKind() const override { return "ChatView"; }
    void describe(engine::DumpLine& line) const override;
    std::uint8_t getSendKind() const override { return getChatKind(); }
    bool showsBalloonsFor(std::uint8_t kind) const;
    bool isFriendKind(std::uint8_t kind) const;
    void createFriendMenu();
    BalloonDetailLayer* addDetailLayer(const engine::Vec2& anchor, const engine::Size& size);
    // None when the tap closed the open balloon instead.
    BalloonDetailLayer* openPickerBalloon(const engine::Vec2& position, const engine::Size& size);
    void refreshBadges();
    // The chat tutorial: the talk over the official button, the official
    // button, the talk over the tabs and inputs, the caution, the report.
    void startTutorial();
    void playSection();
    void sectionDetail();
    void sectionOfficial();
    void sectionDetail2();
    void sectionDetail3();
    void endTutorial();
    // Opens the talk of the chat tutorial's text on the overlay, with a tap
    // anywhere advancing it; null without the text.
    NpcMessageWindow* openTalk(std::uint32_t textId, std::function<void()> skip);
    // The arrow at once on the node, at the angle and distance.
    void pointArrow(engine::Node* node, float angle, float distance);
    // Floats the node over the overlay (or spotlights it) and points the
    // arrow at it; nothing without the node.
    void showOn(engine::Node* node, bool spotlight, float angle, float distance);
    // Hides the talk and the arrow and gives the overlay back its plain dim.
    void resetOverlay();
    // Section 3: the caution.
    void toCaution();

    bool m_autoConnect { true };
    engine::RefPtr<ChatCancelLayer> m_cancelLayer;
    engine::RefPtr<ModalLayer> m_modalLayer;
    std::vector<engine::Node*> m_subNodes;
    std::size_t m_connectIndex { 0 };
    std::uint8_t m_officialFlg { 0 };
    engine::Node* m_layer { nullptr };
    ChatBalloonListener* m_balloonListener { nullptr };
    bool m_nowTutorialFlg { false };
    std::uint8_t m_section { 0 };
    engine::RefPtr<BubbleNodeLayer> m_overlay;
    BarPointedArrow* m_arrow { nullptr };
    BarPointedFinger* m_finger { nullptr };
    NpcMessageWindow* m_talk { nullptr };
};
