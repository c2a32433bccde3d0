/*
 * Remembers a single organiser as decimal text: a write puts a new one-entry map in place of the
 * old record, and a read turns the text back into a number.
 */
#include "quest/data/QuestChatData.h"

#include "core/ServerResponse.h"
#include "data/FileAsync.h"

#include <string>

bool QuestChatData::writeData(std::uint32_t avatarId)
{
    return FileAsync::getInstance()->writeValueMap(
        kFile, VariantMap { { "organizerAvatarId", std::to_string(avatarId) } }, true);
}

std::uint32_t QuestChatData::readOrganizerAvatarId()
{
    const VariantMap stored = FileAsync::getInstance()->readValueMap(kFile, true);
    return static_cast<std::uint32_t>(ServerResponse::getIVal(stored, "organizerAvatarId", 0));
}
