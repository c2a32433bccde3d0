/*
 * Searches the candidate records that setList() built, first to last, without changing them.
 */
#include "friend/data/FriendApply.h"

#include "data/Define.h"

#include <algorithm>

FriendApplyBase* FriendApply::getFriendData(std::uint32_t ownId, std::uint32_t avatarId) const
{
    for (const auto& record : m_records) {
        // A record that shares only one of the two ids is passed over.
        if (record->getOwnId() == ownId && record->getAvatarId() == avatarId)
            return record.get();
    }
    return nullptr;
}

bool FriendApply::checkApply() const
{
    const std::uint8_t none = DefineUtil::getDefine().DEF_FRIEND_APPLY_STATE_NONE;
    // An empty list gives false.
    return std::any_of(m_records.begin(), m_records.end(), [none](const auto& record) { return record->getState() == none; });
}
