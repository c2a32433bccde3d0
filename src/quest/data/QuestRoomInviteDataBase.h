#pragma once

// The pending room invitation of a link. The invitation is kept as the
// property list "QRIDa.plist" in the writable directory, beside the flag
// that its room entry has been taken up ("QRIDEa.plist"); both are plain
// files because a link may come before any avatar's database is open.
// The node holds one invitation's quest kind, room name and lock key.
//
// Threads: main thread only (the application moves links there first).

#include "engine/Node.h"
#include "engine/Value.h"

#include <cstdint>
#include <string>

class QuestRoomInviteDataBase : public engine::Node {
public:
    static constexpr const char* kFileName = "QRIDa.plist";
    // The entry flag: the invitation's room entry has been taken up.
    static constexpr const char* kEntryFileName = "QRIDEa.plist";

    // Takes the text after "://quest?", splits it at "&" and reads "qk=",
    // "rn=" and "lk=" from its first three parts (every "_" of the room name
    // read as ":"); posts SharedEvents::kFooterRoomInviteEvent, then
    // kQuestRoomInviteEvent, and replaces the stored invitation with
    // {"qk", "rn", "lk"}. A text that is no such link stores and dispatches
    // nothing. Answers whether the invitation was stored.
    static bool writeRoomInviteData(const std::string& url);
    // The stored invitation; empty without one.
    static engine::ValueMap readRoomInviteData();
    // True while the record holds any entry.
    static bool isRoomInviteData();
    static bool dropRoomInviteData();

    // Stores {"entry_flg": "1"}.
    static bool writeRoomInviteEntryData();
    static engine::ValueMap readRoomInviteEntryData();
    static bool isRoomInviteEntryData();
    static bool dropRoomInviteEntryData();

    std::uint8_t getQuestKind() const { return m_questKind; }
    const std::string& getRoomName() const { return m_roomName; }
    const std::string& getLockKey() const { return m_lockKey; }

protected:
    QuestRoomInviteDataBase() = default;
    using engine::Node::init;
    // Missing keys give kind 0 and empty texts; the kind is the low 8 bits
    // of "qk" read as an integer.
    bool init(const engine::ValueMap& invitation);
    const char* getDumpKind() const override { return "QuestRoomInviteDataBase"; }

private:
    std::uint8_t m_questKind { 0 };
    std::string m_roomName;
    std::string m_lockKey;
};
