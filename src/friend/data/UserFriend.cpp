/*
 * Turns an answer's map into sorted friend and request records, and remembers one friend as the
 * chat partner. Both lists take the same path: keep the raw map, rebuild the records, then sort
 * them by the stored order. The chat partner is kept in a file and not in a member, so each lookup
 * reads it again and checks it against the current records.
 */
#include "friend/data/UserFriend.h"

#include "core/ServerResponse.h"
#include "data/FileAsync.h"

#include "engine/Label.h"
#include "engine/Sprite.h"

#include <algorithm>
#include <string>

namespace {

// The stored order, read once per sort.
auto storedOrder()
{
    const std::vector<std::uint8_t> sort = FriendBase::readSortData();
    // Needs at least two entries in the sort data. Both values are copied into the comparator,
    // which therefore outlives the local vector and uses one setting for the whole sort.
    return [item = sort[0], order = sort[1]](
               const FriendBase* a, const FriendBase* b) { return FriendBase::comesBefore(a, b, item, order); };
}

} // namespace

void UserFriend::setList(const VariantMap& map)
{
    store(map);
    replaceRecords(map);
    // Has to come last, since it orders the records just rebuilt.
    sortFriendData();
}

void UserFriend::sortFriendData() { sortRecords(storedOrder()); }

bool UserFriend::checkAllGreet() const
{
    return std::all_of(m_records.begin(), m_records.end(), [](const auto& record) { return record->getGreetFlg() != 0; });
}

std::vector<std::uint32_t> UserFriend::getFriendAvatarId() const
{
    std::vector<std::uint32_t> ids;
    for (const auto& record : m_records) {
        if (record->getAvatarId() != 0)
            ids.push_back(record->getAvatarId());
    }
    return ids;
}

std::uint32_t UserFriend::readToFriendData()
{
    const std::int32_t id
        = ServerResponse::getIVal(FileAsync::getInstance()->readValueMap(kToChatFile, true), "friend_avatar_id", 0);
    // A missing or negative id gives 0, so the cast cannot wrap: -5 becomes 0, not 4294967291.
    return id > 0 ? static_cast<std::uint32_t>(id) : 0;
}

void UserFriend::writeToFriendData(std::uint32_t avatarId)
{
    FileAsync::getInstance()->writeValueMap(
        kToChatFile, VariantMap { { "friend_avatar_id", std::to_string(avatarId) } }, true);
}

UserFriendBase* UserFriend::getToChatFriendData() const
{
    if (m_records.empty())
        return nullptr;
    // 0 is "none stored", never an entry that lacks its avatar id.
    const std::uint32_t stored = readToFriendData();
    for (const auto& record : m_records) {
        if (stored != 0 && record->getAvatarId() == stored)
            return record.get();
    }
    // Reached when nothing is stored or the stored friend has left the list. With 7 stored and
    // records 3 and 9, friend 3 is returned and written, so the next call finds him by id.
    UserFriendBase* first = m_records.front().get();
    writeToFriendData(first->getAvatarId());
    return first;
}

std::uint32_t UserFriend::getToChatFriendAvatarId() const
{
    // This getter may write the file too, because the lookup stores its fallback.
    const UserFriendBase* chosen = getToChatFriendData();
    return chosen ? chosen->getAvatarId() : 0;
}

void UserFriendApply::setList(const VariantMap& map)
{
    store(map);
    replaceRecords(map);
    sortFriendData();
}

void UserFriendApply::sortFriendData() { sortRecords(storedOrder()); }

int UserFriendApply::badgeCount(std::size_t pending)
{
    // The minimum is taken before narrowing to int, so 250 gives 99 and a huge size cannot turn
    // negative.
    return static_cast<int>(std::min<std::size_t>(pending, 99));
}

engine::Node* UserFriendApply::createApplyCntIcon() const
{
    const int count = badgeCount(m_records.size());
    if (count == 0)
        return nullptr;
    engine::Sprite* badge = engine::Sprite::create("Parts/General/IconInfo.png");
    if (badge == nullptr)
        return nullptr;
    // If the label cannot be made, the badge is still returned, just without its number.
    if (engine::Label* label = engine::Label::createWithTTF(std::to_string(count), "FOT-RodinPro-B.otf", 9)) {
        const engine::Size size = badge->getContentSize();
        label->setPosition(size.width / 2, size.height / 2 - 4);
        badge->addChild(label);
    }
    return badge;
}
