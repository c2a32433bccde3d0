/*
 * Works out unread chat counts from per-avatar plist files that hold latest ids, read ids and
 * reported counts. Creation loads the files into maps and fields; the count methods answer from
 * that loaded state, while marking something read rewrites the files. An object therefore keeps
 * its old answers after a write, and a newly created one is needed to see the change. The parents
 * a player has now come from a callback shared by the whole program, which marking as read and
 * pruning consult. Ids are stored as decimal text, nested by kind and then parent for the main
 * kinds, and under a single "id" key for the general and invitation chats.
 */
#include "room/data/ChatUnreadData.h"

#include "core/ServerResponse.h"
#include "data/Define.h"
#include "data/FileAsync.h"
#include "data/UserData.h"
#include "room/data/ChatUtil.h"

#include <algorithm>
#include <new>

namespace {

// The source lives inside the function, so it is built on first use and can be installed or
// queried at any point of start-up.
ChatUnreadData::ParentsSource& parentsSource()
{
    static ChatUnreadData::ParentsSource source;
    return source;
}

// The avatar id is asked for on every call, so names follow the current avatar: with id 42 the
// prefix "CNIDa" gives "CNIDa42.plist". An object loaded before a change of avatar would hold the
// old ids yet write to the new avatar's files.
std::string perAvatar(const char* prefix)
{
    return prefix + std::to_string(UserData::getInstance()->getAvatarId()) + ".plist";
}

VariantMap readFile(const std::string& name) { return FileAsync::getInstance()->readValueMap(name, true); }

void writeFile(const std::string& name, const VariantMap& map)
{
    FileAsync::getInstance()->writeValueMap(name, map, true);
}

std::uint32_t toId(const Variant& value) { return static_cast<std::uint32_t>(ServerResponse::getIVal(value, 0)); }

// Answers 0 for a missing "id" key as well as for a stored zero. Code that must tell the two apart
// checks for the key itself, as init does.
std::uint32_t readIdFrom(const std::string& name)
{
    const VariantMap file = readFile(name);
    const auto found = file.find("id");
    return found == file.end() ? 0 : toId(found->second);
}

void writeIdTo(const std::string& name, std::uint32_t id)
{
    writeFile(name, VariantMap { { "id", std::to_string(id) } });
}

// [kind][parent] -> id of the main kinds; keys that are no numbers are left out.
ChatUnreadData::IdMap mainIds(const VariantMap& file)
{
    // A kind gets an entry only when the file has a parent for it, so look-ups must allow for a
    // missing kind as well as a missing parent.
    ChatUnreadData::IdMap ids;
    for (const std::uint8_t kind : ChatUnreadData::getMainChatKindData()) {
        for (const auto& [parent, id] : ServerResponse::getMap(file, std::to_string(kind)))
            ids[kind][toId(Variant(parent))] = toId(id);
    }
    return ids;
}

// Changes one id and keeps the other parents and kinds. The inner map is a copy, so it has to be
// stored back at the end. Kind 3, parent 7 and id 50 give "3" -> "7" -> "50".
void setNested(VariantMap& file, std::uint8_t kind, std::uint32_t parent, std::uint32_t id)
{
    const std::string kindKey = std::to_string(kind);
    VariantMap parents = ServerResponse::getMap(file, kindKey);
    parents[std::to_string(parent)] = std::to_string(id);
    file[kindKey] = parents;
}

// A hostile or stale report with a read id past the new one reads as nothing unread.
std::uint32_t difference(std::uint32_t newId, std::uint32_t readId) { return newId > readId ? newId - readId : 0; }

// The file cut down to the current parents; the file stays as it was when
// none of them has an id in it.
void prune(const std::string& name, const ChatUnreadData::Parents& parents)
{
    const VariantMap file = readFile(name);
    const Define define = DefineUtil::getDefine();
    const std::vector<std::pair<std::uint8_t, std::vector<std::uint32_t>>> current {
        { define.DEF_CHAT_ROOM_KIND_GUILD,
            parents.guildId ? std::vector<std::uint32_t> { parents.guildId } : std::vector<std::uint32_t> {} },
        { define.DEF_CHAT_ROOM_KIND_PARTNER,
            parents.partnerId ? std::vector<std::uint32_t> { parents.partnerId } : std::vector<std::uint32_t> {} },
        { define.DEF_CHAT_ROOM_KIND_FRIEND, parents.friendAvatarIds },
    };
    // Collects only what survives: with guild 7 current and the stored guild ids 7 -> 50 and 9 ->
    // 12, just 7 -> 50 is kept. Zero ids are dropped too.
    VariantMap kept;
    for (const auto& [kind, ids] : current) {
        const VariantMap stored = ServerResponse::getMap(file, std::to_string(kind));
        for (const std::uint32_t parent : ids) {
            const std::string parentKey = std::to_string(parent);
            const auto found = stored.find(parentKey);
            if (found == stored.end())
                continue;
            const std::uint32_t id = toId(found->second);
            if (id != 0)
                setNested(kept, kind, parent, id);
        }
    }
    if (!kept.empty())
        writeFile(name, kept);
}

} // namespace

