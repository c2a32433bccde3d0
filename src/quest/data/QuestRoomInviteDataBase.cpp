/*
 * Turns an invitation link into a stored record and keeps it, next to a separate entry flag, as
 * property lists in the writable directory. writeRoomInviteData checks the whole link before it
 * posts the events and writes the record; readRoomInviteData gives the record back, and init
 * copies such a map into a node. The two records are independent, so dropping one leaves the
 * other. Presence is judged by content: a missing file and an empty map both count as no record.
 */
#include "quest/data/QuestRoomInviteDataBase.h"

#include "core/SharedEvents.h"
#include "core/Str.h"

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/FileUtils.h"

#include <limits>

namespace {

// The text after the prefix, or false when the parameter lacks it.
bool readParameter(const std::string& parameter, const std::string& prefix, std::string& value)
{
    if (!Str::hasPrefix(parameter, prefix))
        return false;
    // A bare prefix counts as found, with an empty value.
    value = parameter.substr(prefix.size());
    return true;
}

// A link is outside input: a kind that is no decimal byte would name some
// other kind once cut to 8 bits, so such a link is no invitation.
bool isQuestKind(const std::string& text)
{
    // Three characters at most keep std::stoi far from overflow, and the digit test below shuts
    // out signs and leading spaces, which stoi would accept.
    if (text.empty() || text.size() > 3)
        return false;
    for (const char c : text)
        if (c < '0' || c > '9')
            return false;
    // "255" is the largest kind that passes; "256" cut to 8 bits would turn into kind 0.
    return std::stoi(text) <= std::numeric_limits<std::uint8_t>::max();
}

std::string pathOf(const char* name) { return engine::FileUtils::getInstance()->getWritablePath() + name; }

engine::ValueMap readRecord(const char* name)
{
    auto* files = engine::FileUtils::getInstance();
    const std::string path = pathOf(name);
    return files->isFileExist(path) ? files->getValueMapFromFile(path) : engine::ValueMap();
}

bool dropRecord(const char* name)
{
    auto* files = engine::FileUtils::getInstance();
    const std::string path = pathOf(name);
    // A file that is not there counts as dropped, so the call can be repeated; false is left for a
    // file that could not be removed.
    return !files->isFileExist(path) || files->removeFile(path);
}

} // namespace

engine::ValueMap QuestRoomInviteDataBase::readRoomInviteData() { return readRecord(kFileName); }

bool QuestRoomInviteDataBase::isRoomInviteData() { return !readRecord(kFileName).empty(); }

bool QuestRoomInviteDataBase::dropRoomInviteData() { return dropRecord(kFileName); }

bool QuestRoomInviteDataBase::writeRoomInviteEntryData()
{
    engine::ValueMap entry;
    // The flag needs an entry, as an empty map would read back as no flag. isRoomInviteEntryData
    // looks only for the presence of an entry, not at its value.
    entry["entry_flg"] = std::string("1");
    return engine::FileUtils::getInstance()->writeToFile(entry, pathOf(kEntryFileName));
}

engine::ValueMap QuestRoomInviteDataBase::readRoomInviteEntryData() { return readRecord(kEntryFileName); }

bool QuestRoomInviteDataBase::isRoomInviteEntryData() { return !readRecord(kEntryFileName).empty(); }

bool QuestRoomInviteDataBase::dropRoomInviteEntryData() { return dropRecord(kEntryFileName); }

bool QuestRoomInviteDataBase::writeRoomInviteData(const std::string& url)
{
    static const std::string kSeparator = "://quest?";
    auto at = url.find(kSeparator);
    // A link that ends right after the separator carries no parameters and is refused as well.
    if (at == std::string::npos || at + kSeparator.size() == url.size())
        return false;
    Str::StringList parameters = Str::split(url.substr(at + kSeparator.size()), "&");
    std::string questKind;
    std::string roomName;
    std::string lockKey;
    // The order of the parts counts, not just their keys: "qk=2&rn=a_b&lk=k" is stored with room
    // name "a:b", while the same parts with "rn=" in front fail at the first prefix. Parts after
    // the third are ignored. The size test has to come first, since the others index parts 0 to 2.
    if (parameters.size() < 3 || !readParameter(parameters[0], "qk=", questKind)
        || !readParameter(parameters[1], "rn=", roomName) || !readParameter(parameters[2], "lk=", lockKey)
        || !isQuestKind(questKind))
        return false;

    engine::ValueMap invitation;
    invitation["qk"] = questKind;
    invitation["rn"] = Str::strReplace(roomName, "_", ":");
    invitation["lk"] = lockKey;

    // The events go out after the checks but before the write, so they tell that a valid link
    // came, not that it was stored; the return value tells that.
    SharedEvents::kFooterRoomInviteEvent.post();
    SharedEvents::kQuestRoomInviteEvent.post();

    return engine::FileUtils::getInstance()->writeToFile(invitation, pathOf(kFileName));
}

// Takes any map, including the empty one that readRoomInviteData gives without a record. The
// values are copied, so dropping or replacing the stored record later does not change the node.
bool QuestRoomInviteDataBase::init(const engine::ValueMap& invitation)
{
    if (!engine::Node::init())
        return false;
    auto text = [&invitation](const char* key) {
        const auto found = invitation.find(key);
        return found == invitation.end() ? std::string() : found->second.asString();
    };
    const auto kind = invitation.find("qk");
    m_questKind = kind == invitation.end() ? 0 : kind->second.asByte();
    m_roomName = text("rn");
    m_lockKey = text("lk");
    return true;
}
