#pragma once

// The invitation's popups. GuildInviteSearchListCheck asks whether to invite
// the ticked players (one shown alone, several in a list with their count),
// in ascending row order; "はい" sends the invitation once (inert while it
// runs) and then shows GuildInviteSearchListCheckEndPopup, which names the
// players the invitation could not reach. Its close empties the candidate
// list and, with every pushed scene dropped, opens the candidates of a
// stance search again (which searches anew) or a fresh search by id.
// GuildInviteSearchListCheckRoom is the room's one-player variant: it looks
// the tapped avatar up by id and asks; a look-up that finds nobody says the
// player cannot be invited. Its result closes it too, back in the room.
// Giving up on a failed request leads to the lobby.
//
// Threads: main thread only.

#include "guild/data/GuildRequestData.h"
#include "guild/screens/GuildInviteSearchScenes.h"

#include "ui/PopupBaseScene.h"

#include "engine/RefPtr.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class ConnectBase;
class MyScene;

// What the invitation's questions share: a request sent once.
class GuildInviteAskPopup : public PopupBaseScene {
public:
    bool isSending() const;
    const std::vector<std::uint32_t>& getAvatarIds() const { return m_avatarIds; }

protected:
    GuildInviteAskPopup() = default;
    // Invites the players asked about; onSent on success.
    void sendInvitation(std::function<void()> onSent);
    std::vector<std::uint32_t> m_ownIds;
    std::vector<std::uint32_t> m_avatarIds;

private:
    engine::RefPtr<ConnectBase> m_request;
};

class GuildInviteSearchListCheck final : public GuildInviteAskPopup {
public:
    // Pushable; none without a ticked row of the candidate list.
    static MyScene* scene(const std::vector<bool>& ticks, const GuildInviteConditions& conditions);
    void callbackYes(engine::Ref* button);
    void callbackNo(engine::Ref* button);
    const std::vector<std::uint32_t>& getRows() const { return m_rows; }

private:
    GuildInviteSearchListCheck() = default;
    using PopupBaseScene::init;
    bool init(const std::vector<bool>& ticks, const GuildInviteConditions& conditions);
    const char* getDumpKind() const override { return "GuildInviteSearchListCheck"; }

    std::vector<std::uint32_t> m_rows;
    GuildInviteConditions m_conditions;
};

class GuildInviteSearchListCheckEndPopup final : public PopupBaseScene {
public:
    static MyScene* scene(const GuildInviteConditions& conditions);
    void callbackClose(engine::Ref* button);
    const std::vector<BaseGuildEntryData::Data>& getFailed() const { return m_failed; }

private:
    GuildInviteSearchListCheckEndPopup() = default;
    using PopupBaseScene::init;
    bool init(const GuildInviteConditions& conditions);
    const char* getDumpKind() const override { return "GuildInviteSearchListCheckEndPopup"; }

    std::vector<BaseGuildEntryData::Data> m_failed;
    GuildInviteConditions m_conditions;
    bool m_closed { false };
};

class GuildInviteSearchListCheckRoom final : public GuildInviteAskPopup {
public:
    // Pushable over the room: the avatar id in decimal.
    static MyScene* scene(const std::string& avatarId);
    // The look-up's answer: the question about its first player.
    void downloadEnd();
    void callbackYes(engine::Ref* button);
    void callbackNo(engine::Ref* button);
    bool isAsking() const { return m_asking; }

private:
    GuildInviteSearchListCheckRoom() = default;
    using PopupBaseScene::init;
    bool init(const std::string& avatarId);
    const char* getDumpKind() const override { return "GuildInviteSearchListCheckRoom"; }

    bool m_shown { false };
    bool m_asking { false };
};

class GuildInviteSearchListCheckRoomEndPopup final : public PopupBaseScene {
public:
    static MyScene* scene();
    void callbackClose(engine::Ref* button) { popOnce(button); }
    const std::string& getText() const { return m_text; }

private:
    GuildInviteSearchListCheckRoomEndPopup() = default;
    using PopupBaseScene::init;
    bool init() override;
    const char* getDumpKind() const override { return "GuildInviteSearchListCheckRoomEndPopup"; }
    std::string m_text;
};
