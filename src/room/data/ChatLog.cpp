/*
 * Parses chat entries into records and keeps them in memory by kind and room. Server maps pass
 * through parseData(), and the stored lists are sorted on every change, so a reader gets them in
 * order without sorting. The refusal of the battle kinds sits in the storing methods, so callers
 * need not test for them. Since a screen change deletes the object, a pointer from getInstance()
 * must not be kept across one.
 */
#include "room/data/ChatLog.h"

#include "core/MyListener.h"
#include "core/ServerResponse.h"
#include "data/Define.h"
#include "data/UserData.h"
#include "ui/ScreenEventEmitter.h"

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <string>

namespace {

std::unique_ptr<ChatLog>& instance()
{
    static std::unique_ptr<ChatLog> chatLog;
    return chatLog;
}

std::uint32_t readId(const VariantMap& entry, const char* key)
{
    return static_cast<std::uint32_t>(ServerResponse::getIVal(entry, key, 0));
}

bool readFlag(const VariantMap& entry, const char* key) { return ServerResponse::getIVal(entry, key, 0) > 0; }

// Replaces each two-character "#n" with one line feed. In "a#nb" the mark is found at 1, the text
// becomes three characters long, and the search goes on at 2, just behind the new line feed.
std::string lineFeeds(std::string text)
{
    for (std::size_t at = text.find("#n"); at != std::string::npos; at = text.find("#n", at + 1))
        text.replace(at, 2, "\n");
    return text;
}

// The sort is stable so that entries with equal ids, above all those with 0, keep the order in
// which they were added.
void sortByUid(ChatLog::List& list)
{
    std::stable_sort(list.begin(), list.end(),
        [](const ChatLogData& left, const ChatLogData& right) { return left.u_id < right.u_id; });
}

} // namespace

ChatLog* ChatLog::getInstance()
{
    if (!instance())
        instance().reset(new ChatLog());
    return instance().get();
}

void ChatLog::delInstance() { instance().reset(); }

bool ChatLog::hasInstance() { return instance() != nullptr; }

void ChatLog::followScreenChanges()
{
    // Kept for the process, like the emitter it listens on.
    static MyListener* listener = nullptr;
    // A second listener would only repeat the deletion, so the pointer doubles as the mark that
    // following has begun.
    if (listener)
        return;
    listener = MyListener::create(ScreenEventEmitter::getInstance());
    // The static pointer needs a reference of its own, because the listener has to outlive this
    // call.
    listener->retain();
    listener->setCallBack(ScreenEventEmitter::kScreenChange, std::function<void()>([] { delInstance(); }));
}

ChatLogData ChatLog::parseData(const VariantMap& entry)
{
    ChatLogData data;
    data.u_id = readId(entry, "u_id");
    data.own_id = readId(entry, "own_id");
    data.avatar_id = readId(entry, "avatar_id");
    data.message = lineFeeds(ServerResponse::getString(entry, "message", ""));
    data.stamp_id = readId(entry, "stamp_id");
    data.stamp_img_id = readId(entry, "stamp_img_id");
    data.system_flg = readFlag(entry, "system_flg");
    data.delete_flg = readFlag(entry, "delete_flg");
    data.write_date = ServerResponse::getString(entry, "write_date", "");
    data.img_post_data = ServerResponse::getMap(entry, "img_post_data");
    data.bonus = readFlag(entry, "bonus");
    // Decided once, at parsing: a stored entry keeps its flag even if the user's avatar id changes
    // later. An entry without avatar_id compares as 0.
    data.my_message_flg = data.avatar_id == UserData::getInstance()->getAvatarId();
    return data;
}

bool ChatLog::isNotWrite(std::uint8_t kind)
{
    const Define define = DefineUtil::getDefine();
    return kind == define.DEF_CHAT_ROOM_KIND_BATTLE || kind == define.DEF_CHAT_ROOM_KIND_GUARDIAN_BATTLE;
}

ChatLog::List ChatLog::readChatBlockLog(std::uint8_t kind, bool fullScreen)
{
    // The full-screen text points to the option button and is the same for every kind.
    std::string second = "解除は右上のオプション#nから行ってください";
    if (!fullScreen) {
        const Define define = DefineUtil::getDefine();
        std::string name;
        if (kind == define.DEF_CHAT_ROOM_KIND_GUILD)
            name = "ギルド";
        else if (kind == define.DEF_CHAT_ROOM_KIND_PARTNER)
            name = "パートナー";
        else if (kind == define.DEF_CHAT_ROOM_KIND_FRIEND)
            name = "フレンド";
        second = "解除は[" + name + "]→#n[専用チャット]から";
    }
    const std::array<std::string, 2> lines { "ブロックしているため、#nチャットを表示できません", second };
    List notice;
    // Building the lines through parseData() turns their "#n" into line feeds just as for server
    // messages. The ids 1 and 2 fix their order, and system_flg marks them as system messages.
    for (std::size_t i = 0; i < lines.size(); ++i)
        notice.push_back(parseData(VariantMap {
            { "u_id", static_cast<std::int32_t>(i + 1) }, { "message", lines[i] }, { "system_flg", 1 } }));
    sortByUid(notice);
    return notice;
}

void ChatLog::init() { m_logs.clear(); }

ChatLog::List ChatLog::getChatLog(std::uint8_t kind, std::uint32_t roomId) const
{
    const auto rooms = m_logs.find(kind);
    if (rooms == m_logs.end())
        return {};
    const auto found = rooms->second.find(roomId);
    return found == rooms->second.end() ? List() : found->second;
}

void ChatLog::setChatLog(std::uint8_t kind, std::uint32_t roomId, const VariantMap& logData)
{
    List list;
    for (const auto& [key, entry] : logData)
        list.push_back(parseData(ServerResponse::getMap(entry)));
    // The list overload does the kind check and the sorting, so entries may arrive in any order.
    setChatLog(kind, roomId, list);
}

void ChatLog::setChatLog(std::uint8_t kind, std::uint32_t roomId, const List& list)
{
    if (isNotWrite(kind))
        return;
    // The caller's list is const, so a copy is sorted and then moved into place. Unlike
    // addChatLog(), this does not look for repeated ids.
    List sorted = list;
    sortByUid(sorted);
    m_logs[kind][roomId] = std::move(sorted);
}

void ChatLog::addChatLog(std::uint8_t kind, std::uint32_t roomId, const VariantMap& entry)
{
    // Tested here as well as in the overload below, which spares parsing an entry that would be
    // refused.
    if (isNotWrite(kind))
        return;
    addChatLog(kind, roomId, parseData(entry));
}

void ChatLog::addChatLog(std::uint8_t kind, std::uint32_t roomId, const ChatLogData& entry)
{
    if (isNotWrite(kind))
        return;
    // Creates the kind and the room on their first entry.
    List& list = m_logs[kind][roomId];
    // Entries without an id cannot be told apart, so they all stay.
    const bool known = entry.u_id != 0 && std::any_of(
        list.begin(), list.end(), [&entry](const ChatLogData& stored) { return stored.u_id == entry.u_id; });
    if (known)
        return;
    list.push_back(entry);
    sortByUid(list);
}
