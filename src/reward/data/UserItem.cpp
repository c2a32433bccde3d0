#include "reward/data/UserItem.h"

#include "core/ServerResponse.h"

#include <memory>

namespace {

std::unique_ptr<UserItem>& instance()
{
    static std::unique_ptr<UserItem> item;
    return item;
}

} // namespace

UserItem* UserItem::getInstance()
{
    if (!instance()) {
        instance().reset(new UserItem());
    }
    return instance().get();
}

void UserItem::delInstance()
{
    instance().reset();
}

void UserItem::setAllData(const VariantMap& map)
{
    m_items.clear();
    for (const auto& [key, value] : map) {
        VariantMap record = ServerResponse::getMap(value);
        const auto itemId = static_cast<std::uint32_t>(ServerResponse::getIVal(record, "item_id", 0));
        if (itemId != 0) {
            m_items[itemId] = std::move(record);
        }
    }
}

VariantMap UserItem::getData(std::uint32_t itemId) const
{
    const auto found = m_items.find(itemId);
    return found == m_items.end() ? VariantMap() : found->second;
}

std::int32_t UserItem::getNum(std::uint32_t itemId) const
{
    const auto found = m_items.find(itemId);
    return found == m_items.end() ? 0 : ServerResponse::getIVal(found->second, "num", 0);
}
