#pragma once

// The loaded chat logs, one list per chat kind and room, each ascending by
// u_id; the chat protocol fills it and the chat screens copy a room's list
// out. Every screen change ends the singleton (followScreenChanges), so a log
// lives only as long as the screen that loaded it. The battle and
// guardian-battle kinds are never stored.
//
// Threads: main thread only.

#include "room/data/ChatLogData.h"

#include "core/Variant.h"

#include <cstdint>
#include <map>
#include <vector>

class ChatLog final {
public:
    using List = std::vector<ChatLogData>;

    static ChatLog* getInstance();
    // Destroys the singleton with every kept log; a later use makes an empty
    // one.
    static void delInstance();
    static bool hasInstance();
    // Drops the singleton on every screen change (ui/ScreenEventEmitter)
    // from now on; once is enough.
    static void followScreenChanges();

    static ChatLogData parseData(const VariantMap& entry);
    // The battle and guardian-battle kinds.
    static bool isNotWrite(std::uint8_t kind);
    // The two-line notice a blocked room shows instead of its log; the chat
    // pane's second line names the kind.
    static List readChatBlockLog(std::uint8_t kind, bool fullScreen);

    void init();
    // A copy; empty (and nothing created) for a room never stored.
    List getChatLog(std::uint8_t kind, std::uint32_t roomId) const;
    // Every value of the map is one entry; the room's list becomes them.
    void setChatLog(std::uint8_t kind, std::uint32_t roomId, const VariantMap& logData);
    void setChatLog(std::uint8_t kind, std::uint32_t roomId, const List& list);
    // Adds one entry in u_id order. An entry whose u_id the room already
    // holds (other than 0) is dropped: a message can arrive in a loaded log and again as a
    // new message.
    void addChatLog(std::uint8_t kind, std::uint32_t roomId, const VariantMap& entry);
    void addChatLog(std::uint8_t kind, std::uint32_t roomId, const ChatLogData& entry);

private:
    ChatLog() = default;

    std::map<std::uint8_t, std::map<std::uint32_t, List>> m_logs;
};
