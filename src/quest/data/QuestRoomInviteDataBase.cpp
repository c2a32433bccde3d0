#include "quest/data/QuestRoomInviteDataBase.h"

#include "core/Str.h"

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/FileUtils.h"

namespace {

// The text after the prefix, or false when the parameter lacks it.
bool readParameter(const std::string& parameter, const std::string& prefix, std::string& value)
{
    if (!Str::hasPrefix(parameter, prefix))
        return false;
    value = parameter.substr(prefix.size());
    return true;
}

bool holdsEntries(const char* name)
{
    auto* files = engine::FileUtils::getInstance();
    const std::string path = files->getWritablePath() + name;
    return files->isFileExist(path) && !files->getValueMapFromFile(path).empty();
}

bool dropRecord(const char* name)
{
    auto* files = engine::FileUtils::getInstance();
    const std::string path = files->getWritablePath() + name;
    return !files->isFileExist(path) || files->removeFile(path);
}

}

bool QuestRoomInviteDataBase::isRoomInviteData() { return holdsEntries(kFileName); }

bool QuestRoomInviteDataBase::isRoomInviteEntryData() { return holdsEntries(kEntryFileName); }

bool QuestRoomInviteDataBase::dropRoomInviteData() { return dropRecord(kFileName); }

bool QuestRoomInviteDataBase::dropRoomInviteEntryData() { return dropRecord(kEntryFileName); }

bool QuestRoomInviteDataBase::writeRoomInviteData(const std::string& url)
{
    static const std::string kSeparator = "://quest?";
    auto at = url.find(kSeparator);
    if (at == std::string::npos || at + kSeparator.size() == url.size())
        return false;
    Str::StringList parameters = Str::split(url.substr(at + kSeparator.size()), "&");
    std::string questKind;
    std::string roomName;
    std::string lockKey;
    if (parameters.size() < 3 || !readParameter(parameters[0], "qk=", questKind)
        || !readParameter(parameters[1], "rn=", roomName) || !readParameter(parameters[2], "lk=", lockKey))
        return false;

    engine::ValueMap invitation;
    invitation["qk"] = questKind;
    invitation["rn"] = Str::strReplace(roomName, "_", ":");
    invitation["lk"] = lockKey;

    auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    dispatcher->dispatchCustomEvent("footerRoomInviteAction");
    dispatcher->dispatchCustomEvent("questRoomInviteAction");

    auto* files = engine::FileUtils::getInstance();
    return files->writeToFile(invitation, files->getWritablePath() + kFileName);
}
