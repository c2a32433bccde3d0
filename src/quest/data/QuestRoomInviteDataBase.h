#pragma once

// The pending room invitation of a link. Built so far: parsing and storing a
// link. The invitation is kept as the property list "QRIDa.plist" in the
// writable directory.
//
// Threads: main thread only (the application moves links there first).

#include <string>

class QuestRoomInviteDataBase final {
public:
    static constexpr const char* kFileName = "QRIDa.plist";
    // The entry flag: the invitation's room entry has been taken up.
    static constexpr const char* kEntryFileName = "QRIDEa.plist";

    // Takes the text after "://quest?", splits it at "&" and reads "qk=",
    // "rn=" and "lk=" from its first three parts (every "_" of the room name
    // read as ":"); dispatches "footerRoomInviteAction", then
    // "questRoomInviteAction", and replaces the stored invitation with
    // {"qk", "rn", "lk"}. A text that is no such link stores and dispatches
    // nothing. Answers whether the invitation was stored.
    static bool writeRoomInviteData(const std::string& url);
    // True while the record holds any entry.
    static bool isRoomInviteData();
    static bool isRoomInviteEntryData();
    static bool dropRoomInviteData();
    static bool dropRoomInviteEntryData();

private:
    QuestRoomInviteDataBase() = delete;
};