ChatUnreadData* ChatUnreadData::create()
{
    auto* data = new (std::nothrow) ChatUnreadData();
    if (data == nullptr)
        return nullptr;
    if (!data->init()) {
        data->release();
        return nullptr;
    }
    // The object is handed to the autorelease pool, so a caller that wants to keep it must retain
    // it or attach it to a parent node.
    data->autorelease();
    return data;
}

bool ChatUnreadData::init()
{
    if (!Node::init())
        return false;
    m_newIds = mainIds(readNewIdData());
    m_readIds = mainIds(readReadIdData());
    m_generalNewId = readGeneralNewIdData();
    // Records whether a read id was ever stored, because the loaded value is 0 in both cases and a
    // first sight is counted differently from a read id of 0.
    m_generalReadStored = readFile(generalReadIdFile()).contains("id");
    m_generalReadId = readGeneralReadIdData();
    m_inviteNewId = readInviteNewIdData();
    m_inviteReadStored = readFile(inviteReadIdFile()).contains("id");
    m_inviteReadId = readInviteReadIdData();

    const Define define = DefineUtil::getDefine();
    const VariantMap counts = readUnreadCountData();
    // Takes the first entry of the kind and ignores its parent key, since a player has one guild
    // and one partner. The flag keeps a reported count of 0 apart from no report, where the count
    // falls back to the difference of the ids.
    const auto firstCount = [&counts](std::uint8_t kind, std::uint32_t& count, bool& reported) {
        const VariantMap parents = ServerResponse::getMap(counts, std::to_string(kind));
        reported = !parents.empty();
        if (reported)
            count = toId(parents.begin()->second);
    };
    firstCount(define.DEF_CHAT_ROOM_KIND_GUILD, m_guildCount, m_guildCountReported);
    firstCount(define.DEF_CHAT_ROOM_KIND_PARTNER, m_partnerCount, m_partnerCountReported);
    for (const auto& [parent, count] : ServerResponse::getMap(counts, std::to_string(define.DEF_CHAT_ROOM_KIND_FRIEND)))
        m_friendCounts[toId(Variant(parent))] = toId(count);
    return true;
}

void ChatUnreadData::setParentsSource(const ParentsSource& source) { parentsSource() = source; }

ChatUnreadData::Parents ChatUnreadData::currentParents()
{
    // Calling an empty std::function throws, so without an installed source the answer is a
    // default Parents with zero ids and no friends.
    return parentsSource() ? parentsSource()() : Parents();
}

std::string ChatUnreadData::newIdFile() { return perAvatar("CNIDa"); }
std::string ChatUnreadData::readIdFile() { return perAvatar("CRIDa"); }
std::string ChatUnreadData::unreadCountFile() { return perAvatar("CUCDa"); }
std::string ChatUnreadData::generalNewIdFile() { return perAvatar("CGNIDa"); }
std::string ChatUnreadData::generalReadIdFile() { return perAvatar("CGRIDa"); }
std::string ChatUnreadData::inviteNewIdFile() { return perAvatar("CINIDa"); }
std::string ChatUnreadData::inviteReadIdFile() { return perAvatar("CIRIDa"); }

