/*
 * Parses the greeting messages into a table by id and works out which one to preselect. setList()
 * replaces the table, and readGreetMsgData() checks the remembered id against it, so the table has
 * to be filled before the choice is read. When the remembered id does not hold, getInitMsgId()
 * picks the default and writes it to the choice file, so reading the choice can also change it.
 */
#include "friend/data/FriendGreetSetting.h"

#include "core/ServerResponse.h"
#include "core/Str.h"
#include "data/FileAsync.h"

#include <cstdlib>

namespace {

// Leading blanks and a sign allowed, up to the first other character; 0
// without digits.
std::uint8_t readLeadingNumber(const std::string& text)
{
    // "12a" gives 12; "300" keeps its low 8 bits, 44.
    return static_cast<std::uint8_t>(std::strtol(text.c_str(), nullptr, 10));
}

} // namespace

FriendGreetSettingBase* FriendGreetSettingBase::create(const std::string& text)
{
    auto* record = new FriendGreetSettingBase();
    return engine::autoreleaseIfInitialised(record, record->init(text));
}

bool FriendGreetSettingBase::init(const std::string& text)
{
    if (!engine::Node::init())
        return false;
    // "3", "1" and "Hello" joined by tabs give id 3, init flag 1 and the message Hello; parts
    // after the third are not used.
    const Str::StringList parts = Str::split(text, "\t");
    m_msgId = parts.size() > 0 ? readLeadingNumber(parts[0]) : 0;
    m_initFlg = parts.size() > 1 ? readLeadingNumber(parts[1]) : 0;
    m_msg = parts.size() > 2 ? parts[2] : std::string();
    return true;
}

std::unique_ptr<FriendGreetSetting>& FriendGreetSetting::instance()
{
    static std::unique_ptr<FriendGreetSetting> object;
    return object;
}

FriendGreetSetting* FriendGreetSetting::getInstance()
{
    std::unique_ptr<FriendGreetSetting>& object = instance();
    if (!object)
        object.reset(new FriendGreetSetting());
    return object.get();
}

void FriendGreetSetting::delInstance() { instance().reset(); }

void FriendGreetSetting::setList(const VariantMap& map)
{
    // Filled aside and swapped in at the end. When two texts carry the same id, the later one
    // replaces the earlier.
    Table table;
    for (const auto& [key, value] : map) {
        if (FriendGreetSettingBase* record = FriendGreetSettingBase::create(ServerResponse::getString(value, "")))
            table[record->getMsgId()] = engine::RefPtr<FriendGreetSettingBase>(record);
    }
    m_table.swap(table);
}

std::string FriendGreetSetting::getMsg(std::uint8_t msgId) const
{
    const auto at = m_table.find(msgId);
    return at == m_table.end() ? std::string() : at->second->getMsg();
}

std::uint8_t FriendGreetSetting::readGreetMsgData()
{
    // 0 stands for no choice: a missing "msg_id" reads as 0, and the test below never accepts it.
    const auto stored = static_cast<std::uint8_t>(
        ServerResponse::getIVal(FileAsync::getInstance()->readValueMap(kChoiceFile, true), "msg_id", 0));
    // A message the server no longer sends would show an empty choice and
    // greet with an id the server does not know.
    if (stored != 0 && m_table.count(stored) != 0)
        return stored;
    return getInitMsgId();
}

bool FriendGreetSetting::writeGreetMsgData(std::uint8_t msgId)
{
    return FileAsync::getInstance()->writeValueMap(
        kChoiceFile, VariantMap { { "msg_id", std::to_string(msgId) } }, true);
}

std::uint8_t FriendGreetSetting::getInitMsgId()
{
    for (const auto& [id, record] : m_table) {
        if (record->getInitFlg() != 0) {
            // Saved so that the next read finds it in the table; the id is returned whether or not
            // the write succeeds.
            writeGreetMsgData(id);
            return id;
        }
    }
    return 0;
}
