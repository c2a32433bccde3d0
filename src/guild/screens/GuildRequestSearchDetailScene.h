#pragma once

// A guild's detail with the join request, reached two ways:
// - GuildRequestSearchDetailScene, pushed by a row of the search result;
//   its back button pops it. After the question the request is sent; a
//   guild that approves at once takes the player in ("ギルドに加入しました"),
//   any other records the request ("加入申請を行いました"); the end popup's
//   close restarts the guild entry, which shows whichever home now fits.
// - GuildRequestSearchDetailRoomScene, the popup a room opens on another
//   player's avatar: it looks up that player's guild first and closes again
//   when the player belongs to none. A pending request of the player's own
//   is named in the question, since the new request replaces it. An
//   approval at once ends as on the search path, in the guild entry; a
//   recorded request ends back in the room.
// Giving up on a failed request returns to the lobby.
//
// Threads: main thread only.

#include "guild/screens/GuildDetailLayer.h"

#include "ui/PopupBaseScene.h"

#include <cstdint>
#include <functional>

class GuildCheckPopup;
class MyScene;

class GuildRequestSearchDetailScene final : public GuildDetailLayer {
public:
    // Null for a row past the end of the search result.
    static MyScene* scene(std::size_t row);
    void callbackIsSubscription(engine::Ref* node) override;

    // Sends the join request from the question; onEnd learns whether the
    // guild took the player in at once.
    static void sendJoinRequest(GuildCheckPopup& popup, std::uint32_t guildId, std::function<void(bool joined)> onEnd);

private:
    GuildRequestSearchDetailScene() = default;
    const char* getDumpKind() const override { return "GuildRequestSearchDetailScene"; }
};

class GuildRequestSearchDetailRoomScene final : public PopupBaseScene {
public:
    static constexpr int kPanelTag = 20;

    static MyScene* scene(std::uint32_t avatarId);

    // The lookup's answer: the detail of its first guild, or the popup
    // closed when there is none.
    void downloadEnd();
    void callbackIsSubscription(engine::Ref* node);
    void callbackClose(engine::Ref* button);
    void callbackChat(engine::Ref* node);
    void callbackMember(engine::Ref* node);

    std::uint32_t getGuildId() const { return m_guildId; }
    bool isChatPublic() const { return m_chatFlg; }
    const BaseGuildNotEntryData::Data& getRecord() const { return m_record; }

private:
    GuildRequestSearchDetailRoomScene() = default;
    using PopupBaseScene::init;
    bool init(std::uint32_t avatarId);
    const char* getDumpKind() const override { return "GuildRequestSearchDetailRoomScene"; }

    std::uint32_t m_guildId { 0 };
    bool m_chatFlg { false };
    BaseGuildNotEntryData::Data m_record;
    bool m_shown { false };
};