VariantMap ChatUnreadData::readNewIdData() { return readFile(newIdFile()); }
VariantMap ChatUnreadData::readReadIdData() { return readFile(readIdFile()); }
VariantMap ChatUnreadData::readUnreadCountData() { return readFile(unreadCountFile()); }
void ChatUnreadData::writeNewIdData(const VariantMap& map) { writeFile(newIdFile(), map); }
void ChatUnreadData::writeReadIdData(const VariantMap& map) { writeFile(readIdFile(), map); }
void ChatUnreadData::writeUnreadCountData(const VariantMap& map) { writeFile(unreadCountFile(), map); }
std::uint32_t ChatUnreadData::readGeneralNewIdData() { return readIdFrom(generalNewIdFile()); }
std::uint32_t ChatUnreadData::readGeneralReadIdData() { return readIdFrom(generalReadIdFile()); }
std::uint32_t ChatUnreadData::readInviteNewIdData() { return readIdFrom(inviteNewIdFile()); }
std::uint32_t ChatUnreadData::readInviteReadIdData() { return readIdFrom(inviteReadIdFile()); }
void ChatUnreadData::writeGeneralNewIdData(std::uint32_t id) { writeIdTo(generalNewIdFile(), id); }
void ChatUnreadData::writeGeneralReadIdData(std::uint32_t id) { writeIdTo(generalReadIdFile(), id); }
void ChatUnreadData::writeInviteNewIdData(std::uint32_t id) { writeIdTo(inviteNewIdFile(), id); }
void ChatUnreadData::writeInviteReadIdData(std::uint32_t id) { writeIdTo(inviteReadIdFile(), id); }

std::vector<std::uint8_t> ChatUnreadData::getMainChatKindData()
{
    const Define define = DefineUtil::getDefine();
    return { define.DEF_CHAT_ROOM_KIND_GUILD, define.DEF_CHAT_ROOM_KIND_PARTNER, define.DEF_CHAT_ROOM_KIND_FRIEND };
}

std::vector<std::uint8_t> ChatUnreadData::getGeneralChatKindData()
{
    const Define define = DefineUtil::getDefine();
    return { define.DEF_CHAT_ROOM_KIND_LOBBY, define.DEF_CHAT_ROOM_KIND_BATTLE_WAIT };
}

