#pragma once

// The home of a guild member: the guild room (the members walk, emote and
// give Nice over the guild namespace) with the guild chat pane under it, the
// guild's name plate, the entry to the full-screen guild chat and the motion
// picker. The header leads back to the lobby. A Nice given in the room is
// told in the guild chat.
//
// Threads: main thread only.

#include "guild/data/GuildMainData.h"

#include "room/screens/RoomCommon.h"

class ChatView;
class MyScene;

class GuildEntryScene final : public RoomCommon {
public:
    static constexpr int kMotionPickerTag = 1;
    static constexpr int kMotionPickerZ = 1;
    static constexpr int kChatZ = 101;
    static constexpr int kHeaderZ = 102;
    static constexpr int kFooterZ = 103;

    static MyScene* scene(bool fromSupport);
    static GuildEntryScene* create(bool fromSupport);

    void onNice(const std::string& avatarName) override;
    void connectEnd() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void closeDetail();

    ChatView* getChatView() const { return m_chatView; }
    const BaseGuildMainData::Data& getGuild() const { return m_guild; }

private:
    GuildEntryScene() = default;
    using RoomCommon::init;
    bool init(bool fromSupport);
    const char* getDumpKind() const override { return "GuildEntryScene"; }
    void openMotion(engine::Node* button);
    void openChat();

    BaseGuildMainData::Data m_guild;
    bool m_fromSupport { false };
    ChatView* m_chatView { nullptr };
};
