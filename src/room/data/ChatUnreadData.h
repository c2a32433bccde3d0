#pragma once

// The unread bookkeeping behind the chat badges. The server reports the
// latest message ids ("final_read_u_id_data") and counts ("unread_counts")
// of the guild, partner and friend chats, per parent (guild id, partner id,
// friend's avatar id); the client keeps, per avatar, the ids it has last
// seen, and the latest and seen ids of the general (lobby and waiting room)
// and invitation chats. An object is a snapshot of those files at its
// creation; writes through it go to the files, not to its loaded maps.
//
// Threads: main thread only.

#include "core/Variant.h"

#include "engine/Node.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

class ChatUnreadData final : public engine::Node {
public:
    // The parents the player has now. The guild, partner and friend features
    // install the source at start-up; until then there are none.
    struct Parents {
        std::uint32_t guildId { 0 };
        std::uint32_t partnerId { 0 };
        std::vector<std::uint32_t> friendAvatarIds;
        // The friend the friend chat talks to; 0 for none.
        std::uint32_t toChatFriendAvatarId { 0 };
    };
    using ParentsSource = std::function<Parents()>;
    using IdMap = std::map<std::uint8_t, std::map<std::uint32_t, std::uint32_t>>;

    // Loads every file.
    static ChatUnreadData* create();
    bool init() override;

    static void setParentsSource(const ParentsSource& source);
    static Parents currentParents();

    // The file names with the own avatar id in them.
    static std::string newIdFile();
    static std::string readIdFile();
    static std::string unreadCountFile();
    static std::string generalNewIdFile();
    static std::string generalReadIdFile();
    static std::string inviteNewIdFile();
    static std::string inviteReadIdFile();

    static VariantMap readNewIdData();
    static VariantMap readReadIdData();
    static VariantMap readUnreadCountData();
    static void writeNewIdData(const VariantMap& map);
    static void writeReadIdData(const VariantMap& map);
    static void writeUnreadCountData(const VariantMap& map);
    static std::uint32_t readGeneralNewIdData();
    static std::uint32_t readGeneralReadIdData();
    static std::uint32_t readInviteNewIdData();
    static std::uint32_t readInviteReadIdData();
    static void writeGeneralNewIdData(std::uint32_t id);
    static void writeGeneralReadIdData(std::uint32_t id);
    static void writeInviteNewIdData(std::uint32_t id);
    static void writeInviteReadIdData(std::uint32_t id);

    // Guild, partner, friend.
    static std::vector<std::uint8_t> getMainChatKindData();
    // Lobby, battle wait.
    static std::vector<std::uint8_t> getGeneralChatKindData();
    static bool isMainChatKind(std::uint8_t kind);
    static bool isGeneralChatKind(std::uint8_t kind);

    // Unread messages of a main kind's parent. A chat seen for the first time
    // starts as read (its read id is stored and 0 answered).
    std::uint32_t getNoreadDataCnt(std::uint8_t kind, std::uint32_t parentId) const;
    std::uint32_t getGuildNoreadDataCnt(std::uint32_t guildId) const;
    std::uint32_t getPartnerNoreadDataCnt(std::uint32_t partnerId) const;
    std::uint32_t getFriendNoreadDataCnt(std::uint32_t friendAvatarId) const;
    // Over every friend with a new id.
    std::uint32_t getFriendNoreadDataCnt() const;
    // A first sight counts one unread message.
    std::uint32_t getNoreadDataGeneralCnt(std::uint8_t kind) const;
    std::uint32_t getNoreadDataInviteCnt() const;

    // Marks the kind's chat read; false for the friend kind without a friend
    // to chat with or with nothing unread from that friend.
    bool setRead(std::uint8_t kind) const;
    // The friend chat shown got a message with this id.
    static bool setNewIdAtFriendAndSetRead(std::uint8_t kind, std::uint32_t newId);
    // Keeps only the current parents' ids and forgets the general and
    // invitation ids.
    static void shapingFileData();

private:
    ChatUnreadData() = default;

    IdMap m_newIds;
    IdMap m_readIds;
    std::uint32_t m_generalNewId { 0 };
    std::uint32_t m_generalReadId { 0 };
    bool m_generalReadStored { false };
    std::uint32_t m_inviteNewId { 0 };
    std::uint32_t m_inviteReadId { 0 };
    bool m_inviteReadStored { false };
    std::uint32_t m_guildCount { 0 };
    bool m_guildCountReported { false };
    std::uint32_t m_partnerCount { 0 };
    bool m_partnerCountReported { false };
    std::unordered_map<std::uint32_t, std::uint32_t> m_friendCounts;
};