bool ChatUnreadData::isMainChatKind(std::uint8_t kind)
{
    const auto kinds = getMainChatKindData();
    return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

bool ChatUnreadData::isGeneralChatKind(std::uint8_t kind)
{
    const auto kinds = getGeneralChatKindData();
    return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

// Blocked parents and parents without a new id give 0 before anything is written. Otherwise equal
// ids mean read, then a reported count wins, and the id difference is the last resort. With new id
// 120 and read id 100, a reported count of 3 gives 3; without a report the result is 20.
std::uint32_t ChatUnreadData::getNoreadDataCnt(std::uint8_t kind, std::uint32_t parentId) const
{
    if (ChatUtil::getParentIdBlockFlg(kind, parentId))
        return 0;
    const auto newKind = m_newIds.find(kind);
    if (newKind == m_newIds.end() || !newKind->second.contains(parentId))
        return 0;
    const std::uint32_t newId = newKind->second.at(parentId);
    const auto readKind = m_readIds.find(kind);
    if (readKind == m_readIds.end() || !readKind->second.contains(parentId)) {
        // The file is read afresh rather than rebuilt from m_readIds, which this const method
        // leaves alone. Read ids stored by earlier calls on the same object thus survive, for
        // example when the friend total meets several new friends in a row.
        VariantMap file = readReadIdData();
        setNested(file, kind, parentId, newId);
        writeReadIdData(file);
        return 0;
    }
    const std::uint32_t readId = readKind->second.at(parentId);
    // Must come before the reported counts: marking a chat read changes only its read id, so the
    // count file may still hold the old number.
    if (newId == readId)
        return 0;
    const Define define = DefineUtil::getDefine();
    if (kind == define.DEF_CHAT_ROOM_KIND_GUILD && m_guildCountReported)
        return m_guildCount;
    if (kind == define.DEF_CHAT_ROOM_KIND_PARTNER && m_partnerCountReported)
        return m_partnerCount;
    if (kind == define.DEF_CHAT_ROOM_KIND_FRIEND) {
        const auto count = m_friendCounts.find(parentId);
        if (count != m_friendCounts.end())
            return count->second;
    }
    return difference(newId, readId);
}

std::uint32_t ChatUnreadData::getGuildNoreadDataCnt(std::uint32_t guildId) const
{
    return getNoreadDataCnt(DefineUtil::getDefine().DEF_CHAT_ROOM_KIND_GUILD, guildId);
}

std::uint32_t ChatUnreadData::getPartnerNoreadDataCnt(std::uint32_t partnerId) const
{
    return getNoreadDataCnt(DefineUtil::getDefine().DEF_CHAT_ROOM_KIND_PARTNER, partnerId);
}

std::uint32_t ChatUnreadData::getFriendNoreadDataCnt(std::uint32_t friendAvatarId) const
{
    return getNoreadDataCnt(DefineUtil::getDefine().DEF_CHAT_ROOM_KIND_FRIEND, friendAvatarId);
}

// Adds up the single-friend counts, so blocked friends add nothing and friends seen for the first
// time get their read id stored along the way.
std::uint32_t ChatUnreadData::getFriendNoreadDataCnt() const
{
    const auto friends = m_newIds.find(DefineUtil::getDefine().DEF_CHAT_ROOM_KIND_FRIEND);
    std::uint32_t sum = 0;
    if (friends != m_newIds.end()) {
        for (const auto& [parent, id] : friends->second)
            sum += getFriendNoreadDataCnt(parent);
    }
    return sum;
}

// The kind does not affect the result, as the lobby and waiting room share one pair of ids.
std::uint32_t ChatUnreadData::getNoreadDataGeneralCnt(std::uint8_t /*kind*/) const
{
    if (m_generalNewId == 0)
        return 0;
    if (m_generalReadStored)
        return difference(m_generalNewId, m_generalReadId);
    // Storing the id just below the new one makes later objects agree with this answer: new id 10
    // stores 9, and 10 - 9 is again 1. The zero check above keeps the subtraction from wrapping
    // round.
    writeGeneralReadIdData(m_generalNewId - 1);
    return 1;
}

std::uint32_t ChatUnreadData::getNoreadDataInviteCnt() const
{
    if (m_inviteNewId == 0)
        return 0;
    if (m_inviteReadStored)
        return difference(m_inviteNewId, m_inviteReadId);
    // Same scheme as for the general chat: the stored id lies one below the new one, so the
    // invitation stays unread until setRead.
    writeInviteReadIdData(m_inviteNewId - 1);
    return 1;
}

// Copies the latest id this object loaded into the read file, so a message that arrived after its
// creation is not covered. True does not prove a write: a guild or partner without a new id, or a
// kind outside the handled ones, also gives true.
bool ChatUnreadData::setRead(std::uint8_t kind) const
{
    const Define define = DefineUtil::getDefine();
    const Parents parents = currentParents();
    std::uint32_t parent = 0;
    if (kind == define.DEF_CHAT_ROOM_KIND_GUILD) {
        parent = parents.guildId;
    } else if (kind == define.DEF_CHAT_ROOM_KIND_PARTNER) {
        parent = parents.partnerId;
    } else if (kind == define.DEF_CHAT_ROOM_KIND_FRIEND) {
        parent = parents.toChatFriendAvatarId;
        // The count call may itself store a first read id for this friend; it then answers 0 and
        // the method ends here with false.
        if (parent == 0 || getFriendNoreadDataCnt(parent) == 0)
            return false;
    }
    if (isMainChatKind(kind)) {
        const auto newKind = m_newIds.find(kind);
        if (newKind != m_newIds.end() && newKind->second.contains(parent)) {
            VariantMap file = readReadIdData();
            setNested(file, kind, parent, newKind->second.at(parent));
            writeReadIdData(file);
        }
    } else if (kind == define.DEF_CHAT_ROOM_KIND_INVITE) {
        writeInviteReadIdData(m_inviteNewId);
    } else if (isGeneralChatKind(kind)) {
        writeGeneralReadIdData(m_generalNewId);
    }
    return true;
}

bool ChatUnreadData::setNewIdAtFriendAndSetRead(std::uint8_t kind, std::uint32_t newId)
{
    if (kind != DefineUtil::getDefine().DEF_CHAT_ROOM_KIND_FRIEND)
        return false;
    const std::uint32_t friendId = currentParents().toChatFriendAvatarId;
    VariantMap file = readNewIdData();
    if (friendId != 0 && !file.empty()) {
        setNested(file, kind, friendId, newId);
        writeNewIdData(file);
    }
    // The new id has to be in the file before this object is created, because setRead works from
    // the ids loaded at creation. The result is false if creation fails or setRead finds nothing
    // unread.
    ChatUnreadData* fresh = create();
    return fresh != nullptr && fresh->setRead(kind);
}

// Works on the files alone, so objects already loaded keep their ids. The unread count file is not
// touched. Without an installed parents source both pruned files stay as they are, while the four
// single-id files are still dropped.
void ChatUnreadData::shapingFileData()
{
    const Parents parents = currentParents();
    prune(newIdFile(), parents);
    prune(readIdFile(), parents);
    for (const std::string& name : { generalNewIdFile(), generalReadIdFile(), inviteNewIdFile(), inviteReadIdFile() })
        FileAsync::getInstance()->dropFile(name, true);
}
