#include "quest/data/QuestChatData.h"

#include "core/ServerResponse.h"
#include "data/FileAsync.h"

#include <string>

namespace {

constexpr const char* kOrganizerKey = "organizerAvatarId";

} // namespace

bool QuestChatData::writeData(std::uint32_t avatarId)
{
    return FileAsync::getInstance()->writeValueMap(
        kFileName, VariantMap { { kOrganizerKey, std::to_string(avatarId) } }, true);
}

std::uint32_t QuestChatData::readOrganizerAvatarId()
{
    const VariantMap stored = FileAsync::getInstance()->readValueMap(kFileName, true);
    return static_cast<std::uint32_t>(ServerResponse::getIVal(stored, kOrganizerKey, 0));
}
