#pragma once

// The full chat client mixed into every chat screen: per chat kind it opens
// the kind's namespace, joins the room, loads the latest log into ChatLog,
// keeps the unread files (ChatUnreadData) up to date, receives messages,
// blocks and unblocks rooms, fetches the appearance of avatars seen in the
// log and sends text, phrases and stamps. Input of a kind stays locked from
// construction until its log (or, for the battle kinds, its join) arrives.
// Every server message is outside input: a missing or malformed field reads
// as 0, "" or an empty map, and a missing read-id or count map never
// overwrites the stored one.
//
// Threads: main thread only.

#include "room/requests/ChatSocketShare.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class ChatSocketBase : public ChatSocketShare {
public:
    ~ChatSocketBase() override = default;

    // Nothing for a kind without namespace or whose socket exists already.
    void connectSocket(engine::Node* parent, const std::uint8_t& kind, bool browseOnly);
    // Friend, partner, guild, lobby, invite, official and battle wait; the
    // battle kinds' owners drop theirs themselves.
    void disconnectSocketBase();
    // Replays the kind's lock state to a panel shown again.
    void chatAdaptation(const std::uint8_t& kind);
    bool isBlock(const std::uint8_t& kind) const;
    bool isLocked(const std::uint8_t& kind) const;

    void joinRoom(const std::uint8_t& kind);
    void leaveRoom(const std::uint8_t& kind);
    void loadLatestLog(const std::uint8_t& kind);
    // One request per avatar until its answer comes.
    void loadAvatarData(const std::uint8_t& kind, const std::uint32_t& ownId, const std::uint32_t& avatarId,
        const std::string& socketId);
    // Locks the kind until the answer.
    void emitBlockSetting(const std::uint8_t& kind, const std::uint32_t& roomId, bool flg);
    void emitGetKindLogUnread(const std::uint8_t& kind, bool myMessageFlg);
    void emitMessage(const std::uint8_t& kind, const std::uint32_t& fixedWordId, const std::uint32_t& stampId,
        bool bonus, const std::string& message, bool systemFlg, bool autoFlg);
    // The automatic Nice line goes with autoFlg set.
    void emitFreeMsg(const std::uint8_t& kind, const std::string& text, bool autoFlg);
    void emitFixedMsg(const std::uint8_t& kind, const std::uint32_t& fixedWordId, const std::string& text);
    void emitStamp(const std::uint8_t& kind, const std::uint32_t& stampId, bool bonus);

    // The owner's side; the defaults keep the lock flags.
    virtual void onChatLock(const std::uint8_t& kind);
    virtual void onChatUnlock(const std::uint8_t& kind);
    virtual void onHeaderUnlock(const std::uint8_t& kind) { (void)kind; }
    virtual void onSetAvatarData(const std::uint32_t& avatarId) = 0;
    virtual void onSetViewLog(const std::uint8_t& kind) = 0;
    virtual void onSetViewBlockLog(const std::uint8_t& kind) { (void)kind; }
    virtual void onSetUnreadIcon(const std::uint8_t& myMessageFlg) = 0;
    virtual void onReconnection() { }
    virtual std::uint32_t getGetLogDate() const { return m_getLogDate; }
    virtual void setGetLogDate(std::uint32_t date) { m_getLogDate = date; }

    void onConnect(Socket* socket) override;

protected:
    ChatSocketBase();

private:
    void onSocketError(Socket* socket);
    void onSocketJoinRoom(Socket* socket, const VariantMap& message);
    void onSocketGetRoomData(Socket* socket, const VariantMap& message);
    void onSocketLoadLog(Socket* socket, const VariantMap& message);
    void onSocketReceiveMessage(Socket* socket, const VariantMap& message);
    void onSocketBlockSetting(Socket* socket, const VariantMap& message);
    void onSocketGetKindLogUnread(Socket* socket, const VariantMap& message);
    void onSocketLoadAvatar(Socket* socket, const VariantMap& message);
    // The server's read ids and counts, each only when it came as a map.
    void writeUnreadFiles(const VariantMap& message) const;
    bool isBrowseOnly(std::uint8_t kind) const;
    void loadEnd(std::uint8_t kind);

    std::map<std::uint8_t, bool> m_lockFlags;
    std::map<std::uint8_t, bool> m_browseOnly;
    std::vector<std::uint32_t> m_pendingAvatars;
    std::uint32_t m_getLogDate { 0 };
};
