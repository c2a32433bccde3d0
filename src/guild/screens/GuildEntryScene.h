#pragma once

// The home of a guild member: the guild room (the members walk, emote and
// give Nice over the guild namespace) with the guild chat pane under it, the
// guild's name plate, the entry to the full-screen guild chat, the motion
// picker, the guild menu (with the count of join requests), the function
// menu of the guild's activities and the guild's detail shown while its
// button is held. The header leads back to the lobby and to the guild log;
// the back key waits while the chat pane runs its own lesson and until the
// first visit's tour (GuildEntryTour) has been reported. A Nice given
// in the room is told in the guild chat. The management, log and activity
// screens open from here once they are built.
//
// Threads: main thread only.

#include "guild/data/GuildMainData.h"

#include "room/screens/RoomCommon.h"

class ChatView;
class GuildEntryDetail;
class GuildEntryTour;
class HeaderEx;
class MyScene;

class GuildEntryScene final : public RoomCommon {
public:
    static constexpr int kMotionPickerTag = 1;
    static constexpr int kMotionPickerZ = 1;
    static constexpr int kFunctionButtonTag = 2;
    static constexpr int kFunctionMenuTag = 3;
    static constexpr int kFunctionMenuZ = 2;
    static constexpr int kDetailButtonZ = 3;
    static constexpr int kDetailPanelZ = 105;
    static constexpr int kBadgeTag = 10;
    static constexpr int kChatZ = 101;
    static constexpr int kHeaderZ = 102;
    static constexpr int kFooterZ = 103;

    static MyScene* scene(bool fromSupport);
    static GuildEntryScene* create(bool fromSupport);

    void onNice(const std::string& avatarName) override;
    void connectEnd() override;
    void onEnterTransitionDidFinish() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void closeDetail();
    void createFunctionDetail(bool animated);
    void createHeader();
    // Where a pick of the function menu leads (nothing for a kind without a screen).
    void openFunction(std::uint8_t kind);
    void callbackManagement();

    engine::Node* getManagementButton() const { return m_managementButton; }
    engine::Node* getDetailButton() const { return m_detailButton; }
    GuildEntryDetail* getDetail() const { return m_detail; }
    HeaderEx* getHeader() const { return m_header; }
    ChatView* getChatView() const { return m_chatView; }
    // The first visit's tour while it runs; null once reported or done.
    GuildEntryTour* getTour() const { return m_tour; }

private:
    GuildEntryScene() = default;
    using RoomCommon::init;
    bool init(bool fromSupport);
    const char* getDumpKind() const override { return "GuildEntryScene"; }
    void openMotion(engine::Node* button);
    void openChat();
    void createTour();

    BaseGuildMainData::Data m_guild;
    bool m_fromSupport { false };
    ChatView* m_chatView { nullptr };
    HeaderEx* m_header { nullptr };
    engine::Node* m_managementButton { nullptr };
    engine::Node* m_detailButton { nullptr };
    GuildEntryDetail* m_detail { nullptr };
    GuildEntryTour* m_tour { nullptr };
};
