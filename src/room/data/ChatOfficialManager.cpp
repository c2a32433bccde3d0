/*
 * Keeps the official chats as child nodes and a flat, ordered list of pointers to them, and stores
 * two small records on the device. The child relation owns the objects while m_list and m_imgPost
 * merely point at them, so setList() has to renew all of them together. The detail marks and the
 * day's post count are read from their files on each request, so they do not depend on the list
 * being loaded.
 */
#include "room/data/ChatOfficialManager.h"

#include "core/DateTime.h"
#include "core/ServerResponse.h"
#include "core/ServerResponseRange.h"
#include "core/ServerTime.h"
#include "data/FileAsync.h"

#include <charconv>
#include <map>
#include <optional>
#include <string>

namespace {

ChatOfficialManager*& instance()
{
    static ChatOfficialManager* s_instance = nullptr;
    return s_instance;
}

// A decimal index below count, written without sign, space or leading zero.
std::optional<std::size_t> indexOf(const std::string& key, std::size_t count)
{
    // Refusing leading zeros gives each index a single spelling: "0" and "7" pass, "07" does not.
    if (key.empty() || (key.size() > 1 && key[0] == '0'))
        return std::nullopt;
    std::size_t index = 0;
    const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), index);
    // The end test refuses trailing characters such as "3a", and the error test refuses numbers
    // too large for the type.
    if (error != std::errc() || end != key.data() + key.size() || index >= count)
        return std::nullopt;
    return index;
}

// Two times fall on the same day exactly when these texts are equal.
std::string japanDay(std::int32_t t) { return DateTime::format("Ymd", t, DateTime::TimeDiff::Japan); }

} // namespace

ChatOfficialManager* ChatOfficialManager::getInstance()
{
    if (!instance()) {
        auto* manager = new ChatOfficialManager();
        manager->init();
        instance() = manager;
    }
    return instance();
}

void ChatOfficialManager::delInstance()
{
    // Gives back the reference that came from new in getInstance(); the children go with the
    // manager.
    if (instance())
        instance()->release();
    instance() = nullptr;
}

void ChatOfficialManager::setList(const VariantMap& list)
{
    // Removing the children gives up the manager's hold on the former chats, so the pointers to
    // them are cleared in the same step. Callers must not use pointers taken before this call
    // unless they retained them.
    removeAllChildren();
    m_list.clear();
    m_imgPost = nullptr;
    m_chatOfficialId = 0;
    // One place per entry, so the final order does not depend on the order of the walk. With the
    // keys "1", "0" and "07", places 0 and 1 are filled and "07" goes to the others, giving "0",
    // "1", "07".
    std::vector<ChatOfficialBase*> placed(list.size(), nullptr);
    std::vector<ChatOfficialBase*> others;
    for (const auto& [key, value] : list) {
        if (!value.isMap())
            continue;
        ChatOfficialBase* official = ChatOfficialBase::create(ServerResponse::getMap(value));
        if (!official)
            continue;
        addChild(official);
        const std::optional<std::size_t> index = indexOf(key, list.size());
        if (index && !placed[*index])
            placed[*index] = official;
        else
            others.push_back(official);
    }
    for (ChatOfficialBase* official : placed)
        if (official)
            m_list.push_back(official);
    m_list.insert(m_list.end(), others.begin(), others.end());
    m_imgPost = ChatOfficialImgPostBase::create();
    addChild(m_imgPost);
}

ChatOfficialBase* ChatOfficialManager::getNameFromChatOfficialData() const
{
    for (ChatOfficialBase* official : m_list)
        if (official->getChatOfficialId() == m_chatOfficialId)
            return official;
    return nullptr;
}

// An id that was never marked reads 0.
std::uint8_t ChatOfficialManager::readFirstDetailData(std::uint32_t id)
{
    const VariantMap marks = FileAsync::getInstance()->readValueMap(kFirstDetailFile, false);
    const VariantMap mark = ServerResponse::getMap(marks, std::to_string(id));
    return static_cast<std::uint8_t>(ServerResponse::getIVal(mark, "flg", 0));
}

void ChatOfficialManager::writeFirstDetailData(std::uint32_t id)
{
    // The whole file is read and written back, so the marks of other chats survive.
    VariantMap marks = FileAsync::getInstance()->readValueMap(kFirstDetailFile, false);
    marks[std::to_string(id)] = VariantMap { { "flg", "1" } };
    FileAsync::getInstance()->writeValueMap(kFirstDetailFile, marks, false);
}

std::uint8_t ChatOfficialImgPostBase::getImgPostCnt()
{
    m_imgPostCnt = readImgPostData();
    return m_imgPostCnt;
}

std::uint8_t ChatOfficialImgPostBase::readImgPostData()
{
    const VariantMap stored = FileAsync::getInstance()->readValueMap(kFile, false);
    if (stored.empty())
        return 0;
    const std::int32_t updated = ServerResponse::getIVal(stored, "update_time", 0);
    // A count from another Japan day is out of date, and the new day starts at 0.
    if (japanDay(updated) != japanDay(ServerTime::getInstance()->getNow()))
        return 0;
    // A count beyond a byte is no count this client wrote.
    if (!ServerResponseRange::isInRange(stored, "img_post_cnt", 0, UINT8_MAX))
        return 0;
    return static_cast<std::uint8_t>(ServerResponse::getIVal(stored, "img_post_cnt", 0));
}

void ChatOfficialImgPostBase::writeImgPostData()
{
    // From today's stored count: a post kept in memory since yesterday does
    // not carry over.
    const std::uint8_t today = readImgPostData();
    // With 3 stored today this writes 4; with 3 stored yesterday it writes 1. At 255 the count
    // stays, since one more would wrap to 0.
    m_imgPostCnt = today == 255 ? today : static_cast<std::uint8_t>(today + 1);
    // The time goes into the same map as the count, because readImgPostData() accepts a count only
    // together with a time from today.
    FileAsync::getInstance()->writeValueMap(kFile,
        { { "update_time", std::to_string(ServerTime::getInstance()->getNow()) },
            { "img_post_cnt", std::to_string(m_imgPostCnt) } },
        false);
}
